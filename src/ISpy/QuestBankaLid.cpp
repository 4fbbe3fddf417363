/*
 * Drives the lid through LidFlyOff, LidOpen, LidReturn and LidSettle back to LidIdle, with Open
 * starting the round. Update keeps two clocks: time over duration is the progress p of the stage,
 * while swingTime runs at swingSpeed and feeds the swinging. The pose for the moment comes from
 * helper functions and is kept in offset, spin, tilt and cordAngle, which Draw turns into nested
 * transforms.
 */
#include "ISpy/QuestBankaLid.h"

#include <cmath>
#include <string>

#include "Core/ResourceManagerImpl.h"
#include "Garden/SceneGlobals.h"
#include "App/GameInfo.h"
#include "ISpy/JarLidSwing.h"
#include "ISpy/QuestButterfly.h"
#include "MM/Manager.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "SceneGraph/ParticleEffect.h"
#include "math/MathUtils.h"

namespace {

void translate(float x, float y) { Render::device->Translate(math::Vector3(x, y, 0.0f)); }
void rotate(float degrees) { Render::device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), degrees); }

void drawAt(Render::Texture* texture, int x, int y)
{
    if (!texture)
        return;
    Render::device->PushMatrix();
    texture->Bind(0, 0);
    texture->Draw(x, y);
    Render::device->PopMatrix();
}

} // namespace

QuestBankaLid::QuestBankaLid()
{
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    cover = resources.GetTexture("#BankaCover");
    cord = resources.GetTexture("#BankaCord");
    cord2 = resources.GetTexture("#BankaCord2");
    label = resources.GetTexture("#BankaHintColor");
    labelGlint = resources.GetTexture("#BankaHintColorAdd");
    Reset();
}

void QuestBankaLid::Reset()
{
    offset = offsetFrom = offsetTo = FPoint(0.0f, 0.0f);
    lidPosition = FPoint(104.0f, 82.0f);
    cordAnchor = FPoint(15.0f, 5.0f);
    spin = tilt = cordAngle = 0.0f;
    swingTime = 0.0f;
    swingSpeed = 1.0f;
    effects.MarkAllFinished();
    effect = nullptr;
    state = LidIdle;
    time = 0.0f;
    // Kept above zero because Update divides by it in the idle state too.
    duration = 0.001f;
}

void QuestBankaLid::Open()
{
    if (state == LidFlyOff)
        return;
    if (state == LidOpen) {
        // Extra time is added to the running stage: opened again 2 s into the 3 s, the lid stays
        // another 4 s.
        duration += 3.0f;
        return;
    }
    state = LidFlyOff;
    MM::Manager::Instance().Play("HintButterflyClick", false, 1.0f, false, 1.0f);
    time = 0.0f;
    duration = 0.7f;
    // Taken from where the lid is now, so an Open during the return or the settling starts without
    // a jump in position.
    offsetFrom = offset;
    offsetTo = FPoint(-110.0f, 13.0f - 82.0f);
    swingSpeed = 20.0f;
    swingTime = 0.0f;
    spin = tilt = cordAngle = 0.0f;
    // Without the effect in the library the lid flies off without sparks.
    effect = effects.AddEffect("ButterFlyStart");
    if (effect) {
        effect->setPosition(offset + FPoint(35.0f, 15.0f));
        effect->Reset();
    }
}

void QuestBankaLid::takePose(const JarLidPose& pose)
{
    offset = pose.offset;
    spin = pose.spin;
    tilt = pose.tilt;
    cordAngle = pose.cordAngle;
}

