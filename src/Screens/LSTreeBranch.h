#pragma once
// One swaying branch of the load screen's tree: its picture, its sway and
// where its pivot stands on the screen (the child "Pos").
#include "Screens/LSSway.h"

struct LSTreeBranch : public LSSway
{
    explicit LSTreeBranch(const Core::XmlNode* element);
};
