// The coin streams on a step clock: how many coins an amount makes, their
// random draws and motion, the flight and counter sounds, the coin
// animation's frames, skipping, and a stream without its element or its
// animation.
#include "ResultsTestSupport.h"

#include <cmath>
#include <set>

#include "Render/Animation.h"
#include "Results/StatCoinFly.h"
#include "math/Random.h"

namespace {

// Builds the element of a stream whose coins fly from (100, 200) to (600, 500) while shrinking to
// half their size. The pause is the wait before the flight, and eff_time the further wait until
// the counter sounds. std::to_string writes six decimals, which is enough for the values used
// here.
std::string StreamXml(float pause, float timeScale, float effTime)
{
    return "<TrainMoney pause=\"" + std::to_string(pause) + "\" timeScale=\"" + std::to_string(timeScale) +
           "\" eff_time=\"" + std::to_string(effTime) +
           "\"><SplineX key=\"100\" time=\"0\"/><SplineX key=\"600\" time=\"1\"/>"
           "<SplineY key=\"200\" time=\"0\"/><SplineY key=\"500\" time=\"1\"/>"
           "<SplineSize key=\"1\" time=\"0\"/><SplineSize key=\"0.5\" time=\"1\"/>"
           "<SplineAlpha key=\"1\" time=\"0\"/><SplineAlpha key=\"1\" time=\"1\"/></TrainMoney>";
}

using CoinFly = ResultsTest;

// Runs first in a whole run of the program: the animation is described by
// later tests and stays described.
TEST_F(CoinFly, MissingAnimationIsLoggedAndTheCoinsFlyUnseen)
{
    // With "chip_coin" already described nothing would be missing, and the checks below would fail
    // for no reason; a run in another order can lead to that.
    if (Core::ResourceManagerImpl::Instance().animationMap().Contains("chip_coin"))
        GTEST_SKIP() << "described by an earlier test of this run";
    StatCoinFly stream;
    loadFrom(stream, StreamXml(0.1f, 1.0f, 0.0f));
    // One error entry, whose title and text both name the id.
    EXPECT_EQ(count(logged(), "Resource not found. id=chip_coin"), 2u);
    EXPECT_EQ(stream.coinAnimation, nullptr);
    stream.Start(300);
    EXPECT_EQ(stream.coins.size(), 15u);
    // 0.3 s takes the stream past its pause of 0.1 s. As eff_time is 0, the counter has sounded as
    // well, although no coin can be seen.
    steps(stream, 0.1f, 3);
    stream.Draw();
    EXPECT_EQ(plays("StatisticsMoneyFly"), 1);
    EXPECT_EQ(plays("StatisticCounter"), 1);
    stream.Skip();
    EXPECT_TRUE(stream.coins.empty());
}

// The number is the amount divided by 20, rounded down and held between 10 and 20: 199 gives 9 and
// is raised to 10, 250 gives 12, and 10000 gives 500 and is cut to 20. An amount of 0 is the
// exception and makes no coin.
TEST_F(CoinFly, OneCoinPerTwentyOfTheAmountFromTenToTwenty)
{
    describeCoinAnimation();
    struct Case {
        int amount;
        std::size_t coins;
    } cases[] = {{0, 0}, {1, 10}, {199, 10}, {200, 10}, {250, 12}, {400, 20}, {10000, 20}};
    StatCoinFly stream;
    loadFrom(stream, StreamXml(1.0f, 1.0f, 0.5f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        stream.Start(c.amount);
        EXPECT_EQ(stream.coins.size(), c.coins) << "a new start replaces the coins";
    }
}

TEST_F(CoinFly, CoinsDrawTheirDelaysSpeedsWobblesAndAnglesInRange)
{
    describeCoinAnimation();
    math::SeedRandom(11);
    StatCoinFly stream;
    loadFrom(stream, StreamXml(0.0f, 1.0f, 0.0f));
    // An amount of 400 makes the full 20 coins, so each range is tried with as many draws as one
    // stream allows.
    stream.Start(400);
    for (const std::unique_ptr<StatFlyCoin>& coin : stream.coins) {
        EXPECT_GE(coin->delay, 0.0f);
        EXPECT_LT(coin->delay, 0.2f);
        EXPECT_GE(coin->speed, 0.8f);
        EXPECT_LT(coin->speed, 1.2f);
        EXPECT_LT(std::abs(coin->amplitude), 20.0f);
        EXPECT_GE(coin->startAngle, -90.0f);
        EXPECT_LT(coin->startAngle, 90.0f);
        EXPECT_GE(coin->endAngle, 0.0f);
        EXPECT_LT(coin->endAngle, 360.0f);
        // The offsets are whole numbers and the upper bound is excluded, so x runs from -10 to 9
        // and y from -7 to 6.
        EXPECT_GE(coin->offset.x, -10);
        EXPECT_LT(coin->offset.x, 10);
        EXPECT_GE(coin->offset.y, -7);
        EXPECT_LT(coin->offset.y, 7);
        EXPECT_EQ(coin->progress, 0.0f);
    }

    // The same seed makes the same stream.
    math::SeedRandom(11);
    StatCoinFly again;
    loadFrom(again, StreamXml(0.0f, 1.0f, 0.0f));
    again.Start(400);
    // Stops the test when the streams differ in size, since back() would then compare coins of
    // different places.
    ASSERT_EQ(again.coins.size(), stream.coins.size());
    // The last coin is the strictest one to compare: a draw added or left out before it would
    // shift the random numbers it gets.
    EXPECT_EQ(again.coins.back()->offset, stream.coins.back()->offset);
    EXPECT_EQ(again.coins.back()->endAngle, stream.coins.back()->endAngle);
}

TEST_F(CoinFly, CoinWaitsItsDelayThenTurnsAndWobblesAlongThePath)
{
    // The coin is filled by hand instead of drawn, so that the expected values can be worked out
    // exactly.
    StatFlyCoin coin;
    coin.delay = 0.1f;
    coin.speed = 0.5f;
    coin.amplitude = 10.0f;
    coin.startAngle = -40.0f;
    coin.endAngle = 200.0f;
    coin.offset = IPoint(3, -4);
    struct Step {
        float d;
        float progress;
        float angle;
    } stepsOfCoin[] = {
        {0.05f, 0.0f, 0.0f},     // waiting: at the path's start, not turned
        {0.05f, 0.0f, -40.0f},   // the delay is over; the flight starts with the next step
        {0.5f, 0.25f, 20.0f},    // a quarter at half speed
        {1.0f, 0.75f, 140.0f},
        {1.0f, 1.0f, 200.0f},    // arrived: the progress reads at most 1
    };
    for (const Step& step : stepsOfCoin) {
        SCOPED_TRACE(step.progress);
        // Once the delay is over, progress grows by step * speed: 0.5 * 0.5 = 0.25. The angle goes
        // in a straight line from -40 to 200, so at 0.25 it is -40 + 0.25 * 240 = 20. During the
        // delay it reads 0, not the start angle.
        coin.Advance(step.d);
        EXPECT_FLOAT_EQ(coin.Progress(), step.progress);
        EXPECT_NEAR(coin.Angle(), step.angle, 1e-3f);
        EXPECT_EQ(coin.IsArrived(), step.progress >= 1.0f);
    }
    // The field itself runs on to 0.75 + 0.5 = 1.25; only Progress() holds it at 1, which keeps
    // the curves and the angle from running past their ends.
    EXPECT_GT(coin.progress, 1.0f);

    // Set directly, so the wobble is checked without the clock. Its first sine is 0 at progress 0,
    // which leaves the coin's own offset alone.
    coin.progress = 0.0f;
    EXPECT_FLOAT_EQ(coin.OffsetX(), 3.0f) << "no wobble at the start";
    EXPECT_FLOAT_EQ(coin.OffsetY(), -4.0f);
    coin.progress = 0.5f;
    // Halfway the wobble moves x from 3 to about 1.9, and below it y from -4 to about 0. The two
    // axes use different factors, so the coin does not swing along one straight line.
    EXPECT_NEAR(coin.OffsetX(), 3.0f + std::sin(0.5f * 2.324f * 3.14159265f) * 10.0f * std::sin(0.5f * 1.23f + 2.3f),
                1e-4f);
    EXPECT_NEAR(coin.OffsetY(), -4.0f + std::sin(0.5f * 1.324f * 3.14159265f) * 10.0f * std::sin(0.5f * 2.73f + 1.3f),
                1e-4f);
}

TEST_F(CoinFly, FlightAndCounterSoundsOnAStepClock)
{
    describeCoinAnimation();
    struct Case {
        int amount;
        float pause, effTime;
        float flightAt, counterAt; // seconds from loading; -1: never
    } cases[] = {
        {0, 0.5f, 0.2f, 0.5f, -1.0f}, // no coins: only the flight sound
        {200, 0.5f, 0.0f, 0.5f, 0.5f}, // as the coins start
        {200, 0.5f, 0.3f, 0.5f, 0.8f},
        {200, 0.25f, 5.0f, 0.25f, -1.0f}, // every coin is in before the counter's time
    };
    const float dt = 0.05f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " with eff_time " + std::to_string(c.effTime));
        sound().Stop();
        StatCoinFly stream;
        loadFrom(stream, StreamXml(c.pause, 1.0f, c.effTime));
        stream.Start(c.amount);
        std::vector<float> flights, counters;
        // 160 steps of 0.05 s are 8 s, longer than the largest pause and eff_time together (5.25
        // s), so a counter sound that comes too late would still be caught.
        for (int i = 1; i <= 160; ++i) {
            // Read before the update and compared after it, so only sounds started by this very
            // step are noted, whatever was played in earlier cases.
            const int flight = plays("StatisticsMoneyFly"), counter = plays("StatisticCounter");
            stream.Update(dt);
            if (plays("StatisticsMoneyFly") > flight)
                flights.push_back(float(i) * dt);
            if (plays("StatisticCounter") > counter) {
                counters.push_back(float(i) * dt);
                // With eff_time 0 the counter sounds in the step that ends the pause, and in that
                // step no coin has moved yet.
                if (c.effTime == 0.0f) {
                    for (const std::unique_ptr<StatFlyCoin>& coin : stream.coins)
                        EXPECT_EQ(coin->Progress(), 0.0f) << "the coins start on the next update";
                }
            }
        }
        ASSERT_EQ(flights.size(), 1u);
        // A sound can only start on a step, so it may be one step off; the extra 0.001 takes up
        // the rounding of the summed floats.
        EXPECT_NEAR(flights[0], c.flightAt, dt + 0.001f);
        // A counter time still ahead when the last coin arrives is dropped: the slowest coin is in
        // after 0.2 + 1 / 0.8 = 1.45 s, long before an eff_time of 5 s.
        if (c.counterAt < 0.0f) {
            EXPECT_TRUE(counters.empty());
        } else {
            ASSERT_EQ(counters.size(), 1u);
            EXPECT_NEAR(counters[0], c.counterAt, dt + 0.001f);
        }
        EXPECT_TRUE(stream.coins.empty());
    }
}

