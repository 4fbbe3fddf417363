// Swaying leaves: reading and saving their sway settings, the shake a hit
// gives them, the leaf sounds of a click and their pan, the frozen and
// running sway, and the growth of a bought crown with its jingle.
#include <AL/al.h>

#include "SceneTestSupport.h"

#include "Core/ControllerManager.h"
#include "MM/AudioDeviceOpenAL.h"
#include "MM/Manager.h"
#include "Scene/GardenLeaves.h"
#include "Scene/MegaBranch.h"
#include "Support/ToneSamples.h"
#include "math/Random.h"

namespace {

// A 200 x 100 crown, opaque but for its left quarter, swaying about (100, 10).
std::unique_ptr<GardenLeaves> Crown(float x = 0.0f, const std::string& more = "",
                                    const std::string& parameters = "amplitude='2' time_scale='1' base_point_x='100'"
                                                                    " base_point_y='10'")
{
    // The 50 left columns are transparent and the rest opaque, so a crown placed at x can be
    // clicked from x + 50 onwards.
    FileMask("Crown", 200, 100, [](int px, int) { return px >= 50; });
    XmlText xml("<Object type='Leaves' x='" + std::to_string(x) + "' y='0' yBound='0' texID='Crown' " + more +
                "><AddParameters " + parameters + "/></Object>");
    return std::make_unique<GardenLeaves>(xml.root(), "Tree");
}

// The expected values measure the hit in crown widths left of the base point: dx is 10 * widths *
// strength squared, dy is -3 * strength squared, and the angle is 20 * widths * strength squared.
// A hit at 0 with strength 0.4 gives half a width and 0.16, hence 0.8, -0.48 and 1.6.
TEST(LeavesShake, TheKickGrowsWithTheSquareOfTheStrengthAndTheTurnIsHeldToFiveDegrees)
{
    const struct {
        float hitX;
        float strength;
        float dx, dy, angle;
    } cases[] = {
        {0.0f, 0.4f, 0.8f, -0.48f, 1.6f},     // 100 left of the base, half a width
        {-300.0f, 1.0f, 20.0f, -3.0f, 5.0f},  // two widths left: 40 degrees held to 5
        {500.0f, 1.0f, -20.0f, -3.0f, -5.0f}, // two widths right
        {100.0f, 0.5f, 0.0f, -0.75f, 0.0f},   // at the base: only the drop
    };
    auto leaves = Crown();
    // One crown takes all the hits in turn, so a new Shake has to replace the earlier kick; kicks
    // that added up would fail from the second case on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hitX);
        leaves->Shake(FPoint(c.hitX, 50.0f), c.strength);
        EXPECT_TRUE(leaves->shaking);
        EXPECT_NEAR(leaves->kick.dx, c.dx, 1e-5f);
        EXPECT_NEAR(leaves->kick.dy, c.dy, 1e-5f);
        EXPECT_NEAR(leaves->kick.angle, c.angle, 1e-5f);
    }
}

