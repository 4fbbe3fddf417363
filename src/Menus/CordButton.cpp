/*
 * Turns the mouse state and the passing time into a sign's picture, scale and swing. The mouse
 * methods set the hovered and pressed flags, Update moves the timers by them and works out scale
 * and swingOffset, and Draw and GetDisplacement both read those two, so cords and sign agree
 * within a frame. Until Randomize has run the amplitudes are zero and the sign hangs still.
 */
#include "Menus/CordButton.h"

#include <algorithm>
#include <cmath>

#include "Core/MessageManager.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"
#include "math/Random.h"
#include "math/Vector3.h"

namespace {

constexpr float kTwoPi = 6.28318530718f;
// The cross-fade between the sign's pictures.
constexpr float kPictureFadeSpeed = 10.0f;

float around(float centre, float spread) { return RandomFloatBetween(centre - spread, centre + spread); }

} // namespace

CordButton::CordButton(const std::string& name_, Render::Texture* normal_, Render::Texture* active_,
                       Render::Texture* pressed_)
    : name(name_), normal(normal_), active(active_), pressedTexture(pressed_),
      picture(std::make_unique<GUI::CrossFadePicture>(normal_, kPictureFadeSpeed))
{
    if (normal) {
        const IRect r = normal->GetBitmapRect();
        halfSize = IPoint(r.width / 2, r.height / 2);
    }
}

void CordButton::Randomize()
{
    swingTime = 0.0f;
    ax = around(0.85f, 0.1f);
    ay = around(0.2f, 0.05f);
    fx = around(2.0f, 0.5f);
    fy = around(1.2f, 0.3f);
    // Separate random phases keep the two axes, and signs set up together, from swinging in step.
    px = RandomFloatBetween(0.0f, kTwoPi);
    py = RandomFloatBetween(0.0f, kTwoPi);
}

void CordButton::Update(float dt)
{
    picture->Update(dt);
    // The timer runs back as fast as it ran up, so a mouse leaving halfway shrinks the sign from
    // its present size without a jump. At 0.05 s the scale is 1.0375.
    hoverTime = hovered ? std::min(hoverTime + dt, kHoverTime) : std::max(hoverTime - dt, 0.0f);
    scale = Lerp(1.0f, kHoverScale, hoverTime / kHoverTime);
    pressTime = pressed ? std::min(pressTime + dt, kPressTime) : std::max(pressTime - dt, 0.0f);
    // Multiplied onto the hover scale, so a sign fully hovered and fully pressed stands at 1.075 *
    // 0.95 = 1.02125.
    scale *= Lerp(1.0f, kPressScale, pressTime / kPressTime);

    swingTime += dt;
    float kx = ax, ky = ay;
    if (swingTime < kSettleTime) {
        // The amplitude falls in a straight line from 3.2 times to its own value: after 2 of the 4
        // seconds the factor is 2.1.
        kx = Lerp(kStartAmplitude * ax, ax, swingTime / kSettleTime);
        ky = Lerp(kStartAmplitude * ay, ay, swingTime / kSettleTime);
    }
    swingOffset = FPoint(std::sin(fx * swingTime + px) * kx, std::sin(fy * swingTime + py) * ky);
}

FPoint CordButton::GetDisplacement(int k) const
{
    const FPoint& p = points[k];
    // Matches Draw, which scales about the anchor: a point 100 to the right of it moves 5 at scale
    // 1.05, plus the swing.
    return FPoint(p.x * (scale - 1.0f) + swingOffset.x, p.y * (scale - 1.0f) + swingOffset.y);
}

void CordButton::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    Render::Texture* shown = picture->currentEntry.texture;
    if (!device || !shown)
        return;
    device->PushMatrix();
    // Translating before scaling keeps the swing in unscaled units, as GetDisplacement assumes.
    device->Translate(math::Vector3(anchor.x + swingOffset.x, anchor.y + swingOffset.y, 0.0f));
    device->Scale(scale, scale, 1.0f);
    const IRect r = shown->GetBitmapRect();
    picture->Draw(IPoint(-r.width / 2, -r.height / 2));
    device->PopMatrix();
}

IPoint CordButton::local(IPoint point) const
{
    // The anchor is the sign's centre, and halfSize moves the origin to the picture's corner: with
    // anchor x 200 and half width 50, point x 180 becomes 30.
    return IPoint(point.x - math::Round(anchor.x) + halfSize.x, point.y - math::Round(anchor.y) + halfSize.y);
}

bool CordButton::opaqueAt(IPoint point) const
{
    Render::Texture* shown = picture->currentEntry.texture;
    if (!shown)
        return false;
    const IPoint p = local(point);
    return !shown->IsTransparent(p.x, p.y);
}

void CordButton::showState()
{
    picture->SetTexture(hovered ? (pressed ? pressedTexture : active) : normal);
}

void CordButton::MouseMove(IPoint point, bool tested)
{
    hovered = tested && opaqueAt(point);
    // Every sign shows its state, so one the mouse left for the sign
    // before it in the order goes back to normal too.
    showState();
}

bool CordButton::MouseDown(IPoint point)
{
    if (!opaqueAt(point)) {
        pressed = false;
        return false;
    }
    pressed = true;
    picture->SetTexture(pressedTexture);
    return true;
}

void CordButton::MouseUp(IPoint)
{
    // A press counts only if it began on this sign and the last MouseMove still found the mouse
    // over it; a release elsewhere just drops it.
    if (hovered && pressed)
        Core::messageManager.putMessage(Message(name, "press"));
    pressed = false;
}