TEST_F(CoinFly, EveryCoinArrivesWithinItsLongestDelayAndFlightAfterThePause)
{
    describeCoinAnimation();
    const float dt = 0.01f;
    for (float timeScale : {1.0f, 2.0f, 0.5f}) {
        for (unsigned seed : {3u, 17u, 1234u}) {
            SCOPED_TRACE("timeScale " + std::to_string(timeScale) + ", seed " + std::to_string(seed));
            math::SeedRandom(seed);
            StatCoinFly stream;
            loadFrom(stream, StreamXml(0.3f, timeScale, 0.0f));
            stream.Start(400);
            // During the pause the timer is below 0 and counts up, so the flight is measured from
            // the moment it reaches 0.
            while (stream.timer < 0.0f)
                stream.Update(dt);
            float flown = 0.0f;
            // The limit of 10 s ends the loop when a coin never arrives; the check of the upper
            // bound then reports it.
            while (!stream.coins.empty() && flown < 10.0f) {
                stream.Update(dt);
                flown += dt;
            }
            // The longest delay is 0.2 and the slowest speed 0.8, so a flight takes at most 1 /
            // 0.8 = 1.25. Together that is 1.45 s at scale 1, 0.725 s at 2 and 2.9 s at 0.5; two
            // steps are added for rounding up to whole updates.
            EXPECT_LE(flown, (0.2f + 1.25f) / timeScale + 2 * dt);
            // The top speed of 1.2 needs 1 / 1.2 = 0.83, a little over the 0.8 checked here.
            EXPECT_GT(flown, 0.8f / timeScale) << "none faster than its top speed";
        }
    }
}

