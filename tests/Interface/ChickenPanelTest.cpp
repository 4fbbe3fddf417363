// The two chickens on the menu panel, seeded: the drop and the panel's dip,
// the idle states drawn at random with the steps aside kept in bounds, the
// look back at the other chicken, the ruffling click, and the messages that
// make them look up, stroke or drop again.
#include <gtest/gtest.h>

#include <algorithm>

#include "InterfaceTestSupport.h"
#include "Interface/ChickenPanel.h"
#include "Render/StreamingAnimation.h"
#include "math/Random.h"

namespace {

class ChickenPanels : public DeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        DeviceTest::SetUpTestSuite();
        auto& resources = Core::ResourceManagerImpl::Instance();
        // The resource manager is shared by the whole process, so if the animations are already
        // there from an earlier run of this setup they are not loaded twice.
        if (resources.streamingAnimationMap().Contains("ChickenPanelFat_Fall"))
            return;
        // Being static, the folder and its files outlive this function, so the paths handed to the
        // resource manager stay valid.
        static TempFolder folder;
        // Two frames at 10 a second: every move lasts 0.2 s.
        const std::string sheet = folder.file("hen");
        WritePicture(*dev, sheet + ".png", 32, 16, [](int, int) { return 0xFFFFFFFFu; });
        WriteAll(sheet + ".xml", "<Frames count=\"2\" frameWidth=\"16\" frameHeight=\"16\">"
                                 "<frame x=\"0\" y=\"0\" width=\"16\" height=\"16\" innerX=\"0\" innerY=\"0\"/>"
                                 "<frame x=\"16\" y=\"0\" width=\"16\" height=\"16\" innerX=\"0\" innerY=\"0\"/>"
                                 "</Frames>");
        std::string description = "<Resources><StreamingAnimations group=\"Hens\">";
        // All 28 animations, fourteen moves for each of the two chickens, share one sheet. None of
        // them loops, so each move comes to an end and the chicken goes on to its next state.
        for (const char* prefix : {"ChickenPanelFat_", "ChickenPanelLong_"})
            for (const char* move : {"Fall", "Scratch", "Go", "GoLeft", "GoRight", "See", "SeeLeftStart",
                                     "SeeLeftVersus1", "SeeRightStart", "SeeRightVersus1", "Up", "Tousle", "Stroke",
                                     "Stand"})
                description += std::string("<animation id=\"") + prefix + move + "\" path=\"" + sheet +
                               "\"><playback loop=\"false\" fps=\"10\"/></animation>";
        description += "</StreamingAnimations></Resources>";
        // The text is handed over as a writable buffer through a plain char pointer, with its own
        // terminating zero.
        description.push_back('\0');
        resources.LoadDescriptionText(&description[0]);
    }
    void SetUp() override
    {
        DeviceTest::SetUp();
        // The cursor handler is shared by all widgets and here points into the fixture, so the old
        // one is kept and put back in TearDown, before the fixture goes and leaves the pointer
        // dangling.
        savedCursor = GUI::Widget::cursorHandler();
        GUI::Widget::setCursorHandler(&cursor);
    }
    void TearDown() override
    {
        GUI::Widget::setCursorHandler(savedCursor);
        DeviceTest::TearDown();
    }

    static std::unique_ptr<ChickenPanel> Make(const std::string& children = "")
    {
        // The panel rests at (100, 50); without children the chickens stand at their default
        // places within it.
        XmlText xml("<ChickenPanel name='hens'><position x='100' y='50'/>" + children + "</ChickenPanel>");
        return std::make_unique<ChickenPanel>("hens", xml.root());
    }
    // Frames of 1/64 s, which add up to whole seconds exactly.
    static constexpr float kFrame = 1.0f / 64.0f;
    static void run(ChickenPanel& panel, float seconds)
    {
        // The half rounds to the nearest whole frame: 1.0 s gives 64 frames and 1.1 s, 70.4
        // frames, gives 70.
        for (int i = 0; i < int(seconds * 64.0f + 0.5f); ++i)
            panel.Update(kFrame);
    }
    // Ends the chicken's current move, so that the next update moves on.
    static void endMove(ChickenPanel::Chicken& chicken) { chicken.current()->Play(false); }

    CountingCursor cursor;
    Core::CursorHandler* savedCursor = nullptr;
};

