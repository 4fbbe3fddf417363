/*
 * Simulates a balloon on a cord that hops and swings when the mouse brushes it. MouseMove records
 * the hover flag and the last two mouse points; Update turns them into height, swingAngle and
 * swing, which drawing, hit-testing and the child transform then read. height counts in units of
 * 20 pixels and shifts the picture towards smaller y. Once the item leaves the Placed state,
 * Update clears the motion and presence shrinks the offsets as progress grows.
 */
#include "ISpy/ISpyBubble.h"

#include <algorithm>
#include <cmath>

#include "ISpy/ISpyField.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/Color.h"

namespace {

const float kPi = 3.1415927f;
const math::Vector3 kZAxis(0.0f, 0.0f, 1.0f);
const float kMaxStep = 0.01f;
const float kGravity = 1000.0f;
const float kFallSpeed = -1200.0f;
const float kMaxHeightSpeed = 1500.0f;
const float kBounce = 0.7f;
const float kCeilingPull = 10000.0f;
const float kSoftCeiling = 15.0f;
const float kLiftUnit = 20.0f;
const int kCordSegments = 20;
const Color kCordColor(104, 81, 47, 255);

} // namespace

ISpyBubble::ISpyBubble(const Core::XmlNode* picture, ISpyField* board) : ISpyRoll(picture, board)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    swingTimeScale = Core::GetFloatAttrOr(attributes, "rotate_time_scale", 1.0f);
    swingAngleMax = Core::GetFloatAttrOr(attributes, "rotate_angle", 30.0f);
    // "dy" is in pixels and height in units of 20, so a "dy" of 100 gives a limit of 5.
    if (Core::HasAttr(attributes, "dy"))
        heightLimit = Core::GetFloatAttr(attributes, "dy") / 20.0f;
    if (Core::HasAttr(attributes, "cord_tex") && board)
        cordTexture = board->GetItemTexture(Core::GetStringAttr(attributes, "cord_tex"));
    cordPoint = math::Vector3(Core::GetFloatAttrOr(attributes, "cord_x", 0.0f),
                              Core::GetFloatAttrOr(attributes, "cord_y", 0.0f), 0.0f);
    center = math::Vector3(Core::GetFloatAttrOr(attributes, "center_x", 0.0f),
                           Core::GetFloatAttrOr(attributes, "center_y", 0.0f), 0.0f);
    base = FPoint(Core::GetFloatAttrOr(attributes, "base_x", 0.0f), Core::GetFloatAttrOr(attributes, "base_y", 0.0f));
    height = heightLimit;
}

ISpyBubble::~ISpyBubble() = default;

// Whole pixels, cut towards 0: a height of 2.37 gives -47.
int ISpyBubble::liftShift() const { return int(std::trunc(-kLiftUnit * height)); }

void ISpyBubble::MouseMove(const IPoint& point)
{
    ISpyRoll::MouseMove(point);
    bubbleHover = IsPointInside(point);
    prevMouse = mouse;
    mouse = FPoint(point);
}

void ISpyBubble::Update(float dt)
{
    ISpyRoll::Update(dt);
    // The cap keeps a long frame from throwing the balloon far; below 100 frames a second the hop
    // runs slower than real time.
    const float h = std::min(dt, kMaxStep);
    if (state != Placed) {
        // Being found: the hop and swing stop and the balloon shrinks away.
        presence = 1.0f - progress;
        heightSpeed = 0.0f;
        height = 0.0f;
        swingAngle = 0.0f;
        swing = 0.5f;
        swingTime = 0.0f;
        return;
    }
    if (bubbleHover) {
        // Movement towards smaller y raises height. Near rest, sideways movement helps too: 10
        // pixels that way and 20 across give d = -10 - 4 = -14, so the speed grows by 14 times
        // kick.
        float d = mouse.y - prevMouse.y;
        if (height < 1.0f)
            d -= 0.2f * std::fabs(mouse.x - prevMouse.x);
        heightSpeed -= d * kick;
    }
    if (heightSpeed > kFallSpeed)
        heightSpeed -= kGravity * h;
    heightSpeed = std::max(-kMaxHeightSpeed, std::min(heightSpeed, kMaxHeightSpeed));
    // At the full step of 0.01 s the top speed of 1500 adds 0.15 units, or 3 pixels.
    height += heightSpeed * h * h;
    // The bounce must see the negative height before it is set to 0 below. A speed of -1000
    // becomes 700; a speed already positive is left alone, so it is not flipped back.
    if (height < 0.0f && heightSpeed < 0.0f)
        heightSpeed = -kBounce * heightSpeed;
    else if (height > kSoftCeiling)
        heightSpeed -= kCeilingPull * h;
    if (height < 0.0f)
        height = 0.0f;
    // A second ceiling, from the data. At a full step each ceiling takes 100 off the speed against
    // 10 for gravity, and above both the pulls add up.
    if (height > heightLimit)
        heightSpeed -= kCeilingPull * h;
    // A cordAlpha of exactly 1 is left alone, so the fade starts only once something sets it below
    // 1.
    if (cordAlpha > 0.0f && cordAlpha < 1.0f)
        cordAlpha = std::max(0.0f, cordAlpha - h);

    swingTime += h * swingTimeScale;
    swingAngle = swingAngleMax * std::sin(swingTime + swingTimeScale);
    // Hovering brings swing from 0 to 1 in about a quarter of a second; left alone, it dies away
    // over some 6.7 s.
    if (bubbleHover)
        swing = std::min(1.0f, swing + 4.0f * h);
    if (swing > 0.0f)
        swing -= 0.15f * h;
    // The angle was computed afresh from the sine above, so this scaling does not build up over
    // frames.
    swingAngle *= swing;
}

