// The bird's life by state: perched (hops, head turns, songs, leaving),
// taking off, flying along its wandering path, and landing.
#include "Scene/Bird.h"

#include <algorithm>
#include <cmath>

#include "MM/Manager.h"
#include "Scene/GardenLeaves.h"
#include "Scene/ScenePan.h"
#include "math/MathUtils.h"
#include "math/Random.h"

namespace {

const float kPi = 3.1415927f;
const float kTwoPi = 6.2831855f;
// Beyond this many wander steps the path goes straight to the approach
// point, so that a goal the steps cannot reach never hangs the game.
const int kMaxWanderSteps = 40;

bool IsZeroPlace(const math::Vector3& p)
{
    return p.x == 0.0f && p.y == 0.0f;
}

} // namespace

// Both joints follow one phase, the outer one ahead by outerWingLead. At phase 0, where a glide
// comes to rest, the inner wing stands at about -16.7 degrees.
void Bird::SetWingAngles()
{
    innerWingAngle = 60.0f * std::sin(wingPhase - 0.2827433f);
    outerWingAngle = outerWingAmplitude * std::sin(wingPhase - 0.2827433f + outerWingLead);
}

// One subtraction is enough as long as a single step is no more than a full turn.
void Bird::AdvancePhase(float amount)
{
    wingPhase += amount;
    if (wingPhase > kTwoPi)
        wingPhase -= kTwoPi;
    SetWingAngles();
}

// Forgetting the voice after the fade makes a second call harmless, so callers need not check
// whether a song is playing.
void Bird::FadeOutSong()
{
    if (songVoice == -1)
        return;
    MM::Manager::Instance().FadeSample(songVoice, 0.5f, 0.0f);
    songVoice = -1;
}

// Shakes the branch as the bird pushes off, then clears both fields, which stops Draw from
// applying the sway in the air.
void Bird::LeaveBranch()
{
    if (onBranch && branch)
        branch->Shake(FPoint(x, y), size);
    onBranch = false;
    branch = nullptr;
}

// Offers two points 100 to 150 units on, one radian to either side of the current direction.
// RandomBetween excludes its upper bound, so a free bird takes each side blindly one time in five
// and otherwise the one nearer the goal. In rain or when sent it always takes the nearer one.
math::Vector3 Bird::WanderStep(const math::Vector3& a, const math::Vector3& b, const math::Vector3& goal) const
{
    const float theta = HeadingOf(a.x, a.y, b.x, b.y) * kPi / 180.0f;
    const float d = RandomFloatBetween(100.0f, 150.0f);
    const math::Vector3 first = b + math::Vector3(std::cos(theta + 1.0f), std::sin(theta + 1.0f), 0.0f) * d;
    const math::Vector3 second = b + math::Vector3(std::cos(theta - 1.0f), std::sin(theta - 1.0f), 0.0f) * d;
    const bool free = !raining && !sent;
    const int k = RandomBetween(0, 5);
    if (k == 0 && free)
        return first;
    if (k == 1 && free)
        return second;
    return first.Distance(goal) <= second.Distance(goal) ? first : second;
}

// Picks one side at random and puts both last points on it: the pre-landing point 30 to 40 units
// beside the goal, the approach point another 100 to 150 out. The bird thus comes in on a slant
// from a single side.
float Bird::BuildPath(bool fromPerch)
{
    const float s = RandomBetween(0, 2) == 0 ? -1.0f : 1.0f;
    const float r1 = RandomFloatBetween(30.0f, 40.0f);
    const float r2 = RandomFloatBetween(20.0f, 30.0f);
    const math::Vector3 preLanding =
        math::Vector3(landingPoint.x, landingPoint.y, 0.0f) + math::Vector3(s * r1, r2, 0.0f);
    const float r3 = RandomFloatBetween(100.0f, 150.0f);
    const float r4 = RandomFloatBetween(70.0f, 100.0f);
    return BuildPath(fromPerch, preLanding, preLanding + math::Vector3(s * r3, r4, 0.0f));
}

