#pragma once
// The bone test tool's list of customers on a dark green panel: a click on
// one sends "Select Customer" (then the base list's click).
#include "Results/BoneNameList.h"

class AvatarsNameList : public BoneNameList
{
public:
    AvatarsNameList(std::vector<std::string> names, IPoint position) : BoneNameList(std::move(names), position) {}

    void Draw() override;
    // Answers true, hovered entry or not.
    bool Click() override;
};
