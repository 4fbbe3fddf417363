// The chicken on the results panel: its drop onto the spot, the scripted
// round that follows with its speeds, the steps aside that keep it at its
// spot or 5 to the left, the looks and jumps that messages start, the cursor
// and the cluck near it, and a chicken that waits for its animations or
// goes without when one is missing.
#include "StatisticTestSupport.h"

#include <set>
#include <utility>
#include <vector>

#include "MM/OggFiles.h"
#include "Render/StreamingAnimation.h"
#include "Results/StatChickenPanel.h"
#include "Support/CountingCursor.h"
#include "math/Random.h"

namespace {

// Gives each test a panel at (100, 50) whose animations are described but not yet loaded, and a
// cursor that counts what the panel asks of it. The message "FirstStartLayer" loads the animations
// and starts the drop; after that, Update moves the fall and the chain of animations on, and other
// messages cut into that chain. The tests read the outcome straight from the panel's fields,
// mostly offset, fallTimer, current, next and speed. The cursor handler is shared by the widgets,
// so it is swapped in for a test and put back afterwards.
class ChickenPanel : public StatisticTest
{
protected:
    void SetUp() override
    {
        StatisticTest::SetUp();
        describeChicken();
        XmlText element("<StatChickenPanel name=\"Chicken\"><position x=\"100\" y=\"50\"/></StatChickenPanel>");
        chicken = std::make_unique<StatChickenPanel>("Chicken", element.root());
        savedCursor = GUI::Widget::cursorHandler();
        GUI::Widget::setCursorHandler(&cursor);
    }
    void TearDown() override
    {
        // The counting cursor is a member of the fixture and dies with it, so the shared handler
        // must stop pointing to it first. The chicken goes before the base class tears down what
        // it was built on.
        GUI::Widget::setCursorHandler(savedCursor);
        chicken.reset();
        StatisticTest::TearDown();
    }

    // Updates of 1/100 s until the animation shown changes, 10 s at most;
    // false when it never did.
    bool untilNextAnimation()
    {
        // A copy, since Update changes the field. Only a change of name is noticed: an animation
        // followed by itself counts as no change.
        const std::string was = chicken->current;
        for (int i = 0; i < 1000; ++i) {
            chicken->Update(0.01f);
            if (chicken->current != was)
                return true;
        }
        return false;
    }

    std::unique_ptr<StatChickenPanel> chicken;
    CountingCursor cursor;
    Core::CursorHandler* savedCursor = nullptr;
};

TEST_F(ChickenPanel, TheFirstStartLoadsFifteenMirroredAnimationsAndDropsTheChicken)
{
    EXPECT_EQ(chicken->basePoint, IPoint(100, 50)) << "the panel's position until the animations are there";
    EXPECT_EQ(chicken->offset, IPoint(0, 500));
    chicken->AcceptMessage(Message("FirstStartLayer"));
    ASSERT_EQ(chicken->animations.size(), 15u);
    for (const auto& [name, animation] : chicken->animations) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(animation->mirrored);
    }
    EXPECT_NE(chicken->Animation("SeeRightVersus1"), chicken->Animation("SeeRightVersus2"))
        << "one resource, two copies";
    // Loading replaces the panel's position by the spot inside the panel. The touch point adds the
    // two, so they must not be mixed up.
    EXPECT_EQ(chicken->basePoint, IPoint(150, 460));
    EXPECT_EQ(chicken->current, "Fall");
    EXPECT_EQ(chicken->next, "Stand");
    // The counter runs down by one with each animation of the scripted round; after the seven
    // animations of the round it stands at 13.
    EXPECT_EQ(chicken->sequenceCounter, 20);
    EXPECT_FLOAT_EQ(chicken->fallTimer, 0.5f);
    EXPECT_EQ(count(logged(), "StatChickenPanel"), 0u);
}