TEST_F(ChickenPanels, TheDropTakesOneSecondAndThePanelDipsFifteenPixelsAndComesBack)
{
    auto panel = Make();
    EXPECT_EQ(panel->fatChicken.chickenPos, IPoint(170, 400));
    EXPECT_EQ(panel->longChicken.chickenPos, IPoint(60, 400));
    EXPECT_EQ(panel->fatChicken.offset, IPoint(0, 500));
    Render::StreamingAnimation* fall = panel->fatChicken.current();
    ASSERT_NE(fall, nullptr);
    EXPECT_NE(fall, panel->longChicken.current()) << "each chicken has its own copy";

    std::vector<int> heights;
    int frames = 0;
    // The exact frame length lets appear reach zero after just 64 frames; the limit of 200 only
    // keeps a drop that never ends from hanging the run.
    while (panel->appear != 0.0f && frames < 200) {
        panel->Update(kFrame);
        heights.push_back(panel->fatChicken.offset.y);
        ++frames;
        // Frame 30 is 0.47 s into the drop, more than twice the 0.2 s the move lasts, so it can
        // still be playing only if it hasn't been advancing.
        if (frames == 30) {
            EXPECT_TRUE(fall->IsPlaying()) << "frozen in the first half";
        }
    }
    EXPECT_EQ(frames, 64);
    EXPECT_GE(heights.front(), 445);
    EXPECT_EQ(heights.back(), 0);
    // Read from the back the heights must rise, which means the chicken only ever comes down or
    // stays level on its way.
    EXPECT_TRUE(std::is_sorted(heights.rbegin(), heights.rend()));
    EXPECT_EQ(panel->longChicken.offset.y, 0);
    // The bounce starts at 1 in the very frame of the landing, which already takes its own 3/64
    // off.
    EXPECT_FLOAT_EQ(panel->bounce, 1.0f - 3.0f * kFrame) << "the bounce began with the landing";

    EXPECT_FLOAT_EQ(panel->bounceCurve.getGlobalFrame(0.5f), -15.0f);
    int lowest = panel->position.y;
    // One step was taken at the landing, so 21 more make 22 x 3/64, just over 1, and end the
    // bounce; one frame fewer would leave 1/64 of it.
    for (int i = 0; i < 21; ++i) {
        panel->Update(kFrame);
        lowest = std::min(lowest, panel->position.y);
    }
    // The deepest point, at a bounce of 0.5, falls between two frames, at 34/64 and 31/64, so a
    // pixel is allowed for missing it.
    EXPECT_GE(lowest, 50 - 15);
    EXPECT_LE(lowest, 50 - 14) << "the frames pass near the deepest point";
    EXPECT_EQ(panel->position, IPoint(100, 50)) << "back home after a third of a second";
    EXPECT_EQ(panel->bounce, 0.0f);
}

TEST_F(ChickenPanels, ARandomStateIsTheSmallerOfElevenAndOnePlusADrawBelowForty)
{
    for (unsigned seed : {1u, 7u, 23u, 99u, 1234u}) {
        SCOPED_TRACE(seed);
        auto panel = Make();
        // The drop has to be over first, because only a landed chicken whose move has ended draws
        // a new state.
        run(*panel, 1.0f);
        ASSERT_EQ(panel->appear, 0.0f);
        endMove(panel->fatChicken);
        math::SeedRandom(seed);
        // Draws of 0 to 9 give the states 1 to 10 and every higher draw gives 11, which makes 11
        // by far the most frequent.
        const int expected = std::min(11, 1 + RandomBetween(0, 40));
        // Seeding again replays the draw made above. This works only while the fat chicken's draw
        // is the first use of the generator in the update.
        math::SeedRandom(seed);
        panel->Update(kFrame);
        EXPECT_EQ(panel->fatChicken.state, expected);
        EXPECT_EQ(panel->fatChicken.step, 0);
        // A step to the left moves the chicken 6 px at once, in the update that chooses it.
        EXPECT_EQ(panel->fatChicken.offset.x, expected == ChickenPanel::kGoLeft ? -6 : 0);
    }
}

TEST_F(ChickenPanels, OverAWhileTheStepsAsideStayInBoundsAndEveryStateComes)
{
    math::SeedRandom(42);
    auto panel = Make();
    std::set<int> states;
    // The 40000 frames are 625 s of idling. The bounds are asserted in every frame, so a step too
    // far is caught at once and not hidden by a later step back.
    for (int i = 0; i < 40000; ++i) {
        panel->Update(kFrame);
        states.insert(panel->fatChicken.state);
        ASSERT_LE(std::abs(panel->fatChicken.offset.x), 20) << "frame " << i;
        ASSERT_LE(std::abs(panel->longChicken.offset.x), 19) << "frame " << i;
    }
    // The draw can give eleven states, 1 to 11; the twelfth is the drop at the start.
    EXPECT_EQ(states.size(), 12u);
}

TEST_F(ChickenPanels, AChickenThatLooksAsideMakesTheStandingOneLookBackQuickly)
{
    auto panel = Make();
    run(*panel, 1.0f);
    // A next state set beforehand takes the place of the random draw and is used once: the update
    // puts it back to 0.
    panel->fatChicken.nextState = ChickenPanel::kLookAside;
    endMove(panel->fatChicken);
    panel->longChicken.state = ChickenPanel::kStand;
    // The long chicken's move is set playing so that it doesn't end in this update; its state
    // stays, and only its next state and speed show the reaction.
    panel->longChicken.current()->Play(true);
    panel->Update(kFrame);
    EXPECT_EQ(panel->fatChicken.state, ChickenPanel::kLookAside);
    EXPECT_EQ(panel->fatChicken.nextState, 0);
    const int back = panel->longChicken.nextState;
    // Which of the two looks back it gets is left to chance, so either is accepted.
    EXPECT_TRUE(back == 6 || back == 7) << back;
    EXPECT_FLOAT_EQ(panel->longChicken.speed, 2.0f);

    // Its two moves play in turn.
    endMove(panel->fatChicken);
    panel->Update(kFrame);
    EXPECT_EQ(panel->fatChicken.state, ChickenPanel::kLookAside);
    // Looking aside consists of two moves: when the first ends, the step goes up and the state
    // stays, and no new state is drawn.
    EXPECT_EQ(panel->fatChicken.step, 1);
}

