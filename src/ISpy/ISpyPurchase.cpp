// The findable item: its construction, the find protocol, the flight and
// its drawing.
#include "ISpy/ISpyPurchase.h"

#include <algorithm>
#include <cmath>

#include "App/LayerWidgets.h"
#include "Core/Log.h"
#include "GUI/Widget.h"
#include "ISpy/ISpyField.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "SceneGraph/ParticleEffect.h"
#include "math/MathUtils.h"
#include "math/Random.h"

namespace {

const int kNormalBlend = 0;
const int kAdditiveBlend = 2;
const float kPi = 3.1415927f;
const math::Vector3 kZAxis(0.0f, 0.0f, 1.0f);
// A landed picture fits this box; a tall one lies on its side in it.
const float kLandedWidth = 80.0f;
const float kLandedHeight = 40.0f;
const float kTallRatio = 1.7f;
// Progress per second: the rise lasts 1 / 1.2, about 0.83 seconds.
const float kRiseSpeed = 1.2f;
const float kMaxFlightSpeed = 1.2f;
const float kLift = 20.0f;
// The lifted shadow slides away from this point as it fades.
const math::Vector3 kShadowAnchor(230.0f, 480.0f, 0.0f);

// The widget is looked up again at each call, and both callers test the result for null.
GUI::Widget* BoardWidget() { return FindLayerWidget("ISpyField", "ISpyField"); }

math::Vector3 Corner(const IPoint& p, float z) { return math::Vector3(float(p.x), float(p.y), z); }

} // namespace

ISpyPurchase::ISpyPurchase(const Core::XmlNode* picture, ISpyField* board) : ISpyItem(picture, board)
{
    pictureWidth = imageWidth();
    pictureHeight = imageHeight();
    flightPosition = Corner(topLeft, -100.0f);

    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    if (Core::HasAttr(attributes, "no_flying_shadow"))
        noShadow = true;

    endAngle = RandomFloatBelow(20.0f) - 10.0f;
    if (pictureWidth <= 0 || pictureHeight <= 0) {
        // Nothing to fit into the landing box: the picture keeps its size.
        flyScale = 1.0f;
    } else if (float(pictureHeight) / float(pictureWidth) > kTallRatio) {
        // A picture 40 wide and 100 high has ratio 2.5, so it lands on its side: the scale is the
        // smaller of 40 / 40 and 80 / 100, that is 0.8.
        endAngle += 90.0f;
        flyScale = std::min(kLandedHeight / float(pictureWidth), kLandedWidth / float(pictureHeight));
    } else {
        flyScale = std::min(kLandedHeight / float(pictureHeight), kLandedWidth / float(pictureWidth));
    }
    // A picture smaller than the landing box is not enlarged.
    flyScale = std::min(flyScale, 1.0f);

    // The first keys pulse around full size and the later ones close in on s: for s = 0.5 they are
    // 0.9, 0.875, 0.875, 0.833, 0.75 and 0.5. stepRise plays the first half of the curve,
    // UpdateFlight the second.
    const float s = flyScale;
    for (float key : {1.0f, 1.2f, 0.9f, 1.1f, (s + 4.0f) / 5.0f, (s + 3.0f) / 4.0f, (s + 3.0f) / 4.0f,
                      (s + 2.0f) / 3.0f, (s + 1.0f) / 2.0f, s})
        scaleCurve.addKey(key);
    scaleCurve.CalculateGradient(false);
}

void ISpyPurchase::hideShadows()
{
    if (GUI::Widget* widget = BoardWidget())
        widget->AcceptMessage(Message("HideShadow", objectId));
}

void ISpyPurchase::SetActive(bool active)
{
    if (active) {
        state = Placed;
    } else {
        state = Gone;
        hideShadows();
    }
    noShadow = !active;
}

void ISpyPurchase::DrawTexture() { ISpyItem::DrawTexture(); }

void ISpyPurchase::Draw()
{
    if (state < 0 || state == Gone)
        return;
    // Rising and Flying both go through DrawRising, so a kind that overrides it changes its look
    // in both states; Sliding goes straight to DrawFlying.
    if (state == Placed)
        ISpyItem::Draw();
    else if (state == Rising || state == Flying)
        DrawRising();
    else
        DrawFlying();
}

