/*
 * Carries one coin from its drop onto the stack to the money panel. Update steps it from Waiting
 * through Dropping to Resting, where it stays until StartFly sends it off, and arrive pays the
 * amount and ends in Done. One variable, phase, counts down in each timed state, so the curves
 * read by it run backwards: key 1 is the start and key 0 the end. Draw only shows what Update has
 * set.
 */
#include "ISpy/ISpyMoneyCoin.h"

#include <algorithm>
#include <cmath>

#include "App/LayerWidgets.h"
#include "Core/Message.h"
#include "Core/ResourceManagerImpl.h"
#include "ISpy/Customer.h"
#include "ISpy/ISpyMoneyCounter.h"
#include "Interface/MoneyText.h"
#include "Render/Animation.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "SceneGraph/ParticleEffect.h"
#include "math/MathUtils.h"

namespace {

const int kNormalBlend = 0;
const int kAdditiveBlend = 2;
const math::Vector3 kZAxis(0.0f, 0.0f, 1.0f);
// The panel's end of every flight.
const FPoint kPanelEnd(57.0f, 10.0f);
// A direct coin's curve bends toward this point, a third of the way at a time.
const FPoint kBendTarget(25.0f, 5.0f);
const float kDropHeight = 25.0f;
const float kTrailWidth = 30.0f;
const int kTrailSegments = 45;
const float kAmountTextScale = 1.35f;
const IPoint kAmountTextShift(10, 35);

} // namespace

// The wait is kept in phase, which the Waiting state counts down in seconds.
ISpyMoneyCoin::ISpyMoneyCoin(const IPoint& point, float wait, float angle_, bool hasTrail_, int amount_, bool direct_)
    : rest(point + CoinStackOffset), phase(wait), angle(angle_), amount(amount_), direct(direct_), hasTrail(hasTrail_)
{
    current = FPoint(float(rest.x), float(rest.y + int(kDropHeight)));
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    animation = resources.GetAnimation("ISpyMoneyAnim");
    flameTexture = resources.GetTexture("#CoinFlame", true);

    // Read from phase 1 to 0, the drop runs from frame 6 up to 13 and back to 10.
    dropFrames.addKey(0.0f, 10.0f);
    dropFrames.addKey(0.5f, 13.0f);
    dropFrames.addKey(1.0f, 6.0f);
    // In flight the frames climb to 63 by phase 0.3 and hold there to the end.
    flyFrames.addKey(0.0f, 63.0f);
    flyFrames.addKey(0.3f, 63.0f);
    flyFrames.addKey(1.0f, direct ? 0.0f : 10.0f);
    // The coin shrinks to 0.5 at phase 0.4 and grows again to 0.74 at the panel. Update multiplies
    // a direct coin's size by 1.2, so it starts at 0.68 * 1.2 = 0.816.
    flyScale.addKey(0.0f, 0.74f);
    flyScale.addKey(0.4f, 0.5f);
    flyScale.addKey(1.0f, direct ? 0.68f : 1.0f);

    const FPoint at(float(rest.x), float(rest.y));
    FPoint a, b;
    if (direct) {
        const FPoint d((kBendTarget.x - at.x) / 3.0f, (kBendTarget.y - at.y) / 3.0f);
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // A coin resting on the bend's target flies with the largest bend.
        const float k = length > 0.0f ? std::min(75.0f / length, 0.8f) : 0.8f;
        // The side of the bend flips at height 300, so high and low coins curve opposite ways.
        const FPoint bend = rest.y < 300 ? FPoint(d.y * k, -d.x * k) : FPoint(-d.y * k, d.x * k);
        a = FPoint(at.x + 2.0f * d.x + bend.x, at.y + 2.0f * d.y + bend.y);
        b = FPoint(at.x + d.x + 1.1f * bend.x, at.y + d.y + 1.1f * bend.y);
    } else {
        // These coins swing through fixed columns near x 210 instead. At rest height 160 the point
        // nearer the panel is (235, 110) and the one nearer the stack (210, 190).
        a = FPoint(rest.y < 170 ? 235.0f : 205.0f, (at.y + 5.0f) / 1.5f);
        b = FPoint(210.0f, at.y + 30.0f);
    }
    // The panel is key 0 and the resting place key 1, to match the falling phase.
    pathX.addKey(0.0f, kPanelEnd.x);
    pathX.addKey(0.33f, a.x);
    pathX.addKey(0.67f, b.x);
    pathX.addKey(1.0f, at.x);
    pathY.addKey(0.0f, kPanelEnd.y);
    pathY.addKey(0.33f, a.y);
    pathY.addKey(0.67f, b.y);
    pathY.addKey(1.0f, at.y);
    for (GUI::KeySpline* spline : {&dropFrames, &flyFrames, &flyScale, &pathX, &pathY})
        spline->CalculateGradient(false);

    if (hasTrail) {
        // The path gives the picture's corner, but the trail should run through the coin's middle,
        // hence the half frame. Its keys go from the stack to the panel, the reverse of the
        // path's.
        const float hx = float(frameWidth() / 2), hy = float(frameHeight() / 2);
        for (const FPoint& p : {at, b, a, kPanelEnd})
            trail.AddKey(p.x + hx, p.y + hy, kTrailWidth);
        trail.SetBand(1.0f);
        trail.SetTextureRepeat(1.0f);
        trail.SetScroll(0.0f);
        trail.Build(kTrailSegments, flameTexture);
        // The first three steps are made transparent so that the trail has no hard edge at the
        // stack.
        for (int step = 0; step < 3; ++step)
            trail.SetVertexColor(step, Color(255, 255, 255, 0));
    }
}