TEST_F(ChickenPanel, TheFallEndsOnTheSpot)
{
    chicken->AcceptMessage(Message("FirstStartLayer"));
    std::vector<int> heights;
    // The loop ends because the fall sets its timer to exactly 0 when it is over. A timer that
    // merely came close to 0 would keep it running.
    while (chicken->fallTimer != 0.0f) {
        chicken->Update(0.03f);
        heights.push_back(chicken->offset.y);
    }
    // Enough steps to judge the motion, and front() and back() below need a list that is not
    // empty.
    ASSERT_GT(heights.size(), 10u);
    EXPECT_GT(heights.front(), 300) << "it starts high over its spot";
    EXPECT_EQ(heights.back(), 0) << "the last frame of the fall";
    for (std::size_t i = 1; i < heights.size(); ++i)
        EXPECT_LE(heights[i], heights[i - 1]) << "it only goes down, at step " << i;
}

TEST_F(ChickenPanel, AfterAResetTheScriptedRoundRunsWithItsSpeedsThenJumps)
{
    chicken->AcceptMessage(Message("FirstStartLayer"));
    chicken->AcceptMessage(Message("Reset"));
    EXPECT_EQ(chicken->current, "Fall");
    const std::vector<std::pair<std::string, float>> expected = {
        {"Stand", 1.55f}, {"Look", 2.55f}, {"Stand", 1.55f}, {"Look", 2.05f},
        {"Stand", 3.75f}, {"Look", 2.5f},  {"Jump", 1.5f},
    };
    // "Stand" and "Look" return with other speeds, so the order and the speed are both checked at
    // each change. ASSERT ends the test on a chicken that is stuck, rather than reporting the rest
    // of the list too.
    for (const auto& [name, speed] : expected) {
        ASSERT_TRUE(untilNextAnimation()) << "stuck on " << chicken->current;
        EXPECT_EQ(chicken->current, name);
        EXPECT_FLOAT_EQ(chicken->speed, speed) << name;
    }
    EXPECT_EQ(chicken->sequenceCounter, 13);
    // Nothing is queued after the jump, so from here on the chicken's idling picks what follows.
    EXPECT_TRUE(chicken->next.empty());

    // Idling keeps the speed the round left.
    math::SeedRandom(7);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(untilNextAnimation());
        EXPECT_FLOAT_EQ(chicken->speed, 1.5f);
    }
}

TEST_F(ChickenPanel, StepsAsideKeepItAtItsSpotOrFiveToTheLeft)
{
    chicken->AcceptMessage(Message("FirstStartLayer"));
    // The seed makes the long random run the same each time, so a failure can be repeated.
    math::SeedRandom(1234);
    std::set<int> seen;
    std::set<std::string> shown;
    // Long enough for the steps aside to come up many times.
    for (int i = 0; i < 60000; ++i) {
        chicken->Update(0.02f);
        seen.insert(chicken->offset.x);
        shown.insert(chicken->current);
    }
    // The exact set shows that steps aside alternate: two steps left in a row would give -10, and
    // a step right from the spot would give 5.
    EXPECT_EQ(seen, (std::set<int>{-5, 0}));
    EXPECT_TRUE(shown.count("GoLeft") && shown.count("GoRight") && shown.count("Stroke") && shown.count("See"));
}

TEST_F(ChickenPanel, MessagesMakeItLookOrJump)
{
    chicken->AcceptMessage(Message("FirstStartLayer"));
    chicken->AcceptMessage(Message("Out"));
    EXPECT_EQ(chicken->current, "Jump");
    EXPECT_FLOAT_EQ(chicken->speed, 2.0f);
    EXPECT_TRUE(chicken->next.empty());
    // The fall does not depend on the animation shown: "Jump" has replaced "Fall", but the height
    // still sinks from 500 towards 0.
    chicken->Update(0.2f);
    EXPECT_GT(chicken->offset.y, 0) << "a jump during the fall keeps falling";
    EXPECT_LT(chicken->offset.y, 500);

    for (const Message& look : {Message("Music"), Message("Sound"), Message("Environment"), Message("Any", "down")}) {
        SCOPED_TRACE(look.getPublisher());
        // "Out" puts the chicken into a jump first. Without it the second look would meet a
        // chicken already looking and change nothing, so its speed of 1 would prove nothing.
        chicken->AcceptMessage(Message("Out"));
        chicken->AcceptMessage(look);
        EXPECT_EQ(chicken->current, "See");
        EXPECT_FLOAT_EQ(chicken->speed, 1.0f);
    }
    // A speed no message sets serves as a mark: a look that started again would put it back to 1.
    chicken->speed = 3.0f;
    chicken->AcceptMessage(Message("Music"));
    EXPECT_FLOAT_EQ(chicken->speed, 3.0f) << "already looking: nothing changes";
    chicken->AcceptMessage(Message("Any", "up"));
    EXPECT_EQ(chicken->current, "See");
}

