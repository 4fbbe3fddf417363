/*
 * Runs the butterfly's flight as a state machine and draws it with two mirrored wings and a
 * shadow. A flight goes from Resting through Hopping and Flying to Settling and back; a landing on
 * the circling perch leads instead through a hop into Circling and another hop towards a fixed
 * perch. The step methods change the position, heading and wing angle that the drawing reads, and
 * choose the next state. Arrive() reports certain landings to the screen, whose answer may change
 * the state before the call returns.
 */
#include "Screens/LSButterfly.h"

#include <algorithm>
#include <cmath>

#include "Core/Log.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Scene/HingedWing.h"
#include "Scene/SceneCamera.h"
#include "Screens/LSPicture.h"
#include "Screens/RequiredAttributes.h"
#include "math/MathUtils.h"
#include "math/Random.h"

namespace {

constexpr const char* kSettingsFile = "LoadScreen_Objects.xml";
constexpr float kRestFlapSpeed = 1.5f;
constexpr float kFlightFlapSpeed = 10.0f;
constexpr float kStartLegSpeed = 0.3f;
// Pixels a second along a leg, and the fastest a leg may go.
constexpr float kFlightSpeed = 70.0f;
constexpr float kMaxLegSpeed = 0.9f;
constexpr float kHurryFactor = 1.2f;
constexpr float kWingSwing = 70.0f;
// A pointer within this many pixels across and up startles it.
constexpr float kStartleDistance = 15.0f;
// The ellipse about the boy: four turns of the clock.
constexpr float kCircleTurns = 8.0f * math::Pi;
constexpr float kCircleX = 823.0f, kCircleY = 515.0f;
constexpr float kCircleWidth = 130.0f, kCircleHeight = 40.0f, kCircleDepth = 300.0f;
constexpr float kTilt = -45.0f;
constexpr float kShadowScale = 1.08f;
constexpr float kShadowWing = 0.9f;
constexpr float kShadowAlpha = 0.5f;
const math::Vector3 kAxisX(1.0f, 0.0f, 0.0f);
const math::Vector3 kAxisZ(0.0f, 0.0f, 1.0f);

float Wave(float t) { return std::sin(t) * kWingSwing; }

} // namespace

LSButterfly::LSButterfly(const Core::XmlNode* element) : LSObject(element)
{
    {
        RequiredAttributes required(element, kSettingsFile, "the butterfly");
        wingTexture = LoadScreenPicture(required.String("texID"), "the butterfly's wing");
    }
    for (const Core::XmlNode* node = element ? element->first_node("Pos") : nullptr; node;
         node = node->next_sibling("Pos"))
        perches.emplace_back(Core::GetFloatAttrOr(node, "x", 0.0f), Core::GetFloatAttrOr(node, "y", 0.0f),
                             Core::GetFloatAttrOr(node, "bound", 0.0f));
    if (perches.empty()) {
        Core::LogError(kSettingsFile, "the butterfly has no \"Pos\" to sit on; it stays at (0, 0), undrawn");
        return;
    }
    x = perches.front().x;
    y = perches.front().y;
    bound = perches.front().z;
    // The first flight therefore leads from the first perch back to itself, unless the target is
    // changed before; Arrive() then draws a random one.
    from = to = start = perches.front();
}

IPoint LSButterfly::GetPosition() const { return IPoint(int(x), int(y)); }

void LSButterfly::StartFlight()
{
    state = Hopping;
    speedFactor = kFlightFlapSpeed;
    legSpeed = kStartLegSpeed;
    awake = true;
}

void LSButterfly::RequestTakeOff(bool now)
{
    if (state == Hopping || state == Flying || state == Circling)
        return;
    hurry = now;
    if (now) {
        hurryTimer = RandomFloat(0.3f, 0.5f);
        StartFlight();
    }
}

void LSButterfly::OnMouse(int mouseX, int mouseY)
{
    if (!awake || state != Resting)
        return;
    const float mx = float(mouseX), my = float(mouseY);
    if (mx > x - kStartleDistance && mx < x + kStartleDistance && my > y - kStartleDistance &&
        my < y + kStartleDistance) {
        hurry = true;
        hurryTimer = RandomFloat(0.3f, 0.5f);
        StartFlight();
    }
}

// ---- the update

void LSButterfly::Update(float dt)
{
    // t is the phase of the wings: at 10 a second in flight a beat takes about 0.63 s, at 1.5
    // about 4.2 s. A hurry leaves it alone and lengthens only the step given to the state.
    t += speedFactor * dt;
    float step = dt;
    if (hurry) {
        hurryTimer -= dt;
        if (hurryTimer < 0.0f) {
            hurry = false;
            legSpeed = kStartLegSpeed;
        } else {
            step = dt * kHurryFactor;
        }
    }
    switch (state) {
    case Resting:
        StepResting(step);
        break;
    case Settling:
        StepSettling(step);
        break;
    case Hopping:
        StepHopping(step);
        break;
    case Flying:
        StepFlying(step);
        break;
    case Circling:
        StepCircling(step);
        break;
    default:
        break;
    }
}

