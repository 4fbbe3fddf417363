/*
 * A click or a "Find" message makes take send the tin from the shelf to the box. UpdateItem moves
 * it along an arc while it shrinks, and arrive hands it to the box and puts it out of sight. The
 * particle effect follows the tin's centre and may outlast the flight, so it is looked after apart
 * from tinState.
 */
#include "Vevez/VevezISpyTin.h"

#include <algorithm>
#include <cmath>

#include <tinyxml.h>

#include "MM/Manager.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "SceneGraph/ParticleEffect.h"
#include "Vevez/VevezISpy.h"
#include "Vevez/VevezISpyBox.h"
#include "math/MathUtils.h"

namespace {

const char* const kLogTitle = "VevezISpyTin";
constexpr float kPi = 3.14159265358979f;

} // namespace

VevezISpyTin::VevezISpyTin(const Core::XmlNode* element) : VevezISpyItem(element)
{
    ReadShadow(element, kLogTitle, shadowTextureId, shadowOffset, shadowTexture);
}

void VevezISpyTin::take()
{
    tinState = ToBox;
    tinScale = 1.0f;
    // First in the field's depth order while it flies.
    yBound = -1000.0f;
    MM::Manager::Instance().PlaySample("TinTaken", false);
    running = StartEffect(tinEffects, "Shlef21",
                          FPoint(drawPosition.x + float(Width()) / 2.0f, drawPosition.y + float(Height()) / 2.0f));
}

bool VevezISpyTin::MouseDown(const IPoint& mouse)
{
    if (!EditorPress(mouse, true))
        return false;
    // A tin in flight is not taken again, but the click still counts as handled.
    if (!VevezISpy::editMode && tinState == OnShelf)
        take();
    return true;
}

void VevezISpyTin::AcceptMessage(const Message& message)
{
    if (message.is("Find") && tinState == OnShelf)
        take();
}

void VevezISpyTin::arrive()
{
    tinState = InBox;
    if (ParticleEffect* effect = tinEffects.Held(running))
        effect->Finish();
    state = Resting;
    // Moved off the scene, as the item stays in the level after it is in the box.
    x = -100.0f;
    y = -100.0f;
    if (VevezISpy::box)
        VevezISpy::box->ReceiveTin();
    MM::Manager::Instance().PlaySample("TinInBox", false);
}

bool VevezISpyTin::UpdateItem(float dt)
{
    // Comes before the test of tinState, so that an effect still running after the arrival is
    // followed to its end.
    if (running) {
        if (ParticleEffect* effect = tinEffects.Held(running))
            effect->setPosition(GetCenter());
        if (!tinEffects.IsEffectActive(running)) {
            running = nullptr;
            tinEffects.FinishAll();
        }
    }
    if (tinState != ToBox)
        return VevezISpyItem::UpdateItem(dt);
    progress += 0.7f * dt;
    // Held at 1 so that the last step lands on the target: the arc's sine is zero there. At 0.7 a
    // second the flight takes about 1.4 seconds.
    const float c = std::min(progress, 1.0f);
    const float e = ease(c, 0.3f, 0.2f);
    // A level without a box sends the tin to the scene's corner.
    math::Vector3 target(30.0f, 40.0f, 0.0f);
    if (VevezISpy::box)
        target = math::Vector3(VevezISpy::box->x + 30.0f, VevezISpy::box->y + 40.0f, 0.0f);
    // Measured from x and y, which stay at the shelf for the whole flight; the arc adds up to 100
    // to y halfway.
    drawPosition = math::lerpVector3(math::Vector3(x, y, 0.0f), target, e);
    drawPosition.y += 100.0f * std::sin(kPi * c);
    // About half the size is left on arrival: 1 - 1.43 / 3 is roughly 0.52.
    tinScale -= dt / 3.0f;
    if (c >= 1.0f)
        arrive();
    return false;
}

void VevezISpyTin::DrawItem()
{
    if (tinState == InBox)
        return;
    Render::PushAlpha(alpha);
    if (running && tinEffects.IsEffectActive(running))
        tinEffects.DrawAll();
    PushItemTransformToScale();
    Render::RenderDeviceInterface& dev = *Render::device;
    // Drawn before the mirroring and the shift to the corner, so the offset counts from the item's
    // centre and is not mirrored.
    if (tinState == OnShelf && shadowTexture) {
        dev.PushMatrix();
        dev.Translate(shadowOffset);
        shadowTexture->Draw(0, 0);
        dev.PopMatrix();
    }
    if (mirror)
        dev.Scale(-1.0f, 1.0f, 1.0f);
    dev.Translate(math::Vector3(-float(Width()) / 2.0f, -float(Height()) / 2.0f, 0.0f));
    // Applied after the shift, so the tin shrinks towards the picture's corner and not its centre.
    dev.ScaleUniform(tinScale);
    if (texture)
        texture->Draw(0, 0);
    dev.PopMatrix();
    Render::PopAlpha();
}

void VevezISpyTin::SaveSettings(TiXmlElement* element) const
{
    VevezISpyItem::SaveSettings(element);
    SaveShadow(element, shadowTextureId, shadowOffset);
}
