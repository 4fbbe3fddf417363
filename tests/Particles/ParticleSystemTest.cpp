// Emission, ageing, movement, frames and ending of version-3 systems,
// without drawing.
#include "SceneGraph/ParticleSystemVer3.h"

#include "Render/RenderDeviceInterface.h"
#include "math/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace SceneGraph;

namespace {

// Multiplying by this turns degrees into radians, so 90 * Deg is a quarter turn.
constexpr float Deg = ParticleDegToRad;

// A parameter that gives every particle the same value throughout its life.
ParticleParam constant(int index, float value)
{
    // Angle and spin are written in degrees and their factor turns them into radians, so
    // constant(ParamSpin, 90) sends a particle a quarter turn round. The other parameters keep a
    // factor of 1 and are used as written.
    ParticleParam p(ParticleParamNames[index], value, 0.0f);
    p.factor = (index == ParamAngle || index == ParamSpin) ? Deg : 1.0f;
    return p;
}

class SystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Start ages and lives are drawn with math::Rand, so a fixed seed gives each test the same
        // particles on every run.
        math::SeedRandom(7);
        // The drawing tests may have left a device with another colour.
        if (Render::device)
            Render::device->SetColor(Color());
    }

    // A point emitter whose particles stand still at their birth place.
    static std::unique_ptr<ParticleSystemVer3> still(int count, float life)
    {
        // The default x and y curves let particles drift up to 100 units, so both are replaced by
        // a constant 0. The system is returned before reset(), which builds the particle list from
        // the settings. A caller therefore changes settings first and calls reset() afterwards.
        auto s = std::make_unique<ParticleSystemVer3>();
        s->numOfParticles = count;
        s->lifeInitial = life;
        s->params[ParamX] = constant(ParamX, 0);
        s->params[ParamY] = constant(ParamY, 0);
        return s;
    }
};

TEST_F(SystemTest, ParticleCountIsCutToTheSharedBatch)
{
    // The rows stand on both sides of the limit of 300 and of zero. A negative count ends as 0 and
    // must not reach the list as a huge unsigned size. reset() also writes the kept count back to
    // numOfParticles, so the setting and the list agree.
    struct Case {
        int asked, kept;
    } cases[] = {{500, 300}, {300, 300}, {299, 299}, {1, 1}, {0, 0}, {-5, 0}};
    for (const Case& c : cases) {
        ParticleSystemVer3 s;
        s.numOfParticles = c.asked;
        s.reset();
        EXPECT_EQ(s.particles.size(), size_t(c.kept)) << "asked " << c.asked;
        EXPECT_EQ(s.numOfParticles, c.kept) << "asked " << c.asked;
    }
}

TEST_F(SystemTest, SystemWithoutParticlesFinishesAtItsFirstUpdateAfterBornTime)
{
    // The updates add up to 0.5 and then 1.1 seconds around a bornTime of 1. With no lives to wait
    // for, the update that passes the born time also finishes the system.
    ParticleSystemVer3 s;
    s.numOfParticles = 0;
    s.bornTime = 1.0f;
    s.reset();
    s.Update(0.5f);
    EXPECT_EQ(s.state, SystemState::Waiting);
    s.Update(0.6f);
    EXPECT_TRUE(s.isFinished());
}

TEST_F(SystemTest, EvenCreateTimesStaggerTheFirstBirths)
{
    // The spacing is startTime divided by the count, 2.0 / 4 = 0.5, so particle i starts at age
    // -0.5 * i. A negative age is the time still to wait before birth.
    auto s = still(4, 5.0f);
    s->isEqualCreateTime = true;
    s->startTime = 2.0f;
    s->reset();
    const float ages[] = {0.0f, -0.5f, -1.0f, -1.5f};
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(s->particles[i].age, ages[i]) << i;
    // A step of no time is enough to give birth to a particle whose age is already 0. Many tests
    // here use it to get living particles without moving or ageing them.
    s->Update(0.0f);
    EXPECT_TRUE(s->particles[0].alive);
    EXPECT_FALSE(s->particles[1].alive);
    // Half a second brings particle 1 from -0.5 to exactly 0, which counts as born, while particle
    // 2 is still at -0.5.
    s->Update(0.5f);
    EXPECT_TRUE(s->particles[1].alive);
    EXPECT_FALSE(s->particles[2].alive);
}