TEST_F(CoinFly, AnimationTurnsOnItsSpinFramesFromARandomOne)
{
    describeCoinAnimation();
    std::vector<int> firstFrames;
    // Seeded once outside the loop; seeding in each round would give the same first frame twelve
    // times.
    math::SeedRandom(5);
    for (int i = 0; i < 12; ++i) {
        StatCoinFly stream;
        loadFrom(stream, StreamXml(0.0f, 1.0f, 0.0f));
        // The next line dereferences the pointer, so the test must stop here if the animation was
        // not found.
        ASSERT_NE(stream.coinAnimation, nullptr);
        const Render::Animation& animation = *stream.coinAnimation;
        EXPECT_EQ(animation.firstFrame, 18);
        EXPECT_EQ(animation.lastFrame, 35);
        EXPECT_EQ(animation.playbackFlags, 4);
        EXPECT_TRUE(animation.playing);
        EXPECT_GE(animation.currentFrame, 18);
        EXPECT_LE(animation.currentFrame, 35);
        firstFrames.push_back(animation.currentFrame);
    }
    // It is enough that the frames are not all the same; which ones come up is left to the
    // generator.
    EXPECT_NE(*std::min_element(firstFrames.begin(), firstFrames.end()),
              *std::max_element(firstFrames.begin(), firstFrames.end()));

    // Each stream plays a clone of its own, three times as fast as described.
    StatCoinFly stream;
    loadFrom(stream, StreamXml(0.0f, 1.0f, 0.0f));
    stream.Start(200);
    stream.Update(0.01f); // the pause of 0 ends
    std::set<int> seen;
    for (int i = 0; i < 100; ++i) {
        stream.Update(1.0f / 36.0f);
        EXPECT_GE(stream.coinAnimation->currentFrame, 18);
        EXPECT_LE(stream.coinAnimation->currentFrame, 35);
        seen.insert(stream.coinAnimation->currentFrame);
    }
    // Frames 18 to 35 are 18 in number, and none outside them was seen, so this count means that
    // each of them was shown.
    EXPECT_EQ(seen.size(), 18u);
}

