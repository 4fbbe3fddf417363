// The hint window's clock and messages: the appear delay, hiding before and
// after the window appeared, the sound of a new text, the alpha queries,
// the script steering messages with and without their variables, and what
// it tells the scene beneath it.
#include <algorithm>

#include <gtest/gtest.h>

#include "Core/Layer.h"
#include "Core/ScreenImpl.h"
#include "MM/Manager.h"
#include "SceneGraph/SplinePath.h"
#include "Support/ToneSamples.h"
#include "TrainWindowTestSupport.h"

namespace {

// Plays hint windows against a real sound manager and a two-layer screen. Time moves just through
// Run and Update, so the clock values can be worked out: forwards it gains 1.5 a second, and a
// delay of 1 starts it at -1.
class TrainWindowClock : public TrainWindowTest
{
protected:
    void SetUp() override
    {
        TrainWindowTest::SetUp();
        // A failed assertion here makes the framework skip the test body, so the voice counts are
        // not compared without a working device.
        ASSERT_TRUE(MM::IsDeviceOk());
        ASSERT_TRUE(RegisterTone("TrainIn", 5.0));
    }
    // The stack holds the addresses of the fixture's own layers. It must be emptied before they
    // are destroyed, or the global screen would be left pointing at dead objects.
    void TearDown() override
    {
        MM::Manager::Instance().Stop();
        Core::screen.stack.clear();
        TrainWindowTest::TearDown();
    }
    // Voices of "TrainIn" (the sample has no entry before its first play).
    int sounds() { return std::max(MM::Manager::Instance().voiceCountOf("TrainIn"), 0); }
    // An answered query comes back under the publisher "Alpha" with the value in "alpha". A query
    // the window does not know has an empty publisher, so a mistyped name fails here instead of
    // passing as some number.
    float ask(TrainWindow& window, const std::string& query)
    {
        Message answer = window.QueryState(Message(query));
        EXPECT_EQ(answer.getPublisher(), "Alpha") << query;
        return answer.getVariables().getFloat("alpha");
    }
    // The scene "Shop" beneath the window's own layer.
    SceneRecorder* stackOverShop()
    {
        // Handed to the layer as a raw pointer; the tests keep using it to read what reached the
        // scene, so the layer must go on holding it.
        auto* shop = new SceneRecorder("Shop");
        scene.addWidget(shop);
        // The last entry is the top one: the window's own layer lies above the scene that is to
        // hear from it.
        Core::screen.stack = {&scene, &own};
        return shop;
    }