void ISpyPurchase::OnMouseMove(const IPoint& point) { mousePoint = point; }

void ISpyPurchase::OnMessage(const Message& message)
{
    if (!message.is("FindPurchase"))
        return;
    if (!message.getVariables().findName("pos")) {
        Core::LogError("ISpyField", "\"FindPurchase\" for \"" + objectId + "\" without \"pos\": the item stays");
        return;
    }
    const IPoint p = Message(message).getVariables().getPoint("pos");
    state = Rising;
    // "pos" is where the picture's centre lands, while the target is its top-left. For pos (500,
    // 300), fieldOffsetX 100 and a 60 by 40 picture it is (370, 280). BuildFlightPath reads the
    // target, so it has to be set first.
    flightTarget = math::Vector3(float(p.x) - fieldOffsetX - float(pictureWidth / 2),
                                 float(p.y - pictureHeight / 2), 0.0f);
    BuildFlightPath();
    trail = trailEffects.AddEffect("ShleifPredmet");
    const math::Vector3 o = GetChildTransform(FPoint(0.0f, 0.0f), false);
    trailOffset = FPoint(o.x, o.y);
    // A data set without the trail flies without it.
    if (trail) {
        trail->setPosition(FPoint(topLeft) + trailOffset);
        trail->Reset();
    }
}

void ISpyPurchase::Update(float dt)
{
    if (state < 0)
        return;
    ISpyItem::Update(dt);
    UpdateFlight(dt);
}

void ISpyPurchase::MouseMove(const IPoint& point)
{
    ISpyItem::MouseMove(point);
    // The qualified call runs this class's own OnMouseMove even when a derived class overrides it;
    // AcceptMessage does the same with OnMessage.
    ISpyPurchase::OnMouseMove(point);
}

void ISpyPurchase::AcceptMessage(const Message& message)
{
    ISpyItem::AcceptMessage(message);
    ISpyPurchase::OnMessage(message);
}

// Already true while the item rises and flies, not just once it is gone.
bool ISpyPurchase::IsTaken() { return state != Placed; }

void ISpyPurchase::Hide()
{
    state = Gone;
    noShadow = true;
    hideShadows();
}

bool ISpyPurchase::IsNeeded()
{
    GUI::Widget* widget = BoardWidget();
    // Without the board's widget the item counts as not needed.
    return widget && widget->QueryState(Message("Is Need", objectId)).is("ItemFound");
}

// ---- the flight

void ISpyPurchase::BuildFlightPath()
{
    // The path has four keys: the start, two points at one and two thirds of the way pushed
    // sideways, and the target. Clearing first keeps the keys of an earlier flight out of it.
    flightPath.Clear();
    const math::Vector3 first = Corner(topLeft, -200.0f);
    flightPath.addKey(first);
    const float ax = (flightTarget.x - float(topLeft.x)) / 3.0f;
    const float ay = (flightTarget.y - float(topLeft.y)) / 3.0f;

    // The sideways push is this factor times a third of the way, so it comes to about 75 pixels at
    // any longer distance: for 900 pixels the third is 300 and the factor 0.25. Over 150 pixels
    // the factor would be 1.5, and the cap of 0.8 gives 40 pixels instead.
    float bend = 0.5f * 150.0f / std::sqrt(ax * ax + ay * ay);
    if (bend > 0.8f)
        bend = 0.8f;
    bend *= RandomFloatBetween(0.9f, 1.1f);
    // Sideways, always to the same side of the way.
    const auto sideways = [&](float b) {
        // The x part comes out as |ay| * b in both cases, so the path bulges toward larger x
        // whether the target lies at a larger or a smaller y.
        return ay > 0.0f ? math::Vector3(ay * b, -ax * b, 0.0f) : math::Vector3(-ay * b, ax * b, 0.0f);
    };
    flightPath.addKey(first + math::Vector3(ax, ay, 0.0f) + sideways(bend));
    bend *= 1.1f;
    flightPath.addKey(Corner(topLeft, -200.0f) + math::Vector3(2.0f * ax, 2.0f * ay, 0.0f) + sideways(bend));
    flightPath.addKey(flightTarget);
    flightPath.CalculateGradient(false);

    // The first step counts from the origin, as the speed has always been
    // measured.
    float length = 0.0f;
    math::Vector3 previous(0.0f, 0.0f, 0.0f);
    // Seventeen samples of the curve, joined by straight pieces, stand in for its length.
    for (int i = 0; i <= 16; ++i) {
        const math::Vector3 at = flightPath.getGlobalFrame(float(i) / 16.0f);
        length += (at - previous).Length();
        previous = at;
    }
    // Progress per second, set so that the picture covers about 1000 units of path a second: a
    // length of 2000 gives 0.5, a flight of two seconds. Below a length of about 833 the cap
    // holds, so a flight takes at least 0.83 seconds.
    flightSpeed = length > 0.0f ? std::min(1000.0f / length, kMaxFlightSpeed) : kMaxFlightSpeed;
}