TEST_F(ChickenPanel, NearTheChickenTheCursorReactsAndAClickClucksWithoutTakingIt)
{
    // Registered here so that the click below has a sample to play, which plays() then counts.
    ASSERT_TRUE(sound().AddSample("ChickenOnPanelLong", OggFiles::TempFolder() + "/results-tone.ogg",
                                  MM::ModeDecode, 8, 1.0f, "", 0, 0.0f, true));
    chicken->AcceptMessage(Message("FirstStartLayer"));
    while (chicken->fallTimer != 0.0f)
        chicken->Update(0.05f);
    // Panel (100, 50) + spot (150, 460) + touch offset (65, 40).
    const IPoint touch(315, 550);
    EXPECT_EQ(chicken->TouchPoint(), touch);

    struct Case
    {
        IPoint point;
        int hovers;
    };
    // The reach is a circle with a radius of 30, its edge excluded: 29 to the side is in and 30 is
    // out. The point (-22, -22) would lie inside a square of that size, but its distance is about
    // 31.1, so it is out.
    for (const Case& c : {Case{touch, 1}, Case{touch + IPoint(29, 0), 1}, Case{touch + IPoint(30, 0), 0},
                          Case{touch + IPoint(-22, -22), 0}}) {
        // Set back for each point, so that a count left by the point before cannot pass for this
        // one.
        cursor.active = 0;
        chicken->MouseMove(c.point);
        EXPECT_EQ(cursor.active, c.hovers) << c.point.x << "," << c.point.y;
    }
    // The result false leaves the click to whatever else wants it, even though the chicken has
    // reacted to it.
    EXPECT_FALSE(chicken->MouseDown(touch + IPoint(0, 10)));
    EXPECT_EQ(cursor.pressed, 1);
    EXPECT_EQ(plays("ChickenOnPanelLong"), 1);
    // 40 away is out of reach, so both counts stay where the first click left them.
    EXPECT_FALSE(chicken->MouseDown(touch + IPoint(0, 40)));
    EXPECT_EQ(cursor.pressed, 1);
    EXPECT_EQ(plays("ChickenOnPanelLong"), 1);
}

TEST_F(ChickenPanel, BeforeItsAnimationsTheChickenWaitsAboveThePanel)
{
    // Ten seconds of updates must not use up the fall while there is nothing to show. The timer
    // keeps the 1.0 it was built with, and the 0.5 of a drop appears only with loading.
    for (int i = 0; i < 100; ++i)
        chicken->Update(0.1f);
    chicken->Draw();
    chicken->AcceptMessage(Message("Out"));
    chicken->Update(0.1f);
    EXPECT_EQ(chicken->offset, IPoint(0, 500));
    EXPECT_FLOAT_EQ(chicken->fallTimer, 1.0f);

    chicken->AcceptMessage(Message("FirstStartLayer"));
    EXPECT_EQ(chicken->current, "Fall") << "loading resets it: the drop comes when it is there";
    EXPECT_FLOAT_EQ(chicken->fallTimer, 0.5f);
}

TEST_F(ChickenPanel, AMissingAnimationLeavesThePanelWithoutItsChicken)
{
    // Must be in place before the message, because that is when the animations are looked up.
    HiddenAnimation hidden("ChickenPanelLong_Stroke");
    chicken->AcceptMessage(Message("FirstStartLayer"));
    // It is all or nothing: one missing animation empties the whole map, so no later step can ask
    // for a picture that is not there.
    EXPECT_TRUE(chicken->animations.empty());
    EXPECT_EQ(count(logged(), "ChickenPanelLong_Stroke"), 1u) << logged();
    // Twenty seconds would be plenty for a drop, but without animations the chicken stays 500
    // above its spot.
    for (int i = 0; i < 200; ++i)
        chicken->Update(0.1f);
    chicken->Draw();
    EXPECT_EQ(chicken->offset, IPoint(0, 500));
}

} // namespace