    Layer scene{"Shop"};
    Layer own{"Train"};
};

TEST_F(TrainWindowClock, TheAppearDelayShowsNothingAndMovesNothing)
{
    auto window = Window("<TrainWindow continue='true' delay_appear='1' textId='trShort'/>");
    window->AcceptMessage(Message("Init"));
    // The sound manager is shared by the whole program, so the tests compare against a count taken
    // beforehand rather than against zero.
    const int before = sounds();
    Run(*window, 0.64f); // 1 / 1.5 s is the delay in real time
    EXPECT_LT(window->GetClock(), 0.0f);
    EXPECT_FLOAT_EQ(window->GetWindowAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(window->GetBodyScale(), 0.0f);
    EXPECT_FLOAT_EQ(window->GetFrameScale(), 0.0f);
    EXPECT_EQ(sounds(), before);
    // After 0.64 s the clock stood at -1 + 0.96 = -0.04. Another 0.06 s adds 0.09 and brings it to
    // 0.05, just past the moment of appearing.
    Run(*window, 0.06f);
    EXPECT_GT(window->GetClock(), 0.0f);
    EXPECT_GT(window->GetWindowAlpha(), 0.0f);
    EXPECT_EQ(sounds(), before + 1) << "it sounds as it appears";
    Run(*window, 1.0f);
    EXPECT_FLOAT_EQ(window->GetWindowAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(window->GetBodyScale(), 1.0f);
    EXPECT_FLOAT_EQ(window->GetTextAlpha(), 1.0f);
    EXPECT_EQ(sounds(), before + 1) << "once";
}

TEST_F(TrainWindowClock, HidingInTheDelayEndsAtOnceAndNeverSounds)
{
    auto window = Window("<TrainWindow delay_appear='1' textId='trShort'/>");
    window->AcceptMessage(Message("Init"));
    const int before = sounds();
    Run(*window, 0.2f);
    window->AcceptMessage(Message("Hide"));
    // Reading the queue also empties it, as the check after the second Hide relies on. Each later
    // comparison sees just the messages sent since the last one.
    EXPECT_EQ(Queued(), std::vector<std::string>{"KillMe/"});
    EXPECT_TRUE(window->IsFinished());
    window->AcceptMessage(Message("Hide"));
    EXPECT_TRUE(Queued().empty()) << "a second Hide changes nothing";
    // Long enough for the delay of 0.67 s to run out three times over: a finished window must not
    // appear after all.
    Run(*window, 2.0f);
    EXPECT_EQ(sounds(), before);
    EXPECT_FLOAT_EQ(window->GetWindowAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(window->GetBodyScale(), 0.0f);
    EXPECT_FLOAT_EQ(window->GetFrameScale(), 0.0f);
    EXPECT_TRUE(Queued().empty());
}

TEST_F(TrainWindowClock, HidingAShownWindowPlaysItBackwardsThenSaysKillMe)
{
    auto window = Window("<TrainWindow textId='trShort'/>");
    window->AcceptMessage(Message("Init"));
    Run(*window, 1.0f);
    EXPECT_FLOAT_EQ(ask(*window, "GetEndAlpha"), 1.0f);
    EXPECT_FLOAT_EQ(ask(*window, "GetStartAlpha"), 1.0f);

    window->AcceptMessage(Message("Hide"));
    // A step of no length works out the scale and alpha for the new direction without moving the
    // clock, so the first values after Hide can be compared exactly.
    window->Update(0.0f);
    // The expected scale is read from a curve built here with the keys 0, 0.5, 1.1 and 1. The
    // third lies above full size, so the body swells past 1 before it settles, and going backwards
    // it meets that bulge first.
    SceneGraph::SplinePath<float> body;
    for (float key : {0.0f, 0.5f, 1.1f, 1.0f})
        body.addKey(key);
    body.CalculateGradient(false);
    EXPECT_NEAR(window->GetBodyScale(), body.getGlobalFrame(0.5725f), 1e-4f) << "shrinks at once";
    EXPECT_FLOAT_EQ(window->GetWindowAlpha(), 1.0f) << "it fades only in the last 0.3 clock seconds";

    // 0.479 clock seconds back at 1.3 a second.
    Run(*window, 0.2f);
    // 0.2 s at 1.3 a second takes 0.26 from 0.479 and leaves 0.219. That lies within the last 0.3,
    // so the window is partly faded but not yet gone.
    const float alpha = window->GetWindowAlpha();
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 1.0f);
    // While the window is shown both queries give 1. During disappearing the end alpha follows the
    // window, whereas the start alpha stays at 1.
    EXPECT_FLOAT_EQ(ask(*window, "GetEndAlpha"), alpha) << "while disappearing: the current alpha";
    EXPECT_FLOAT_EQ(ask(*window, "GetStartAlpha"), 1.0f);
    EXPECT_FLOAT_EQ(ask(*window, "GetAlpha"), alpha);
    EXPECT_TRUE(Queued().empty());
    // 0.4 s in all takes 0.52, more than the 0.479 there was, so the end is reached in this run
    // and KillMe is sent.
    Run(*window, 0.2f);
    EXPECT_EQ(Queued(), std::vector<std::string>{"KillMe/"});
    EXPECT_FLOAT_EQ(window->GetWindowAlpha(), 0.0f);
    Run(*window, 0.5f);
    EXPECT_TRUE(Queued().empty()) << "once";
    EXPECT_EQ(window->QueryState(Message("Other")).getPublisher(), "");
}

TEST_F(TrainWindowClock, ANewTextShowsAtOnceAndSoundsAgain)
{
    auto window = Window("<TrainWindow textId='trShort'/>");
    window->AcceptMessage(Message("Init"));
    Run(*window, 1.0f);
    const int before = sounds();
    window->AcceptMessage(Message("SetTextId", "trWide"));
    EXPECT_EQ(window->GetWindowWidth(), 430);
    EXPECT_EQ(window->GetText()->getText(), std::string(40, 'A'));
    // The first update after the new text adds one voice and the second adds none, so the request
    // to sound must be used up by playing it.
    window->Update(0.02f);
    EXPECT_EQ(sounds(), before + 1);
    window->Update(0.02f);
    EXPECT_EQ(sounds(), before + 1);
}

TEST_F(TrainWindowClock, SteeringMessagesWithoutTheirVariablesChangeNothing)
{
    auto window = Window("<TrainWindow textId='trShort'><pos x='156' y='333'/><arrow x='1' y='2'/>"
                         "<Aura texture='trainAura' x='10' y='20'/></TrainWindow>");
    // Sent without any variables at all: each message has to be logged and dropped, not carried
    // out with a point of zero.
    for (const char* name : {"SetPosArrow", "SetPos", "SetAuraPos"})
        window->AcceptMessage(Message(name));
    // The variable exists but holds text instead of a point, which must count as missing.
    Message wrongKind("SetPos");
    wrongKind.getVariables().setString("Pos", "here");
    window->AcceptMessage(wrongKind);
    // An arrow needs its point and its direction together. With the point alone the old arrow at
    // (1, 2) stays, so the window does not take half a message.
    Message noDirection("SetPosArrow");
    noDirection.getVariables().setPoint("PosArrow", IPoint(5, 5));
    window->AcceptMessage(noDirection);
    // The position in the XML is not the window's corner: (156, 333) gives (300, 300), which is
    // 144 to the right and 33 down.
    EXPECT_EQ(window->GetWindowPosition(), IPoint(300, 300));
    EXPECT_EQ(window->GetArrowPositions(), std::vector<IPoint>{IPoint(1, 2)});
    EXPECT_EQ(window->GetAuraPosition(), IPoint(10, 20));
    // The names are matched with their quotes and their case: SetPos reads "Pos", while SetAuraPos
    // reads "pos".
    for (const char* variable : {"\"PosArrow\"", "\"Pos\"", "\"pos\"", "\"Direction\""})
        EXPECT_NE(log->logged().find(variable), std::string::npos) << variable;

    Message arrow("SetPosArrow");
    arrow.getVariables().setPoint("PosArrow", IPoint(7, 8));
    arrow.getVariables().setString("Direction", "left");
    window->AcceptMessage(arrow);
    // The new arrow replaces the one from the XML; the list does not grow.
    EXPECT_EQ(window->GetArrowPositions(), std::vector<IPoint>{IPoint(7, 8)});
    EXPECT_EQ(window->GetArrowDirections(), std::vector<std::string>{"left"});
    Message aura("SetAuraPos");
    aura.getVariables().setPoint("pos", IPoint(300, 300));
    window->AcceptMessage(aura);
    // Comes to (208, 214).
    EXPECT_EQ(window->GetAuraPosition(), IPoint(300 - 50 - 42, 300 - 50 - 36)) << "centred on it, less the offsets";
}

TEST_F(TrainWindowClock, TheSceneBeneathHearsSkipsAndTheEnd)
{
    SceneRecorder* shop = stackOverShop();
    auto window = Window("<TrainWindow textId='trShort'/>");
    window->AcceptMessage(Message("Init"));
    // The scene's recorder is found through the screen's stack, so the stack must be set up before
    // the window is made.
    EXPECT_EQ(window->GetBaseWidget(), shop);
    Run(*window, 1.0f);
    window->AcceptMessage(Message("TrainSkipPressed"));
    EXPECT_TRUE(window->IsDisappearing());
    window->AcceptMessage(Message("TrainNoSkip"));
    window->AcceptMessage(Message("KillMe"));
    // The first two messages are passed on under their own names, but KillMe reaches the scene as
    // "KillTrainWindow".
    EXPECT_EQ(shop->seen, (std::vector<std::string>{"TrainSkipPressed", "TrainNoSkip", "KillTrainWindow"}));

    // Over nothing the messages are dropped.
    Core::screen.stack.clear();
    // Built after the stack was emptied, so it has no scene. Its delay is still running, so the
    // skip finishes it at once instead of playing it backwards.
    auto alone = Window("<TrainWindow delay_appear='1' textId='trShort'/>");
    alone->AcceptMessage(Message("Init"));
    alone->AcceptMessage(Message("TrainSkip"));
    EXPECT_EQ(alone->GetBaseWidget(), nullptr);
    EXPECT_TRUE(alone->IsFinished()) << "hidden before it appeared";
}

TEST_F(TrainWindowClock, DeveloperKeysOnlyInDeveloperMode)
{
    SceneRecorder* shop = stackOverShop();
    auto key = [](int code) { return Message("KeyPress", std::to_string(code)); };
    auto window = Window("<TrainWindow continue='true' skip='true' textId='trShort'/>");
    window->AcceptMessage(Message("Init"));
    Run(*window, 1.5f); // clock 2.25, past the click delay
    // Both a letter and a negative code are tried, as the two kinds are handled in different ways
    // below. Neither may act while developer mode is off, although the click delay has passed.
    window->AcceptMessage(key('s'));
    window->AcceptMessage(key(-27));
    EXPECT_FALSE(window->IsDisappearing());
    EXPECT_TRUE(Queued().empty());

    state->info.setGlobalBool("DevMode", true);
    // The negated codes of space, Enter and Escape. The first two press the continue button, the
    // last the skip button. The presses are just queued, so the window is still open for 'q'.
    for (int code : {-32, -13, -27})
        window->AcceptMessage(key(code));
    EXPECT_EQ(Queued(), (std::vector<std::string>{"Train-OK/press", "Train-OK/press", "Train-Skip/press"}));
    window->AcceptMessage(key('q'));
    EXPECT_EQ(Queued(), std::vector<std::string>{"KillMe/press_q"});
    // Just 'q' has told the scene anything; the queued button presses have not reached it.
    EXPECT_EQ(shop->seen, std::vector<std::string>{"TrainSkip"});
    EXPECT_TRUE(window->IsDisappearing());

    // Before the click delay the continue keys do nothing.
    auto early = Window("<TrainWindow continueWithoutButton='true' textId='trShort'/>");
    early->AcceptMessage(Message("Init"));
    early->AcceptMessage(key(-27));
    EXPECT_TRUE(Queued().empty());
    Run(*early, 1.5f);
    early->AcceptMessage(key(-27));
    // In a window that goes on without a button, Escape continues instead of pressing the skip
    // button, and it does so once the click delay is over.
    EXPECT_EQ(Queued(), std::vector<std::string>{"SkipWithoutButton/"});
}

TEST_F(TrainWindowClock, PressesAndMovesSharedWithTheSceneBeneath)
{
    SceneRecorder* shop = stackOverShop();
    // A click anywhere goes on, after the click delay, and reaches the scene too.
    auto click = Window("<TrainWindow continueWithoutButton='1' mouse_block='true' textId='trShort'/>");
    click->AcceptMessage(Message("Init"));
    // Refused during the click delay, and also kept from the scene: the recorder holds a single
    // press after the second click.
    EXPECT_FALSE(click->MouseDown(IPoint(600, 300)));
    EXPECT_TRUE(Queued().empty());
    Run(*click, 1.5f);
    EXPECT_TRUE(click->MouseDown(IPoint(600, 300)));
    EXPECT_EQ(Queued(), std::vector<std::string>{"SkipWithoutButton/"});
    EXPECT_EQ(shop->presses, std::vector<IPoint>{IPoint(600, 300)});

    // Not blocking: the scene's answer; releases and moves outside the
    // window reach it, inside it the scene sees the mouse far away.
    shop->presses.clear();
    auto open = Window("<TrainWindow textId='trShort'><pos x='156' y='333'/></TrainWindow>");
    open->AcceptMessage(Message("Init"));
    EXPECT_TRUE(open->MouseDown(IPoint(50, 50)));
    EXPECT_EQ(shop->presses, std::vector<IPoint>{IPoint(50, 50)});
    open->MouseMove(IPoint(50, 50));
    open->MouseMove(IPoint(310, 310));
    // The window's corner is at (300, 300), so (310, 310) lies inside it. The scene then gets (-1,
    // -1) in place of the real point, so nothing beneath the window can react to the mouse there.
    EXPECT_EQ(shop->moves, (std::vector<IPoint>{IPoint(50, 50), IPoint(-1, -1)}));

    // While disappearing nothing is taken.
    open->AcceptMessage(Message("Hide"));
    EXPECT_FALSE(open->MouseDown(IPoint(50, 50)));
    EXPECT_EQ(shop->presses.size(), 1u);
}

TEST_F(TrainWindowClock, WithThePortraitOnTheRightTheWindowReachesLeftwardsAsItIsDrawn)
{
    SceneRecorder* shop = stackOverShop();
    // "AA" makes a window of 126 x 125; "pos" (400, 333) puts it at (256, 300).
    struct Case
    {
        const char* side;
        IPoint point;
        bool inside;
    };
    // With the portrait on the left the window covers x 256 to 382. On the right it extends the
    // other way, from 256 - 126 = 130 to 256, so 130 is in, 129 is out and 300 is out. The point
    // at y 300 shows that the lower edge belongs to the window.
    const Case cases[] = {
        {"false", IPoint(200, 350), true},  {"false", IPoint(130, 300), true}, {"false", IPoint(129, 350), false},
        {"false", IPoint(300, 350), false}, {"true", IPoint(300, 350), true},  {"true", IPoint(200, 350), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Left=" << c.side << " at " << c.point.x);
        // The two x values differ so that both sides end at the same corner: 112 + 144 and 400 -
        // 144 are both 256. The shift from "pos" changes its sign with the side of the portrait.
        auto window = Window(std::string("<TrainWindow textId='trShort'><Avatar Left='") + c.side +
                             "' name='Nobody'/><pos x='" + (std::string(c.side) == "true" ? "112" : "400") +
                             "' y='333'/></TrainWindow>");
        ASSERT_EQ(window->GetWindowPosition(), IPoint(256, 300));
        EXPECT_EQ(window->IsInsideWindow(c.point), c.inside);
        shop->moves.clear();
        window->MouseMove(c.point);
        EXPECT_EQ(shop->moves, std::vector<IPoint>{c.inside ? IPoint(-1, -1) : c.point}) << "the scene sees the mouse";
    }
}

TEST_F(TrainWindowClock, TheArrowsFadeWhileTheMouseIsInTheField)
{
    auto window = Window("<TrainWindow textId='trShort'><Field x='100' y='100' width='50' height='50'/></TrainWindow>");
    window->AcceptMessage(Message("Init"));
    window->MouseMove(IPoint(150, 150)); // an edge counts
    window->Update(0.1f);
    // The arrows lose 0.4 in 0.1 s, so they fade at 4 a second, twice as fast as they come back.
    EXPECT_NEAR(window->GetArrowAlpha(), 0.6f, 1e-5f);
    // Would take another 0.8 from 0.6; the alpha stops at 0 and does not go below.
    Run(*window, 0.2f);
    EXPECT_FLOAT_EQ(window->GetArrowAlpha(), 0.0f);
    // One unit past the right edge, 100 + 50, is outside the field.
    window->MouseMove(IPoint(151, 150));
    window->Update(0.1f);
    EXPECT_NEAR(window->GetArrowAlpha(), 0.2f, 1e-5f) << "back at 2 a second";

    auto unfielded = Window("<TrainWindow textId='trShort'><Field x='0' y='100' width='50' height='50'/></TrainWindow>");
    // The point lies within x 0 to 50 and y 100 to 150, so the arrows would fade if this field
    // counted.
    unfielded->MouseMove(IPoint(10, 120));
    unfielded->Update(0.1f);
    EXPECT_FLOAT_EQ(unfielded->GetArrowAlpha(), 1.0f) << "a field from x 0 on is no field";
}

} // namespace
