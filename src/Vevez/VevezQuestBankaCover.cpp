/*
 * Animates the jar's lid and the gauge hanging from it. Start sends the lid through lifting,
 * hanging, returning, settling and emptying, where it waits for Reset; Reset begins charging,
 * which leads through flashing to full, where it waits for Start. Update turns time / duration
 * into the offset, the angles and the fill, and Draw reads them. The clock runs beside time at its
 * own rate and feeds the swing formulas.
 */
#include "Vevez/VevezQuestBankaCover.h"

#include <algorithm>
#include <cmath>

#include "Core/ResourceManagerImpl.h"
#include "ISpy/JarLidSwing.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "SceneGraph/ParticleEffect.h"
#include "math/FRect.h"
#include "math/MathUtils.h"

namespace {

constexpr int kNormalBlend = 0;
constexpr int kAdditiveBlend = 2;

void translate(float x, float y) { Render::device->Translate(math::Vector3(x, y, 0.0f)); }
void rotate(float degrees) { Render::device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), degrees); }

void drawAt(Render::Texture* texture, float x, float y)
{
    if (texture)
        texture->DrawAtF(FPoint(x, y));
}

} // namespace

VevezQuestBankaCover::VevezQuestBankaCover()
{
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    hint = resources.GetTexture("#BankaHint");
    gauge = resources.GetTexture("#BankaHintColor2");
    gaugeLight = resources.GetTexture("#BankaHintColorAdd");
    cord = resources.GetTexture("#BankaCord");
    cordEnd = resources.GetTexture("#BankaCord2");
    lid = resources.GetTexture("#BankaCover");
    Reset();
}

void VevezQuestBankaCover::Reset()
{
    base = FPoint(104.0f, 82.0f);
    pos = FPoint(0.0f, 0.0f);
    cordPoint = FPoint(15.0f, 5.0f);
    from = to = pos;
    angle1 = angle2 = angle3 = angle3Saved = 0.0f;
    clock = 0.0f;
    clockRate = 1.0f;
    effects.MarkAllFinished();
    effect = nullptr;
    state = Charging;
    time = 0.0f;
    duration = 30.0f;
    fill = 0.0f;
}

void VevezQuestBankaCover::SetFull()
{
    state = Full;
    fill = 1.0f;
}

void VevezQuestBankaCover::Start()
{
    state = Lifting;
    time = 0.0f;
    duration = 0.7f;
    from = pos;
    // 43 is a height in the jar's drawing, made an offset by taking off the 82 of base: the move
    // ends at y 82 - 39 = 43 and x 104 - 110 = -6.
    to = FPoint(-110.0f, 43.0f - 82.0f);
    clockRate = 20.0f;
    clock = 0.0f;
    angle1 = angle2 = angle3 = 0.0f;
    // Without the effect in the library the lid lifts without sparks.
    effect = effects.AddEffect("ButterFlyStart");
    if (effect) {
        // Draw shows the effects before it moves by pos, so the sparks stay at this place instead
        // of following the lid.
        effect->setPosition(pos + FPoint(35.0f, 15.0f));
        effect->Reset();
    }
}

void VevezQuestBankaCover::enter(int next, float nextDuration)
{
    state = next;
    duration = nextDuration;
    time = 0.0f;
}

void VevezQuestBankaCover::swingPose(float p, float lift, bool back)
{
    // This lid leans the same way off the jar and back.
    const JarLidPose pose = SwingJarLid(from, to, p, clock, lift, -20.0f, back);
    pos = pose.offset;
    angle1 = pose.spin;
    angle2 = pose.tilt;
    angle3 = pose.cordAngle;
}

