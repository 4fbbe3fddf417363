#pragma once
// What the total and the score plates of the results screen share: a
// picture with the money text that flies in along size and alpha curves
// while a looping voice swells and dies away. When the flight passes
// pauseScalePanel the plate lands: a particle effect bursts at the money
// text and the whole results layer pulses along the panel curve.
#include <cstdint>
#include <string>

#include "Core/EffectsContainer.h"
#include "GUI/KeySpline.h"
#include "Results/StatAddress.h"
#include "Results/StatEffect.h"

namespace Render {
class Texture;
}

class StatPlate : public StatEffect
{
public:
    void Draw() override;
    void Update(float dt) override;
    // Skipping also fades a running fly voice away.
    void Skip() override;
    // Starts the fly voice at once, looping at volume 0.
    void Start() override;
    // "SetMoney" with the amount as decimal data; nothing else.
    void AcceptMessage(const Message& message) override;

    Render::Texture* texture = nullptr; // the resource manager's
    int32_t money = 0;
    float pauseScalePanel = 0.0f; // where on the flight the landing starts
    IPoint posText;
    IPoint posMoney;
    EffectsContainer effects;
    bool panelStarted = false;
    GUI::KeySpline sizeCurve;
    GUI::KeySpline panelSizeCurve;
    GUI::KeySpline alphaCurve;

protected:
    // The landing effect's name and the font of the money text.
    StatPlate(const char* landingEffect, const char* moneyFont);

    // "texId", sounds, "pause", "timeScale", "pauseScalePanel", "Pos",
    // "PosText", "PosMoney" and the three curves.
    void ReadPlate(StatElementReader& reader);

    // Where the picture goes, from the plate's origin.
    virtual IPoint PictureOffset() const = 0;
    // Whatever the kind draws between the picture and the money text.
    virtual void DrawCaption(const IPoint& origin) const;
    // The money text drawn.
    virtual std::string ShownMoneyText() const;
    // Called once when the plate lands, after its effect has started.
    virtual void Landed();

    // The results layer the plate pulses, and its widget "Caption".
    StatAddress statistic;

private:
    void Land();
    void DrawParts(const IPoint& origin) const;

    const char* landingEffect;
    const char* moneyFont;
};
