/*
 * Moves one butterfly through legs, each a state with its own progress from 0 to 1. Update
 * advances progress by speed and phase by flapRate, then calls Move during a leg or Advance at its
 * end; Advance picks the next state and EnterState prepares its start, end and angles. Three
 * routes lead through the states: roaming between seats, the hint flight from RiseOut to Gone, and
 * the arrival from WaitAtItem over HopIntoJar to a rest inside and on into roaming. The seat
 * counter is shared by the butterflies.
 */
#include "ISpy/QuestButterfly.h"

#include <cmath>

#include "App/GameInfo.h"
#include "Core/ResourceManagerImpl.h"
#include "ISpy/ISpyWidget.h"
#include "MM/Manager.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Scene/ButterflyEffects.h"
#include "SceneGraph/ParticleEffect.h"
#include "math/MathUtils.h"
#include "math/Random.h"

// Places relative to butterflyOrigin, as x, y, heading and whether the seat is inside the jar. The
// first four must stay the inside ones, because FlyInside picks from index 0 to 3; the heading is
// used for outside seats.
const JarSeat jarSeats[8] = {
    {-12.0f, 5.0f, 0.0f, true},   {12.0f, 5.0f, 0.0f, true},    {-18.0f, -5.0f, 0.0f, true},
    {18.0f, -5.0f, 0.0f, true},   {-40.0f, 26.0f, 85.0f, false}, {-40.0f, 8.0f, 115.0f, false},
    {40.0f, 30.0f, 95.0f, false}, {40.0f, 8.0f, 70.0f, false},
};
const IPoint butterflyOrigin(143, 25);
int seatCounter = -1;
IPoint arrivalSpot(15, 0);

bool HintTutorialStepShown()
{
    return CurrentISpyTutorial &&
           (CurrentISpyTutorial->IsCurrentStep("TrainISpyHint1") || CurrentISpyTutorial->IsCurrentStep("TrainISpyHint2"));
}

namespace {

// The ease of every glide and turn.
float E(float p) { return ease(p, 0.2f, 0.2f); }

float sign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

// Seats are handed out in turn to whichever butterfly asks, from a random start, so eight requests
// in a row get eight different seats. A first draw of 6 gives 7, then 0, 1 and on.
int nextSeat()
{
    if (seatCounter < 0)
        seatCounter = gameInfo ? gameInfo->getRandom("Butterfly1", 0, 7) : RandomBetween(0, 8);
    seatCounter = (seatCounter + 1) % 8;
    return seatCounter;
}

} // namespace

QuestButterfly::QuestButterfly(const std::string& name_) : BaseButterfly(name_)
{
    textureId = "#ButterflyWing";
    texture = Core::ResourceManagerImpl::Instance().GetTexture(textureId);
    Reset();
}

QuestButterfly::~QuestButterfly() = default;

void QuestButterfly::Reset()
{
    state = Gone;
    progress = 0.0f;
    phase = 0.0f;
    tilt = -100.0f;
    tiltExtra = 2.0f;
    wingExtra = wingExtraFrom = wingExtraTo = 0.0f;
    start = math::Vector3(0.0f, 0.0f, 0.0f);
    // EnterState turns this end into the next start, so new butterflies begin at scattered places.
    end = math::Vector3(RandomFloatBetween(-30.0f, 30.0f), 0.0f, 0.0f);
    arcB = 12.0f;
    target = math::Vector3(-500.0f, 100.0f, 0.0f);
    coverEffectStarted = false;
}

// Builds on headingFrom, so EnterState must have copied the present heading there first.
void QuestButterfly::NewHeading() { headingTo = headingFrom + RandomFloatBetween(-180.0f, 180.0f); }

void QuestButterfly::StartHintFlight()
{
    state = RiseOut;
    EnterState();
}

void QuestButterfly::StartArrival()
{
    state = WaitAtItem;
    EnterState();
}

void QuestButterfly::SitInJar()
{
    Scene::EndButterflyTrail(trailEffects, trail);
    state = SitInside;
    EnterState();
}