void LSButterfly::StepResting(float dt)
{
    restTimer -= dt;
    if (restTimer > 0.0f) {
        // A slow, irregular opening and closing.
        wingAngle = std::fabs(std::sin(0.61f * t + 1.7f) * std::sin(0.13f * t)) * kWingSwing;
        return;
    }
    // Drawn again even when it is not awake, so it then sits on for another 5 to 10 s.
    restTimer = RandomFloat(5.0f, 10.0f);
    if (awake)
        StartFlight();
}

void LSButterfly::StepHopping(float dt)
{
    // Half a unit a second makes the hop last 2 s, a little less in a hurry.
    hopProgress += 0.5f * dt;
    if (hopProgress > 1.0f) {
        state = circling ? Circling : Flying;
        hopProgress = 0.0f;
        circling = false;
        perched = false;
        shadowAlpha = 0.0f;
        return;
    }
    speedFactor = kFlightFlapSpeed;
    // Done on each step of an ordinary hop, so legSpeed fits the coming leg when Flying begins and
    // replaces the value from StartFlight().
    AimHeading();
    wingAngle = Wave(t);
    x = start.x;
    // The 6-pixel arc is back at 0 when the hop ends, and StepFlying() goes on with the same
    // 5-pixel bob, so y does not jump.
    y = start.y + 6.0f * std::sin(math::Pi * hopProgress) - 5.0f * std::sin(t);
    heading = Lerp(headingFrom, headingTo, hopProgress);
    shadowAlpha = Lerp(kShadowAlpha, 0.0f, hopProgress);
}

void LSButterfly::AimHeading()
{
    // Before the circles headingTo keeps the 90 degrees set on landing, which is also the heading
    // at the circle's first point.
    if (circling) {
        NormaliseHeadings();
        return;
    }
    const float dx = to.x - from.x, dy = to.y - from.y;
    // A vertical leg would divide by zero below. The arc tangent covers only legs to the right, so
    // 180 is added for those to the left: (-100, 100) gives -45 + 180 = 135.
    if (dx == 0.0f)
        headingTo = dy > 0.0f ? 90.0f : -90.0f;
    else
        headingTo = std::atan(dy / dx) * 180.0f / math::Pi + (dx < 0.0f ? 180.0f : 0.0f);
    NormaliseHeadings();
    // A leg to the perch it sits on has no length: it takes the fastest time.
    const float length = std::sqrt(dx * dx + dy * dy);
    // A leg of 350 pixels gets 0.2 and takes 5 s; below about 78 pixels the limit of 0.9 applies.
    legSpeed = length > 0.0f ? std::min(kFlightSpeed / length, kMaxLegSpeed) : kMaxLegSpeed;
}

// From 350 to 10 the difference of -340 makes headingTo 370, a turn of 20 degrees instead of 340
// the other way.
void LSButterfly::NormaliseHeadings()
{
    headingFrom = float(int(headingFrom) % 360);
    headingTo = float(int(headingTo) % 360);
    if (headingTo - headingFrom > 180.0f)
        headingTo -= 360.0f;
    if (headingTo - headingFrom < -180.0f)
        headingTo += 360.0f;
}

void LSButterfly::StepFlying(float dt)
{
    legProgress += legSpeed * dt;
    wingAngle = Wave(t);
    if (legProgress > 1.0f) {
        heading = headingFrom = headingTo;
        legProgress = 0.0f;
        // The state leaves Flying before Arrive() reports the landing, because RequestTakeOff()
        // ignores a butterfly that is still in the air.
        state = Settling;
        Arrive();
        if (circling) {
            // A hop comes before the circles, so the Circling set by Arrive() is replaced at once;
            // the flag brings it back when the hop ends.
            headingTo = 90.0f;
            headingFrom = heading;
            state = Hopping;
        }
        return;
    }
    const float e = ease(legProgress, 0.2f, 0.2f);
    const float depthEase = ease(legProgress, 0.2f, 0.8f);
    // The swings of 3 and 10 pixels are both 0 at either end of the leg, so they shift neither
    // take-off nor landing.
    x = Lerp(start.x, to.x, e) + 3.0f * std::sin(4.0f * math::Pi * legProgress);
    y = Lerp(start.y, to.y, e) + 10.0f * std::sin(math::Pi * legProgress) - 5.0f * std::sin(t);
    bound = Lerp(start.z, to.z, depthEase);
}

bool LSButterfly::IsPerch(const math::Vector3& point, std::size_t index) const
{
    // A role beyond the list never matches.
    return index < perches.size() && point == perches[index];
}

