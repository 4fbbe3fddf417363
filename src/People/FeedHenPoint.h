#pragma once
// A place from which the farmer feeds the hens: where he stands, the arrow
// he faces and whether the throw is drawn mirrored.
#include <string>

#include "math/IPoint.h"

struct FeedHenPoint
{
    std::string name;
    IPoint position;
    int arrow = 0;
    bool mirror = false;
};