void QuestBankaLid::Update(float dt)
{
    time += dt;
    swingTime += dt * swingSpeed;
    const float p = time / duration;
    switch (state) {
    case LidFlyOff:
        if (p >= 1.0f) {
            time = 0.0f;
            duration = 3.0f;
            state = LidOpen;
            // The return starts from the offset of the last pose, since the update that ends the
            // flight takes no new one.
            offsetFrom = offsetTo = offset;
            cordBase = cordAngle;
            swingTime = 0.0f;
        } else {
            takePose(SwingJarLid(offsetFrom, offsetTo, p, swingTime, 80.0f, 25.0f, false));
        }
        break;
    case LidOpen:
        // While a hint step of the tutorial is shown the clock is set back at each update, so the
        // lid hangs open until the step is over.
        if (HintTutorialStepShown()) {
            time = 0.0f;
            duration = 3.0f;
            swingTime = 0.0f;
        } else if (dt >= time) {
            // Since time restarts at zero, dt reaches it only in the stage's first update, or the
            // first one after the tutorial step; the sound plays once there.
            MM::Manager::Instance().PlaySample("HintButterflyFly", false);
        }
        if (p < 1.0f) {
            cordAngle = HangingJarCord(cordBase, p, swingTime);
        } else {
            time = 0.0f;
            duration = 1.2f;
            state = LidReturn;
            offsetTo = FPoint(0.0f, 0.0f);
            // swingTime is not restarted, so the swing goes on from its phase at a quarter of the
            // speed: 5 against 20.
            swingSpeed = 5.0f;
        }
        break;
    case LidReturn:
        if (p >= 1.0f) {
            state = LidSettle;
            time = 0.0f;
            duration = 0.5f;
        } else {
            takePose(SwingJarLid(offsetFrom, offsetTo, p, swingTime, 60.0f, -25.0f, true));
        }
        break;
    case LidSettle:
        if (p >= 1.0f) {
            state = LidIdle;
        } else {
            SettleJarLid(offset, spin, tilt, cordAngle, p);
        }
        break;
    default:
        break;
    }
}

void QuestBankaLid::Draw()
{
    Render::RenderDeviceInterface& dev = *Render::device;
    dev.PushMatrix();
    translate(lidPosition.x, lidPosition.y);
    // Drawn before the lid's offset is applied, so the sparks don't travel with the lid.
    effects.DrawAll();
    translate(offset.x, offset.y);
    if (cover) {
        const IRect size = cover->GetTextureRect();
        // The pair of translations makes spin turn about the cover's middle; tilt then turns about
        // the corner it is drawn from.
        translate(size.width / 2.0f, size.height / 2.0f);
        rotate(spin);
        translate(-size.width / 2.0f, -size.height / 2.0f);
    }
    rotate(tilt);
    drawAt(cover, 0, 0);
    drawAt(cord2, -2, 4);

    dev.PushMatrix();
    translate(cordAnchor.x, cordAnchor.y);
    rotate(cordAngle);
    rotate(-64.9f);
    // Puts the point (10, 61) of the label on the cord's anchor, the point it turns about.
    translate(-10.0f, -61.0f);
    drawAt(label, 0, 0);
    dev.PushMatrix();
    translate(10.0f, 61.0f);
    // Undoes most of the label's turn: -64.9 + 89.9 leaves the number at 25 degrees to the cord's
    // angle.
    rotate(89.9f);
    translate(-32.0f, -20.0f);
    Render::SetCurrentFont("Lithos_Pro23");
    const int hints = gameInfo ? gameInfo->getLocalInt("HintsCount", 0) : 0;
    Render::PrintStringAt(0, 0, std::to_string(hints), 1.0f, 0, false, false);
    dev.PopMatrix();
    dev.PopMatrix();

    if (labelGlint && shiningNames.count("QuestCover")) {
        dev.PushMatrix();
        translate(cordAnchor.x, cordAnchor.y);
        rotate(cordAngle);
        translate(-55.0f, -45.0f);
        const IRect size = labelGlint->GetTextureRect();
        const float f = sceneClock - std::trunc(sceneClock);
        Render::DrawTextureBlick(*labelGlint, size.width / 5, size.height / 10, 6.0f,
                                 0.5f - 0.5f * std::cos(math::Pi * f), 150, 255, 255, 255, false);
        dev.PopMatrix();
    }
    drawAt(cord, 7, -13);
    dev.PopMatrix();
}