// The path ends at the pre-landing point; UpdateLanding covers the rest to landingPoint. Wandering
// stops once a step comes within 200 units of the approach point.
float Bird::BuildPath(bool fromPerch, const math::Vector3& preLanding, const math::Vector3& approach)
{
    float length = 0.0f;
    path.Clear();
    const math::Vector3 first(x, y, yBound);
    path.addKey(first);
    math::Vector3 current;
    if (fromPerch) {
        const float r = RandomFloatBetween(50.0f, 70.0f);
        const float r2 = RandomFloatBetween(50.0f, 70.0f);
        current = math::Vector3(FacingLeft() ? x - r : x + r, y + r2, 0.0f);
        path.addKey(current);
        length += first.Distance(current);
    } else {
        const float h = heading * kPi / 180.0f;
        // This point is not a key of the path. It only gives the first wander step a direction, so
        // that the bird carries on along its present heading.
        current = math::Vector3(x + 50.0f * std::cos(h), y + 50.0f * std::sin(h), 0.0f);
    }
    math::Vector3 previous = first;
    for (int step = 0; step < kMaxWanderSteps; ++step) {
        const math::Vector3 wander = WanderStep(previous, current, approach);
        const math::Vector3 next(wander.x, wander.y, 0.0f);
        path.addKey(next);
        length += current.Distance(next);
        previous = current;
        current = next;
        if (current.Distance(approach) < 200.0f)
            break;
    }
    path.addKey(approach);
    length += current.Distance(approach);
    path.addKey(preLanding);
    length += approach.Distance(preLanding);
    path.CalculateGradient(false);
    // Two points at one place would stop the flight for good.
    return std::max(length, 1.0f);
}

// The heading comes from the distance moved since the last call, so pathPosition must be advanced
// before this.
void Bird::FollowPath()
{
    previousX = x;
    previousY = y;
    const math::Vector3 at = path.getGlobalFrame(pathPosition);
    x = at.x;
    y = at.y;
    heading = HeadingOf(previousX, previousY, x, y);
}

void Bird::Update(float dt)
{
    if (!active)
        return;
    switch (state) {
    case kPerched:
        UpdatePerched(dt);
        break;
    case kFlying:
        UpdateFlying(dt);
        break;
    case kLanding:
        UpdateLanding(dt);
        break;
    case kTakingOff:
        UpdateTakingOff(dt);
        break;
    default:
        break;
    }
}

void Bird::UpdateTakingOff(float dt)
{
    const float f = pathPosition / takeOffShare;
    // Starts at 1.2 times the cruising speed and eases to 1.0 at the end of the take-off share.
    pathPosition += (1.2f - f * 0.2f) * pathSpeed * dt;
    AdvancePhase(flapSpeed * 1.7f * dt);
    if (f <= 1.0f) {
        yBound = Lerp(landingPoint.z, -1000.0f, f);
    } else {
        state = kFlying;
        // Zero counts as gliding in UpdateFlying, so the flight proper begins with a glide.
        glideTimer = 0.0f;
        startled = false;
    }
    FollowPath();
}

void Bird::UpdateFlying(float dt)
{
    const float step = raining ? 1.5f * dt : dt;
    // A glide runs from 0 to 1 at 0.3 a second, a little over three seconds in dry weather. The
    // timer then drops to between -4 and -2 and counts up again while the wings flap. During the
    // glide the phase winds back to zero and the wings hold still.
    if (glideTimer >= 0.0f) {
        glideTimer += 0.3f * step;
        if (glideTimer > 1.0f)
            glideTimer = RandomFloatBetween(-4.0f, -2.0f);
        if (wingPhase > 0.0f) {
            wingPhase -= flapSpeed * step;
            SetWingAngles();
        }
    } else {
        AdvancePhase(flapSpeed * step);
        glideTimer += step;
    }
    pathPosition += pathSpeed * step;
    if (pathPosition <= 1.0f) {
        FollowPath();
    } else {
        state = kLanding;
        pathPosition = 0.0f;
        landingHeading = heading;
        headPose = 0;
    }
}

void Bird::UpdateLanding(float dt)
{
    // The set may have changed while the bird was on its way. If its list index is no longer the
    // one noted in Leave, the bird gives up the landing. Flights off the screen and the letter
    // errand skip this test.
    if (!offScreen && !letterMode) {
        const PointSet* set = Set(setIndex);
        if (!set || set->GetListIndex() != listIndex) {
            Reset();
            return;
        }
    }
    pathPosition += (letterMode ? 0.52f : 0.5f) * dt;
    AdvancePhase(flapSpeed * 2.0f * dt);
    previousX = x;
    previousY = y;
    const float p = pathPosition;
    if (p > 1.0f) {
        Land();
        return;
    }
    const float e = ease(p, 1.0f, 0.0f);
    // Turns a bird coming in rightwards to 50 degrees and one coming in leftwards to 130, so it
    // keeps its side when the perched picture takes over. A heading of exactly 90 or -90 stays as
    // it is.
    if (landingHeading > -90.0f && landingHeading < 90.0f)
        heading = Lerp(landingHeading, 50.0f, e);
    else if (landingHeading > 90.0f && landingHeading < 270.0f)
        heading = Lerp(landingHeading, 130.0f, e);
    // The position runs ahead of the turn: it is complete once e reaches about 0.83, and the
    // heading uses the remainder.
    const float u = std::min(1.2f * e, 1.0f);
    const math::Vector3 end = path.getGlobalFrame(1.0f);
    x = Lerp(end.x, landingPoint.x, u);
    y = Lerp(end.y, landingPoint.y, u);
    yBound = Lerp(landingPoint.z - 70.0f, landingPoint.z, u);
    if (wingVoice != -1) {
        MM::Manager& sound = MM::Manager::Instance();
        // The wing sound swells and dies with the landing, loudest at p = 0.5, while its pan moves
        // from 1 to 0.
        sound.SetSamplePan(wingVoice, 1.0f - p);
        sound.SetSampleVolume(wingVoice, std::sin(kPi * p));
    }
}

