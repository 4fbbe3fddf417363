#pragma once
// A spray can: the click or hover effect of its kind, with a hand under the
// picture that presses the can each time the effect starts.
#include "ISpy/ISpyClickEffect.h"

class ISpySpray : public ISpyClickEffect
{
public:
    ISpySpray(const Core::XmlNode* picture, ISpyField* board);

    void DrawTexture() override;

    // Degrees the hand stands turned: up to 40 and back within "delay"
    // seconds of a start, else 0.
    float HandAngle() const;

    ItemTexturePtr handTexture;
};
