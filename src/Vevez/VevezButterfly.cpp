/*
 * Runs the hint butterfly as a state machine and draws it as two mirrored wings. Update raises the
 * progress by the state's speed; below 1, move() works out position, wings and heading, and at 1 a
 * table names the next state and EnterState prepares it. Left alone, the butterfly alternates
 * between fluttering and wandering. FlyOut starts the other chain: leaving the jar, flying home,
 * sitting, rising, flying away and gone. Each leg normally starts at the `to` of the one before,
 * so code that interrupts a leg has to correct that point.
 */
#include "Vevez/VevezButterfly.h"

#include <cmath>

#include "Core/ResourceManagerImpl.h"
#include "MM/Manager.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Scene/ButterflyEffects.h"
#include "SceneGraph/ParticleEffect.h"
#include "math/MathUtils.h"
#include "math/Random.h"

namespace {

// The butterfly's origin in the jar's frame.
const math::Vector3 kOrigin(143.0f, 25.0f, 0.0f);
const math::Vector3 kXAxis(1.0f, 0.0f, 0.0f);
const math::Vector3 kYAxis(0.0f, 1.0f, 0.0f);
const math::Vector3 kZAxis(0.0f, 0.0f, 1.0f);

// Homes left of this leave off the left edge, the others toward the jar.
constexpr float kScreenMiddle = 512.0f;

float e(float t, float a) { return ease(t, a, a); }

} // namespace

VevezButterfly::VevezButterfly(const std::string& name_) : BaseButterfly(name_)
{
    textureId = "#ButterflyWing";
    // The texture id above has to be set before Reset, which fetches the wing picture by it.
    from = to = home = math::Vector3(0.0f, 0.0f, 0.0f);
    standShown = false;
    Reset();
}

VevezButterfly::~VevezButterfly() = default;

// Also runs when the butterfly has flown away, and puts `home` back to a default point. SetHome is
// therefore needed again for each flight, at the latest before the leg out of the jar ends,
// because FlyingHome reads it on entry.
void VevezButterfly::Reset()
{
    if (!texture)
        texture = Core::ResourceManagerImpl::Instance().GetTexture(textureId);
    state = Gone;
    t = 0.0f;
    speed = RandomFloatBetween(0.1f, 0.2f);
    flapClock = 0.0f;
    flapRate = RandomFloatBetween(1.0f, 2.0f);
    headingFrom = RandomFloatBetween(20.0f, 160.0f);
    headingTo = headingFrom;
    pitch = -100.0f;
    opening = 2.0f;
    from = to = math::Vector3(0.0f, 0.0f, 0.0f);
    home = math::Vector3(-500.0f, 100.0f, 0.0f);
}

void VevezButterfly::Flutter()
{
    // Ends a trail that may still run from an interrupted flight, since fluttering has none.
    Scene::EndButterflyTrail(trailEffects, trail);
    state = Fluttering;
    EnterState();
}

void VevezButterfly::FlyOut()
{
    state = LeavingJar;
    EnterState();
}

void VevezButterfly::AcceptMessage(const Message& message)
{
    if (!message.is("HideButterfly") || state != FlyingHome)
        return;
    // Turns away from where it is now, without the arcs of the flight.
    to = math::lerpVector3(from, to, ease(t, 0.3f, 0.3f));
    state = FlyingAway;
    EnterState();
}

