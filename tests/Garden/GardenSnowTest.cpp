// The snow of the finished garden: the flakes build up to five hundred at
// three a second, each falls along its curve from above the top edge to
// below the bottom one, holds a frame at its end and starts again; the
// switch starts the snow from no flake and takes every flake away; only the
// finished garden shows it.
#include "GardenFrameSupport.h"

#include <cmath>

#include "math/Random.h"

namespace {

// The tests step the snow by hand and look straight into the garden's flakes. Both fixtures below
// file the flake pictures before a garden or a flake is made. GardenSnow counts flakes over many
// frames, Snowflake follows one flake through its curves and restarts, and the last test draws a
// flake and reads pixels. Where chance decides a flake's looks or path, the generator is seeded
// first, so a run repeats and the checks are on ranges or rough counts.
void FileFlakePictures()
{
    // The small flake has one picture. The big ones are numbered from 1 behind a fixed zero, so
    // the first is SnowFlakeBig01.
    FilePicture("SnowFlake", 32, 32);
    for (int n = 1; n <= GardenSnowflake::kBigPictures; ++n)
        FilePicture("SnowFlakeBig0" + std::to_string(n), 48, 48);
}

class GardenSnow : public GardenTest
{
protected:
    void SetUp() override
    {
        FileFlakePictures();
        makeGarden();
        // Seeding comes after the garden is made, so numbers drawn while making it cannot shift
        // the ones the flakes get.
        math::SeedRandom(5);
    }
    // The garden's snow on a step clock of twenty frames a second.
    void snowFor(float seconds)
    {
        // Ten seconds make 200 steps of 0.05. Rounding keeps a product that lands just under a
        // whole number from losing a frame, as the cast alone would cut it off.
        for (int frame = 0; frame < static_cast<int>(std::lround(seconds * 20.0f)); ++frame)
            garden->UpdateSnow(0.05f);
    }
};

TEST_F(GardenSnow, FlakesBuildUpAtThreeASecondToFiveHundredAndNoMore)
{
    garden->ToggleSnow();
    ASSERT_TRUE(garden->snowOn);
    snowFor(10.0f);
    // Three a second for ten seconds is 30. The margin of one allows for the first flake coming
    // before a whole unit of budget is reached.
    EXPECT_NEAR(static_cast<double>(garden->snowFlakes.size()), 30.0, 1.0);
    // This brings the total to 200 seconds, enough for 600 flakes at that rate, so a count of 500
    // shows the limit at work.
    snowFor(190.0f);
    EXPECT_EQ(garden->snowFlakes.size(), 500u);
    snowFor(60.0f);
    EXPECT_EQ(garden->snowFlakes.size(), 500u);
    EXPECT_EQ(log.logged().find("not found"), std::string::npos) << log.logged();
}

TEST_F(GardenSnow, TheSwitchTakesEveryFlakeAwayAndStartsTheSnowFromNone)
{
    garden->ToggleSnow();
    snowFor(20.0f);
    ASSERT_FALSE(garden->snowFlakes.empty());
    garden->ToggleSnow();
    EXPECT_FALSE(garden->snowOn);
    EXPECT_TRUE(garden->snowFlakes.empty());
    // The garden's frame makes none while it is off.
    for (int frame = 0; frame < 20; ++frame)
        garden->Update(0.05f);
    EXPECT_TRUE(garden->snowFlakes.empty());

    garden->ToggleSnow();
    // A fraction left from the earlier snow would bring the second flake too soon, so the budget
    // must restart at 0.
    EXPECT_FLOAT_EQ(garden->snowBudget, 0.0f);
    EXPECT_TRUE(garden->snowFlakes.empty());
    garden->Update(0.05f);
    EXPECT_EQ(garden->snowFlakes.size(), 1u) << "the first flake comes at once";
    // Each frame adds 3 x 0.05 = 0.15 to the budget. It passes 1 on the seventh frame (1.05) and
    // stands at 1.65 after these ten and the one before, so a third flake is not yet due.
    for (int frame = 0; frame < 10; ++frame)
        garden->Update(0.05f);
    EXPECT_EQ(garden->snowFlakes.size(), 2u) << "the second once the budget passes 1";
}

class Snowflake : public ::testing::Test
{
protected:
    void SetUp() override { FileFlakePictures(); }
    GlobalLogCapture log;
};

TEST_F(Snowflake, EveryCurveRunsFromAboveTheTopToBelowTheBottom)
{
    math::SeedRandom(11);
    GardenSnowflake flake;
    int bigCurves = 0;
    for (int curve = 0; curve < 400; ++curve) {
        const auto& keys = flake.path.keys();
        // A curve has its start and n + 1 steps, hence n + 2 keys: a big flake with n = 4 has six.
        const int n = static_cast<int>(keys.size()) - 2;
        if (flake.big) {
            ++bigCurves;
            EXPECT_TRUE(n == 4 || n == 5) << n;
        } else {
            EXPECT_GE(n, 8);
            EXPECT_LE(n, 20);
        }
        const FPoint first = keys.front().value;
        EXPECT_GE(first.x, 0.0f);
        EXPECT_LT(first.x, 1024.0f);
        EXPECT_GE(first.y, 768.0f);
        EXPECT_LT(first.y, 800.0f);
        EXPECT_EQ(flake.position, first);
        EXPECT_EQ(flake.progress, 0.0f);
        // n + 1 equal steps down, the last one taken to -5 should it still
        // be above the bottom edge.
        const float step = first.y / static_cast<float>(n);
        // For a start at 780 with n = 4 the step is 195: key 4 lies at 0 and key 5 at -195,
        // already below the edge.
        float y = first.y;
        for (int i = 1; i < static_cast<int>(keys.size()); ++i) {
            y -= step;
            const float expected = i == n + 1 && y > 0.0f ? -5.0f : y;
            EXPECT_FLOAT_EQ(keys[i].value.y, expected) << "point " << i;
            EXPECT_LT(std::fabs(keys[i].value.x - keys[i - 1].value.x), flake.big ? 200.0f : 50.0f);
        }
        EXPECT_LT(keys.back().value.y, 0.0f) << "every flake leaves the screen";
        // The first key has no neighbour before it, so its tangent is simply the way to the second
        // key.
        EXPECT_EQ(keys.front().gradient, keys[1].value - keys[0].value);
        // Each reset draws a new curve, so the next round checks a different one.
        flake.Reset();
    }
    // At two chances in a hundred, 400 curves give about 8 big ones. The limits are wide enough
    // for chance but catch a rate that is far off.
    EXPECT_GT(bigCurves, 0);
    EXPECT_LT(bigCurves, 30);
}

TEST_F(Snowflake, AtTheEndOfItsCurveAFlakeHoldsOneFrameThenStartsAgain)
{
    math::SeedRandom(3);
    GardenSnowflake flake;
    // A fixed speed replaces the random one: 5 seconds give 0.5, and 6 more would give 1.1, which
    // is held at 1.
    flake.speed = 0.1f;
    flake.Update(5.0f);
    EXPECT_FLOAT_EQ(flake.progress, 0.5f);
    flake.Update(6.0f);
    EXPECT_EQ(flake.progress, 1.0f);
    EXPECT_EQ(flake.position, flake.path.keys().back().value);
    // The end is copied now because the restart below replaces the whole path.
    const FPoint end = flake.path.keys().back().value;
    flake.Update(0.05f);
    EXPECT_EQ(flake.progress, 0.0f) << "started again without moving";
    EXPECT_NE(flake.path.keys().back().value, end);
    EXPECT_GE(flake.position.y, 768.0f);
}

TEST_F(Snowflake, BigFlakesTurnAndABigOneDrawnBigAgainKeepsItsLooksButStopsTurning)
{
    math::SeedRandom(1);
    GardenSnowflake flake;
    int becameBig = 0, stayedBig = 0;
    for (int curve = 0; curve < 5000; ++curve) {
        // What a reset does depends on what the flake was before, so the old size, scale and speed
        // are kept for comparison.
        const bool wasBig = flake.big;
        const float scale = flake.scale;
        const float speed = flake.speed;
        flake.Reset();
        if (flake.big && !wasBig) {
            ++becameBig;
            EXPECT_GE(flake.scale, 0.8f);
            EXPECT_LT(flake.scale, 1.3f);
            EXPECT_GE(flake.speed, 0.05f);
            EXPECT_LT(flake.speed, 0.06f);
            EXPECT_GE(flake.angleSpeed, 25.0f);
            EXPECT_LT(flake.angleSpeed, 50.0f);
            // The turn starts from 0: at 30 degrees a second, half a second gives 15.
            flake.Update(0.5f);
            EXPECT_FLOAT_EQ(flake.angle, 0.5f * flake.angleSpeed);
        } else if (flake.big) {
            // Only the turning is lost here; scale and speed are not drawn again.
            ++stayedBig;
            EXPECT_EQ(flake.scale, scale);
            EXPECT_EQ(flake.speed, speed);
            EXPECT_EQ(flake.angleSpeed, 0.0f);
            EXPECT_EQ(flake.angle, 0.0f);
        } else {
            EXPECT_GE(flake.scale, 0.2f);
            EXPECT_LT(flake.scale, 0.4f);
            EXPECT_EQ(flake.angleSpeed, 0.0f);
            flake.Update(0.5f);
            EXPECT_EQ(flake.angle, 0.0f);
        }
    }
    // Two chances in a hundred.
    EXPECT_NEAR(becameBig + stayedBig, 100, 40);
    // Two big draws in a row have a chance of 1 in 2500, so about two are expected in 5000 rounds.
    // Without one, the branch above would go untested.
    EXPECT_GT(stayedBig, 0);
}

TEST(SnowflakePath, APointOfTheCurveIsTheHermitePointOfItsSegment)
{
    SceneGraph::SplinePath<FPoint> path;
    for (const FPoint& p : {FPoint(0, 0), FPoint(10, 0), FPoint(20, 10)})
        path.addKey(p);
    // The tangents come from neighbouring keys, so this has to follow the last addKey.
    path.CalculateGradient(false);
    EXPECT_EQ(PointAtParameter(path, 0.0f), FPoint(0, 0));
    EXPECT_EQ(PointAtParameter(path, 0.5f), FPoint(10, 0));
    // Tangents (10, 0) and (10, 5) about the middle of the first segment.
    const FPoint quarter = PointAtParameter(path, 0.25f);
    // Parameter 0.25 is halfway along the first of two segments. The Hermite point there is the
    // mean of the ends plus an eighth of the tangents' difference: x = 5 + (10 - 10) / 8 = 5, y =
    // 0 + (0 - 5) / 8 = -0.625.
    EXPECT_FLOAT_EQ(quarter.x, 5.0f);
    EXPECT_FLOAT_EQ(quarter.y, -0.625f);
    EXPECT_EQ(PointAtParameter(path, 1.0f), FPoint(20, 10));
    // Past 1 the curve stays at its last key.
    EXPECT_EQ(PointAtParameter(path, 1.5f), FPoint(20, 10));
}

using GardenSnowFrame = GardenFrameTest;

TEST_F(GardenSnowFrame, TheSnowFallsOnlyOnTheFinishedGardenAndAFlakeTurnsAboutItsMiddle)
{
    Render::Texture* picture = White("SnowFrameFlake", 40, 20);
    Garden garden("Garden", static_cast<const Core::XmlNode*>(nullptr));
    garden.ToggleSnow();
    // The flake is put in by hand and no update runs, so the garden holds exactly this one and it
    // stays where it is placed.
    garden.snowFlakes.push_back(std::make_unique<GardenSnowflake>());
    GardenSnowflake& flake = *garden.snowFlakes.back();
    flake.big = false;
    flake.picture = picture;
    flake.scale = 1.0f;
    flake.position = FPoint(200.0f, 300.0f);

    garden.Draw();
    EXPECT_EQ(grey(220, 310), 0) << "the growing garden has no snow";

    game.info.setLocalBool("GameFinished", true);
    clear();
    garden.Draw();
    // The position is a corner, not the middle: the 40 by 20 picture covers x 200 to 240 and y 300
    // to 320, so 235 is inside and y 325 outside.
    EXPECT_EQ(grey(220, 310), 255);
    EXPECT_EQ(grey(235, 310), 255);
    EXPECT_EQ(grey(220, 325), 0);

    // A quarter turn about the middle (220, 310) stands the picture upright.
    flake.angle = 90.0f;
    clear();
    garden.Draw();
    // Turned, it covers x 210 to 230 and y 290 to 330, so the two outer points change places.
    EXPECT_EQ(grey(220, 325), 255);
    EXPECT_EQ(grey(235, 310), 0);
}

} // namespace
