// The board's frame: the road of a click (the desk first, then the items
// that take clicks, then the click limiter), the photo flash read back from
// the device, and the per-frame timers: the forbidden cursor with its
// tutorial, the flash held by its tutorial step, the streak window, the
// tutorial glitter of the first two levels and the desk's nudge.
#include <memory>
#include <string>
#include <vector>

#include "App/GameInfo.h"
#include "Core/InputState.h"
#include "CustomerTestSupport.h"
#include "ISpy/ClickModerator.h"
#include "Menus/MyCursor.h"
#include "Render/Primitives.h"
#include "Tasks/TaskTutorial.h"

namespace {

// Two clicks within two seconds are allowed; the third blocks for a second.
const char* const kLimiter = "<ISpySettings><ClickModerator><ControlPeriod value='2'/><MaxClicks value='2'/>"
                             "<Penalty value='1'/></ClickModerator></ISpySettings>";

// The tutorial steps the tests make current.
const char* const kSteps[] = {"TrainISpyHint2", "TrainISpyPhoto1", "TrainISpyPhoto2", "TrainISpyTermo1",
                              "TrainISpyTermo2", "TrainISpyHello1"};

// An item that takes clicks of its own (as hint items and coins do), or
// declines them, and remembers the board points it was offered.
class ClickTakingItem : public ISpyItem
{
public:
    using ISpyItem::ISpyItem;
    // The point is stored before the answer is given, so a declined click leaves a trace too. That
    // lets a test tell an item that was passed over from one that was asked and said no.
    bool MouseDown(const IPoint& point) override
    {
        offered.push_back(point);
        return takes;
    }
    bool takes = true;
    std::vector<IPoint> offered;
};

// The level widget as the board reaches it through CurrentISpyWidget: it
// keeps what it is sent.
class LevelWidgetStandIn : public ISpyWidget
{
public:
    LevelWidgetStandIn() : ISpyWidget("ISpyField") {}
    // Messages are recorded and not passed on to the base class, so a "ShowTutorial" that arrives
    // here makes no step current.
    void AcceptMessage(const Message& message) override { received.push_back(message); }
    std::vector<Message> received;
};

class BoardFrame : public CustomerTest
{
protected:
    // The base set-up comes first, as the board, the files and the live globals changed below
    // belong to that fixture.
    void SetUp() override
    {
        CustomerTest::SetUp();
        // Board x is screen x less this offset, so a click at screen 705 reaches the board as 501.
        fieldOffsetX = 204.0f;
        settings = std::make_unique<PictureXml>(kLimiter);
        board.clickModerator = std::make_unique<ClickModerator>(settings->root());
        // No test here loads a desk from data, so its way back to the board is set by hand.
        board.desk.board = &board;
        levelWidget = std::make_unique<LevelWidgetStandIn>();
        // The board under test, not the stand-in's own, is the live one.
        theBoard = &board;
        std::string steps;
        for (const char* step : kSteps)
            steps += std::string("<tutorial_info name='") + step + "'/>";
        // step() picks tutorials by name from this file, so a test that needs another step must
        // first add its name to kSteps.
        write("steps.xml", "<Tutorial><tutorials>" + steps + "</tutorials></Tutorial>");
        tutorial.LoadTutorials("steps.xml");
        // The global points at a member of the fixture, so TearDown has to clear it before the
        // fixture is destroyed.
        CurrentISpyTutorial = &tutorial;
    }
    void TearDown() override
    {
        // The input state is shared by the whole program. A test that stops between press and
        // release would otherwise leave the button held for the tests after it.
        if (Core::inputState.IsRightButtonDown())
            Core::inputState.OnRightButtonUp();
        levelWidget.reset();
        CurrentISpyTutorial = nullptr;
        CustomerTest::TearDown();
    }

