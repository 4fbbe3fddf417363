#pragma once
// The photograph on the board: found, it lifts, swings to the middle of the
// board trailing sparks and vanishes there, and the board flashes up its
// photo hint, which shows every item the customers ask for.
#include "ISpy/ISpyHintItem.h"

class ISpyItemPhotoHint : public ISpyHintItem
{
public:
    // "textureShade" of the child "attributes", when not empty, is a second
    // picture drawn over the photograph.
    ISpyItemPhotoHint(const Core::XmlNode* picture, ISpyField* board);

    void DrawTexture() override;
    void UpdateFlight(float dt) override;
    bool MouseDown(const IPoint& point) override;

    ItemTexturePtr shadeTexture;
    // The effect that ends the flight has been asked for.
    bool afterEffectSent = false;

private:
    void land();
};