void QuestButterfly::StartRoaming()
{
    Scene::EndButterflyTrail(trailEffects, trail);
    state = FlyToSeat;
    EnterState();
    // After EnterState, which zeroes progress: butterflies started together are then at different
    // points of their flights.
    progress = RandomFloatBetween(0.0f, 1.0f);
}

void QuestButterfly::SetTarget(float tx, float ty) { target = math::Vector3(tx, ty, 0.0f); }

void QuestButterfly::EnterState()
{
    // The present angles become both ends of the turn, so an angle the new state leaves alone
    // stays still. The new leg starts where the last one was to end, not where x and y are.
    headingFrom = headingTo = heading;
    tiltFrom = tiltTo = tilt;
    tiltExtraFrom = tiltExtraTo = tiltExtra;
    wingExtraFrom = wingExtraTo = wingExtra;
    start = end;
    progress = 0.0f;
    switch (state) {
    case FlyToSeat: {
        speed = RandomFloatBetween(0.1f, 0.3f);
        flapRate = RandomFloatBetween(5.0f, 10.0f);
        arcA = RandomFloatBetween(13.0f, 20.0f);
        arcB = RandomFloatBetween(6.0f, 10.0f);
        NewHeading();
        const JarSeat& seat = jarSeats[nextSeat()];
        inside = seat.inside;
        if (inside) {
            tiltExtraTo = 0.0f;
            wingExtraTo = 0.0f;
            end = math::Vector3(seat.x, seat.y, seat.y);
        } else {
            tiltExtraTo = 90.0f;
            headingTo = seat.angle;
            // A seat at x = -40 gives +90 and one at x = 40 gives -90, so the wings lean opposite
            // ways on the two sides.
            wingExtraTo = -90.0f * sign(seat.x);
            end = math::Vector3(seat.x, seat.y, 0.0f);
        }
        break;
    }
    case FlyInside: {
        speed = RandomFloatBetween(0.1f, 0.3f);
        flapRate = RandomFloatBetween(5.0f, 10.0f);
        NewHeading();
        inside = true;
        tiltExtraTo = 0.0f;
        wingExtraTo = 0.0f;
        const int r = gameInfo ? gameInfo->getRandom("Butterfly", 0, 3) : RandomBetween(0, 4);
        const JarSeat& seat = jarSeats[r];
        end = math::Vector3(seat.x, seat.y, seat.y);
        break;
    }
    case SitInside:
        wingExtraTo = 0.0f;
        // Speed is the inverse of a leg's length: 0.1 to 0.2 means 5 to 10 s of rest, and a draw
        // other than 0 below cuts it to 1 s.
        speed = RandomFloatBetween(0.1f, 0.2f);
        if (RandomBetween(0, 2) != 0)
            speed = 1.0f;
        flapRate = RandomFloatBetween(1.0f, 2.0f);
        break;
    case SitOutside:
        speed = RandomFloatBetween(0.05f, 0.1f);
        if (RandomBetween(0, 2) != 0)
            speed = 1.0f;
        flapRate = RandomFloatBetween(1.0f, 2.0f);
        break;
    case RiseOut:
        trail = Scene::StartButterflyTrail(trailEffects, FPoint(x, y));
        speed = 0.8f;
        flapRate = 16.0f;
        phase = std::asin((wing / 70.0f) * math::Pi / 180.0f);
        headingTo = RandomFloatBetween(190.0f, 220.0f);
        // The hint can call the butterfly in the middle of a flight, so the rise starts from its
        // real position instead of the last end.
        start = math::Vector3(x, y, 0.0f);
        end = math::Vector3(RandomFloatBetween(-10.0f, 10.0f), RandomFloatBetween(80.0f, 120.0f), 0.0f);
        break;
    case FlyToHint:
        coverEffectStarted = false;
        speed = 0.4f;
        flapRate = 14.0f;
        end = target;
        headingTo = 210.0f;
        break;
    case HoverAtHint:
        Scene::EndButterflyTrail(trailEffects, trail);
        speed = 1.0f;
        flapRate = 10.0f;
        NewHeading();
        break;
    case LiftOff:
        speed = 1.5f;
        flapRate = 16.0f;
        headingTo = RandomFloatBetween(150.0f, 210.0f);
        // start is still the hint's place here, since HoverAtHint left end unchanged.
        end = start + math::Vector3(0.0f, RandomFloatBetween(30.0f, 60.0f), 0.0f);
        break;
    case FlyAway:
        speed = 0.4f;
        flapRate = 14.0f;
        end.x = start.x >= 512.0f ? 200.0f : -1400.0f;
        end.y = RandomFloatBetween(100.0f, 500.0f);
        end.z = 0.0f;
        headingTo = 220.0f;
        break;
    case WaitAtItem:
        coverEffectStarted = false;
        speed = 1.5f;
        flapRate = 4.0f;
        // Both ends are fixed here for the wait and the hop: Move holds the butterfly at start
        // until Advance begins the hop.
        start = math::Vector3(float(arrivalSpot.x), float(arrivalSpot.y), 0.0f);
        end = math::Vector3(15.0f, 0.0f, 0.0f);
        headingFrom = 450.0f;
        headingTo = RandomFloatBetween(135.0f, 210.0f);
        tiltFrom = 0.0f;
        tiltTo = -100.0f;
        break;
    case Gone:
        Reset();
        break;
    default:
        break;
    }
}