// Callers set `state` first. Start point and heading are taken from where the last leg ended, so a
// case that sets no `to` or `headingTo` stays in place or keeps its direction.
void VevezButterfly::EnterState()
{
    headingFrom = heading;
    headingTo = heading;
    from = to;
    t = 0.0f;
    switch (state) {
    case Fluttering:
        // Progress per second, so 0.1 to 0.2 makes the flutter last 5 to 10 seconds.
        speed = RandomFloatBetween(0.1f, 0.2f);
        flapRate = RandomFloatBetween(1.0f, 2.0f);
        break;
    case Wandering: {
        speed = RandomFloatBetween(0.2f, 0.3f);
        flapRate = RandomFloatBetween(7.0f, 9.0f);
        const float toX = RandomFloatBetween(-8.0f, 8.0f);
        const float toY = RandomFloatBetween(-3.0f, 3.0f);
        to = math::Vector3(toX, toY, 0.0f);
        headingTo = headingFrom + RandomFloatBetween(-100.0f, 100.0f);
        amplitude = RandomFloatBetween(10.0f, 20.0f);
        break;
    }
    case LeavingJar: {
        speed = 0.8f;
        flapRate = 16.0f;
        // The jar can send it off in the middle of a wander, so the start is the present position
        // and not the end of the wander.
        from = math::Vector3(x, y, 0.0f);
        const float dx = RandomFloatBetween(-20.0f, 20.0f);
        const float dy = RandomFloatBetween(80.0f, 120.0f);
        to = from + math::Vector3(dx, dy, 0.0f);
        headingTo = RandomFloatBetween(190.0f, 220.0f);
        trail = Scene::StartButterflyTrail(trailEffects, FPoint(x, y));
        // The flight's beat goes on from the wings' present angle.
        flapClock = std::asin(flap / 70.0f * math::Pi / 180.0f);
        break;
    }
    case FlyingHome:
        speed = 0.4f;
        flapRate = 14.0f;
        to = home;
        headingTo = 210.0f;
        // Allows the landing sound and glow once more for this flight.
        standShown = false;
        amplitude = 100.0f;
        break;
    case Sitting:
        // Sits for one second. `to` is left alone, and move() does not touch the position in this
        // state, so it stays where the flight ended.
        speed = 1.0f;
        flapRate = 10.0f;
        headingTo = headingFrom + RandomFloatBetween(-100.0f, 100.0f);
        Scene::EndButterflyTrail(trailEffects, trail);
        break;
    case Rising:
        speed = 1.5f;
        flapRate = 16.0f;
        to = from + math::Vector3(0.0f, RandomFloatBetween(30.0f, 60.0f), 0.0f);
        headingTo = RandomFloatBetween(150.0f, 210.0f);
        break;
    case FlyingAway: {
        speed = 0.4f;
        flapRate = 14.0f;
        // In the jar's frame: a butterfly leaving from 300 heads for -1400, one leaving from 600
        // heads for 200.
        const float awayX = from.x < kScreenMiddle ? -1400.0f : 200.0f;
        to = math::Vector3(awayX, RandomFloatBetween(100.0f, 500.0f), 0.0f);
        headingTo = 220.0f;
        amplitude = 100.0f;
        break;
    }
    case Gone:
        Reset();
        break;
    default:
        break;
    }
}

void VevezButterfly::flyTo()
{
    // The 100 pixel arc follows half a sine wave: 0 at both ends and highest at half the progress.
    // The leg therefore still starts and ends on its two points, apart from the small bob of the
    // wing beat.
    const math::Vector3 at = math::lerpVector3(from, to, e(t, 0.3f));
    x = at.x;
    y = at.y + 100.0f * std::sin(math::Pi * t) - 5.0f * std::sin(flapClock);
    flap = 70.0f * std::sin(flapClock);
}

