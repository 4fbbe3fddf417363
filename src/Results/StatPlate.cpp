/*
 * Flies a plate in and lands it shortly before or at the end of the flight. Update advances
 * progress, swells the fly voice and, past pauseScalePanel, calls Land once and then scales the
 * results layer on each further step. Draw uses the same progress for size and alpha, and once
 * Shown draws the parts unscaled at pos. Derived kinds supply the picture's offset and may add a
 * caption, change the money text or react to the landing.
 */
#include "Results/StatPlate.h"

#include "Core/Layer.h"
#include "Core/StringUtils.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Results/StatElementReader.h"
#include "SceneGraph/ParticleEffect.h"
#include "math/MathUtils.h"

namespace {

const float kVoiceFadeTime = 0.1f; // seconds
const int kRightAligned = 1;

} // namespace

// The two names are kept as pointers, so they must outlive the plate, as string literals do.
StatPlate::StatPlate(const char* landingEffect_, const char* moneyFont_)
    : statistic("ISpyStatistic", "Caption"), landingEffect(landingEffect_), moneyFont(moneyFont_)
{
}

void StatPlate::ReadPlate(StatElementReader& reader)
{
    texture = reader.RequiredTexture("texId");
    ReadTiming(reader);
    pauseScalePanel = reader.RequiredFloat("pauseScalePanel");
    posText = reader.RequiredPoint("PosText");
    posMoney = reader.RequiredPoint("PosMoney");
    reader.ReadCurve("SplineSize", sizeCurve);
    reader.ReadCurve("SplineAlpha", alphaCurve);
    reader.ReadCurve("SplineSizePanel", panelSizeCurve);
}

void StatPlate::Start()
{
    panelStarted = false;
    state = Playing;
    progress = -pause;
    StartFlyLoop();
}

void StatPlate::Update(float dt)
{
    if (state == Closing) {
        // The base handles closing only. Its Playing branch would play the fly sound as a single
        // sample and hold the finish sound back until progress 1.
        StatEffect::Update(dt);
        return;
    }
    if (state != Playing)
        return;
    if (progress < 0.0f) {
        progress += dt;
        return;
    }
    progress += dt * timeScale;
    // The loop swells and dies away over the flight.
    SwellFlyVoice();
    if (progress >= 1.0f) {
        state = Shown;
        progress = 1.0f;
        FadeFlyVoice(kVoiceFadeTime);
    }
    // This still runs in the step that sets Shown, so the layer ends on the curve's value at 1. As
    // progress is at most 1 here, passing the test also means the divisor below is above 0.
    if (progress > pauseScalePanel) {
        if (!panelStarted)
            Land();
        // Maps the rest of the flight to 0 to 1: with pauseScalePanel 0.8, progress 0.9 gives 0.5.
        const float u = (progress - pauseScalePanel) / (1.0f - pauseScalePanel);
        if (Layer* layer = statistic.FindLayer())
            layer->scale = panelSizeCurve.getValue(u);
    }
}

void StatPlate::Land()
{
    PlayOnce(finishSound);
    panelStarted = true;
    if (ParticleEffect* effect = effects.AddEffect(landingEffect)) {
        // Centred on the full money text, whichever form is drawn.
        const int width = Render::GetStringWidthInFont(MoneyText(money), moneyFont);
        const int height = Render::GetFontHeight(moneyFont);
        // The text is right-aligned at posMoney, so its middle lies half a width to the left: 40
        // pixels for a width of 80.
        effect->setPosition(FPoint(float(pos.x + posMoney.x - width / 2), float(pos.y + posMoney.y + height / 2)));
        effect->Reset();
    }
    Landed();
}

void StatPlate::Landed() {}

void StatPlate::Skip()
{
    StatEffect::Skip();
    FadeFlyVoice(kVoiceFadeTime);
}

void StatPlate::AcceptMessage(const Message& message)
{
    if (message.is("SetMoney"))
        money = Core::StrToInt(message.getData());
}

void StatPlate::Draw()
{
    if (state == Idle)
        return;
    effects.DrawAll();
    if (state == Playing && progress >= 0.0f) {
        const float alpha = math::clamp(0.0f, 1.0f, alphaCurve.getValue(progress));
        const float size = sizeCurve.getValue(progress);
        Render::device->PushMatrix();
        Render::device->Translate(math::Vector3(float(pos.x), float(pos.y), 0.0f));
        Render::device->ScaleUniform(size);
        Render::PushAlpha(alpha);
        // The matrix already holds pos, so the parts start from 0 and scale about the plate's
        // origin.
        DrawParts(IPoint(0, 0));
        Render::PopAlpha();
        Render::device->PopMatrix();
    } else if (state == Shown) {
        DrawParts(pos);
    }
}

void StatPlate::DrawParts(const IPoint& origin) const
{
    if (texture)
        texture->DrawAt(origin + PictureOffset());
    DrawCaption(origin);
    Render::SetCurrentFont(moneyFont);
    Render::PrintString(origin + posMoney, ShownMoneyText(), 1.0f, kRightAligned, false, true);
}

void StatPlate::DrawCaption(const IPoint&) const {}

std::string StatPlate::ShownMoneyText() const { return MoneyText(money); }
