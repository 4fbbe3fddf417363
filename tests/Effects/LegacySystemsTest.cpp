// Version 1 and 2 particle systems: start times, directions, shapes, life
// cycle and the version-1 parameter model, without drawing.
#include "SceneGraph/ParticleSystemVer1.h"
#include "SceneGraph/ParticleSystemVer2.h"

#include "EffectsTestSupport.h"

#include "Core/Log.h"
#include "Core/MemoryReader.h"
#include "Core/MemoryWriter.h"
#include "SceneGraph/ParticleEffect.h"
#include "math/Random.h"

#include <tinyxml.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace SceneGraph;

namespace {

// With even create times, particle i starts at age -i * startTime / numOfParticles: 2.0 over 4
// particles gives steps of 0.5, so the last one begins at -1.5 and is born 1.5 into the run.
TEST(VersionTwoSystem, EvenCreateTimesSpreadTheFirstAges)
{
    ParticleSystemVer2 s;
    s.isEqualCreateTime = true;
    s.startTime = 2.0f;
    s.numOfParticles = 4;
    s.reset();
    ASSERT_EQ(s.particles.size(), 4u);
    const float want[] = {0.0f, -0.5f, -1.0f, -1.5f};
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(s.particles[i].age, want[i]);
    // A single particle has nobody to be spread against and starts at age 0, whatever startTime
    // is.
    s.numOfParticles = 1;
    s.reset();
    EXPECT_FLOAT_EQ(s.particles[0].age, 0.0f);
}

// One step of 1.05 outlives the default life by 0.05. With even create times that remainder
// becomes the age of the next life, which keeps the spacing between particles; without them the
// new life starts at exactly 0.
TEST(VersionTwoSystem, RebornParticleKeepsItsOvershootOnlyWithEvenCreateTimes)
{
    for (bool even : {true, false})
    {
        ParticleSystemVer2 s;
        s.isEqualCreateTime = even;
        s.reset();
        s.Update(0.0f);
        s.Update(1.05f);
        EXPECT_NEAR(s.particles[0].age, even ? 0.05f : 0.0f, 1e-5f) << even;
    }
}

// Even directions start at emitterAngle minus half the range and advance by range / count: 90 -
// 180 / 2 = 0, then steps of 180 / 4 = 45. The far end of the range, 180, is not used.
TEST(VersionTwoSystem, EvenDirectionsAndTurnedLineEmitter)
{
    ParticleSystemVer2 s;
    s.isEqual = true;
    s.numOfParticles = 4;
    s.emitterAngle = 90 * ParticleDegToRad;
    s.emitterRange = 180 * ParticleDegToRad;
    s.emitterOrientation = 45 * ParticleDegToRad; // a point ignores it
    s.reset();
    const float want[] = {0, 45, 90, 135};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(s.particles[i].direction / ParticleDegToRad, want[i], 1e-3f);

    // A line of length 10 lies along x until it is turned; at 90 degrees its offsets fall on y,
    // from -5 to 5 around the centre. Unlike the point above, it takes the orientation into the
    // direction too.
    ParticleSystemVer2 line;
    line.emitterType = EmitterType::Line;
    line.shapeSize1 = 10;
    line.emitterOrientation = 90 * ParticleDegToRad;
    line.numOfParticles = 50;
    math::SeedRandom(3);
    line.reset();
    for (const ParticleVer2& p : line.particles)
    {
        EXPECT_NEAR(p.shapeOffset.x, 0.0f, 1e-4f);
        EXPECT_GE(p.shapeOffset.y, -5.0f);
        EXPECT_LE(p.shapeOffset.y, 5.0f);
        EXPECT_NEAR(p.direction / ParticleDegToRad, 180.0f, 1e-3f);
    }
}

TEST(VersionTwoSystem, LifeCycleStates)
{
    // Only 1.0 of the 2.0 before birth has passed, so nothing has been emitted and Finish ends the
    // system at once, without a Stopping phase.
    ParticleSystemVer2 waiting;
    waiting.bornTime = 2.0f;
    waiting.reset();
    waiting.Update(1.0f);
    EXPECT_EQ(waiting.state, SystemState::Waiting);
    waiting.Finish();
    EXPECT_TRUE(waiting.isFinished());

    // A negative bornTime means the system has already been running: 3.0 plus the step of 0.5
    // gives age 3.5. The life of 10 keeps the particle from being reborn on the way.
    ParticleSystemVer2 early;
    early.bornTime = -3.0f;
    early.lifeInitial = 10.0f;
    early.reset();
    early.Update(0.5f);
    EXPECT_NEAR(early.particles[0].age, 3.5f, 1e-5f);

    // Once emitting, Finish only moves the system to Stopping; it is finished when all three
    // particles are counted dead. The limit of 30 steps keeps a system that never ends from
    // hanging the test.
    ParticleSystemVer2 emitting;
    emitting.numOfParticles = 3;
    emitting.startTime = 0.5f;
    emitting.reset();
    emitting.Update(0.1f);
    emitting.Finish();
    EXPECT_EQ(emitting.state, SystemState::Stopping);
    for (int i = 0; i < 30 && !emitting.isFinished(); ++i)
        emitting.Update(0.1f);
    EXPECT_TRUE(emitting.isFinished());
    EXPECT_EQ(emitting.deadCount, 3);

    ParticleSystemVer2 counted;
    counted.needStartDeadCounter = true;
    counted.deadCountTime = 0.5f;
    EXPECT_FALSE(counted.isEndless());
}

// A clone takes the particles along but not the group. The caller owns the returned pointer, and
// updating the clone must leave the source's clock at 0.
TEST(VersionTwoSystem, CloneIsIndependentAndHasNoGroup)
{
    ParticleSystemVer2 s;
    s.group = "Hall";
    s.numOfParticles = 5;
    s.reset();
    std::unique_ptr<AbstractParticleSystem> copy(s.clone());
    auto* c = dynamic_cast<ParticleSystemVer2*>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->group.empty());
    EXPECT_EQ(c->particles.size(), 5u);
    c->Update(0.3f);
    EXPECT_FLOAT_EQ(s.time, 0.0f);
}