    // Makes the step the current one; "" leaves the tutorial idle.
    void step(const std::string& name)
    {
        // Clearing first means a step left by the previous case of a table cannot still be current
        // when the next case starts.
        tutorial.AcceptMessage(Message("Clear"));
        if (!name.empty()) {
            // A failed assertion leaves this helper but not the test that called it; the name in
            // the message shows which step was refused.
            ASSERT_TRUE(tutorial.AddTutorial(name, false)) << name;
        }
    }
    // An item of the 4 x 4 picture "p" at the board point that takes clicks
    // (or not), on the board.
    ClickTakingItem* clickTaker(const std::string& objectId, int x, int y, bool takes = true)
    {
        PictureXml element("<picture textureId='p' x='" + std::to_string(x) + "' y='" + std::to_string(y) +
                           "' objectId='" + objectId + "'/>");
        // The board's list takes ownership just below. The raw pointer handed back is for reading
        // the item and must not be used once board.objects has been cleared.
        auto* item = new ClickTakingItem(element.root(), &board);
        item->takes = takes;
        board.objects.push_back(ISpyItemPtr(item));
        return item;
    }
    // A waiting customer at the desk asking for a findable item at the board
    // point (300, 300).
    Customer& waitingCustomer()
    {
        // The customer joins the desk's list before it arrives, and the reference is taken from
        // that list, so it is valid as long as the list keeps its entry.
        board.desk.customers.push_back(place());
        Customer& customer = *board.desk.customers.back();
        ItemRequest request;
        request.items.push_back(purchase("wanted", 300, 300));
        request.texts.push_back("1 left");
        request.name = "Wanted";
        arrive(customer, request);
        return customer;
    }
    // Reads the limiter's own list of click times, so it needs a limiter on the board. The count
    // is 0 after Reset and also while the limiter blocks.
    int countedClicks() const { return int(board.clickModerator->clickTimes.size()); }
    int levelWidgetGot(const std::string& name) const { return CountNamed(levelWidget->received, name); }

