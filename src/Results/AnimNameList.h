#pragma once
// The bone test tool's list of a figure's animations on a dark green
// panel, with the entry "NEW" always last: a click on an animation sends
// "Select Animation" (then the base list's click), on "NEW" "New Animation".
#include "Results/BoneNameList.h"

class AnimNameList : public BoneNameList
{
public:
    static constexpr const char* kNewEntry = "NEW";

    AnimNameList(std::vector<std::string> names, IPoint position);

    void Draw() override;
    // Answers true, hovered entry or not.
    bool Click() override;
};