TEST(Effect, EmptyEffectFinishesAtResetUnlessPausedAndCopiesAreIndependent)
{
    ParticleEffect empty;
    EXPECT_EQ(empty.group, "Common");
    empty.Reset();
    EXPECT_TRUE(empty.isFinished());
    ParticleEffect paused;
    paused.pause();
    paused.Reset();
    EXPECT_FALSE(paused.isFinished());

    // Only the copy is reset and updated, so the original's system must still have no particles,
    // while the name and the position set before copying carry over.
    ParticleEffect effect("Hall");
    effect.name = "E";
    effect.addSystem(new ParticleSystemVer2());
    effect.setPosition(FPoint(10, 20));
    ParticleEffect copy(effect);
    copy.Reset();
    copy.Update(0.5f);
    EXPECT_EQ(copy.name, "E");
    EXPECT_FLOAT_EQ(copy.time, 0.5f);
    const auto* original = dynamic_cast<const ParticleSystemVer2*>(effect.systems()[0].get());
    EXPECT_TRUE(original->particles.empty());
    const auto* copied = dynamic_cast<const ParticleSystemVer2*>(copy.systems()[0].get());
    EXPECT_FLOAT_EQ(copied->positionX, 10.0f);
    EXPECT_TRUE(copy.hasEndlessSystem());
    // An assignment that dropped its own systems before cloning the source's would leave none
    // here.
    copy = copy; // nothing changes
    EXPECT_EQ(copy.systems().size(), 1u);
}