void QuestButterfly::StartCoverEffect()
{
    MM::Manager::Instance().PlaySample("HintButterflyStand", false);
    if (ParticleEffect* cover = coverEffects.AddEffect("CoverEff")) {
        cover->setPosition(FPoint(end.x, end.y));
        cover->Reset();
    }
    // Set even when the library has no such effect, so the sound is played once a flight.
    coverEffectStarted = true;
}

void QuestButterfly::Move()
{
    const float e = E(progress);
    const auto glide = [&] {
        x = Lerp(start.x, end.x, e);
        y = Lerp(start.y, end.y, e);
        yBound = Lerp(start.z, end.z, e);
    };
    const auto turn = [&] { heading = Lerp(headingFrom, headingTo, e); };
    const auto fold = [&] {
        tiltExtra = Lerp(tiltExtraFrom, tiltExtraTo, e);
        wingExtra = Lerp(wingExtraFrom, wingExtraTo, e);
    };
    // Rest keeps the wings between 20 and 80 degrees; flight swings them from -70 to 70.
    const auto restFlap = [&] { wing = 50.0f - 30.0f * std::sin(phase + 0.34f); };
    const auto flightFlap = [&] { wing = 70.0f * std::sin(phase); };
    // Added to y, so it must follow the call that sets y. It runs on the flap's phase: y is 5 less
    // when the wings stand at 70.
    const auto bob = [&] { y += -5.0f * std::sin(phase); };
    const auto flight = [&](float k) {
        const math::Vector3 at = math::lerpVector3(start, end, ease(progress, k, k));
        x = at.x;
        y = at.y;
    };
    const auto arc = [&] { y += 100.0f * std::sin(math::Pi * progress); };
    const auto roamFlapRate = [&] { flapRate = Lerp(7.0f, 9.0f, ease(progress, 0.1f, 0.9f)); };

    switch (state) {
    case SitInside:
    case SitOutside:
        glide();
        fold();
        restFlap();
        turn();
        break;
    case FlyToSeat: {
        // Zero at both ends, so sway and climb fade out at the seats; midway the climb is 1.8 *
        // arcA, 36 at the most.
        const float lift = std::sin(math::Pi * progress);
        x = Lerp(start.x, end.x, e) + lift * std::sin(0.3f * phase) * arcB;
        y = Lerp(start.y, end.y, e) + lift * 1.8f * arcA;
        yBound = Lerp(start.z, end.z, e);
        roamFlapRate();
        restFlap();
        turn();
        fold();
        break;
    }
    case FlyInside:
        glide();
        roamFlapRate();
        restFlap();
        turn();
        fold();
        break;
    case RiseOut:
        flight(0.2f);
        flightFlap();
        // The bobbing fades in over the first fifth: half strength at progress 0.1.
        if (progress < 0.2f)
            y += -5.0f * std::sin(phase) * progress / 0.2f;
        else
            bob();
        turn();
        tiltExtra = Lerp(2.0f, 0.0f, progress);
        tilt = Lerp(-100.0f, -130.0f, progress);
        break;
    case FlyToHint:
        flight(0.3f);
        arc();
        bob();
        flightFlap();
        turn();
        // Seconds left in the leg: at speed 0.4 the effect starts once progress passes 0.9.
        if ((1.0f - progress) / speed < 0.25f && !coverEffectStarted)
            StartCoverEffect();
        break;
    case HoverAtHint:
        flightFlap();
        turn();
        break;
    case LiftOff:
        flight(0.2f);
        flightFlap();
        bob();
        turn();
        break;
    case FlyAway:
        flight(0.3f);
        arc();
        bob();
        flightFlap();
        turn();
        break;
    case WaitAtItem:
        x = start.x;
        y = start.y;
        yBound = 0.0f;
        flightFlap();
        heading = headingFrom;
        tilt = tiltFrom;
        break;
    case HopIntoJar:
        flight(0.3f);
        arc();
        bob();
        flightFlap();
        heading = Lerp(headingFrom, headingTo, progress);
        tilt = Lerp(tiltFrom, tiltTo, progress);
        break;
    default:
        break;
    }
}