void ISpyPurchase::stepRise(float dt)
{
    progress += kRiseSpeed * dt;
    if (progress < 1.0f) {
        // The rise covers the curve from 0 to 0.5; the flight continues from 0.5, so the size
        // doesn't jump between them.
        scale = scaleCurve.getGlobalFrame(progress * 0.5f);
        flightAngle = 0.0f;
        lift = math::Lerp(0.0f, kLift, progress);
    } else {
        // The end values are set outright, since the last step may overshoot, and progress starts
        // again from 0 for the flight.
        lift = kLift;
        scale = scaleCurve.getGlobalFrame(0.5f);
        glowOn = true;
        state = Flying;
        progress = 0.0f;
    }
}

void ISpyPurchase::fadeFlightGlowAndShadow()
{
    // True once progress has passed 0.85.
    if ((progress - 0.85f) / 0.15f > 0.0f)
        glowOn = false;
    // DrawShadow uses one minus this as its opacity: at progress 0.15 the shadow is at half
    // strength, and from 0.3 on it is invisible.
    shadowFade = progress < 0.3f ? progress / 0.3f : 1.0f;
}

void ISpyPurchase::settleFlight(float dt, float glowFallRate)
{
    glow = glowOn ? std::min(glow + 4.0f * dt, 1.0f) : std::max(glow - glowFallRate * dt, 0.0f);
    // The path's first three keys lie at z -200, so the depth it yields has to be flattened after
    // each step.
    flightPosition.z = 0.0f;
    progress = std::min(progress, 1.0f);
}

void ISpyPurchase::UpdateFlight(float dt)
{
    wobbleTime += 5.0f * dt;
    switch (state) {
    case Rising:
        stepRise(dt);
        break;
    case Flying:
        progress += flightSpeed * dt;
        if (progress < 1.0f) {
            scale = scaleCurve.getGlobalFrame(0.5f + 0.5f * math::ease(progress, 0.8f, 0.2f));
            flightPosition = flightPath.getGlobalFrame(math::ease(progress, 0.2f, 0.3f));
            // One full turn plus the landing tilt. Setting endAngle at the landing drops the 360
            // degrees without a visible jump.
            flightAngle = math::ease(progress, 0.3f, 0.2f) * (endAngle + 360.0f);
            fadeFlightGlowAndShadow();
        } else {
            slideStart = flightPosition;
            scale = scaleCurve.getGlobalFrame(1.0f);
            flightPosition = flightTarget;
            // The state changes before the board is told, so its handler finds the item already
            // gone. The return then skips the glow and trail steps below.
            state = Gone;
            progress = 0.0f;
            flightAngle = endAngle;
            if (field)
                field->AcceptMessage(Message("OnEndFlyItem", objectId));
            return;
        }
        break;
    case Sliding:
        progress += dt;
        if (progress >= 1.0f) {
            state = Gone;
            progress = 0.0f;
            return;
        } else {
            // The slide takes one second and ends 230 toward smaller x. The sine first swings it
            // the other way: at progress 0.25 off is 57.5 - 69 = -11.5, at 0.5 it is 115.
            float off = progress > 0.0f ? math::Lerp(0.0f, 230.0f, progress) : 0.0f;
            if (progress < 0.5f)
                off -= 69.0f * std::sin(2.0f * kPi * progress);
            flightPosition.x = slideStart.x - off;
        }
        break;
    default:
        break;
    }

    settleFlight(dt, 4.0f);

    // The observer may have thrown a finished trail away already.
    if (trail && !trailEffects.IsEffectActive(trail))
        trail = nullptr;
    if (trail) {
        const math::Vector3 o = GetChildTransform(FPoint(0.0f, 0.0f), false);
        trail->setPosition(FPoint(flightPosition.x + float(pictureWidth / 2) + o.x,
                                  flightPosition.y + float(pictureHeight / 2) + o.y));
        trail->Update(dt);
        if (trail->isFinished())
            trail = nullptr;
    }
}