TEST_F(SystemTest, EqualDirectionsSpreadOverTheRangeByIndex)
{
    // The range is centred on the emitter angle, so it begins at 90 - 180 / 2 = 0 degrees and
    // advances by 180 / 4 = 45 for each index. The far end, 180, is not used; on a full circle it
    // would coincide with the first direction.
    auto s = still(4, 5.0f);
    s->isVelocity = true;
    s->isEqual = true;
    s->emitterAngle = 90 * Deg;
    s->emitterRange = 180 * Deg;
    s->reset();
    s->Update(0.0f);
    const float want[] = {0, 45, 90, 135};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(s->particles[i].spawnDirection, want[i] * Deg, 1e-5) << i;
}

TEST_F(SystemTest, NegativeBornTimeStartsAsIfTheSystemHadRun)
{
    auto s = still(20, 2.0f);
    s->startTime = 1.5f;
    s->bornTime = -3.0f;
    math::SeedRandom(11);
    // The start ages the reset will draw, taken from the same sequence.
    float startAges[20];
    // This loop has to draw in the same order as reset(): a start age and then a life for each
    // particle. A draw added to or removed from reset() shifts the sequence, and the expected ages
    // no longer match.
    for (float& a : startAges) {
        a = -(math::Rand() / 32768.0f) * 1.5f;
        math::Rand(); // the life draw
    }
    math::SeedRandom(11);
    // No Update follows, because reset() itself runs the system through the three seconds before
    // its start.
    s->reset();
    EXPECT_EQ(s->state, SystemState::Emitting);
    for (int i = 0; i < 20; ++i) {
        const ParticleVer3& p = s->particles[i];
        EXPECT_TRUE(p.alive) << i;
        // A start age of -0.5 gives 3.0 - 0.5 = 2.5 seconds, which is half a second into the
        // second life of 2. Start ages lie above -1.5, so each particle has been born by then.
        EXPECT_NEAR(p.age, std::fmod(3.0f + startAges[i], 2.0f), 1e-4) << i;
    }
}

TEST_F(SystemTest, FinishBeforeBornTimeEndsWithoutAnyBirth)
{
    auto s = still(5, 1.0f);
    s->bornTime = 1.0f;
    s->reset();
    // Nothing has been born yet, so there is no life to wait for and the system is finished
    // without another update. The later step past bornTime checks that a finished system does not
    // start after all.
    s->Finish();
    EXPECT_TRUE(s->isFinished());
    s->Update(2.0f);
    for (const ParticleVer3& p : s->particles)
        EXPECT_FALSE(p.alive);
}

TEST_F(SystemTest, FinishWhileEmittingLetsTheCurrentLivesRunOut)
{
    auto s = still(3, 1.0f);
    s->reset();
    s->Update(0.0f);
    // Finishing an emitting system moves it to Stopping. At 0.5 seconds the lives of one second
    // are still running; at 1.1 they are over, and the particles are marked as dying where an
    // emitting system would give them a new life.
    s->Finish();
    EXPECT_EQ(s->state, SystemState::Stopping);
    s->Update(0.5f);
    EXPECT_FALSE(s->isFinished());
    s->Update(0.6f);
    EXPECT_TRUE(s->isFinished());
    for (const ParticleVer3& p : s->particles)
        EXPECT_TRUE(p.dying);
}

TEST_F(SystemTest, OnlyTheDeadCounterEndsASystemByItself)
{
    // Both systems differ only in the dead counter. A hundred steps of 0.1 make 10 seconds, many
    // lives of 0.3 and well past the counter's one second, so the first shows endless rebirth and
    // the second has had time to let its last lives run out.
    auto endless = still(3, 0.3f);
    endless->reset();
    EXPECT_TRUE(endless->isEndless());
    auto counted = still(3, 0.3f);
    counted->needStartDeadCounter = true;
    counted->deadCountTime = 1.0f;
    counted->reset();
    EXPECT_FALSE(counted->isEndless());
    for (int i = 0; i < 100; ++i) {
        endless->Update(0.1f);
        counted->Update(0.1f);
    }
    EXPECT_FALSE(endless->isFinished());
    EXPECT_TRUE(counted->isFinished());
}