ISpyMoneyCoin::~ISpyMoneyCoin() = default;

// Without the animation the size counts as 0, and the offsets built on it vanish.
int ISpyMoneyCoin::frameWidth() const { return animation ? animation->frameWidth : 0; }

int ISpyMoneyCoin::frameHeight() const { return animation ? animation->frameHeight : 0; }

void ISpyMoneyCoin::StartFly(float delay)
{
    state = Flying;
    // Anything above 1 is waiting time. Flying counts down 2 a second, so a delay of 1 holds the
    // coin for half a second, and the flight itself takes another half.
    phase = delay + 1.0f;
}

void ISpyMoneyCoin::Jump(float height, float tilt)
{
    // The hop lasts a third of a second, and its peak is a quarter of the given height and tilt:
    // 40 lifts the coin by 10.
    jump = 1.0f;
    jumpHeight = height;
    jumpTilt = tilt;
}

void ISpyMoneyCoin::beginFlight()
{
    // Set before the early return so that Update calls this only once. A coin without a trail
    // shows neither amount nor sparks, yet arrive still pays its money.
    flightBegun = true;
    if (!hasTrail)
        return;
    if (amount != 0) {
        amountText = std::make_unique<LetterText>("+" + MoneyText(amount), rest + kAmountTextShift, IPoint(0, 0),
                                                  -0.1f, 1.0f);
        amountText->SetFont("BigMoney");
        amountText->InitCurves(10);
        amountText->SetAlign(2);
    }
    // A data set without the effect flies without its sparks.
    trailEffect = effects.AddEffect("CoinsTrain");
    if (trailEffect) {
        trailEffect->setPosition(FPoint(float(rest.x + frameWidth() / 2), float(rest.y + frameHeight() / 2)));
        trailEffect->Reset();
    }
}

void ISpyMoneyCoin::arrive()
{
    // The money is sent on arrival, not at the start, so the counter grows when the coin gets
    // there.
    if (amount != 0) {
        Message pay("AddISpyMoney");
        pay.getVariables().setInt("money", amount);
        SendToLayerWidget("ISpyField", "ISpyField", pay);
    }
    alpha = 0.0f;
    state = Done;
    if (trailEffect && effects.IsEffectActive(trailEffect)) {
        trailEffect->setPosition(FPoint(pathX.getValue(0.0f), pathY.getValue(0.0f)));
        trail.SetReveal(0.0f);
        trailEffect->Finish();
    }
    // The pointer is let go here; the effect system goes on with the finishing effect by itself.
    trailEffect = nullptr;
}