// The rise is not a straight line: halfway up, at 0.125, the share is already 0.75. The fall fills
// the remaining 0.75 seconds and stands at one half in its middle, 0.25 + 0.375 = 0.625.
TEST(LeavesShake, TheShakeRisesInAQuarterSecondAndDiesAwayByTheEndOfTheSecond)
{
    EXPECT_FLOAT_EQ(GardenLeaves::ShakeShare(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(GardenLeaves::ShakeShare(0.125f), 0.75f);
    EXPECT_FLOAT_EQ(GardenLeaves::ShakeShare(0.25f), 1.0f);
    EXPECT_FLOAT_EQ(GardenLeaves::ShakeShare(0.625f), 0.5f);
    EXPECT_FLOAT_EQ(GardenLeaves::ShakeShare(1.0f), 0.0f);
    auto leaves = Crown();
    leaves->Shake(FPoint(0, 0), 0.4f);
    leaves->Update(0.6f);
    EXPECT_TRUE(leaves->shaking);
    // 0.6 + 0.5 = 1.1 passes the full second, which clears the flag and also puts the shake clock
    // back to zero.
    leaves->Update(0.5f);
    EXPECT_FALSE(leaves->shaking);
    EXPECT_EQ(leaves->shakeTime, 0.0f);
}

// The scatter keys are written as 0 although the element never gave them, and activeObject comes
// out true. The whole text is compared, so a change in key order fails here too.
TEST(LeavesSettings, SavingWritesTheSixSwayKeysButNotTheBuySound)
{
    auto leaves = Crown(10.0f, "buy_sound='Grow'", "amplitude='2.5' time_scale='0.5' base_point_x='100'"
                                                   " base_point_y='12'");
    EXPECT_EQ(leaves->buySound, "Grow");
    EXPECT_EQ(Saved(*leaves), "<Object name=\"Tree\" x=\"10\" y=\"0\" yBound=\"0\" activeObject=\"true\""
                              " type=\"Leaves\" texID=\"Crown\"><AddParameters base_point_x=\"100\""
                              " base_point_y=\"12\" scatter_x=\"0\" scatter_y=\"0\" amplitude=\"2.5\""
                              " time_scale=\"0.5\" /></Object>");
}

TEST(LeavesSettings, WithoutSwaySettingsTheFoliageIsLoggedAndStandsStill)
{
    GlobalLogCapture log;
    FileMask("Crown", 200, 100);
    XmlText xml("<Object type='Leaves' x='0' y='0' yBound='0' texID='Crown'/>");
    GardenLeaves leaves(xml.root(), "Bare");
    EXPECT_NE(log.logged().find("AddParameters"), std::string::npos);
    leaves.Update(1.0f);
    EXPECT_EQ(leaves.SwayAt(leaves.swayTime).angle, 0.0f);
    // A second capture, begun here, holds what the partly filled element logs: missing keys are
    // named one by one, while a missing AddParameters is named itself.
    GlobalLogCapture partly;
    auto some = Crown(0.0f, "", "amplitude='1'");
    EXPECT_NE(partly.logged().find("time_scale"), std::string::npos);
    EXPECT_NE(partly.logged().find("base_point_x"), std::string::npos);
}

// Two values are followed: swayTime, the clock of the sway, and swayWeight, which moves gradually
// between 0 and 1. Freezing stops the clock at once but lets the weight run down, so the leaves
// settle instead of halting in the middle of a swing.
TEST(LeavesSway, FreezingStopsTheSwayTimeAndLetsTheWeightSinkThenItGoesOnWhereItStopped)
{
    auto leaves = Crown();
    for (int i = 0; i < 40; ++i)
        leaves->Update(0.1f);
    EXPECT_NEAR(leaves->swayWeight, 1.0f, 0.051f);
    const float t = leaves->swayTime;
    EXPECT_NEAR(t, 4.0f, 1e-4f);
    leaves->DrawAura(0.0f); // the aura brings it to rest
    for (int i = 0; i < 20; ++i)
        leaves->Update(0.1f);
    // The comparison is exact because a frozen clock must not advance at all, whereas the weight
    // only has to come within one small step of zero.
    EXPECT_EQ(leaves->swayTime, t);
    EXPECT_NEAR(leaves->swayWeight, 0.0f, 0.051f);
    leaves->AcceptMessage(Message("StartAnimationPurchase"));
    leaves->Update(0.1f);
    EXPECT_NEAR(leaves->swayTime, t + 0.1f, 1e-4f);
    leaves->AcceptMessage(Message("StopAnimationPurchase"));
    EXPECT_TRUE(leaves->swayFrozen);
}

// The countdown is 0.66 of the pause, 3 * 0.66 = 1.98. After 197 steps of 0.01 only 1.97 seconds
// have gone and nothing may have grown; three more steps reach 2.00 and growth is under way.
TEST(LeavesBuying, GrowthStartsAfterTwoThirdsOfThePauseWithTheJingleAndTheSwayRunsAfterwards)
{
    for (const bool withSound : {false, true}) {
        SCOPED_TRACE(withSound);
        auto leaves = Crown(0.0f, withSound ? "buyPause='3' buy_sound='Grow'" : "buyPause='3'");
        // Newly added controllers wait until FlushAdded, so both counts are taken after a flush;
        // otherwise leftovers of earlier work would be counted as the jingle.
        Core::controllerManager.FlushAdded();
        const std::size_t before = Core::controllerManager.controllers().size();
        leaves->StartBuying(true, -1000.0f);
        EXPECT_TRUE(leaves->swayFrozen);
        EXPECT_FLOAT_EQ(leaves->buyCountdown, 1.98f);
        for (int i = 0; i < 197; ++i)
            leaves->Update(0.01f);
        EXPECT_EQ(leaves->buyProgress, 0.0f);
        EXPECT_FALSE(leaves->buySoundStarted);
        for (int i = 0; i < 3; ++i)
            leaves->Update(0.01f);
        EXPECT_GT(leaves->buyProgress, 0.0f);
        // The flag is set even when no sound is named, so it marks that the moment has passed;
        // only the controller count tells whether a jingle was started.
        EXPECT_TRUE(leaves->buySoundStarted);
        Core::controllerManager.FlushAdded();
        EXPECT_EQ(Core::controllerManager.controllers().size(), before + (withSound ? 1u : 0u));
        for (int i = 0; i < 110; ++i)
            leaves->Update(0.01f);
        EXPECT_FALSE(leaves->buying);
        EXPECT_FALSE(leaves->swayFrozen);
        // The jingle's controller would otherwise stay in the shared manager for the next pass and
        // later tests.
        Core::controllerManager.clear();
    }
}

// The fixture registers four tones though a click picks from three, so a wrong pick of the fourth
// would show up by name. Voices are stopped before and after a test, since the sound manager is
// shared and played() expects exactly one.
class LeavesClick : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MM::IsDeviceOk());
        for (const char* name : {"ClickOnTree1", "ClickOnTree2", "ClickOnTree3", "ClickOnTree4"})
            ASSERT_TRUE(RegisterTone(name, 1.0));
        sound.Stop();
    }
    void TearDown() override { sound.Stop(); }

    // The one voice playing, its sample and the pan its place gives.
    std::pair<std::string, float> played()
    {
        const std::vector<int> ids = VoiceIds();
        EXPECT_EQ(ids.size(), 1u);
        // The lock is held from the lookup of the voice until its source has been read, so both
        // belong to the same state.
        std::lock_guard<std::recursive_mutex> guard(sound.lock());
        for (int id : ids) {
            if (const MM::Voice* voice = sound.voiceOf(id)) {
                ALfloat px = 0, py = 0, pz = 0;
                alGetSource3f(voice->output->source(), AL_POSITION, &px, &py, &pz);
                // This turns the source's x back into a pan, taking x as sin(pan * 90 degrees): an
                // x of 1 gives pan 1, and about -0.891 gives -0.7.
                return {voice->sampleName, std::asin(px) * 2.0f / 3.1415927f};
            }
        }
        return {"", 0.0f};
    }

    MM::Manager& sound = MM::Manager::Instance();
};

