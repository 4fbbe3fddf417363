#pragma once
// The load screen's tree: a trunk picture and any number of branches that
// sway each on its own path. It runs from the start, also while the game
// loads; the pointer leaves it alone.
#include <vector>

#include "Screens/LSSprite.h"
#include "Screens/LSTreeBranch.h"

class LSWind;

class LSTree : public LSSprite
{
public:
    // The sprite's keys for the trunk and one "Branch" per branch, in order.
    LSTree(const Core::XmlNode* element, LSWind* wind);

    void Update(float dt) override;
    void Draw() override;

    LSWind* wind = nullptr;
    std::vector<LSTreeBranch> branches;
};