// ---- drawing the flight

void ISpyPurchase::DrawRising() { DrawFlying(); }

void ISpyPurchase::DrawFlying()
{
    Render::PushAlpha(glow);
    if (state != Rising && state != Flying)
        trailEffects.DrawAll();
    Render::PopAlpha();

    const math::Vector3 half(float(pictureWidth / 2), float(pictureHeight / 2), 0.0f);
    Render::device->PushMatrix();
    Render::device->Translate(half);
    Render::device->Translate(flightPosition);
    Render::device->ScaleUniform(scale);
    Render::device->Rotate(kZAxis, flightAngle);
    // The transforms act on the picture in reverse order: this one brings its centre to the
    // origin, where it is turned and scaled, and the earlier ones carry it to its place in flight.
    // Both use the same half, so rounding an odd size cancels out.
    Render::device->Translate(-(Corner(topLeft, 0.0f) + half));

    Render::PushAlpha(flightAlpha);
    ISpyItem::Draw();
    Render::PopAlpha();

    // A second, additive pass lays a pale yellow sheen over the picture, growing from 0 to 0.15
    // along the flight. Normal blending has to be restored afterwards, or whatever is drawn next
    // would be additive too.
    if (state != Rising) {
        Render::device->SetBlendMode(kAdditiveBlend);
        Render::PushAlpha(0.15f * (state == Sliding ? 1.0f : progress));
        Render::PushColor(Color(255, 255, 170, 255));
        ISpyItem::Draw();
        Render::PopColor();
        Render::PopAlpha();
        Render::device->SetBlendMode(kNormalBlend);
    }
    Render::device->PopMatrix();
}

void ISpyPurchase::DrawShadow()
{
    if (noShadow)
        return;
    const math::Vector3 half(float(pictureWidth / 2), float(pictureHeight / 2), 0.0f);
    Render::device->PushMatrix();
    Render::PushAlpha(1.0f - shadowFade);
    Render::device->Translate(half);
    Render::device->Translate(flightPosition);
    Render::PushColor(Color(0, 0, 0, 77));
    // The shadow drifts by a quarter of its x distance from the anchor and half of its y distance.
    // At (630, 280) the full drift is (100, -100); at shadowFade 0.5 the cosine factor is 0.29,
    // giving about (29, -29).
    math::Vector3 away = flightPosition - kShadowAnchor;
    away.x *= 0.25f;
    away.y *= 0.5f;
    Render::device->Translate(away * (1.0f - std::cos(shadowFade * kPi / 2.0f)));
    // At the full lift of 20 the shadow stands (10, -20) away; before the rise the lift is 0 and
    // it lies exactly at the item's place.
    Render::device->Translate(math::Vector3(0.5f * lift, -lift, 0.0f));
    Render::device->ScaleUniform(scale * (1.0f - 0.5f * shadowFade));
    Render::device->Rotate(kZAxis, flightAngle);
    Render::device->Translate(-(Corner(topLeft, 0.0f) + half));
    ISpyItem::Draw();
    Render::PopColor();
    Render::PopAlpha();
    Render::device->PopMatrix();
}

// ---- the shadow item

void ISpyShade::DrawTexture() {}
