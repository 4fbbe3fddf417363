// The butterfly item: its points, its perching and scaring, its flights
// with their curves, and its figure.
#include "ISpy/ISpyButterfly.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "Core/InputState.h"
#include "Core/Log.h"
#include "ISpy/ISpyField.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"
#include "math/Random.h"

namespace {

const float kPi = 3.1415927f;
const math::Vector3 kXAxis(1.0f, 0.0f, 0.0f);
const math::Vector3 kYAxis(0.0f, 1.0f, 0.0f);
const math::Vector3 kZAxis(0.0f, 0.0f, 1.0f);
const char* const kPointDigits = "123456789";
// A target nearer than this on both axes is no flight.
const float kNearPoint = 20.0f;
// Draws of a random target before the first far point is taken instead.
const int kTargetDraws = 64;
// Seconds the mouse has for its next crossing; each counted crossing starts the window afresh.
const float kCrossWindow = 0.2f;
// Texture coordinates outside the picture take its edge.
const int kClampAddress = 1;

// The nine keys of a change from a to b: two at a, five steps, two at b.
void SetChangeKeys(SceneGraph::SplinePath<float>& curve, float a, float b)
{
    // The curves are refilled for each flight, so old keys must go first. From 1 to 0.4 the keys
    // are 1, 1, 0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.4: the doubled ends hold the value around take-off
    // and landing.
    curve.Clear();
    curve.addKey(a);
    for (int k = 6; k >= 1; --k)
        curve.addKey((float(k) * a + float(6 - k) * b) / 6.0f);
    curve.addKey(b);
    curve.addKey(b);
}

void SetKeys(SceneGraph::SplinePath<float>& curve, std::initializer_list<float> keys, bool gradients)
{
    curve.Clear();
    for (float key : keys)
        curve.addKey(key);
    if (gradients)
        curve.CalculateGradient(false);
}

} // namespace

ISpyButterfly::ISpyButterfly(const Core::XmlNode* picture, ISpyField* board) : ISpyPurchase(picture, board)
{
    body = texture;
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    if (field && Core::HasAttr(attributes, "shadow")) {
        shadow = field->GetItemTexture(Core::GetStringAttr(attributes, "shadow"));
        if (shadow)
            shadow->SetAddressMode(kClampAddress);
    }
    Core::ReadXmlAttribute(attributes, "angleGlobal", angleGlobal);
    Core::ReadXmlAttribute(attributes, "parentBox", parentBox);
    if (body)
        body->SetAddressMode(kClampAddress);

    // Points are read in order and the first incomplete one ends the list: with x1 to bright1 and
    // x3 to bright3 but no bright2, there is one point. points and brights grow together, so one
    // index serves both.
    for (const char* digit = kPointDigits; *digit; ++digit) {
        const std::string n(1, *digit);
        const std::string x = "x" + n, y = "y" + n, s = "s" + n, bright = "bright" + n;
        if (!Core::HasAttr(attributes, x.c_str()) || !Core::HasAttr(attributes, y.c_str()) ||
            !Core::HasAttr(attributes, s.c_str()) || !Core::HasAttr(attributes, bright.c_str()))
            break;
        points.push_back(math::Vector3(Core::GetFloatAttr(attributes, x.c_str()),
                                       Core::GetFloatAttr(attributes, y.c_str()),
                                       Core::GetFloatAttr(attributes, s.c_str())));
        brights.push_back(Core::GetFloatAttr(attributes, bright.c_str()));
    }
    // The code below reads points[0] and brights[0], so the list must never stay empty.
    if (points.empty()) {
        Core::LogError("ISpyField", "the butterfly \"" + objectId +
                                        "\" has no point 1 (\"x1\", \"y1\", \"s1\", \"bright1\"): it sits at its place");
        points.push_back(math::Vector3(0.0f, 0.0f, 1.0f));
        brights.push_back(1.0f);
    }
    pointCount = int(points.size());

    // Equal start and end values make the size and brightness curves constant, so a butterfly that
    // has not flown yet gets its first point's values at flightTime 0 and also at 1, where
    // StartFlight reads them.
    SetFlightCurves(points[0], points[0].z, brights[0], brights[0]);
    // Home must be saved before placeAtCurrent overwrites position and topLeft.
    homePosition = position;
    homeTopLeft = topLeft;
    current = points[0];
    placeAtCurrent();
}