void VevezButterfly::move()
{
    switch (state) {
    case Fluttering:
        x = from.x;
        y = from.y;
        yBound = from.z;
        // Keeps the wings between 20 and 80 degrees, while the flying states swing them from -70
        // to 70.
        flap = 50.0f - 30.0f * std::sin(flapClock + 0.34f);
        break;
    case Wandering:
        // The sideways sway and the wave in the next line are both 0 at progress 0 and 1, so a
        // wander joins the flutters around it without a jump.
        x = Lerp(from.x, to.x, e(t, 0.2f)) + 10.0f * std::sin(math::Pi * t) * std::sin(0.3f * flapClock);
        y = Lerp(from.y, to.y, e(t, 0.2f)) + amplitude * std::sin(math::Pi * t);
        flapRate = Lerp(7.0f, 9.0f, ease(t, 0.1f, 0.9f));
        flap = 50.0f - 30.0f * std::sin(flapClock + 0.34f);
        opening = 2.0f * (2.0f - std::sin(math::Pi * t));
        break;
    case LeavingJar: {
        const math::Vector3 at = math::lerpVector3(from, to, e(t, 0.2f));
        x = at.x;
        y = at.y;
        flap = 70.0f * std::sin(flapClock);
        // The bob grows in over the first fifth of the climb.
        y -= 5.0f * std::sin(flapClock) * (t < 0.2f ? t / 0.2f : 1.0f);
        opening = Lerp(2.0f, 0.0f, t);
        pitch = Lerp(-100.0f, -130.0f, t);
        break;
    }
    case FlyingHome:
        flyTo();
        // The left side is the time remaining in seconds. At speed 0.4 the landing starts once
        // progress passes 0.9, and the flag keeps later frames from starting it again.
        if ((1.0f - t) / speed < 0.25f && !standShown) {
            MM::Manager::Instance().PlaySample("HintButterflyStand", false);
            cover = coverEffects.AddEffect("CoverEff");
            if (cover) {
                cover->setPosition(FPoint(to.x, to.y));
                cover->Reset();
            }
            standShown = true;
        }
        break;
    case Sitting:
        flap = 70.0f * std::sin(flapClock);
        break;
    case Rising: {
        const math::Vector3 at = math::lerpVector3(from, to, e(t, 0.2f));
        x = at.x;
        y = at.y - 5.0f * std::sin(flapClock);
        yBound = at.z;
        flap = 70.0f * std::sin(flapClock);
        break;
    }
    case FlyingAway:
        flyTo();
        break;
    default:
        // A gone butterfly keeps its heading.
        return;
    }
    heading = Lerp(headingFrom, headingTo, e(t, 0.2f));
}

void VevezButterfly::Update(float dt)
{
    t += dt * speed;
    flapClock += dt * flapRate;
    // The frame that reaches 1 does not move the butterfly; it only enters the next state, which
    // starts at progress 0 without the time left over.
    if (t < 1.0f) {
        move();
    } else {
        // What follows each state once its time is up; a gone one stays gone.
        static const int kNext[] = {Gone, Wandering, Fluttering, FlyingHome, Sitting, FlyingAway, Rising, Gone};
        // Leaves out Gone, so that Reset does not run again each frame, and keeps the index within
        // the table.
        if (state > Gone && state <= FlyingAway) {
            state = kNext[state];
            EnterState();
        }
    }
    // move() works the heading out afresh from the turn's two ends, so wrapping it here does not
    // disturb a turn under way.
    wrapHeading();
    Scene::FollowButterflyTrail(trailEffects, trail, FPoint(x, y));
}

void VevezButterfly::Draw()
{
    Render::RenderDeviceInterface& dev = *Render::device;
    // Drawn before the check for Gone, so that effects still running can finish after the
    // butterfly has left.
    Scene::DrawButterflyEffects(kOrigin, trailEffects, coverEffects);
    if (state == Gone)
        return;
    const float h = texture ? float(texture->GetBitmapRect().height) : 0.0f;

    dev.PushMatrix();
    dev.Translate(kOrigin);
    dev.Translate(math::Vector3(x, y, 0.0f));
    dev.ScaleUniform(0.75f);
    dev.ScaleUniform(scale);
    dev.Rotate(kXAxis, pitch);
    dev.Rotate(kZAxis, heading - 90.0f);
    dev.Rotate(kXAxis, opening);
    // The mirrored wing flips the picture and turns the other way, which keeps the pair
    // symmetrical about the body. The picture's left edge lies on the body's axis and half its
    // height on either side of it. With `scale` at 1 a wing is drawn at 0.75 times 0.7, or 0.525
    // of its picture's size.
    const auto drawWing = [&](bool mirrored) {
        dev.PushMatrix();
        dev.Rotate(kYAxis, mirrored ? flap : -flap);
        if (mirrored)
            dev.Scale(-1.0f, 1.0f, 1.0f);
        dev.ScaleUniform(0.7f);
        if (texture)
            texture->DrawAtF(FPoint(0.0f, -h / 2.0f));
        dev.PopMatrix();
    };
    // The far wing goes first.
    const bool farFirst = heading > 90.0f && heading < 270.0f;
    // At a heading of 180 the mirrored wing is drawn first, at 0 the plain one.
    drawWing(farFirst);
    drawWing(!farFirst);
    dev.PopMatrix();
}