void VevezQuestBankaCover::Update(float dt)
{
    time += dt;
    clock += dt * clockRate;
    const float p = time / duration;
    // On the frame where p reaches 1 a moving state computes no pose: the last one stays and the
    // next state is set up.
    const bool running = p < 1.0f;
    switch (state) {
    case Charging:
        if (running) {
            fill = p;
        } else {
            fill = 1.0f;
            enter(Flashing, 1.5f);
        }
        break;
    case Flashing:
        if (!running) {
            enter(Full, duration);
            fill = 1.0f;
        }
        break;
    case Full:
        fill = 1.0f;
        break;
    case Lifting:
        if (running) {
            swingPose(p, 80.0f, false);
        } else {
            enter(Hanging, 3.0f);
            // The last pose was computed with p below 1, so the lid hangs where it really stopped,
            // not at the planned end, and the return starts from there.
            from = to = pos;
            // The hang overwrites angle3 on each frame, so the angle it began with is kept apart.
            angle3Saved = angle3;
            clock = 0.0f;
        }
        break;
    case Hanging:
        if (running) {
            angle3 = HangingJarCord(angle3Saved, p, clock);
        } else {
            enter(Returning, 1.2f);
            to = FPoint(0.0f, 0.0f);
            clockRate = 5.0f;
        }
        break;
    case Returning:
        if (running)
            swingPose(p, 60.0f, true);
        else
            enter(Settling, 0.5f);
        break;
    case Settling:
        if (running) {
            SettleJarLid(pos, angle1, angle2, angle3, p);
        } else {
            enter(Emptying, 0.5f);
        }
        break;
    case Emptying:
        // It rests here, empty, until the jar resets it.
        fill = running ? 1.0f - p : 0.0f;
        break;
    default:
        break;
    }
}

void VevezQuestBankaCover::drawHanging(float p)
{
    Render::RenderDeviceInterface& dev = *Render::device;
    dev.PushMatrix();
    translate(cordPoint.x, cordPoint.y);
    rotate(angle3);
    drawAt(hint, -55.0f, -45.0f);
    if (gauge) {
        dev.PushMatrix();
        rotate(-64.9f);
        translate(-10.0f, -61.0f);
        const IRect size = gauge->GetBitmapRect();
        const float f = std::max(0.0f, std::min(1.0f, fill));
        // The texture is cut to the same share as the height, so the picture is not squeezed: with
        // fill 0.25 a gauge 80 high is drawn 20 high from a quarter of the texture.
        gauge->DrawFloatRectUV(0.0f, 0.0f, float(size.width), f * float(size.height), FRect::FromEdges(0.0f, 1.0f, 0.0f, f));
        dev.PopMatrix();
    }
    if (state == Flashing && gaugeLight) {
        dev.SetBlendMode(kAdditiveBlend);
        // Two pulses over the 1.5 seconds: alpha is 0 at p 0, 0.5 and 1, and peaks at 0.3 at p
        // 0.25 and 0.75.
        Render::PushAlpha(0.3f * (1.0f - std::cos(4.0f * math::Pi * p)) / 2.0f);
        drawAt(gaugeLight, -55.0f, -45.0f);
        Render::PopAlpha();
        // PopMatrix does not restore the blend mode; left additive, it would also apply to the
        // cord that Draw adds next.
        dev.SetBlendMode(kNormalBlend);
    }
    dev.PopMatrix();
}

void VevezQuestBankaCover::Draw()
{
    Render::RenderDeviceInterface& dev = *Render::device;
    dev.PushMatrix();
    translate(base.x, base.y);
    effects.DrawAll();
    translate(pos.x, pos.y);
    if (lid) {
        // The tilt turns the lid about its own middle.
        const IRect size = lid->GetTextureRect();
        translate(size.width / 2.0f, size.height / 2.0f);
        rotate(angle1);
        translate(-size.width / 2.0f, -size.height / 2.0f);
    }
    // The origin is back at the lid's corner here, so this turns about that corner, and the
    // hanging parts follow.
    rotate(angle2);
    drawAt(lid, 0.0f, 0.0f);
    drawAt(cordEnd, -2.0f, 4.0f);
    drawHanging(time / duration);
    drawAt(cord, 7.0f, -13.0f);
    dev.PopMatrix();
}