void Bird::Land()
{
    // The letter flight's voice loops: left alone it would play for good.
    if (wingVoice != -1)
        MM::Manager::Instance().StopSample(wingVoice);
    wingVoice = -1;
    hopTilt = 0.0f;
    state = kPerched;
    if (letterMode && letterState == 1)
        letterState = 2;
    const PointSet* set = offScreen ? nullptr : Set(setIndex);
    if (set && set->GetName() == "FruitGarden") {
        // In this set a point's name is the name of the leaves it belongs to. A point called
        // "noName" has none, so the bird leaves again instead of perching.
        const std::string place = set->GetPointName(placeIndex);
        if (place == "noName") {
            Reset();
            return;
        }
        if (branches) {
            for (GardenLeaves* leaves : *branches) {
                if (leaves && leaves->GetName() == place) {
                    branch = leaves;
                    onBranch = true;
                    branch->Shake(FPoint(x, y), size);
                    break;
                }
            }
        }
    }
    headTimer = RandomFloatBetween(-4.0f, -0.5f);
    // The order sets the priority: the letter errand goes before the rain, and the rain before the
    // flock's command. The sit time keeps running in rain, so the 1000 seconds hold the bird in
    // place.
    if (letterMode)
        sitTimer = RandomFloatBetween(7.0f, 10.0f);
    else if (raining)
        sitTimer = 1000.0f;
    else if (sent)
        sitTimer = RandomFloatBetween(15.0f, 20.0f);
    else
        sitTimer = RandomFloatBetween(2.0f, 10.0f);
    if (RandomBetween(0, 4) == 0) {
        songTimer = RandomFloatBetween(0.4f, 0.7f);
        if (appearAlpha > 0.0f) {
            MM::Manager& sound = MM::Manager::Instance();
            songVoice = sound.Play("BirdSong", false, 0.0f, false, 1.0f);
            sound.SetSamplePan(songVoice, Scene::ScreenPan(x));
            sound.FadeSample(songVoice, 0.5f, 1.0f);
            singing = true;
        }
    } else {
        songTimer = 0.0f;
    }
    glideTimer = 0.0f;
    // A value of 1 reads as a finished hop, so the next UpdatePerched picks a wait and a first hop
    // target.
    pathPosition = 1.0f;
    x = landingPoint.x;
    y = landingPoint.y;
}

