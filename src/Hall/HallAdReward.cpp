/*
 * Runs the button as a small state machine: Show picks the direction, Update moves _slide between
 * 0 and 1 and settles the state at either end, and Draw turns _slide into a sideways shift. The
 * mouse calls reach the base button only with the option on and the state not kHidden.
 */
#include "Hall/HallAdReward.h"

#include "App/GameInfo.h"
#include "Core/ResourceManagerImpl.h"
#include "Render/Font.h"
#include "Render/RenderDeviceInterface.h"
#include "math/MathUtils.h"
#include "math/Vector3.h"

namespace {

const IPoint kCentre(60, 650);
// Where the button stands while it is out of sight.
constexpr float kOutside = -150.0f;
// Slides per second: one slide takes half a second.
constexpr float kSlideSpeed = 2.0f;

Render::Texture* Picture(const char* id)
{
    return Core::ResourceManagerImpl::Instance().GetTexture(id);
}

std::string TwoDigits(int value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

} // namespace

Hall::AdReward::AdReward(const Hall* owner)
    : HandButtonSimple("AdReward", owner, kCentre, Picture("adreward_normal"), Picture("adreward_active"),
                       Picture("adreward_pressed"))
{
}

bool Hall::AdReward::OptionOn()
{
    return gameInfo && gameInfo->getBool("need_free_coin");
}

bool Hall::AdReward::MouseDown(const IPoint& mouse)
{
    // The slide shifts only the drawing, so during one the base button still gets the mouse point
    // unshifted.
    return OptionOn() && _state != kHidden && HandButtonSimple::MouseDown(mouse);
}

void Hall::AdReward::MouseMove(const IPoint& mouse, bool* taken)
{
    if (OptionOn() && _state != kHidden)
        HandButtonSimple::MouseMove(mouse, taken);
}

void Hall::AdReward::MouseUp(const IPoint& mouse)
{
    if (OptionOn() && _state != kHidden)
        HandButtonSimple::MouseUp(mouse);
}

void Hall::AdReward::Update(float dt)
{
    if (!OptionOn())
        return;
    HandButtonSimple::Update(dt);
    if (_state == kSlidingIn) {
        // With dt 0.1 a frame adds 0.2, so a slide lasts about five such frames; the clamp below
        // keeps _slide within 0 to 1.
        _slide += kSlideSpeed * dt;
        if (_slide >= 1.0f) {
            _slide = 1.0f;
            _state = kShown;
        }
    } else if (_state == kSlidingOut) {
        _slide -= kSlideSpeed * dt;
        if (_slide <= 0.0f) {
            _slide = 0.0f;
            _state = kHidden;
        }
    }
}

// Call this on a change, not each frame: a repeated call in the same direction during a slide sets
// _slide back to its start, so the slide would not end.
void Hall::AdReward::Show(bool show)
{
    if (!OptionOn())
        return;
    if (show) {
        if (_state == kShown)
            return;
        _state = kSlidingIn;
        _slide = 0.0f;
        // The button comes in from elsewhere: no hover is left over.
        HandButtonSimple::MouseMove(IPoint(-1, -1), nullptr);
    } else if (_state != kHidden) {
        _state = kSlidingOut;
        _slide = 1.0f;
    }
}

void Hall::AdReward::Draw()
{
    if (!OptionOn() || _state == kHidden)
        return;
    if (_state == kShown) {
        Layout(IPoint(0, 0), 1.0f);
        DrawTimer();
        return;
    }
    Render::device->PushMatrix();
    // Halfway through, at _slide 0.5, the button and its timer stand 75 to the left of their
    // place.
    Render::device->Translate(math::Vector3(Lerp(kOutside, 0.0f, _slide), 0.0f, 0.0f));
    Layout(IPoint(0, 0), 1.0f);
    DrawTimer();
    Render::device->PopMatrix();
}

std::string Hall::AdReward::TimerText(float seconds)
{
    // Both parts drop fractions: 754.9 seconds gives 12 and 34, "12:34", and 3725 gives "62:05".
    const int minutes = static_cast<int>(seconds / 60.0f);
    const int rest = static_cast<int>(seconds) % 60;
    return TwoDigits(minutes) + ":" + TwoDigits(rest);
}

void Hall::AdReward::DrawTimer()
{
    if (!OptionOn() || !gameInfo)
        return;
    Render::SetCurrentFont("Lithos_Pro24");
    const std::string text = TimerText(gameInfo->GetRewardTimer());
    if (IsMouseOver())
        Render::PrintStringAt(60, 611, text, 0.7f, 2, false, false);
    else
        Render::PrintStringAt(60, 613, text, 0.65f, 2, false, false);
}