TEST_F(SystemTest, VelocityMovesAtTheSpeedAlongTheTurnedDirection)
{
    struct Case {
        float spin;
        float x, y;
    } cases[] = {{0, 100, 0}, {90, 0, 100}};
    // Speed 100 over ten steps of 0.1 seconds covers 100 units. Spin 0 leads along positive x and
    // spin 90 along positive y.
    for (const Case& c : cases) {
        auto s = still(1, 5.0f);
        s->isVelocity = true;
        s->params[ParamV] = constant(ParamV, 100);
        s->params[ParamSpin] = constant(ParamSpin, c.spin);
        s->reset();
        // The birth gets its own step of no time, so the ten steps that follow count in full
        // towards the distance.
        s->Update(0.0f);
        for (int i = 0; i < 10; ++i)
            s->Update(0.1f);
        const ParticleFrame at = s->particles[0].worldTransform();
        EXPECT_NEAR(at.x, c.x, 1e-3) << "spin " << c.spin;
        EXPECT_NEAR(at.y, c.y, 1e-3) << "spin " << c.spin;
    }
}

TEST_F(SystemTest, TurningInFlightChangesTheDirectionOfTravel)
{
    auto s = still(1, 5.0f);
    s->isVelocity = true;
    s->params[ParamV] = constant(ParamV, 100);
    s->params[ParamSpin] = constant(ParamSpin, 0);
    s->reset();
    s->Update(0.0f);
    for (int i = 0; i < 5; ++i)
        s->Update(0.1f);
    // The spin curve now holds a quarter turn: the rest of the way runs up.
    ParamTrack& spin = s->particles[0].tracks[ParamSpin];
    // A single key makes the curve constant. The curve holds values that already went through the
    // parameter's factor, so the quarter turn is written in radians here.
    spin.curve.keys.assign(1, GUI::ParamCurveKey());
    spin.curve.keys[0].value = 90 * Deg;
    // The track is started again after its keys were changed, with the same five seconds as the
    // particle's life.
    spin.start(5.0f);
    for (int i = 0; i < 5; ++i)
        s->Update(0.1f);
    const ParticleFrame at = s->particles[0].worldTransform();
    // Five steps at speed 100 give 50 along x before the turn and five more give 50 along y after
    // it. The turn bends the path from where the particle is; turning the whole offset from the
    // birth place would give (0, 100).
    EXPECT_NEAR(at.x, 50, 1e-3);
    EXPECT_NEAR(at.y, 50, 1e-3);
}

TEST_F(SystemTest, DefaultCurvesDriftWithinTheirRangeAndStop)
{
    ParticleSystemVer3 s; // x and y: 0 at birth, -100..100 at the end
    s.numOfParticles = 50;
    s.lifeInitial = 1.0f;
    s.reset();
    s.Update(0.0f);
    // Nine steps reach at most age 0.9 of a life of 1, so no particle is reborn at offset 0 during
    // the check.
    for (int i = 0; i < 9; ++i)
        s.Update(0.1f);
    for (const ParticleVer3& p : s.particles) {
        EXPECT_LE(std::fabs(p.offsetX), 100.0f);
        EXPECT_LE(std::fabs(p.offsetY), 100.0f);
        EXPECT_FLOAT_EQ(p.tracks[ParamX].curve.getValue(0.0f), 0.0f);
    }
}

