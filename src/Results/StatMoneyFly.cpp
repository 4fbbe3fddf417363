/*
 * Drives a money figure through a chain of timed states that share one progress value, set back to
 * 0 at each change. Start leads to Waiting, and Update then moves on through Pulsing and Flying to
 * Resting, where the panel pulse plays out. Draw shows the figure only in Pulsing and Flying,
 * reading its place from the same curves that move the particle effect. Load must come before
 * Start, which shifts the loaded path and needs the pause.
 */
#include "Results/StatMoneyFly.h"

#include "Render/Font.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Primitives.h"
#include "Results/StatEffect.h"
#include "Results/StatElementReader.h"
#include "SceneGraph/ParticleEffect.h"
#include "math/FPoint.h"
#include "math/MathUtils.h"
#include "math/Random.h"
#include "math/Vector3.h"

namespace {

const float kLeadSpeed = 5.0f;    // per second, after the pause
const float kPulseSpeed = 2.0f;   // per second, at the path's start
const float kPulseGrowth = 0.7f;  // the figure grows by this at the pulse's height
const float kPathJitter = 10.0f;  // pixels, for the path's inner keys
const char* const kFont = "Stat_Money";

void Jitter(GUI::KeySpline& curve)
{
    // The first and last keys stay put, so the figure still leaves and lands exactly where the
    // file says; of four keys only the middle two move. Writing the test as i + 1 also keeps an
    // empty curve from wrapping the unsigned size.
    for (std::size_t i = 1; i + 1 < curve.keys.size(); ++i) {
        curve.keys[i].value += RandomFloatBetween(-kPathJitter, kPathJitter);
        curve.keys[i].secondValue = curve.keys[i].value;
    }
    // The tangents depend on the key values, so they are computed again after the shift.
    curve.CalculateGradient(false);
}

} // namespace

StatMoneyFly::StatMoneyFly() : field("ISpyField", "ISpyField") {}

void StatMoneyFly::Load(const Core::XmlNode* element)
{
    StatElementReader reader(element, "TrainMoney");
    effName = reader.RequiredString("effName");
    pause = reader.RequiredFloat("pause");
    timeScale = reader.RequiredFloat("timeScale");
    reader.ReadCurve("SplineX", xCurve);
    reader.ReadCurve("SplineY", yCurve);
    reader.ReadCurve("SplineSize", sizeCurve);
    reader.ReadCurve("SplineAngle", angleCurve);
    reader.ReadCurve("SplineAlpha", alphaCurve);
    reader.ReadCurve("SplineSizePanel", panelSizeCurve);
    state = Resting;
    progress = 0.0f;
}

void StatMoneyFly::Start(int amount)
{
    progress = -pause;
    state = Waiting;
    Jitter(xCurve);
    Jitter(yCurve);
    text = StatEffect::MoneyText(amount);
    halfWidth = Render::GetStringWidthInFont(text, kFont) / 2;
}

void StatMoneyFly::Update(float dt)
{
    switch (state) {
    case Waiting:
        // Below 0 this is the pause in real time; from 0 to 1 it is the lead, which takes 1 / 5 =
        // 0.2 seconds.
        progress += progress < 0.0f ? dt : dt * kLeadSpeed;
        if (progress >= 1.0f) {
            state = Pulsing;
            progress = 0.0f;
            // Sent in the step that makes the figure visible, so the board's money gives way to it
            // at once.
            field.Send(Message("HideMoney"));
            effect = effects.AddEffect(effName);
            if (effect) {
                effect->setPosition(FPoint(xCurve.getValue(0.0f), yCurve.getValue(0.0f)));
                effect->Reset();
            }
        }
        break;
    case Pulsing:
        progress += dt * kPulseSpeed;
        if (progress >= 1.0f) {
            StatEffect::PlayOnce("StatisticsMoneyFly");
            state = Flying;
            progress = 0.0f;
        }
        break;
    case Flying:
        progress += dt * timeScale;
        if (effect && effects.IsEffectActive(effect))
            effect->setPosition(FPoint(xCurve.getValue(progress), yCurve.getValue(progress)));
        if (progress >= 1.0f) {
            // The effect is finished before the state changes, and Land restarts the pulse that
            // the Resting branch advances from the next update on.
            FinishEffect();
            pulse.Land();
            state = Resting;
            progress = 0.0f;
        }
        break;
    case Resting:
        pulse.Update(dt, panelSizeCurve);
        progress = pulse.progress;
        break;
    case Stopped:
        break;
    }
}

void StatMoneyFly::Draw()
{
    effects.DrawAll();
    if (!Render::device || (state != Pulsing && state != Flying))
        return;
    // While pulsing, progress times the swell and not the path, so the figure is held at the
    // path's start.
    const float p = state == Flying ? progress : 0.0f;
    const float alpha = state == Flying ? math::clamp(0.0f, 1.0f, alphaCurve.getValue(p)) : 1.0f;
    Render::PushAlpha(alpha);
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(xCurve.getValue(p), yCurve.getValue(p), 0.0f));
    if (state == Flying) {
        Render::device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), angleCurve.getValue(p));
        Render::device->ScaleUniform(sizeCurve.getValue(p));
    } else {
        // Grows from 1 to 1.7 at progress 0.5 and returns to 1 by the end of the pulse.
        Render::device->ScaleUniform(1.0f + kPulseGrowth * math::Sin(math::Pi * progress));
    }
    PrintText();
    Render::device->PopMatrix();
    Render::PopAlpha();
}

void StatMoneyFly::PrintText() const
{
    Render::SetCurrentFont(kFont);
    // Half the width to the left puts the text's middle on the origin, so Draw turns and scales it
    // about that point.
    Render::PrintString(IPoint(-halfWidth, 0), text, 1.0f, 0, false, true);
}

void StatMoneyFly::Stop()
{
    state = Stopped;
    FinishEffect();
}

void StatMoneyFly::FinishEffect()
{
    if (effect && effects.IsEffectActive(effect))
        effect->Finish();
    // Cleared even when the effect has already ended, so no later step uses the old pointer.
    effect = nullptr;
}