// Chooses the next goal and builds the path to it: a random available set, the letter bird's own
// route, or a point off the screen when it rains or no set is available.
void Bird::Leave()
{
    FadeOutSong();
    sent = false;
    state = kTakingOff;
    offScreen = false;
    LeaveBranch();
    headPose = 0;
    pathPosition = 0.0f;
    glideTimer = -2.0f;

    if ((AnySetAvailable() && !raining) || letterMode) {
        if (!letterMode) {
            const int n = static_cast<int>(pointSets->size());
            int index = RandomBetween(0, n);
            // Draws again until an available set turns up. This ends only because AnySetAvailable
            // was checked above.
            while (!(*pointSets)[static_cast<std::size_t>(index)].IsAvailable())
                index = RandomBetween(0, n);
            setIndex = index;
            PointSet& set = (*pointSets)[static_cast<std::size_t>(index)];
            listIndex = set.GetListIndex();
            landingPoint = set.GetRandomPoint(&placeIndex);
        } else if (letterState == 2) {
            if (PointSet* set = Set(setIndex))
                set->SetFree(true);
            letterState = 3;
            path.Clear();
            path.addKey(math::Vector3(x, y, yBound));
            // Flies out to the right, ending at x 1050 or more. A speed of one third makes the
            // trip take about three seconds.
            path.addKey(math::Vector3(1000.0f, RandomFloatBetween(200.0f, 300.0f), -100.0f));
            const float r1 = RandomFloatBetween(1050.0f, 1099.0f);
            const float r2 = RandomFloatBetween(100.0f, 200.0f);
            landingPoint = math::Vector3(r1, r2, 0.0f);
            path.addKey(landingPoint);
            path.CalculateGradient(false);
            pathSpeed = takeOffShare = 1.0f / 3.0f;
            return;
        } else if (letterState == 3) {
            // In dry weather UpdatePerched ends the errand itself. In rain it returns before that
            // check, so the end comes here once the sit time is over.
            letterState = 4;
            letterMode = false;
            active = false;
            wingVoice = -1;
            return;
        }
        const float length = BuildPath(true);
        // Dividing by the length gives the same ground speed on short and long paths: with
        // flapSpeed 12 and a length of 800 the bird flies 100 units a second, or 0.125 of the
        // path.
        pathSpeed = (flapSpeed / 12.0f * 100.0f) / length;
    } else {
        landingPoint = RandomOffScreenPoint();
        // Only placeholders: offScreen keeps UpdateLanding and Land from looking the set up.
        setIndex = 0;
        placeIndex = 0;
        offScreen = true;
        const float r3 = RandomFloatBetween(100.0f, 150.0f);
        const float r4 = RandomFloatBetween(70.0f, 100.0f);
        const float length = BuildPath(true, landingPoint, landingPoint + math::Vector3(r3, r4, 0.0f));
        pathSpeed = (flapSpeed / 12.0f * 100.0f) / length;
    }
    // The share covered in 0.4 seconds at cruising speed, so a take-off lasts about as long on any
    // path.
    takeOffShare = pathSpeed * 0.4f;
}

void Bird::UpdatePerched(float dt)
{
    if (sitTimer <= 0.0f) {
        Leave();
        return;
    }
    if (songTimer > 0.0f && sitTimer > 0.8f) {
        songTimer -= dt;
        if (songTimer <= 0.0f)
            Sing();
    }
    // Starts the fade 0.8 seconds before the bird leaves, so the song is not cut off by the
    // take-off.
    if (singing && sitTimer < 0.8f) {
        singing = false;
        FadeOutSong();
    }
    sitTimer -= dt;
    // In rain only the sit and song timers run; the bird neither hops nor turns its head.
    if (raining)
        return;
    if (letterMode && letterState == 3) {
        letterState = 4;
        letterMode = false;
        active = false;
        return;
    }

    float& p = pathPosition;
    // pathPosition has three meanings here: 1 or more is a finished hop, below 0 a wait of 2 to 7
    // seconds, and between them a hop of about a sixth of a second.
    if (p >= 1.0f) {
        x = landingPoint.x;
        y = landingPoint.y;
        p = RandomFloatBetween(-7.0f, -2.0f);
        hopStart = landingPoint;
        PointSet* set = Set(setIndex);
        if (sent) {
            const math::Vector3 next = set ? set->GetPointNear(spacing, placeIndex) : math::Vector3();
            // A zero point stands for no place along the set, and the bird leaves rather than hop
            // to the corner.
            if (IsZeroPlace(next)) {
                Reset();
                return;
            }
            landingPoint = next;
        } else if (set) {
            landingPoint = set->GetStepTowards(math::Vector3(x, y, yBound), placeIndex);
        } else {
            landingPoint = math::Vector3(x, y, yBound);
        }
        if (headPose == 1)
            headPose = RandomBetween(0, 2) == 0 ? 0 : 2;
        hopTilt = 0.0f;
    } else if (p >= 0.0f) {
        p += 6.0f * dt;
        // A step under 3 units means there is nowhere left to hop, so a bird that came by itself
        // leaves at the next update.
        if (landingPoint.Distance(hopStart) < 3.0f && !sent && !raining)
            sitTimer = 0.0f;
        p = std::min(p, 1.0f);
        x = Lerp(hopStart.x, landingPoint.x, p);
        y = Lerp(hopStart.y, landingPoint.y, p);
        // Leans most in mid-hop and returns to zero at both ends. A hop 12 units right peaks at 12
        // degrees; a hop left or a very short one gets 7.
        hopTilt = std::sin(kPi * p) * std::max(landingPoint.x - hopStart.x, 7.0f);
    } else {
        p += dt;
        // Turns the bird towards its target just before the hop begins: 110 faces left, 70 right.
        if (p >= 0.0f)
            heading = landingPoint.x <= x ? 110.0f : 70.0f;
    }

    headTimer += dt;
    if (headTimer > 0.0f) {
        headTimer = RandomFloatBetween(-4.0f, -0.5f);
        headPose = RandomBetween(0, 3);
    }
}