ISpyButterfly::~ISpyButterfly() = default;

// Works from the saved home and not from the last position, so rounding never adds up over frames.
// The shift is cut toward zero: a current of (12.7, -3.4) moves both points by (12, -3).
void ISpyButterfly::placeAtCurrent()
{
    const IPoint moved(int(current.x), int(current.y));
    position = moved + homePosition;
    topLeft = moved + homeTopLeft;
}

float ISpyButterfly::axisX() const
{
    // The pivot of a level picture lies right of its middle; the wings hang
    // on the middle, where the picture is hit-tested.
    return float(topLeft.x + imageWidth() / 2);
}

// ---- per frame

void ISpyButterfly::UpdateFlight(float dt)
{
    if (state != Placed) {
        // Found: it flies to its customer as every findable item does, so
        // its landing is reported, its wings beating on the way.
        phase += 10.0f * dt;
        wing = 70.0f * std::sin(phase);
        ISpyPurchase::UpdateFlight(dt);
        return;
    }
    // The phase runs twenty times faster in flight: a full beat takes about 0.63 seconds there,
    // while a perched butterfly opens and closes its wings once in about 6.3 seconds.
    if (flightState == Perched) {
        phase += dt / 2.0f;
        UpdatePerched(dt);
    } else {
        phase += 10.0f * dt;
        UpdateInFlight(dt);
    }
}

void ISpyButterfly::UpdateInFlight(float dt)
{
    // flightTime is a share of the flight, not seconds: in a flight of 6 seconds a dt of 0.06 adds
    // 0.01. StartFlight must have set duration before this divides by it.
    flightTime += dt / std::fabs(duration);
    wing = 70.0f * std::sin(phase);
    current.x = pathX.getGlobalFrame(flightTime);
    // The bob follows the wing beat and can leave it up to 8 units off the path. StartFlight
    // measures from current, so the next flight starts where it is drawn.
    current.y = pathY.getGlobalFrame(flightTime) - 8.0f * std::sin(phase);
    lift = liftCurve.getGlobalFrame(flightTime);
    bank = bankCurve.getGlobalFrame(flightTime);
    placeAtCurrent();
    // flightTime stays past 1 while it perches, so size, brightness and shadow are still read at
    // the end of their curves until StartFlight resets it.
    if (flightTime > 1.0f)
        flightState = Perched;
}

void ISpyButterfly::UpdatePerched(float dt)
{
    // A butterfly with a box ignores the mouse, even after it has come out; AcceptMessage is what
    // makes it fly.
    if (parentBox.empty()) {
        // The field's horizontal offset is taken off to compare the mouse with board points.
        const IPoint mouse = Core::inputState.GetMousePos() - IPoint(GetFieldOffsetX(), 0);
        if (IsInAlertZone(mouse)) {
            const bool near = IsNearMouse(mouse);
            // An even count means the mouse was last outside, an odd one inside. Entering, leaving
            // and entering again counts 1, 2, 3, and the third scares it, provided that each
            // crossing comes before crossTimer runs out. The timer falls just while the mouse is
            // in the alert zone.
            if (crossings % 2 == 0 && near) {
                crossings += 1;
                crossTimer = kCrossWindow;
            }
            if (crossings % 2 == 1 && !near) {
                crossings += 1;
                crossTimer = kCrossWindow;
            }
            crossTimer -= dt;
            if (crossTimer < 0.0f)
                crossings = 0;
            if (crossings > 2 && pointCount > 1)
                StartFlight();
        }
    }
    wing = 50.0f * std::fabs(std::sin(phase));
}

// The picture is one wing, drawn on both sides of the axis, so the reach is a full width each way.
// With w 40, h 60, the axis at 200 and position.y at 100, the mouse is near from 160 to 240 across
// and from 100 to 160 down the range.
bool ISpyButterfly::IsNearMouse(const IPoint& mouse) const
{
    const float s = size();
    const float w = body ? float(body->GetBitmapRect().width) * s : 0.0f;
    const float h = body ? float(body->GetBitmapRect().height) * s : 0.0f;
    return std::fabs(float(mouse.x) - axisX()) <= w &&
           std::fabs(float(mouse.y) - (float(position.y) + h / 2.0f)) <= h / 2.0f;
}