TEST_F(SystemTest, RotatedLineEmitsAcrossTheXAxis)
{
    // Turned by 90 degrees, the line of length 10 lies along x and is centred on the emitter, so
    // births fall between -5 and 5 with y near 0.
    auto s = still(300, 5.0f);
    s->emitterType = EmitterType::Line;
    s->shapeSize1 = 10.0f;
    s->emitterOrientation = 90 * Deg;
    s->reset();
    s->Update(0.0f);
    float low = 1e9f, high = -1e9f;
    for (const ParticleVer3& p : s->particles) {
        EXPECT_NEAR(p.spawnY, 0.0f, 1e-4);
        low = std::min(low, p.spawnX);
        high = std::max(high, p.spawnX);
    }
    EXPECT_GE(low, -5.0f);
    EXPECT_LE(high, 5.0f);
    // The first two bounds alone would pass if the births sat in a small part of the line. With
    // 300 of them the outermost ones have to come within one unit of both ends.
    EXPECT_LT(low, -4.0f);
    EXPECT_GT(high, 4.0f);
}

TEST_F(SystemTest, EllipseRingBirthsLieBetweenTheRadii)
{
    auto s = still(300, 5.0f);
    s->emitterType = EmitterType::Ellipse;
    s->shapeSize1 = 40.0f;
    s->shapeSize2 = 20.0f;
    s->shapeSize3 = 4.0f;
    // The ring is centred on the radii, so its width of 2 gives 19 to 21 across and 9 to 11
    // upwards.
    s->emitterScale = 0.5f; // radii 20 and 10, ring 2
    s->reset();
    s->Update(0.0f);
    for (const ParticleVer3& p : s->particles) {
        const float a = p.spawnDirection;
        // spawnDirection is the angle used in the ellipse formula, x = rh * cos(a) and y = rv *
        // sin(a), so dividing by the cosine and sine gives back the two radii.
        const float rh = p.spawnX / std::cos(a), rv = p.spawnY / std::sin(a);
        // Near the axes the divisor approaches 0 and would magnify rounding errors beyond the
        // tolerance, so such births are left out of that radius check.
        if (std::fabs(std::cos(a)) > 0.2f) {
            EXPECT_GE(rh, 19.0f - 1e-3);
            EXPECT_LT(rh, 21.0f + 1e-3);
        }
        if (std::fabs(std::sin(a)) > 0.2f) {
            EXPECT_GE(rv, 9.0f - 1e-3);
            EXPECT_LT(rv, 11.0f + 1e-3);
        }
    }
}

TEST_F(SystemTest, LinkedParticlesFollowTheEmitter)
{
    struct Case {
        bool linked;
        float x;
    } cases[] = {{true, 50}, {false, 0}};
    for (const Case& c : cases) {
        auto s = still(1, 5.0f);
        s->linkedParticles = c.linked;
        s->reset();
        s->Update(0.0f);
        // The emitter moves after the birth. A linked particle is placed relative to the emitter's
        // present position and ends at 50, while an unlinked one stays at 0, where it was born.
        s->setPosition(50, 0);
        s->Update(0.1f);
        EXPECT_FLOAT_EQ(s->particles[0].worldTransform().x, c.x) << "linked " << c.linked;
    }
}

TEST_F(SystemTest, RebirthAfterTheLifeKeepsTheRemainder)
{
    auto s = still(1, 1.0f);
    s->reset();
    s->Update(0.0f);
    // The step passes the end of the one-second life by 0.25, and the new life begins at that age.
    // Starting again at 0 would lose a little time at each rebirth.
    s->Update(1.25f);
    EXPECT_NEAR(s->particles[0].age, 0.25f, 1e-5);
    EXPECT_TRUE(s->particles[0].alive);
    EXPECT_FALSE(s->particles[0].dying);
}

TEST_F(SystemTest, MoveParamKeyCentresTheKeyRange)
{
    ParticleSystemVer3 s; // x key 1: -100..100
    // The value given is the new centre of the range. -100..100 has its centre at 0, so moving it
    // to 10 shifts both ends by 10 and keeps the width of 200.
    s.moveParamKey("x", 1, 10.0f);
    EXPECT_FLOAT_EQ(s.params[ParamX].keys[1].valueLower, -90.0f);
    EXPECT_FLOAT_EQ(s.params[ParamX].keys[1].valueUpper, 110.0f);
    s.moveParamKey("x", 2, 50.0f);     // no such key
    // An unknown parameter name is ignored just like a key index past the end, and key 0 of x
    // still holds its 0.
    s.moveParamKey("nothing", 0, 50.0f);
    EXPECT_FLOAT_EQ(s.params[ParamX].keys[0].valueLower, 0.0f);
}