bool ISpyMoneyCoin::Update(float dt)
{
    if (jump > 0.0f)
        jump = std::max(0.0f, jump - 3.0f * dt);
    // Handled ahead of the states, so the amount text plays on after the coin has arrived.
    if (amountText) {
        amountText->Update(dt);
        if (amountText->IsFinished())
            amountText.reset();
    }
    // The effect system may have thrown the trail away already.
    if (trailEffect && !effects.IsEffectActive(trailEffect))
        trailEffect = nullptr;

    switch (state) {
    case Waiting:
        phase -= dt;
        if (phase <= 0.0f) {
            phase = 1.0f;
            state = Dropping;
        }
        break;
    case Dropping:
        phase -= 4.0f * dt;
        if (phase <= 0.0f) {
            phase = 0.0f;
            state = Resting;
        }
        // The coin fades in as it falls: at phase 1 it is invisible and 25 above its place, at 0
        // opaque and at rest.
        alpha = 1.0f - phase;
        current.y = float(rest.y) + kDropHeight * EaseOutQuad(phase);
        frame = int(dropFrames.getValue(phase));
        break;
    case Flying:
        phase -= 2.0f * dt;
        if (!flightBegun)
            beginFlight();
        if (phase > 0.0f) {
            // While the delay runs, phase is above 1 and the cap keeps the coin at its resting
            // place. The alpha falls only in the last tenth of the flight.
            const float s = std::min(phase, 1.0f);
            frame = int(flyFrames.getValue(s));
            current = FPoint(pathX.getValue(s), pathY.getValue(s));
            alpha = std::min(10.0f * s, 1.0f);
            scale = flyScale.getValue(s) * (direct ? 1.2f : 1.0f);
            if (hasTrail) {
                trail.SetReveal(s);
                if (trailEffect)
                    trailEffect->setPosition(FPoint(current.x + float(frameWidth() / 2),
                                                    current.y + float(frameHeight() / 2)));
            }
            // The tilt unwinds at 100 degrees a second and stops at 0 from either side: 30 degrees
            // are gone after 0.3 s.
            angle = angle > 0.0f ? std::max(0.0f, angle - 100.0f * dt) : std::min(0.0f, angle + 100.0f * dt);
        } else {
            arrive();
        }
        break;
    case Done:
        // True tells the caller that the coin is over, at the earliest one update after arrival
        // and not before the amount text has ended.
        return !amountText && !trailEffect;
    default:
        break;
    }
    return false;
}

void ISpyMoneyCoin::Draw()
{
    // The trail is tied to the effect: when the effect is missing or has ended, the trail is not
    // drawn either.
    if (trailEffect && flameTexture) {
        Render::device->SetBlendMode(kAdditiveBlend);
        flameTexture->Bind(0, 0);
        trail.Draw();
        Render::device->SetBlendMode(kNormalBlend);
    }
    effects.DrawAll();

    if (animation) {
        const int w = frameWidth(), h = frameHeight();
        // The product is 0 at both ends of the hop and 0.25 in the middle, so the coin leaves and
        // lands without a jerk.
        const float j = jump > 0.0f ? (1.0f - jump) * jump : 0.0f;
        Render::PushAlpha(alpha);
        animation->SetFrame(frame);
        Render::device->PushMatrix();
        // The origin is moved to the coin's middle so that scaling and turning leave the centre in
        // place.
        Render::device->Translate(
            math::Vector3(current.x + float(w / 2), current.y + float(h / 2) + jumpHeight * j, 0.0f));
        Render::device->ScaleUniform(scale);
        Render::device->Rotate(kZAxis, angle + jumpTilt * j);
        animation->DrawAt(IPoint(-w / 2, -h / 2));
        // The tutorial of the coins on the desk lights them up.
        if (TutorialStepIs("TrainISpyHello2")) {
            Render::device->SetBlendMode(kAdditiveBlend);
            animation->DrawAt(IPoint(-w / 2, -h / 2));
            Render::device->SetBlendMode(kNormalBlend);
        }
        Render::device->PopMatrix();
        Render::PopAlpha();
    }

    if (amountText) {
        // The text grows about its own anchor by the resting place and stays there while the coin
        // flies off.
        const math::Vector3 at(float(rest.x + kAmountTextShift.x), float(rest.y + kAmountTextShift.y), 0.0f);
        Render::device->PushMatrix();
        Render::device->Translate(at);
        Render::device->ScaleUniform(kAmountTextScale);
        Render::device->Translate(-at);
        amountText->Draw();
        Render::device->PopMatrix();
    }
}