TEST_F(ChickenPanels, AClickWithinThirtyPixelsOfBothRufflesBoth)
{
    auto panel = Make("<ChikenFatPos x='100' y='300'/><ChikenLongPos x='130' y='300'/>");
    EXPECT_EQ(panel->fatChicken.chickenPos, IPoint(100, 300));
    // Two seconds cover the drop and the bounce, so the panel is back at (100, 50) and the touch
    // points stand still.
    run(*panel, 2.0f);
    // Touch points (265, 390) and (295, 390).
    panel->MouseMove(IPoint(280, 390));
    EXPECT_EQ(cursor.active, 2);
    panel->MouseDown(IPoint(280, 390));
    EXPECT_EQ(panel->fatChicken.state, ChickenPanel::kTousle);
    EXPECT_EQ(panel->longChicken.state, ChickenPanel::kTousle);
    EXPECT_EQ(cursor.pressed, 2);

    auto apart = Make();
    run(*apart, 2.0f);
    const int longState = apart->longChicken.state;
    // This point is 29 px right of the fat chicken's touch point and 139 px from the long one's.
    apart->MouseDown(IPoint(100 + 170 + 65 + 29, 50 + 400 + 40));
    EXPECT_EQ(apart->fatChicken.state, ChickenPanel::kTousle);
    EXPECT_EQ(apart->longChicken.state, longState) << "the long chicken is far away";
    // The fat chicken is ruffling already, so its state couldn't show a second touch; the cursor
    // count, shared by both panels and 3 after the last click, does.
    apart->MouseDown(IPoint(100 + 170 + 65 + 30, 50 + 400 + 40));
    EXPECT_EQ(cursor.pressed, 3) << "30 pixels away is no touch";
}

TEST_F(ChickenPanels, MessagesMakeThemLookUpStrokeOrDropAgain)
{
    auto panel = Make();
    run(*panel, 2.0f);
    panel->AcceptMessage(Message("Music"));
    EXPECT_EQ(panel->fatChicken.state, ChickenPanel::kSee);
    EXPECT_EQ(panel->longChicken.state, ChickenPanel::kSee);

    // A doubled speed marks the fat chicken: had "Volume" started its look again, the speed would
    // have gone back to 1, as it does for the standing chicken.
    panel->fatChicken.speed = 2.0f;
    panel->longChicken.state = ChickenPanel::kStand;
    panel->AcceptMessage(Message("Volume", "down"));
    EXPECT_FLOAT_EQ(panel->fatChicken.speed, 2.0f) << "a looking chicken is left alone";
    EXPECT_EQ(panel->longChicken.state, ChickenPanel::kSee);
    EXPECT_FLOAT_EQ(panel->longChicken.speed, 1.0f);

    panel->AcceptMessage(Message("Out"));
    for (const ChickenPanel::Chicken* chicken : {&panel->fatChicken, &panel->longChicken}) {
        EXPECT_EQ(chicken->state, ChickenPanel::kStroke);
        EXPECT_FLOAT_EQ(chicken->speed, 2.0f);
    }

    panel->AcceptMessage(Message("Reset"));
    EXPECT_EQ(panel->fatChicken.state, ChickenPanel::kFall);
    panel->Update(kFrame);
    EXPECT_GE(panel->fatChicken.offset.y, 445) << "the drop starts again from high up";
    // With the frame above this makes 65 frames, one past the landing, so the bounce is still
    // under way.
    run(*panel, 1.0f);
    EXPECT_GT(panel->bounce, 0.0f) << "and the panel bounces again";
}

TEST_F(ChickenPanels, AResetDuringTheBounceKeepsThePanelsRestingPlace)
{
    auto panel = Make();
    // After 70 frames the landing is 6 frames back and the panel is in mid-dip, away from its
    // resting place.
    run(*panel, 1.1f);
    ASSERT_NE(panel->position, IPoint(100, 50));
    panel->AcceptMessage(Message("Reset"));
    // A second drop and bounce need about 1.33 s. If "Reset" had taken the dipped position as
    // home, the panel would now rest too low.
    run(*panel, 2.0f);
    EXPECT_EQ(panel->position, IPoint(100, 50));
    EXPECT_EQ(panel->home, IPoint(100, 50));
}

} // namespace