TEST_F(SystemTest, NewSystemParametersHaveTheirDefaults)
{
    ParticleSystemVer3 s;
    s.reset();
    s.Update(0.0f);
    const ParticleVer3& p = s.particles[0];
    EXPECT_FLOAT_EQ(p.tracks[ParamSize].value, 1.0f);
    EXPECT_FLOAT_EQ(p.tracks[ParamYSize].value, 1.0f);
    EXPECT_FLOAT_EQ(p.tracks[ParamFps].value, 5.0f);
    EXPECT_EQ(p.color, Color(255, 255, 255, 255));
    // The default factor of the angle parameter shows that its keys are kept in degrees.
    EXPECT_FLOAT_EQ(s.params[ParamAngle].factor, ParticlePi / 180.0f);
}

TEST_F(SystemTest, CloneCopiesSettingsAndTemplatesButNoRunState)
{
    auto s = still(4, 2.0f);
    s->group = "Level";
    s->subSystemTemplates.push_back(still(2, 1.0f));
    s->reset();
    s->Update(0.0f);
    // The caller owns what clone() returns, so the pointer goes straight into a unique_ptr.
    std::unique_ptr<ParticleSystemVer3> copy(static_cast<ParticleSystemVer3*>(s->clone()));
    EXPECT_TRUE(copy->particles.empty());
    EXPECT_EQ(copy->state, SystemState::Waiting);
    EXPECT_TRUE(copy->group.empty());
    EXPECT_EQ(copy->numOfParticles, 4);
    ASSERT_EQ(copy->subSystemTemplates.size(), 1u);
    // The templates are copied in depth. A shared template would let a change to the clone reach
    // the source.
    EXPECT_NE(copy->subSystemTemplates[0].get(), s->subSystemTemplates[0].get());
    EXPECT_EQ(copy->subSystemTemplates[0]->numOfParticles, 2);
}

TEST(ParticleNames, PrefixOfTheParticleFolderIsStripped)
{
    // The prefix is matched without regard to case, with either kind of slash, and repeated
    // slashes after it go as well. A name that is nothing but the prefix becomes empty, and
    // another folder under Textures is left alone.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Textures\\Particles\\spark.png", "spark.png"},
        {"TEXTURES/particles//star", "star"},
        {"textures/particles/", ""},
        {"Textures/Other/spark", "Textures/Other/spark"},
        {"spark", "spark"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stripParticlePrefix(c.in), c.out) << c.in;
}

// ---------------------------------------------------------------- particles

class ParticleTest : public SystemTest {
protected:
    void SetUp() override
    {
        SystemTest::SetUp();
        // Ten seconds of life is far more than these tests step through, so the particle is not
        // reborn halfway. It is alive when SetUp ends.
        system = still(1, 10.0f);
        system->reset();
        system->Update(0.0f);
        particle = &system->particles[0];
    }
    // Pins a track to one value.
    static void pin(ParamTrack& track, float value)
    {
        // Both the curve and the current value are set. Tests that call computeColor() or
        // advanceFrames() directly do not update the track first, so they depend on the value
        // being in place.
        track.curve.keys.assign(1, GUI::ParamCurveKey());
        track.curve.keys[0].value = value;
        track.value = value;
        track.time = 0.0f;
    }

    std::unique_ptr<ParticleSystemVer3> system;
    // Points into the system's particle list, so a test must not change the particle count and
    // reset while using it.
    ParticleVer3* particle = nullptr;
};