void LSButterfly::Arrive()
{
    from = to;
    if (IsPerch(from, kCircleStartPerch)) {
        start = math::Vector3(x, y, 0.0f);
        SendToLoadScreen("FlyAroundBoy");
        state = Circling;
        circling = true;
        return;
    }
    // The screen may send it off again before this returns: the hop it
    // starts then stands, as nothing below changes the state.
    if (IsPerch(from, kHandPerch)) {
        perched = true;
        SendToLoadScreen("OnHand");
    } else if (IsPerch(from, kBoyPerch) || IsPerch(from, kOtherBoyPerch)) {
        SendToLoadScreen("OnBoy");
    }
    start = from;
    x = from.x;
    y = from.y;
    bound = from.z;
    if (perches.empty()) {
        state = Resting;
        speedFactor = kRestFlapSpeed;
        return;
    }
    to = perches[std::size_t(RandomBelow(int(perches.size())))];
}

// After a second of turning, the wings finish their beat: the state ends only with an angle
// between 0 and 7 degrees, out of a swing of 70. t gains dt here on top of what Update() adds.
void LSButterfly::StepSettling(float dt)
{
    t += dt;
    settleTime += dt;
    if (settleTime < 1.0f) {
        // The body turns upright while the shadow darkens.
        headingTo = 90.0f;
        NormaliseHeadings();
        heading = Lerp(headingFrom, headingTo, settleTime);
        wingAngle = Wave(t);
        perched = true;
        shadowAlpha = Lerp(0.0f, kShadowAlpha, settleTime);
    } else if (wingAngle < 0.0f) {
        wingAngle = Wave(t);
    } else if (std::fabs(wingAngle) > 7.0f) {
        // Slower flaps until the wings are nearly closed.
        speedFactor = kRestFlapSpeed;
        wingAngle = Wave(t);
    } else {
        shadowAlpha = kShadowAlpha;
        settleTime = 0.0f;
        state = Resting;
        restTimer = RandomFloat(5.0f, 10.0f);
        // At t = 0 the resting formula gives 0, so the wings begin their slow movement closed.
        t = 0.0f;
        speedFactor = kRestFlapSpeed;
        headingFrom = headingTo;
    }
}

void LSButterfly::StepCircling(float dt)
{
    // One radian a second makes the four turns last about 25 s, starting near (953, 515).
    circleAngle += dt;
    if (circleAngle <= kCircleTurns) {
        wingAngle = Wave(t);
        x = kCircleX + kCircleWidth * std::cos(circleAngle);
        y = kCircleY + kCircleHeight * std::sin(circleAngle) - 5.0f * std::sin(t);
        heading = circleAngle * 180.0f / math::Pi + 90.0f;
        // Behind objects of depth 0 on the upper half, in front on the lower.
        bound = kCircleDepth * std::sin(circleAngle);
        return;
    }
    from = start = math::Vector3(x, y, 0.0f);
    if (kCircleEndPerch < perches.size())
        to = perches[kCircleEndPerch];
    circleAngle = 0.0f;
    hopProgress = 0.0f;
    state = Hopping;
    // After four turns this is about 1530 degrees, which NormaliseHeadings() brings back to 90 in
    // the hop.
    headingFrom = heading;
}

// ---- drawing

void LSButterfly::Draw()
{
    if (perches.empty() || !wingTexture)
        return;
    const int halfHeight = wingTexture->GetBitmapRect().height / 2;
    if (perched)
        DrawShadow(halfHeight);
    DrawBody(halfHeight);
}

void LSButterfly::DrawShadow(int halfHeight)
{
    // Flat on the screen, below the butterfly by twice its depth.
    Render::RenderDeviceInterface* device = Render::device;
    Render::PushColor(Color(0, 0, 0, int(shadowAlpha * 255.0f)));
    device->PushMatrix();
    device->Translate(math::Vector3(x, y, 0.0f));
    device->Translate(math::Vector3(0.0f, -2.0f * bound, 0.0f));
    device->ScaleUniform(kShadowScale);
    device->Rotate(kAxisX, kTilt);
    // Heading 90 is upright, where the picture needs no turn.
    device->Rotate(kAxisZ, heading - 90.0f);
    Scene::DrawHingedWing(*wingTexture, -kShadowWing * wingAngle, false, float(halfHeight));
    if (wingAngle > 0.0f || bound > 10.0f)
        Scene::DrawHingedWing(*wingTexture, kShadowWing * wingAngle, true, float(halfHeight));
    device->PopMatrix();
    Render::PopColor();
}

void LSButterfly::DrawBody(int halfHeight)
{
    Render::RenderDeviceInterface* device = Render::device;
    Scene::BeginSceneCamera();
    device->EnableDepth(true);
    device->PushMatrix();
    // Moves the screen point (512, 384) to the origin of the camera's scene.
    device->Translate(math::Vector3(x - 512.0f, y - 384.0f, 0.0f));
    device->ScaleUniform(1.0f);
    device->Rotate(kAxisX, kTilt);
    device->Rotate(kAxisZ, heading - 90.0f);
    Scene::DrawHingedWing(*wingTexture, -wingAngle, false, float(halfHeight));
    Scene::DrawHingedWing(*wingTexture, wingAngle, true, float(halfHeight));
    device->EnableDepth(false);
    device->PopMatrix();
    Scene::EndSceneCamera();
}
