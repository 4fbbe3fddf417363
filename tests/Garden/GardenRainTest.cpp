// The garden's weather cycle, seeded: how long a rain lasts, the endless
// rain, stopping, heaviness and who shelters, lightning and thunder, the
// looping rain sound, and the script functions that reach it.
#include "GardenSceneTestSupport.h"

#include <functional>

#include <luabind/luabind.hpp>

#include "App/GameScriptFunctions.h"
#include "Core/LuaHost.h"
#include "MM/Manager.h"
#include "Support/GameScripting.h"
#include "Support/ToneSamples.h"
#include "math/Random.h"

namespace {

using Calls = std::vector<std::string>;

// The tests call UpdateRain themselves, so the weather moves only by the time a test hands it, and
// phases, levels and messages can be checked step by step.
class GardenRain : public GardenSceneTest
{
protected:
    void SetUp() override
    {
        GardenSceneTest::SetUp();
        // ScheduleRain draws the strength at random from a range; a fixed seed gives every run the
        // same draws.
        math::SeedRandom(47);
    }
    // Steps of 0.1 s while the condition holds, at most the limit; the
    // number of steps taken.
    int runWhile(const std::function<bool()>& condition, int limit = 100000)
    {
        // The limit keeps a condition that never turns false from hanging the test. A result equal
        // to the limit means the loop was cut off.
        int steps = 0;
        while (condition() && steps < limit) {
            garden->UpdateRain(0.1f);
            ++steps;
        }
        return steps;
    }
    void run(float seconds)
    {
        // Adding 0.5 rounds to the nearest step, so a product that lands just under a whole number
        // loses none: 2.4 seconds give 24 steps.
        for (int i = 0; i < static_cast<int>(seconds * 10.0f + 0.5f); ++i)
            garden->UpdateRain(0.1f);
    }
    // The dog's purchase bought, so that the dog hears of the rain.
    void buyKennel()
    {
        // Four fillers put the kennel at index 4, the place where its variant is chosen below.
        // Variant 1 is KennelNew, the bought one.
        for (int i = 0; i < 4; ++i)
            addPurchase("P" + std::to_string(i), {{}});
        addPurchase("Kennel", {{"KennelOld"}, {"KennelNew"}});
        garden->purchases[4].chosenVariant = 1;
        add("Dog");
    }
};

TEST_F(GardenRain, AWetPhaseLastsItsDurationAndPeaksAtItsStrength)
{
    // The arguments are wet or dry, the duration in seconds, the phase to start from (0 to 1), and
    // the lowest and highest strength to draw from.
    garden->ScheduleRain(true, 40.0f, 0.0f, 0.2f, 1.0f);
    ASSERT_TRUE(garden->rainRunning);
    const float strength = garden->rainStrength;
    EXPECT_GE(strength, 0.2f);
    EXPECT_LT(strength, 1.0f);
    // 20 of 40 seconds is phase 0.5, where the curve peaks.
    run(20.0f);
    EXPECT_FLOAT_EQ(garden->rainLevel, strength) << "the curve's peak is capped by the strength";
    // The 200 steps already run count towards the total; the tolerance of one allows for rounding
    // as the phase adds up.
    const int steps = 200 + runWhile([&] { return garden->rainRunning; });
    EXPECT_NEAR(steps, 400, 1) << "40 seconds in steps of 0.1";
    EXPECT_EQ(garden->rainLevel, 0.0f);
    EXPECT_FLOAT_EQ(garden->rainPhaseSpeed, 1.0f / garden->rainPause) << "a dry phase follows";
}

TEST_F(GardenRain, AnEndlessRainHoldsAtItsPeakAlsoWhenStopped)
{
    garden->ScheduleRain(true, 1000.0f, 0.0f, 0.2f, 1.0f);
    run(100.0f);
    EXPECT_TRUE(garden->rainRunning);
    // At 1/1000 of the phase per second, 100 seconds would only reach 0.1. Standing at exactly 0.5
    // shows that a duration of 1000 rises faster and is then held at the peak.
    EXPECT_EQ(garden->rainPhase, 0.5f);
    EXPECT_EQ(garden->GetRainTimeLeft(), 10000.0f);
    garden->StopRain();
    run(100.0f);
    EXPECT_TRUE(garden->rainRunning);
    EXPECT_EQ(garden->rainPhase, 0.5f);
    EXPECT_EQ(garden->GetRainTimeLeft(), 10000.0f);
}

TEST_F(GardenRain, StoppingALimitedRainEndsItWithinFiveSeconds)
{
    buyKennel();
    garden->ScheduleRain(true, 40.0f, 0.0f, 0.5f, 0.5f);
    run(10.0f); // a quarter through
    garden->StopRain();
    EXPECT_FLOAT_EQ(garden->rainPhase, 0.75f) << "jumps to the falling half";
    // The last quarter of the phase ends between 2.4 and 2.6 seconds after the stop. At the old
    // speed of 1/40 per second it would take 10, so stopping also speeds the phase up.
    run(2.4f);
    EXPECT_TRUE(garden->rainRunning);
    // A strength of 0.5 is heavy and has already sent the dog StartRain; clearing leaves only what
    // the end sends.
    SceneCalls().clear();
    run(0.2f);
    EXPECT_FALSE(garden->rainRunning);
    EXPECT_EQ(calls("msg Dog"), Calls{"msg Dog EndRain"}) << "the end reactions run";
    // Off: the next wet phase ends as it begins, without a sound.
    garden->rainPhaseSpeed = 1.0f;
    // At a speed of 1 per second, one step of 0.1 goes from 0.95 past 1, which ends the dry phase.
    garden->rainPhase = 0.95f;
    run(0.1f);
    EXPECT_FALSE(garden->rainRunning);
    EXPECT_EQ(garden->rainLevel, 0.0f);
    EXPECT_EQ(garden->rainVoice, -1);
}

TEST_F(GardenRain, OnlyAStrengthAboveTheThresholdIsHeavy)
{
    buyKennel();
    struct Case
    {
        // Equal bounds in ScheduleRain pin the strength to this value. 0.2 itself still counts as
        // light.
        float strength;
        bool heavy;
    } cases[] = {{0.15f, false}, {0.2f, false}, {0.5f, true}};
    for (const Case& c : cases) {
        SceneCalls().clear();
        garden->ScheduleRain(true, 40.0f, 0.0f, c.strength, c.strength);
        EXPECT_EQ(garden->IsHeavyRain(), c.heavy) << c.strength;
        EXPECT_EQ(IsNotPowerRain(), !c.heavy) << c.strength;
        EXPECT_EQ(calls("msg Dog"), c.heavy ? Calls{"msg Dog StartRain"} : Calls{}) << c.strength;
        // Each rain runs out before the next case, so its EndRain is the last message recorded.
        runWhile([&] { return garden->rainRunning; });
        // EndRain goes out after a light rain too, although no StartRain came before it.
        EXPECT_EQ(calls("msg Dog").back(), "msg Dog EndRain") << c.strength;
        // IsNotPowerRain is not the plain opposite of IsHeavyRain: without rain both are false.
        EXPECT_FALSE(IsNotPowerRain()) << "no rain";
    }
}

TEST_F(GardenRain, LightningNeedsALevelAbove06AndThunderFollowsIt)
{
    struct Case
    {
        // The strength caps the level, so a rain of 0.6 touches the limit but never exceeds it.
        float strength;
        bool flashes;
    } cases[] = {{0.6f, false}, {1.0f, true}};
    for (const Case& c : cases) {
        garden->ScheduleRain(true, 40.0f, 0.0f, c.strength, c.strength);
        int flashes = 0, thunders = 0;
        bool wasFlashing = false, wasPending = false;
        while (garden->rainRunning) {
            garden->UpdateRain(0.05f);
            // Flashes are counted when their flag rises and thunders when the pending flag falls,
            // so one that lasts several steps counts once.
            if (garden->flashActive && !wasFlashing) {
                ++flashes;
                EXPECT_GT(garden->rainLevel, 0.6f);
                EXPECT_TRUE(garden->thunderPending) << "each flash brings its thunder";
            }
            if (wasPending && !garden->thunderPending)
                ++thunders;
            wasFlashing = garden->flashActive;
            wasPending = garden->thunderPending;
        }
        if (c.flashes) {
            EXPECT_GT(flashes, 1);
            // Equal counts mean that no thunder was still pending when the rain ended.
            EXPECT_EQ(thunders, flashes);
        } else {
            EXPECT_EQ(flashes, 0);
            EXPECT_EQ(thunders, 0);
        }
    }
}

TEST_F(GardenRain, TimeLeftOfThePhase)
{
    struct Case
    {
        float duration, speed, phase, left;
    } cases[] = {
        {40.0f, 0.025f, 0.5f, 20.0f},
        {1000.0f, 0.1f, 0.2f, 10000.0f},
        // A phase that stands still never ends.
        {40.0f, 0.0f, 0.5f, 10000.0f},
    };
    // The time left is the rest of the phase over its speed: (1 - 0.5) / 0.025 = 20. The second
    // case would give 0.8 / 0.1 = 8, but its duration makes it endless, which reads as 10000.
    for (const Case& c : cases) {
        garden->rainDuration = c.duration;
        garden->rainPhaseSpeed = c.speed;
        garden->rainPhase = c.phase;
        EXPECT_FLOAT_EQ(garden->GetRainTimeLeft(), c.left) << c.duration << " " << c.speed;
    }
}

TEST_F(GardenRain, BadDurationsAndPausesAreRefused)
{
    const float pause = garden->rainPause;
    garden->SetRainPause(0.0f);
    garden->SetRainPause(-5.0f);
    // The dry phase's speed is 1 / pause, so a pause of zero or less is ignored and the old one
    // stays.
    EXPECT_EQ(garden->rainPause, pause);
    garden->SetRainPause(12.0f);
    EXPECT_EQ(garden->rainPause, 12.0f);
    garden->ScheduleRain(true, 0.0f, 0.0f, 0.2f, 1.0f);
    garden->ScheduleRain(true, -3.0f, 0.0f, 0.2f, 1.0f);
    EXPECT_FALSE(garden->rainRunning);
    EXPECT_EQ(GlobalLogCapture::count(log.logged(), "cannot fall"), 2u) << log.logged();
}

class GardenRainSound : public GardenRain
{
protected:
    void SetUp() override
    {
        GardenRain::SetUp();
        // The sample has to be registered before the wet phase begins, as that is when the garden
        // starts the loop and keeps its voice.
        ASSERT_TRUE(RegisterTone("Rain", 1.0));
        // The cycle's own start plays the loop: a dry phase just before its end.
        garden->SetRainPause(1.0f);
        // A pause of 1 second moves the dry phase by 1 per second, so a single step takes it from
        // 0.95 over the end.
        garden->ScheduleRain(false, 40.0f, 0.95f, 0.8f, 0.8f);
        run(0.1f);
        ASSERT_TRUE(garden->rainRunning);
        // The garden sets its own rainVoice to -1 once it lets the loop fade, so the test keeps
        // the number to look the voice up afterwards.
        voice = garden->rainVoice;
        ASSERT_NE(voice, -1);
    }
    void TearDown() override
    {
        MM::Manager::Instance().StopSample(voice);
        GardenRain::TearDown();
    }
    int voice = -1;
};

TEST_F(GardenRainSound, TheLoopFollowsTheLevelAndFadesOutWhenTheRainGoes)
{
    MM::Manager& sound = MM::Manager::Instance();
    {
        // The voice is looked at only under the manager's lock, which the block gives back before
        // the rain runs on.
        std::lock_guard<std::recursive_mutex> guard(sound.lock());
        ASSERT_NE(sound.voiceOf(voice), nullptr);
        EXPECT_TRUE(sound.voiceOf(voice)->loop);
    }
    run(5.0f);
    EXPECT_NEAR(sound.GetSampleVolume(voice), garden->rainLevel, 0.001f);

    struct Case
    {
        const char* how;
        // The second way needs both calls: StopRain alone lets the rain fall for a while, but a
        // wet phase scheduled while the cycle is off ends at once.
        std::function<void(Garden&)> end;
    } cases[] = {
        {"switched off", [](Garden& g) { g.SetRainEnabled(false); }},
        {"set up while off", [](Garden& g) { g.StopRain(); g.ScheduleRain(true, 40.0f, 0.0f, 0.2f, 1.0f); }},
        {"its own end", [this](Garden& g) { runWhile([&] { return g.rainRunning; }); }},
    };
    for (const Case& c : cases) {
        // Comparing the pointers is enough to tell the first case, which uses the rain that SetUp
        // started.
        if (c.how != cases[0].how) {
            // The ways that switch the cycle off leave it off, and a new wet phase would then end
            // as it begins.
            garden->SetRainEnabled(true);
            garden->ScheduleRain(false, 40.0f, 0.95f, 0.8f, 0.8f);
            run(1.0f);
            voice = garden->rainVoice;
            ASSERT_NE(voice, -1) << c.how;
        }
        c.end(*garden);
        EXPECT_FALSE(garden->rainRunning) << c.how;
        EXPECT_EQ(garden->rainVoice, -1) << c.how << ": forgotten";
        std::lock_guard<std::recursive_mutex> guard(sound.lock());
        const MM::Voice* faded = sound.voiceOf(voice);
        ASSERT_NE(faded, nullptr) << c.how;
        EXPECT_EQ(faded->fadeTarget, 0.0f) << c.how;
        EXPECT_FLOAT_EQ(faded->fadeTime, 0.4f) << c.how;
    }
}

class GardenRainScripts : public GardenRain
{
protected:
    void SetUp() override
    {
        GardenRain::SetUp();
        EnsureGameScripting();
        Core::DoString("gr_rains = ''\n"
                       "function StartRain(m) local v = m:getVariables() gr_time = v:getFloat('time')"
                       " gr_strength = v:getFloat('strength') gr_rains = gr_rains .. '[start]' end\n"
                       "function EndRain() gr_rains = gr_rains .. '[end]' end");
    }
    void TearDown() override
    {
        Core::DoString("StartRain = nil EndRain = nil");
        GardenRain::TearDown();
    }
    template <class T>
    static T lua(const std::string& expression)
    {
        // The expression's result passes through a global. It must convert to T, or the cast
        // fails.
        Core::DoString("gr_value = " + expression);
        return luabind::object_cast<T>(luabind::globals(Core::MainLuaState)["gr_value"]);
    }
};

TEST_F(GardenRainScripts, ScriptsStartTheRainAndAskAfterIt)
{
    Core::DoString("Garden_StartRain(true, 40, 0, 0.2, 1)");
    ASSERT_TRUE(garden->rainRunning);
    // The script hears of the rain with its time and strength.
    EXPECT_EQ(lua<std::string>("gr_rains"), "[start]");
    EXPECT_EQ(lua<float>("gr_time"), 40.0f);
    EXPECT_EQ(lua<float>("gr_strength"), garden->rainStrength);
    run(10.0f);
    // 10 of 40 seconds is phase 0.25, which leaves 0.75 / 0.025 = 30 seconds.
    EXPECT_NEAR(lua<float>("GetCurRainState()"), 0.25f, 1e-4f);
    EXPECT_NEAR(lua<float>("LostRainTime()"), 30.0f, 0.01f);
    EXPECT_FLOAT_EQ(lua<float>("GetRainStrength()"), garden->rainStrength);
    EXPECT_EQ(lua<bool>("IsNotPowerRain()"), !garden->IsHeavyRain());
    // IsRain stays false although the rain is running, so it does not report this cycle.
    EXPECT_FALSE(lua<bool>("IsRain()"));
    EXPECT_EQ(lua<int>("GetPondPos():getPoint('Pos').x"), -1);
    EXPECT_EQ(lua<int>("GetPondPos():getPoint('Pos').y"), -1);
    // FindPoint tells whether the position means anything; when it is false, both coordinates are
    // -1.
    EXPECT_FALSE(lua<bool>("GetPondPos():getBool('FindPoint')"));

    // A pause set during the rain counts for the dry phase that follows it, whose speed becomes
    // 1/12.
    Core::DoString("NextRainPause(12)");
    EXPECT_EQ(garden->rainPause, 12.0f);
    runWhile([&] { return garden->rainRunning; });
    EXPECT_EQ(lua<std::string>("gr_rains"), "[start][end]");
    EXPECT_FLOAT_EQ(garden->rainPhaseSpeed, 1.0f / 12.0f);

    // Switching the rain off ends it within the call, with no update in between, whereas StopRain
    // lets it fall first.
    Core::DoString("Garden_StartRain(true, 40, 0, 0.2, 1) SetEnableRain(false)");
    EXPECT_FALSE(garden->rainRunning);
    EXPECT_FALSE(garden->rainEnabled);
}

} // namespace