// A variation of 0.0005 counts as none, hence the exact comparison; 0.002 does vary the value,
// within 10 - 0.002 and 10 + 0.002.
TEST(VersionOneParam, SmallVariationIsExactAndRatesStepWithThePreviousRate)
{
    ParticleParamVer1 p;
    p.initial = 10.0f;
    p.variation = 0.0005f;
    for (int i = 0; i < 20; ++i)
    {
        p.instantiate();
        EXPECT_EQ(p.value, 10.0f);
    }
    p.variation = 0.002f;
    p.instantiate();
    EXPECT_GE(p.value, 9.998f);
    EXPECT_LT(p.value, 10.002f);

    // The value moves by the rate from before the step, and d2 changes the rate afterwards: 0 +
    // 100 = 100, the rate drops to 50, then 100 + 50 = 150. Changing the rate first would give 50
    // after the first step.
    ParticleParamVer1 rate;
    rate.d = 100.0f;
    rate.d2 = -50.0f;
    rate.instantiate();
    rate.step(1.0f, 0.0f);
    EXPECT_FLOAT_EQ(rate.value, 100.0f);
    rate.step(1.0f, 0.0f);
    EXPECT_FLOAT_EQ(rate.value, 150.0f);
}

TEST(VersionOneParam, SplineKeyTimes)
{
    struct Case {
        const char* xml;
        std::vector<float> times;
    };
    // Keys without times are spread evenly from 0 to 1, and a lone key sits at 1. After a key with
    // a time, one without takes that same time, here 0.3, and not the end of the curve.
    const Case cases[] = {
        {"<Param><spline><key initial='1'/><key initial='2'/><key initial='3'/></spline></Param>", {0, 0.5f, 1}},
        {"<Param><spline><key initial='1'/></spline></Param>", {1}},
        {"<Param><spline><key time='0.3' initial='1'/><key initial='2'/></spline></Param>", {0.3f, 0.3f}},
    };
    for (const Case& c : cases)
    {
        TiXmlDocument doc;
        doc.Parse(c.xml);
        ParticleParamVer1 p;
        p.readXml(doc.FirstChildElement(), 1.0f);
        EXPECT_TRUE(p.hasSpline) << c.xml;
        ASSERT_EQ(p.splineKeys.size(), c.times.size()) << c.xml;
        for (std::size_t i = 0; i < c.times.size(); ++i)
            EXPECT_FLOAT_EQ(p.splineKeys[i].time, c.times[i]) << c.xml;
    }
}

TEST(VersionOneSystem, DefaultsAndTheLastParamOfANameWins)
{
    TiXmlDocument doc;
    doc.Parse("<ParticleSystem><Param name='size' initial='3'/><Param name='size' initial='8'/></ParticleSystem>");
    ParticleSystemVer1 s;
    s.LoadXml(doc.FirstChildElement());
    EXPECT_FLOAT_EQ(s.params[ParamSize].initial, 8.0f);
    EXPECT_EQ(s.numOfParticles, 1);
    s.reset();
    s.Update(0.0f);
    const ParticleVer1& p = s.particles[0];
    EXPECT_FLOAT_EQ(p.params[ParamRed].value, 255.0f);
    EXPECT_FLOAT_EQ(p.params[ParamAlpha].value, 255.0f);
    // The default x rate is drawn at random and no seed is set, so only its range can be checked.
    EXPECT_GE(p.params[ParamX].dValue, -300.0f);
    EXPECT_LT(p.params[ParamX].dValue, 300.0f);
}

// An unknown emitter type does not fail the load: the system stays a point and a line goes to the
// log. The reader must still end exactly at the end of the block, or whatever follows it in a
// larger file would be read from the wrong place.
TEST(VersionOneSystem, BinaryEmitterTypeFourIsLoggedAndKeepsPoint)
{
    const std::string logPath = std::string(ORCHAVEL_BINARY_DIR) + "/effects-v1-log.html";
    // The log has to be directed to this file before LoadBinary, as the message is looked up there
    // afterwards.
    Core::globalLog.WriteHeader(logPath, true);
    const Core::MemoryWriter w = versionOneBlock(4); // no mask in this kind
    Core::MemoryReader r(w.data());
    ParticleSystemVer1 s;
    EXPECT_TRUE(s.LoadBinary(r));
    EXPECT_EQ(s.emitterType, EmitterType::Point);
    EXPECT_EQ(s.numOfParticles, 5);
    EXPECT_EQ(static_cast<int>(r.position()), static_cast<int>(w.data().size()));
    std::ifstream in(logPath);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Unknown emitter type 4"), std::string::npos);
}

} // namespace