TEST_F(CoinFly, SkipLandsEverythingAtOnceAndRaisesTheMoneyFlag)
{
    describeCoinAnimation();
    StatCoinFly stream;
    loadFrom(stream, StreamXml(2.0f, 1.0f, 1.0f));
    stream.Start(300);
    stream.Update(0.5f); // in the pause
    // Neither sound was due yet after 0.5 s of a 2 s pause. Skipping plays both at once, so the
    // player does not miss them.
    stream.Skip();
    EXPECT_TRUE(stream.coins.empty());
    EXPECT_EQ(plays("StatisticsMoneyFly"), 1);
    EXPECT_EQ(plays("StatisticCounter"), 1);
    EXPECT_TRUE(StatMoneySkipFlag);
    // Five more seconds go past the pause and eff_time, 3 s in all. A sum still at 2 shows that
    // the skipped sounds are not played again at their old times.
    steps(stream, 0.5f, 10);
    EXPECT_EQ(plays("StatisticsMoneyFly") + plays("StatisticCounter"), 2);

    // A stream without its element still ends the counters.
    StatMoneySkipFlag = false;
    StatCoinFly none;
    none.Load(nullptr);
    none.Skip();
    EXPECT_TRUE(StatMoneySkipFlag);
    // Still the one play from the first stream: a stream without its element raises the flag
    // silently.
    EXPECT_EQ(plays("StatisticsMoneyFly"), 1);
}

TEST_F(CoinFly, StreamWithoutItsElementNeitherMovesNorSounds)
{
    describeCoinAnimation();
    StatCoinFly stream;
    loadFrom(stream, StreamXml(0.5f, 2.0f, 0.5f));
    // Loading with no element must wipe what the load before it set: the time scale returns to 1
    // and the curves lose their keys, so nothing of the old path is left over.
    stream.Load(nullptr);
    EXPECT_TRUE(stream.disabled);
    EXPECT_EQ(stream.timer, -10.0f);
    EXPECT_EQ(stream.counterTimer, -10.0f);
    EXPECT_EQ(stream.timeScale, 1.0f);
    EXPECT_EQ(stream.xCurve.keyCount(), 0u);
    EXPECT_EQ(stream.alphaCurve.keyCount(), 0u);
    stream.Start(300);
    // Twenty seconds are more than the 10 the timer lies below 0, so a timer that was still
    // counting would have started the flight.
    steps(stream, 1.0f, 20);
    // Start makes its coins even in a disabled stream, 300 / 20 = 15 of them; they just never
    // move.
    EXPECT_EQ(stream.coins.size(), 15u);
    EXPECT_EQ(stream.timer, -10.0f);
    EXPECT_EQ(plays("StatisticsMoneyFly") + plays("StatisticCounter"), 0);
    EXPECT_EQ(count(logged(), "Statistics.xml"), 0u) << "an absent stream is no fault";

    // Loaded from an element again, it flies.
    loadFrom(stream, StreamXml(0.0f, 1.0f, 0.0f));
    EXPECT_FALSE(stream.disabled);
    stream.Start(300);
    // One step ends the pause of 0, and the two seconds after it exceed the 1.45 s that the
    // slowest coin can need.
    steps(stream, 1.0f, 3);
    EXPECT_TRUE(stream.coins.empty());
}

TEST_F(CoinFly, BrokenElementIsOneLineAndShortPathsDrawWithoutACrash)
{
    describeCoinAnimation();
    StatCoinFly stream;
    loadFrom(stream, "<TrainCoin timeScale=\"1\"><SplineX key=\"300\" time=\"0\"/></TrainCoin>");
    // The missing attributes are gathered into a single line, and reading them as 0 means that the
    // coins start without a pause.
    EXPECT_EQ(count(logged(), "\"TrainCoin\" lacks pause, eff_time; read as 0"), 1u);
    EXPECT_EQ(stream.xCurve.keyCount(), 1u);
    stream.Start(100);
    // Two seconds cover the whole flight, so Draw is tried at many points of a path with one key
    // in x and no keys in the other curves.
    for (int i = 0; i < 40; ++i) {
        stream.Update(0.05f);
        stream.Draw();
    }
    EXPECT_TRUE(stream.coins.empty());
}

} // namespace
