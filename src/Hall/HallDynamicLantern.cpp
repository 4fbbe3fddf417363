/*
 * Turns mouse moves, clicks and script messages into the motion and light of a hanging lantern.
 * The handlers leave their effect in the swing's speed, the wind and the two light fields; Update
 * then runs the swing and the fade from these, and Draw shows the result. Mouse points go through
 * Shifted before they are tested or passed on. While a purchase arrives, Draw hands over to
 * DrawArriving and does not apply the fade alpha.
 */
#include "Hall/HallDynamicLantern.h"

#include <algorithm>

#include "Hall/FittingSupport.h"
#include "Render/Primitives.h"
#include "Scene/LP_StaticTexture.h"

namespace {

const float kLanternGravity = 2000.0f;
// The shop's state while its design strip is open.
const int kShopDesignStrip = 2;

} // namespace

HallDynamicLantern::HallDynamicLantern(const Core::XmlNode* element, const std::string& name_, float touchAngle,
                                       float gain, float limit, float damp, float sway)
    : HallSwingingFitting(element, name_, touchAngle, gain, limit, damp, sway, kLanternGravity, false)
{
}

HallDynamicLantern::~HallDynamicLantern() = default;

bool HallDynamicLantern::IsClickSoundEnabled() const
{
    // A lantern under the mouse answers no without asking its children, even if one of them wants
    // its sound.
    if (underMouse)
        return false;
    for (const GardenObject* child : GetChildren())
        if (child->IsClickSoundEnabled())
            return true;
    return false;
}

void HallDynamicLantern::Draw()
{
    if (buying) {
        DrawArriving();
        return;
    }
    Render::PushAlpha(lightAlpha);
    DrawHanging();
    Render::PopAlpha();
}

void HallDynamicLantern::DrawAppearing()
{
    VevezAppearObject::DrawAppearing();
}

void HallDynamicLantern::Update(float dt)
{
    VevezAppearObject::Update(dt);
    Swing(dt);
    if (lightDelay > 0.0f) {
        lightDelay -= dt;
        // With a delay of 2 the alpha rests for about 1.5 seconds, then climbs by 2 per second,
        // which takes it from 0 to 1 in the last half second.
        if (lightDelay < 0.5f)
            lightAlpha = std::min(1.0f, lightAlpha + 2.0f * dt);
        if (lightDelay <= 0.0f) {
            lightDelay = 0.0f;
            // Sets the end value outright, since a delay of 0.2 would have raised the alpha only
            // to about 0.4 by now.
            lightAlpha = 1.0f;
        }
    }
}

void HallDynamicLantern::UpdateBuying(float dt)
{
    VevezAppearObject::UpdateBuying(dt);
}

bool HallDynamicLantern::MouseDown(const IPoint& point)
{
    const IPoint p = Shifted(point);
    GardenObject::MouseDown(p);
    ToggleLight(p);
    return false;
}

void HallDynamicLantern::MouseMove(const IPoint& point)
{
    const IPoint p = Shifted(point);
    VevezAppearObject::MouseMove(p);
    if (InHitRect(p)) {
        underMouse = true;
        highlighted = true;
        // The design strip holds every lantern still, and the next push
        // measures from where the mouse was before it.
        if (HallFitting::ShopState() == kShopDesignStrip) {
            speed = 0.0f;
            return;
        }
        Push(p);
    } else {
        underMouse = false;
        highlighted = false;
    }
    EndMove(p);
}

void HallDynamicLantern::AcceptMessage(const Message& message)
{
    if (message.is("AddBroken"))
        speed = 100.0f;
    else if (message.is("SetWindVector"))
        ReadMessageVariable(message, "WindVector", wind, "HallDynamicLantern");
}

void HallDynamicLantern::StartBuying(bool on, float pause)
{
    // Ends a fade that ResetAlpha left running, so that Update does not go on with it.
    lightAlpha = 1.0f;
    lightDelay = 0.0f;
    VevezAppearObject::StartBuying(on, pause);
    speed = 20.0f;
}

void HallDynamicLantern::ResetAlpha(float delay)
{
    // Needs a delay above 0: Update raises the alpha only while lightDelay is positive, so with 0
    // the lantern would stay at alpha 0.
    lightAlpha = 0.0f;
    lightDelay = delay;
}
