#pragma once
// One more hint, hidden on the board: found, the picture leaves the board at
// once, the hint jar opens its lid and a new butterfly sets off from where
// the picture lay and hops into the jar; the player's hint count grows.
#include "ISpy/ISpyHintItem.h"

class ISpyItemShowHint : public ISpyHintItem
{
public:
    ISpyItemShowHint(const Core::XmlNode* picture, ISpyField* board);

    void DrawTexture() override;
    void UpdateFlight(float dt) override;
    bool MouseDown(const IPoint& point) override;
};