TEST_F(LeavesClick, AClickOnALeafPlaysOneOfThreeSoundsPannedByThePlaceAndShakes)
{
    // A fixed seed makes the picks repeatable, so that thirty clicks covering all three sounds is
    // not left to chance.
    math::SeedRandom(2);
    std::set<std::string> heard;
    for (int i = 0; i < 30; ++i) {
        auto leaves = Crown(i % 2 ? 512.0f : 0.0f);
        EXPECT_TRUE(leaves->MouseDown(IPoint(static_cast<int>(leaves->x) + 150, 50)));
        EXPECT_TRUE(leaves->shaking);
        const auto voice = played();
        heard.insert(voice.first);
        // The pan goes by the crown's x, not by the click: a crown at 0 gives -0.7 and one at 512
        // gives 0, although the clicks land at 150 and 662.
        EXPECT_NEAR(voice.second, i % 2 ? 0.0f : -0.7f, 1e-3f);
        sound.Stop();
    }
    EXPECT_EQ(heard, (std::set<std::string>{"ClickOnTree1", "ClickOnTree2", "ClickOnTree3"}));
}

// The crown covers x 100 to 300 and y 0 to 100. The point (120, 50) falls on column 20, in the
// transparent quarter; x = 300 and y = 100 are already outside, as the far edges do not belong to
// the picture.
TEST_F(LeavesClick, AClickOnATransparentPixelOrOffThePictureIsNotTaken)
{
    auto leaves = Crown(100.0f);
    for (const IPoint p : {IPoint(120, 50), IPoint(100, 50), IPoint(300, 50), IPoint(200, 100), IPoint(90, 50)}) {
        SCOPED_TRACE(testing::PrintToString(p.x) + "," + testing::PrintToString(p.y));
        EXPECT_FALSE(leaves->MouseDown(p));
    }
    EXPECT_FALSE(leaves->shaking);
    EXPECT_EQ(sound.voiceCount(), 0u);
}

// Hovering ignores the mask: (120, 50) counts although a click there is refused. The edges count
// as outside on both sides, so x = 100 misses and x = 101 hits. Both objects lie at the same place
// and share the expected results.
TEST(LeavesHover, LeavesHoverOnTheirRectangleAndABranchNeverOnItsEdge)
{
    auto leaves = Crown(100.0f);
    XmlText xml("<Object type='Leaves' x='100' y='0' yBound='0' texID='Crown'><AddParameters amplitude='1'"
                " time_scale='1' base_point_x='0' base_point_y='0'/></Object>");
    MegaBranch branch(xml.root(), "Bough");
    const struct {
        IPoint point;
        bool over;
    } cases[] = {{IPoint(101, 1), true}, {IPoint(120, 50), true}, {IPoint(100, 50), false},
                 {IPoint(300, 50), false}, {IPoint(299, 99), true}, {IPoint(150, 100), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.point.x) + "," + testing::PrintToString(c.point.y));
        leaves->MouseMove(c.point);
        branch.MouseMove(c.point);
        EXPECT_EQ(leaves->IsUnderMouse(), c.over);
        EXPECT_EQ(branch.IsUnderMouse(), c.over);
        EXPECT_EQ(branch.IsHighlighted(), c.over);
    }
    // A branch writes none of its settings, not even its name or position, so its saved element
    // stays empty.
    EXPECT_EQ(Saved(branch), "<Object />");
}

} // namespace
