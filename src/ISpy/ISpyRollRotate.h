#pragma once
// A ball on a track: the mouse pushes it to and fro and the picture turns as
// a ball of its radius would, under a highlight that does not turn.
#include "ISpy/ISpyRollingItem.h"

class ISpyRollRotate : public ISpyRollingItem
{
public:
    ISpyRollRotate(const Core::XmlNode* picture, ISpyField* board);
    ~ISpyRollRotate() override;

    void DrawTexture() override;
    IPoint GetEffectPosition() override;

    // ---- state, in declaration order
    float radius = 20.0f;
    ItemTexturePtr blick; // may be none

protected:
    // The ball turned by the distance rolled and then by sway degrees.
    void drawRolled(float sway);
};