TEST_F(ParticleTest, FramesStepByTheMeanRateAndWrap)
{
    struct Case {
        float before, rate, dt;
        int start, last, frame;
        float carried;
    } cases[] = {
        {5, 5, 0.5f, 0, 9, 2, 0.5f},     // 2.5 frames: two shown, half carried
        {5, 5, 0.5f, 0, 0, 0, 0.0f},     // a single frame never moves
        {10, -10, 0.5f, 3, 9, 3, 0.0f},  // rates cancel: no step
        {2, 2, 1.0f, 8, 9, 0, 0.0f},     // past the last comes the first
        {-4, -4, 0.5f, 0, 9, 8, 0.0f},   // before frame 0 comes the last
    };
    // The step is the mean of the old and new rate times dt plus what was carried over. Rates 2
    // and 2 over one second move two frames, from 8 to 9 and then to 0; rates of -4 over half a
    // second move from 0 to 9 and then to 8.
    for (const Case& c : cases) {
        particle->frameRate = c.before;
        // The rows share one particle, so the fraction left by the row before has to be cleared.
        particle->frameAccumulator = 0.0f;
        particle->firstFrame = 0;
        particle->lastFrame = c.last;
        particle->currentFrame = c.start;
        pin(particle->tracks[ParamFps], c.rate);
        particle->advanceFrames(c.dt);
        EXPECT_EQ(particle->currentFrame, c.frame) << c.before << " -> " << c.rate;
        EXPECT_NEAR(particle->frameAccumulator, c.carried, 1e-5) << c.before << " -> " << c.rate;
    }
}

TEST_F(ParticleTest, HugeFrameRateDoesNotHang)
{
    particle->lastFrame = 7;
    // About 1e30 frames are due, too many to step through one by one and too many for an int. At
    // this size a float cannot tell single frames apart, so just the range of the result is
    // checked.
    particle->frameRate = 1e30f;
    pin(particle->tracks[ParamFps], 1e30f);
    particle->advanceFrames(1.0f);
    EXPECT_GE(particle->currentFrame, 0);
    EXPECT_LE(particle->currentFrame, 7);
}

TEST_F(ParticleTest, OrientingAStandingParticleKeepsItsOwnAngle)
{
    system->orientParticles = true;
    pin(particle->tracks[ParamAngle], 0.5f);
    particle->move(0.1f); // x and y pinned at 0: no gradient
    EXPECT_FLOAT_EQ(particle->rotation, 0.5f);
}

TEST_F(ParticleTest, OrientingFollowsTheCurveDirection)
{
    system->orientParticles = true;
    pin(particle->tracks[ParamAngle], 0.0f);
    // y falls while x stays: heading straight down is 270 degrees.
    for (ParamTrack* t : {&particle->tracks[ParamX], &particle->tracks[ParamY]}) {
        // Two keys at times 0 and 1 replace the pinned curve, because a direction needs a curve
        // that can change.
        t->curve.keys.assign(2, GUI::ParamCurveKey());
        t->curve.keys[1].time = 1.0f;
        t->time = 0.0f;
    }
    // The value falls from 0 to -10 over one unit of time and both tangents are -10, so y is a
    // straight line with that slope throughout. The heading (0, -10) comes out as 270 degrees and
    // not as -90.
    particle->tracks[ParamY].curve.keys[1].value = -10.0f;
    particle->tracks[ParamY].curve.keys[0].outTangent = -10.0f;
    particle->tracks[ParamY].curve.keys[1].inTangent = -10.0f;
    particle->move(0.5f);
    EXPECT_NEAR(particle->rotation, 270 * Deg, 1e-4);
}

TEST_F(ParticleTest, ColourChannelsAreScaledAndClamped)
{
    // Red is 255 * 0.5 = 127.5 and loses its fraction, green is 200 * 2 = 400 and is cut to 255,
    // and blue is raised from -20 to 0. A NaN alpha has to become 0 too, since it passes through
    // plain comparisons unnoticed.
    system->setColor(0.5f, 2.0f, 1.0f);
    pin(particle->tracks[ParamRed], 255);
    pin(particle->tracks[ParamGreen], 200);
    pin(particle->tracks[ParamBlue], -20);
    pin(particle->tracks[ParamAlpha], std::nanf(""));
    particle->computeColor();
    EXPECT_EQ(particle->color, Color(127, 255, 0, 0));
}