    std::unique_ptr<PictureXml> settings;
    std::unique_ptr<LevelWidgetStandIn> levelWidget;
    TaskTutorial tutorial{nullptr, nullptr};
    MyCursor cursor;
};

// Each row sends one click through a fresh board. The rows at the edges pin the range of board x
// as above 0 and below 820: screen 204 gives 0 and is refused, 205 gives 1 and passes, 1023 gives
// 819 and passes, 1024 gives 820 and is refused.
TEST_F(BoardFrame, AClickGoesToTheDeskFirstThenToTheItemsAndOtherwiseToTheLimiter)
{
    struct Case
    {
        const char* what;
        IPoint screen;
        const char* tutorialStep;
        bool itemTakes;
        bool taken;
        // How often the item is asked and how many clicks the limiter notes are separate results.
        // Under "TrainISpyHello1" the item is not asked at all, yet the click still falls through
        // to the limiter and counts.
        int offered;
        int counted;
    };
    // The click-taking item lies at board (500, 500), screen (704, 500).
    const Case cases[] = {
        {"an item takes the click", {705, 501}, "", true, true, 1, 0},
        {"an untaken click is counted", {705, 501}, "", false, false, 1, 1},
        {"board x 0 lies on the desk column", {204, 300}, "", true, false, 0, 0},
        {"left of the board", {100, 300}, "", true, false, 0, 0},
        {"board x 820 lies under the right frame", {1024, 300}, "", true, false, 0, 0},
        {"board x 1 is the picture's", {205, 300}, "", false, false, 1, 1},
        {"board x 819 is the picture's", {1023, 300}, "", false, false, 1, 1},
        {"while the hint tutorial waits", {705, 501}, "TrainISpyHint2", true, true, 1, 0},
        {"while the first photo tutorial waits", {705, 501}, "TrainISpyPhoto1", true, true, 1, 0},
        {"while the first magnet tutorial waits", {705, 501}, "TrainISpyTermo1", true, true, 1, 0},
        {"while the second magnet tutorial waits", {705, 501}, "TrainISpyTermo2", true, true, 1, 0},
        {"another tutorial step keeps the items out", {705, 501}, "TrainISpyHello1", true, false, 0, 1},
        {"the second photo step too", {705, 501}, "TrainISpyPhoto2", true, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board.objects.clear();
        // Several rows leave a counted click behind within moments. Without the reset the third of
        // them would block the board and the later rows would fail.
        board.clickModerator->Reset();
        widget->received.clear();
        step(c.tutorialStep);
        // The item stays at (500, 500) even in the rows that click elsewhere. The click at board
        // (1, 300) still reaches it, which shows that the board offers the point without comparing
        // it with the item's place.
        ClickTakingItem* item = clickTaker("taker", 500, 500, c.itemTakes);
        EXPECT_EQ(board.MouseDown(c.screen), c.taken);
        // This must stop the test on a mismatch, because front() below may not be called on an
        // empty list.
        ASSERT_EQ(int(item->offered.size()), c.offered);
        if (c.offered) {
            EXPECT_EQ(item->offered.front(), c.screen - IPoint(204, 0)) << "offered as a board point";
        }
        EXPECT_EQ(countedClicks(), c.counted);
        // A taken click also restarts the tutorial's waiting time through a message to the widget;
        // a refused or merely counted click sends none.
        EXPECT_EQ(CountNamed(widget->received, "ResetTutorialTime"), c.taken ? 1 : 0);
    }
}

// Three items share one spot and are asked in the order they were added. The first declines, the
// second accepts, and so the third never hears of the click.
TEST_F(BoardFrame, TheFirstItemThatTakesTheClickEndsTheSearch)
{
    ClickTakingItem* declines = clickTaker("first", 500, 500, false);
    ClickTakingItem* takes = clickTaker("second", 500, 500);
    ClickTakingItem* behind = clickTaker("third", 500, 500);
    EXPECT_TRUE(board.MouseDown(IPoint(705, 501)));
    EXPECT_EQ(declines->offered.size(), 1u);
    EXPECT_EQ(takes->offered.size(), 1u);
    EXPECT_TRUE(behind->offered.empty());
}

TEST_F(BoardFrame, TheDeskTakesItsClickFirstExceptWhileTheRightButtonIsHeld)
{
    Customer& customer = waitingCustomer();
    ClickTakingItem* overlapping = clickTaker("over", 300, 300);
    // A copy of the pointer keeps the item at hand for the checks below, whatever the customer
    // does with its request after the find.
    const ISpyItemPtr wanted = customer.request.items.front();

    Core::inputState.OnRightButtonDown();
    ASSERT_TRUE(Core::inputState.IsRightButtonDown());
    // Screen (505, 302) is board (301, 302), inside the 4 x 4 picture at (300, 300). The same
    // click succeeds further down, so the held button is what stops it here.
    EXPECT_FALSE(board.MouseDown(IPoint(505, 302)));
    EXPECT_FALSE(wanted->IsTaken()) << "not even the desk sees it";
    EXPECT_TRUE(overlapping->offered.empty());
    EXPECT_EQ(countedClicks(), 0);
    Core::inputState.OnRightButtonUp();

    EXPECT_TRUE(board.MouseDown(IPoint(505, 302)));
    EXPECT_TRUE(wanted->IsTaken()) << "the customer found it";
    EXPECT_TRUE(overlapping->offered.empty()) << "the items come after the desk";
    EXPECT_EQ(countedClicks(), 0);
}

// The limiter's settings allow two clicks in two seconds, so the third in a row starts the one
// second penalty that the rest of the test steps through.
TEST_F(BoardFrame, ABlockedLimiterIgnoresClicksShowsTheForbiddenCursorAndOffersItsTutorialOnce)
{
    ClickTakingItem* item = clickTaker("declines", 500, 500, false);
    for (int i = 0; i < 3; ++i)
        board.MouseDown(IPoint(705, 501));
    ASSERT_TRUE(board.IsMouseBlocked()) << "the third quick click blocks";
    // The clicks that led to the block were offered as usual; their record is dropped so that the
    // next check sees the blocked click alone.
    item->offered.clear();
    EXPECT_FALSE(board.MouseDown(IPoint(705, 501)));
    EXPECT_TRUE(item->offered.empty()) << "ignored while blocked";
    EXPECT_EQ(countedClicks(), 0) << "and not counted";

    // Half a second in five frames stays well inside the penalty. The level widget merely records
    // the offer, so the tutorial stays idle and cannot be what holds back a second one.
    for (int i = 0; i < 5; ++i)
        board.Update(0.1f);
    EXPECT_TRUE(cursor.IsForbidden());
    EXPECT_EQ(levelWidgetGot("ShowTutorial"), 1) << "offered once, not every frame";
    EXPECT_EQ(levelWidget->received.front().getData(), "TrainISpyWrong");

    // Together with the five frames before, this makes 1.2 seconds, past the penalty of one
    // second.
    for (int i = 0; i < 7; ++i)
        board.Update(0.1f);
    EXPECT_FALSE(board.IsMouseBlocked());
    EXPECT_FALSE(cursor.IsForbidden()) << "the cursor is back once the penalty is over";
}

TEST_F(BoardFrame, TheWrongClickTutorialWaitsForAnIdleTutorialAndComesOnlyUntilSeen)
{
    const struct
    {
        const char* what;
        const char* tutorialStep;
        bool seen;
        int offered;
    } cases[] = {
        {"idle, not yet seen", "", false, 1},
        {"another step waits", "TrainISpyHello1", false, 0},
        {"already seen", "", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        levelWidget->received.clear();
        // The cursor outlives the row, so the forbidden one from the row before has to go or the
        // check below would prove nothing.
        cursor.SetNormal();
        step(c.tutorialStep);
        // The mark is set or cleared explicitly in every row, as an earlier offer may have left it
        // set.
        if (c.seen)
            gameInfo->ShowHint("TrainISpyWrong");
        else
            gameInfo->HintClear("TrainISpyWrong");
        board.clickModerator->Reset();
        // The clicks go straight to the limiter and not through the board, so the block comes
        // about in the same way whatever tutorial step is current.
        for (int i = 0; i < 3; ++i)
            board.clickModerator->OnClick(IPoint(600, 300));
        // One very short frame is enough to see the block and leaves the penalty running.
        board.Update(0.01f);
        EXPECT_TRUE(cursor.IsForbidden());
        EXPECT_EQ(levelWidgetGot("ShowTutorial"), c.offered);
    }
}

TEST_F(BoardFrame, WithoutALimiterTheBoardNeverBlocksAndCountsNothing)
{
    board.clickModerator.reset();
    ClickTakingItem* item = clickTaker("declines", 500, 500, false);
    // With a limiter the third of these clicks would block and the remaining seven would not be
    // offered; here all ten get through.
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(board.MouseDown(IPoint(705, 501)));
    EXPECT_EQ(item->offered.size(), 10u);
    board.Update(0.1f);
    // Updating the board and resetting the limiter must both cope with there being no limiter.
    board.ResetClickLimiter();
    EXPECT_FALSE(board.IsMouseBlocked());
    EXPECT_FALSE(cursor.IsForbidden());
}

TEST_F(BoardFrame, TheFlashHoldsAtNineTenthsWhileItsTutorialStepWaits)
{
    board.AcceptMessage(Message("PhotoHint"));
    step("TrainISpyPhoto2");
    // The flash loses 0.067 in a frame of 0.1 s. From 1 the first frame gives 0.933, and the
    // second would pass 0.9 and is held there, so just one frame comes off photoTimeLeft however
    // long the step waits.
    for (int i = 0; i < 30; ++i)
        board.Update(0.1f);
    EXPECT_FLOAT_EQ(board.photoFlash, 0.9f);
    EXPECT_NEAR(board.photoTimeLeft, board.photoDuration - 0.1f, 1e-5f) << "the pause holds too";

    step("");
    board.Update(0.1f);
    EXPECT_NEAR(board.photoFlash, 0.9f - 0.067f, 1e-5f);
    // From 0.833 at 0.067 a frame the flash needs 13 frames to run out; the others check that it
    // stays at 0.
    for (int i = 0; i < 20; ++i)
        board.Update(0.1f);
    EXPECT_FLOAT_EQ(board.photoFlash, 0.0f) << "never below 0";
}

TEST_F(BoardFrame, AStreakSurvivesAPhotoHintAndEndsOutsideTheWindow)
{
    board.AcceptMessage(Message("PhotoHint"));
    board.findStreak = 3;
    // These 6.5 seconds lie wholly within the hint, which lasts 7.
    for (int i = 0; i < 65; ++i)
        board.Update(0.1f);
    EXPECT_EQ(board.findStreak, 3) << "no time passes for the streak during the hint";
    EXPECT_FLOAT_EQ(board.timeSinceFind, 0.0f);

    // The hint ends half a second in; a second later the window is still open.
    for (int i = 0; i < 15; ++i)
        board.Update(0.1f);
    EXPECT_LE(board.photoTimeLeft, 0.0f);
    EXPECT_EQ(board.findStreak, 3);
    // Two seconds have now passed since the hint ended, against one at the check before, so the
    // window closes somewhere between the two.
    for (int i = 0; i < 10; ++i)
        board.Update(0.1f);
    EXPECT_EQ(board.findStreak, 0);
    // The board's own clock does not stop for the hint: 65 + 15 + 10 frames of 0.1 s make 9
    // seconds.
    EXPECT_NEAR(board.boardClock, 9.0f, 1e-3f);
}

// Level 1 looks for a show-hint item and level 2 for a coin, with no falling back from one to the
// other. The seen hint that silences the glitter differs as well: "TrainISpyHint1" for the first
// level and "TrainISpyCoins" for the second.
TEST_F(BoardFrame, TheFirstTwoLevelsMakeAHintItemOrACoinGlitter)
{
    const struct
    {
        const char* what;
        int level;
        const char* seenHint;
        bool hintItems;
        bool coins;
        bool glitters;
        // Tells a timer that ran out with nothing to light, 0.05 - 0.1 = -0.05, from one that does
        // not run on this level and stays at 0.05.
        bool timerFalls;
    } cases[] = {
        {"level 1 with a show-hint item", 1, "", true, false, true, true},
        {"level 1 whose hint the player saw", 1, "TrainISpyHint1", true, true, false, true},
        {"level 1 without a show-hint item", 1, "", false, true, false, true},
        {"level 2 with a coin", 2, "", true, true, true, true},
        {"level 2 whose coins the player saw", 2, "TrainISpyCoins", false, true, false, true},
        {"level 0", 0, "", true, true, false, false},
        {"level 3", 3, "", true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        state.info.ClearShowedHints();
        if (*c.seenHint)
            state.info.ShowHint(c.seenHint);
        gameInfo->setLocalInt("AbsoluteLevelNumber", c.level);
        board.showHintItems.clear();
        board.coinItems.clear();
        board.received.clear();
        if (c.hintItems)
            board.showHintItems.push_back(item("eye"));
        if (c.coins)
            board.coinItems.push_back(item("coin"));
        board.tutorialHintTimer = 0.05f;
        board.Update(0.1f);
        EXPECT_EQ(CountNamed(board.received, "RunEffect"), c.glitters ? 1 : 0);
        if (c.glitters) {
            // A glitter winds the timer up again to a value from 15 up to but not including 20, so
            // the test checks the range and not one number.
            EXPECT_GE(board.tutorialHintTimer, 15.0f);
            EXPECT_LT(board.tutorialHintTimer, 20.0f);
            EXPECT_EQ(board.received.front().getData(), c.level == 1 ? "eye" : "coin");
        } else {
            EXPECT_FLOAT_EQ(board.tutorialHintTimer, c.timerFalls ? -0.05f : 0.05f);
        }
    }
}

// The two timers wait in different ways. The glitter's stands still during the step, while the
// nudge's runs below zero without acting and so fires in the first frame after the step is gone.
TEST_F(BoardFrame, TheGlitterAndTheDeskNudgeWaitWhileATutorialStepIsShown)
{
    gameInfo->setLocalInt("AbsoluteLevelNumber", 1);
    board.showHintItems.push_back(item("eye"));
    board.tutorialHintTimer = 0.05f;
    board.deskNudgeTimer = 0.05f;
    step("TrainISpyHello1");
    board.Update(0.1f);
    EXPECT_FLOAT_EQ(board.tutorialHintTimer, 0.05f);
    EXPECT_FLOAT_EQ(board.deskNudgeTimer, -0.05f) << "the nudge timer keeps falling";
    EXPECT_EQ(CountNamed(board.received, "RunEffect"), 0);

    step("");
    board.Update(0.1f);
    EXPECT_GE(board.deskNudgeTimer, 10.0f);
    EXPECT_LT(board.deskNudgeTimer, 15.0f);
}

// The flash on the device: white of alpha round(v x 255), where v is the
// flash curve at photoFlash, over a rectangle that grows from the picture's
// centre while photoFlash falls from 1 to 0.9 and is the whole picture
// below; the board draws it in its own frame, 204 to the right.
class BoardFlash : public BoardFrame
{
protected:
    // The curve rises from 0 at 0 to 1 at 0.9 and drops back to 0 at 1. As photoFlash counts down
    // from 1, the flash therefore brightens quickly and then fades slowly.
    void SetUp() override
    {
        BoardFrame::SetUp();
        for (auto [t, v] : {std::pair{0.0f, 0.0f}, {0.9f, 1.0f}, {1.0f, 0.0f}})
            board.flashCurve.addKey(t, v);
        board.flashCurve.CalculateGradient(false);
    }
    // Grey at a board point after the flash on black.
    static int greyAt(int boardX, int boardY) { return pixel(boardX + 204, boardY).r; }
};

TEST_F(BoardFlash, TheFlashGrowsFromTheCentreThenCoversThePictureAndFades)
{
    for (float flash : {0.97f, 0.93f, 0.9f, 0.6f, 0.2f}) {
        SCOPED_TRACE(flash);
        clear();
        Render::device->EnableTexturing(false);
        board.photoFlash = flash;
        board.DrawShadowsAndFlash();
        const float v = board.flashCurve.getValue(flash);
        const int alpha = std::clamp(int(std::lround(v * 255.0f)), 0, 255);
        // Above 0.9 the curve's value also sets the size. With s = 0.5 the rectangle starts at
        // (206, 192) and measures 412 x 384; at 0.9 exactly s is 1 and it covers the whole 824 x
        // 768.
        const float s = flash > 0.9f ? v : 1.0f;
        const int x = int(412 - s * 412), y = int(384 - s * 384);
        const int w = int(s * 824), h = int(s * 768);
        EXPECT_NEAR(greyAt(412, 384), alpha, 2) << "the centre";
        EXPECT_NEAR(greyAt(x + 1, y + 1), alpha, 2) << "just inside the lower left corner";
        // The full rectangle ends at board x 824, but from 820 on the right frame begins, so the
        // sample is kept to the left of that.
        EXPECT_NEAR(greyAt(std::min(x + w, 820) - 2, y + h - 2), alpha, 2) << "just inside the upper right";
        // Points outside the flash exist only while it is still growing. Once x is 0, the nearest
        // place to look is screen x 202, two pixels to the left of the board.
        if (x > 1) {
            EXPECT_EQ(greyAt(x - 2, 384), 0) << "left of the flash";
            EXPECT_EQ(greyAt(412, y - 2), 0) << "below the flash";
        } else {
            EXPECT_EQ(pixel(202, 384).r, 0) << "the desk column stays dark";
        }
    }
}

TEST_F(BoardFlash, NoFlashDrawsNothing)
{
    clear();
    board.photoFlash = 0.0f;
    board.DrawShadowsAndFlash();
    EXPECT_EQ(greyAt(412, 384), 0);
}

} // namespace