void QuestButterfly::Advance()
{
    switch (state) {
    case SitInside:
        state = FlyToSeat;
        break;
    case SitOutside:
        state = FlyInside;
        break;
    case FlyToSeat:
        state = inside ? SitInside : SitOutside;
        break;
    case FlyInside:
    case HopIntoJar:
        state = SitInside;
        break;
    case RiseOut:
        state = FlyToHint;
        break;
    case FlyToHint:
        state = HoverAtHint;
        break;
    case HoverAtHint:
        state = LiftOff;
        break;
    case LiftOff:
        state = FlyAway;
        break;
    case FlyAway:
        state = Gone;
        break;
    case WaitAtItem:
        // The hop keeps the ends set for the wait.
        if (!HintTutorialStepShown()) {
            // Set by hand because this path returns before EnterState, which would copy end over
            // start and so lose the flight.
            state = HopIntoJar;
            progress = 0.0f;
            speed = 0.3f;
            flapRate = 14.0f;
        }
        return;
    default:
        return;
    }
    EnterState();
}

void QuestButterfly::Update(float dt)
{
    progress += dt * speed;
    phase += dt * flapRate;
    if (progress < 1.0f)
        Move();
    else
        Advance();
    wrapHeading();
    Scene::FollowButterflyTrail(trailEffects, trail, FPoint(x, y));
}

void QuestButterfly::Draw()
{
    Render::RenderDeviceInterface& dev = *Render::device;
    const math::Vector3 origin(float(butterflyOrigin.x), float(butterflyOrigin.y), 0.0f);
    // Before the check for Gone, so that a trail or cover effect can play out after the butterfly
    // has left.
    Scene::DrawButterflyEffects(origin, trailEffects, coverEffects);
    if (state == Gone)
        return;

    dev.PushMatrix();
    dev.Translate(origin);
    dev.Translate(math::Vector3(x, y, yBound));
    dev.ScaleUniform(0.7f);
    dev.ScaleUniform(scale);
    dev.Rotate(math::Vector3(1.0f, 0.0f, 0.0f), tilt + tiltExtra);
    dev.Rotate(math::Vector3(0.0f, 0.0f, 1.0f), heading - 90.0f);
    const auto drawWing = [&](bool mirrored) {
        dev.PushMatrix();
        // The wings open by opposite angles around wingExtra: wing 50 gives 50 and -50 at
        // wingExtra 0, and 140 and 40 at 90.
        dev.Rotate(math::Vector3(0.0f, 1.0f, 0.0f), mirrored ? wing + wingExtra : wingExtra - wing);
        if (mirrored)
            dev.Scale(-1.0f, 1.0f, 1.0f);
        dev.ScaleUniform(0.55f);
        if (texture) {
            texture->Bind(0, 0);
            texture->Draw(0, -(texture->GetBitmapRect().height / 2));
        }
        dev.PopMatrix();
    };
    const bool firstWingFirst = heading <= 90.0f || heading >= 270.0f;
    // Heading 45 draws the plain wing first and the mirrored one after it; heading 180 reverses
    // the order.
    drawWing(!firstWingFirst);
    drawWing(firstWingFirst);
    dev.PopMatrix();
}
