#pragma once
// The load screen's progress bar: a fill picture cut in three slices (two
// caps and a middle that stretches with the fill) between a picture under it
// and a frame over it, with the loading caption. Once finished it fades out
// in 2/3 s, and only the caption stays.
#include "Core/XmlUtils.h"
#include "Screens/LSLoadingCaption.h"
#include "math/FPoint.h"
#include "math/FRect.h"
#include "math/IPoint.h"

namespace Render {
class Texture;
}

class LSProgressBar
{
public:
    enum State { Shown, Fading, Gone };

    // The element "Bar": its children "Bar" (the frame), "GreenBar" (the
    // fill, whose place places the whole bar), "Bottom" and "Loading".
    explicit LSProgressBar(const Core::XmlNode* element);

    // The fill to draw, 0 to 1.
    void Update(float value, float dt);
    void Draw();
    // Fades the bar out and starts the caption's change.
    void Finish();
    // The caption's change again; the bar itself stays as it is.
    void Restart();

    LSLoadingCaption caption;
    Render::Texture* frameTexture = nullptr;
    IPoint framePos;
    Render::Texture* slicesTexture = nullptr;
    FPoint slicesPos;
    Render::Texture* bottomTexture = nullptr;
    IPoint bottomPos;
    float capWidth = 0.0f;
    float middleWidth = 0.0f;
    FRect leftCap;
    FRect leftUv, middleUv, rightUv;
    float value = 0.0f;
    float alpha = 1.0f;
    State barState = Shown;
};