bool ISpyButterfly::IsInAlertZone(const IPoint& mouse) const
{
    // The height sets the reach on both axes: a drawn height of 60 gives 180 units either way.
    const float h = body ? float(body->GetBitmapRect().height) * size() : 0.0f;
    return std::fabs(float(mouse.x) - axisX()) <= 3.0f * h && std::fabs(float(mouse.y - position.y)) <= 3.0f * h;
}

// ---- flights

void ISpyButterfly::StartFlight()
{
    crossings = 0;
    const auto far = [this](int i) {
        return std::fabs(points[i].x - current.x) >= kNearPoint || std::fabs(points[i].y - current.y) >= kNearPoint;
    };
    // Looking for one far point first proves that a flight is possible, and gives the draws below
    // a fallback when they keep hitting near points.
    int firstFar = -1;
    for (int i = 0; i < pointCount && firstFar < 0; ++i)
        if (far(i))
            firstFar = i;
    // Every point is where it sits: there is nowhere to fly.
    if (firstFar < 0)
        return;
    int index = RandomBelow(pointCount);
    for (int draws = 1; !far(index) && draws < kTargetDraws; ++draws)
        index = RandomBelow(pointCount);
    pointIndex = far(index) ? index : firstFar;

    target = points[pointIndex];
    // The old curves are read at their ends before SetFlightCurves clears them, so size and
    // brightness go on from the last flight's values without a jump.
    SetFlightCurves(target, sizeCurve.getGlobalFrame(1.0f), brights[pointIndex], brightCurve.getGlobalFrame(1.0f));
    SetPath(target);
    flightTime = 0.0f;
    flightState = InFlight;
    // Needs the new target and the still unmoved current, so it must come after target is set and
    // before the next update.
    duration = GetFlightTime();
}

float ISpyButterfly::GetFlightTime() const
{
    // A distance of 300 units takes 6 seconds. The small addition keeps the result above zero,
    // since UpdateInFlight divides by it.
    return std::hypot(target.x - current.x, target.y - current.y) * 6.0f / 300.0f + 0.0001f;
}

void ISpyButterfly::SetPath(const math::Vector3& to)
{
    SetKeys(pathX, {current.x, to.x}, true);
    SetKeys(pathY, {current.y, to.y}, true);
}

void ISpyButterfly::SetFlightCurves(const math::Vector3& p, float sizeFrom, float brightTo, float brightFrom)
{
    // The lift and both shadow curves have five keys each with the same plateau, so the butterfly
    // tilts most while its shadow is farthest away.
    SetKeys(liftCurve, {10.0f, 30.0f, 30.0f, 30.0f, 10.0f}, true);

    // Banked toward the target; a target where it sits leaves it level.
    const float d = std::hypot(p.x - current.x, p.y - current.y);
    // For a target 30 right and 40 along y, d is 50 and a is asin(0.8), about 53.1 degrees, so the
    // keys are 0, 35.4, 53.1, 53.1, 35.4, 0. The same flight to the left has them negative. The
    // clamp keeps a rounded quotient within the range of asin.
    float a = 0.0f;
    if (d > 0.0f)
        a = std::asin(math::clamp(-1.0f, 1.0f, (p.y - current.y) / d)) * 180.0f / kPi;
    if (current.x > p.x)
        a = -a;
    SetKeys(bankCurve, {0.0f, a / 1.5f, a, a, a / 1.5f, 0.0f}, true);

    SetKeys(shadowXCurve, {5.0f, 20.0f, 20.0f, 20.0f, 5.0f}, true);
    SetKeys(shadowYCurve, {0.0f, -15.0f, -15.0f, -15.0f, 0.0f}, true);
    SetChangeKeys(sizeCurve, sizeFrom, p.z);
    sizeCurve.CalculateGradient(false);
    // The brightness keeps the gradients its keys came with.
    SetChangeKeys(brightCurve, brightFrom, brightTo);
}