math::Vector3 ISpyBubble::GetChildTransform(const FPoint&, bool)
{
    const FPoint p = Displacement();
    return math::Vector3(p.x * presence, (p.y - kLiftUnit * height) * presence, 0.0f);
}

bool ISpyBubble::IsPointInside(const IPoint& point)
{
    if (state == Flying)
        return false;
    // The point is moved back by the lift instead of moving the picture: at height 3 the shift is
    // -60, so a y of 100 is tested as 160.
    return ISpyRoll::IsPointInside(point - IPoint(0, liftShift()));
}

IPoint ISpyBubble::GetTopLeft()
{
    const IPoint p = ISpyRoll::GetTopLeft() + IPoint(0, liftShift());
    // presence scales the whole position, not just the lift, so the result nears (0, 0) as
    // progress nears 1.
    return IPoint(int(std::lround(float(p.x) * presence)), int(std::lround(float(p.y) * presence)));
}

IPoint ISpyBubble::GetEffectPosition() { return GetTopLeft(); }

void ISpyBubble::AcceptMessage(const Message& message)
{
    // 0.99 is just below 1, which lets Update begin the fade; it takes about a second.
    if (message.is("ShadowDisapp") && message.getData() == objectId)
        cordAlpha = 0.99f;
    ISpyRoll::AcceptMessage(message);
}

void ISpyBubble::DrawTexture()
{
    Render::device->PushMatrix();
    // Three strokes side by side make a soft cord.
    Render::device->PushMatrix();
    // The shifts add up, putting the strokes at -0.5, 0 and 0.5 with the middle one strongest.
    Render::device->Translate(math::Vector3(0.0f, -0.5f, 0.0f));
    DrawCord(0.25f * cordAlpha);
    Render::device->Translate(math::Vector3(0.0f, 0.5f, 0.0f));
    DrawCord(0.5f * cordAlpha);
    Render::device->Translate(math::Vector3(0.0f, 0.5f, 0.0f));
    DrawCord(0.25f * cordAlpha);
    Render::device->PopMatrix();

    const FPoint p = Displacement();
    Render::device->Translate(math::Vector3(0.0f, -kLiftUnit * height * presence, 0.0f));
    Render::device->Translate(math::Vector3(p.x * presence, p.y * presence, 0.0f));
    // Moving to the centre, turning and moving back makes the balloon swing about center instead
    // of its corner.
    Render::device->Translate(center);
    Render::device->Rotate(kZAxis, swingAngle);
    Render::device->Translate(-center);
    if (cordTexture) {
        Render::device->PushMatrix();
        Render::device->Translate(cordPoint);
        // Subtracting swingAngle cancels the turn already in the matrix, so the cord picture
        // swings on its own: half as wide as the balloon and about an eighth of a cycle behind.
        // With a maximum of 30 it reaches 15 degrees.
        Render::device->Rotate(kZAxis, swingAngleMax * 0.5f * std::sin(swingTime + swingTimeScale - 0.785f) * swing -
                                           swingAngle);
        const IRect r = cordTexture->GetTextureRect();
        cordTexture->Draw(-(r.width / 2), -r.height);
        Render::device->PopMatrix();
    }
    if (texture)
        texture->Draw(0, 0);
    Render::device->PopMatrix();
}

// Draws one stroke as 20 straight pieces from base to the balloon's cord point. The end is
// computed here because the stroke is drawn before DrawTexture applies the balloon's matrix.
void ISpyBubble::DrawCord(float cordAlphaShare)
{
    const FPoint v = Displacement();
    FPoint e(cordPoint.x + v.x, cordPoint.y + v.y - kLiftUnit * height);
    const FPoint r(cordPoint.x - center.x, cordPoint.y - center.y);
    // The end follows the balloon's swing about its centre.
    e = e - r + r.Rotated(swingAngle * kPi / 180.0f);

    Render::device->PushMatrix();
    Render::PushAlpha(cordAlphaShare);
    Render::PushColor(kCordColor);
    const auto along = [&](float t) {
        FPoint at = LerpPoint(base, e, t);
        // The bow is 0 at both ends, so the cord stays attached, and widest in the middle: 30
        // pixels at height 3.
        at.y -= 10.0f * height * std::sin(kPi * t);
        return at;
    };
    for (int i = 1; i <= kCordSegments; ++i) {
        const FPoint a = along(float(i - 1) / float(kCordSegments));
        const FPoint b = along(float(i) / float(kCordSegments));
        // The lines are plain colour, so texturing is off just for them and back on for the
        // pictures that follow.
        Render::device->EnableTexturing(false);
        Render::DrawLine(a, b);
        Render::device->EnableTexturing(true);
    }
    Render::PopColor();
    Render::PopAlpha();
    Render::device->PopMatrix();
}