TEST_F(ParticleTest, DyingParticleWithoutSubSystemsIsDeadAtOnce)
{
    EXPECT_FALSE(particle->isDead());
    // The particle has no sub-system copies to wait for, so the first update after kill() already
    // leaves it dead.
    particle->kill();
    particle->update(0.1f);
    EXPECT_TRUE(particle->isDead());
}

// ---------------------------------------------------------------- sub-systems

TEST_F(SystemTest, SubSystemCopiesEmitAroundTheirParticleAndEndWithIt)
{
    auto s = still(2, 1.0f);
    s->setPosition(100, 50);
    auto sub = still(3, 0.25f);
    sub->linkedParticles = true;
    // The parent takes over the template, and its particles run copies of it, not the template
    // itself.
    s->subSystemTemplates.push_back(std::move(sub));
    s->reset();
    s->Update(0.0f);
    ASSERT_EQ(s->particles[0].subSystems.size(), 1u);
    ParticleSystemVer3& copy = *s->particles[0].subSystems[0];
    EXPECT_EQ(copy.parentParticle, &s->particles[0]);
    EXPECT_NE(&copy, s->subSystemTemplates[0].get());
    s->Update(0.1f);
    ASSERT_TRUE(copy.particles[0].alive);
    const ParticleFrame at = copy.particles[0].worldTransform();
    EXPECT_FLOAT_EQ(at.x, 100.0f);
    EXPECT_FLOAT_EQ(at.y, 50.0f);

    // A rebirth of the parent keeps its copies running.
    ParticleSystemVer3* before = &copy;
    s->Update(1.0f);
    EXPECT_EQ(s->particles[0].subSystems[0].get(), before);

    s->Finish();
    int steps = 0;
    // The step limit makes a system that does not finish fail the test instead of hanging it.
    while (!s->isFinished() && steps < 100) {
        s->Update(0.1f);
        ++steps;
    }
    EXPECT_TRUE(s->isFinished());
    // The parent's particles last one second; their copies' particles a
    // quarter more after that at most.
    EXPECT_GE(steps, 2);
    // The parent's lives need at most ten steps and the copies' quarter second three more, so 16
    // leaves a little room.
    EXPECT_LE(steps, 16);
    EXPECT_TRUE(s->particles[0].subSystems[0]->isFinished());
}

TEST_F(SystemTest, ResizingTheParticleListKeepsCopiesPointingAtTheirParticle)
{
    auto s = still(1, 1.0f);
    s->subSystemTemplates.push_back(still(1, 1.0f));
    s->reset();
    s->Update(0.0f);
    s->numOfParticles = 200; // the list grows and moves
    // Growing the list moves the particles to new addresses, while their copies refer back to them
    // by plain pointer. Those pointers have to be set again or they would point into freed memory.
    s->reset();
    for (ParticleVer3& p : s->particles)
        for (auto& copy : p.subSystems)
            EXPECT_EQ(copy->parentParticle, &p);
}

TEST_F(SystemTest, SubSystemCopiesTakeTheParticleSizeAndColour)
{
    auto s = still(1, 5.0f);
    s->params[ParamSize] = constant(ParamSize, 3);
    // Red 51 out of 255 is the 0.2 expected below. A linked copy receives it as its redMultiplier,
    // an unlinked one as the factor of its red parameter, and the other of the two stays at 1 so
    // that the tint is not applied twice.
    s->params[ParamRed] = constant(ParamRed, 51);
    auto linked = still(1, 5.0f);
    linked->linkedParticles = true;
    s->subSystemTemplates.push_back(std::move(linked));
    s->subSystemTemplates.push_back(still(1, 5.0f));
    s->reset();
    s->Update(0.0f);
    s->Update(0.1f);
    const ParticleVer3& p = s->particles[0];
    EXPECT_FLOAT_EQ(p.subSystems[0]->emitterScale, 3.0f);
    EXPECT_FLOAT_EQ(p.subSystems[0]->redMultiplier, 0.2f);
    EXPECT_FLOAT_EQ(p.subSystems[0]->params[ParamRed].factor, 1.0f);
    EXPECT_FLOAT_EQ(p.subSystems[1]->redMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(p.subSystems[1]->params[ParamRed].factor, 0.2f);
}

} // namespace