bool ISpyButterfly::IsPointInside(const IPoint& point)
{
    return !waitingInBox() && ISpyPurchase::IsPointInside(point);
}

void ISpyButterfly::AcceptMessage(const Message& message)
{
    // Any box's message may arrive here, so the name must match. Once inBox is cleared, a second
    // opening does nothing.
    if (!message.is("OpenBox") || message.getData() != parentBox || !inBox || flightState != Perched)
        return;
    // One with a single point comes out where it sits: left in the box it
    // could never be found.
    if (pointCount > 1)
        StartFlight();
    // Cleared even if StartFlight found no far point, since waitingInBox would otherwise keep it
    // unseen.
    inBox = false;
}

// ---- drawing

void ISpyButterfly::DrawTexture()
{
    if (waitingInBox())
        return;
    Render::PushAlpha(0.39f);
    if (shadow) {
        // DrawFigure binds no picture itself: the caller must bind the shadow or the body first.
        shadow->Bind(0, 0);
        DrawFigure(math::Vector3(shadowXCurve.getGlobalFrame(flightTime), shadowYCurve.getGlobalFrame(flightTime),
                                 -40.0f),
                   true);
    }
    Render::PopAlpha();

    // Shading follows the wings: grey runs between 155 and 255 in flight and between 205 and 255
    // when perched. A brightness of 0.6 then turns 205 into 123, while 1 or more changes nothing.
    int grey = flightState == InFlight ? int(205.0f - 50.0f * std::sin(phase))
                                       : int(255.0f - 50.0f * std::fabs(std::sin(phase)));
    const float bright = brightCurve.getGlobalFrame(flightTime);
    if (bright < 1.0f)
        grey = std::clamp(math::Round(float(grey) * bright), 0, 255);
    Render::PushColor(Color(grey, grey, grey, 255));
    Render::device->PushMatrix();
    if (body)
        body->Bind(0, 0);
    DrawFigure(math::Vector3(0.0f, 0.0f, 0.0f), false);
    Render::device->PopMatrix();
    Render::PopColor();
}

void ISpyButterfly::DrawFigure(const math::Vector3& offset, bool asShadow)
{
    const float s = size();
    const float w = body ? float(body->GetBitmapRect().width) * s : 0.0f;
    const float h = body ? float(body->GetBitmapRect().height) * s : 0.0f;
    // The point in the figure's own frame that the turns below go about; each is wrapped in a move
    // to q and back.
    const math::Vector3 q((axisX() - float(topLeft.x)) * s, float(position.y - topLeft.y) / 2.0f * s, 0.0f);

    Render::device->PushMatrix();
    Render::device->Translate(q);
    // The turn is the full angleGlobal at both ends of a flight and none halfway: with 30 degrees
    // it is 30 at 0, 15 at 0.25 and 0 at 0.5.
    Render::device->Rotate(kZAxis, 2.0f * angleGlobal * std::fabs(0.5f - flightTime));
    Render::device->Translate(-q);

    Render::device->PushMatrix();
    Render::device->Translate(offset);
    if (asShadow)
        Render::device->ScaleUniform(s);
    // The shadow's tilt stops at 10 degrees while the butterfly's own rises to 30, so the shadow
    // stays flatter.
    Render::device->Rotate(kXAxis, asShadow ? std::min(lift, 10.0f) : lift);
    Render::device->Translate(q);
    Render::device->Rotate(kZAxis, -bank);
    Render::device->Translate(-q);

    // Each wing is drawn from the axis outward. The second gets the opposite angle and a mirrored
    // x, so both fold to the same side and meet at the body.
    for (const float side : {1.0f, -1.0f}) {
        Render::device->PushMatrix();
        Render::device->Translate(q);
        Render::device->Rotate(kYAxis, side * wing);
        if (side < 0.0f)
            Render::device->Scale(-1.0f, 1.0f, 1.0f);
        Render::DrawRectF(0.0f, -q.y, w, h);
        Render::device->PopMatrix();
    }

    Render::device->PopMatrix();
    Render::device->PopMatrix();
}
