// The results screen's messages with a recording board: a level's start,
// its figures, the showing that hands the total to the player and the
// amounts to the plates, the closing that lifts the cash of a normal level,
// the bonus-level numbers, the money query, the skip and the developer
// keys; and the same messages without any board or match-three widget.
#include "StatisticTestSupport.h"

#include <cstdio>

#include "Results/StatChickenPanel.h"

namespace {

// Gives each test a screen that has not been shown yet, together with a plain description on disk
// for the first "show" to read.
class StatisticFlow : public StatisticTest
{
protected:
    void SetUp() override
    {
        StatisticTest::SetUp();
        writePlainDescription();
        makeScreen();
    }
    // What the board was sent, as "name" or "name/data".
    std::vector<std::string> boardSaw() const
    {
        // A message without data is listed by its bare name, as in "Finish statistic", and one
        // with data as "Set Money/75". Questions put to the board are kept in its queried list and
        // do not turn up here.
        std::vector<std::string> seen;
        for (const Message& m : field->received)
            seen.push_back(m.getPublisher() + (m.getData().empty() ? "" : "/" + m.getData()));
        return seen;
    }
};

using Strings = std::vector<std::string>;

// Follows one level from its figures to the end of the appearing. The total is the sum of the
// three amounts, 100 + 20 + 30 = 150, and is handed over at "show", not when the level finishes.
TEST_F(StatisticFlow, ShowingALevelHandsItsTotalToThePlayerAndEachAmountToItsPlate)
{
    send("start level");
    finishLevel(100, 20, 30);
    EXPECT_EQ(screen->state, ISpyStatistic::Hidden);
    send("show");
    EXPECT_EQ(info().getLocalInt("MoneyInLevel", -1), 150);
    EXPECT_EQ(amountOf("cell"), 100);
    EXPECT_EQ(amountOf("coin"), 20);
    EXPECT_EQ(amountOf("hint"), 30);
    EXPECT_EQ(amountOf("total"), 150);
    EXPECT_EQ(screen->Effect("cell")->state, StatEffect::Playing) << "started";
    EXPECT_EQ(screen->state, ISpyStatistic::Appearing);
    EXPECT_FLOAT_EQ(screen->buttonDelay, 3.0f) << "the section's delay";

    // The appearing lasts one second, so the first half leaves the state alone and the second ends
    // it. The button delay runs down over the same time: 3 - 0.5 - 0.5 = 2.
    screen->Update(0.5f);
    EXPECT_EQ(screen->state, ISpyStatistic::Appearing);
    screen->Update(0.5f);
    EXPECT_EQ(screen->state, ISpyStatistic::Shown);
    EXPECT_FLOAT_EQ(screen->appearTime, 0.0f);
    EXPECT_FLOAT_EQ(screen->buttonDelay, 2.0f);
}

// The fall must start anew with each showing, even when the figure has long since gone on to
// another animation.
TEST_F(StatisticFlow, ShowingDropsTheChickenInAgain)
{
    describeChicken();
    send("FirstStartLayer");
    ASSERT_EQ(screen->animations.size(), 15u);
    EXPECT_NE(screen->Effect("cell"), nullptr) << "the first start reads the description too";
    // Ten seconds of updates take the figure out of "Fall". Without them the check after "show"
    // would pass even if nothing had been restarted.
    for (int i = 0; i < 100; ++i)
        screen->Update(0.1f);
    EXPECT_NE(screen->current, "Fall");
    send("show");
    EXPECT_EQ(screen->current, "Fall");
    EXPECT_EQ(screen->offset, IPoint(0, 500));
}

// Finishing, counting and showing first move the fields away from their start values, so the
// checks after "start level" see a real reset. The delay, for example, goes from the section's 3
// back to 7.5.
TEST_F(StatisticFlow, AStartResetsTheLevelButKeepsCoinAndHintMoneyAndAsksTheBoardItsKind)
{
    finishLevel(100, 20, 30);
    send("Set countVegetables", "4");
    send("show");
    field->answer = "True";
    send("start level");
    EXPECT_EQ(screen->state, ISpyStatistic::Hidden);
    EXPECT_EQ(screen->money, 0);
    EXPECT_EQ(screen->coinMoney, 20);
    EXPECT_EQ(screen->hintMoney, 30);
    EXPECT_FLOAT_EQ(screen->buttonDelay, 7.5f);
    EXPECT_EQ(screen->vegetableCount, -1);
    EXPECT_EQ(screen->levelKind, "bonusLevel");
    ASSERT_FALSE(field->queried.empty());
    EXPECT_TRUE(field->queried.back().is("IsBonusLevel"));

    // Without a "True" from the board the kind comes from the player's "next level type". The two
    // fallbacks differ, "iSpy" and "match3", so the test can tell which source was used.
    field->answer = "";
    send("start level");
    EXPECT_EQ(screen->levelKind, "iSpy") << "a new player's \"next level type\"";
    {
        ScopedGameInfo nobody("");
        send("start level");
        EXPECT_EQ(screen->levelKind, "match3") << "its default";
    }
    // The end of a level clears the kind, which is why a showing after it is no longer treated as
    // a collector or bonus level.
    finishLevel(1, 2, 3);
    EXPECT_EQ(screen->levelKind, "");
}

// For the answer "False" the cash is raised to at least 503: 300 and an unset value become 503,
// while 600 stays. An empty answer does not count as "False" and leaves 300 alone, just as "True"
// does.
TEST_F(StatisticFlow, HidingLiftsTheCashOfANormalLevelOnlyAndQueuesTheEnd)
{
    struct Case
    {
        const char* answer;
        int cash; // -1: unset
        int after;
    };
    for (const Case& c : {Case{"False", 300, 503}, Case{"False", -1, 503}, Case{"False", 600, 600},
                          Case{"", 300, 300}, Case{"True", 300, 300}}) {
        SCOPED_TRACE(std::string(c.answer) + " " + std::to_string(c.cash));
        // A fresh player for each case keeps the cash of one from reaching the next, which the
        // unset case depends on.
        ScopedGameInfo fresh;
        if (c.cash >= 0)
            fresh.info.setLocalInt("Cash", c.cash);
        field->answer = c.answer;
        send("Hide");
        EXPECT_EQ(fresh.info.getLocalInt("Cash", -1), c.after);
        EXPECT_EQ(screen->state, ISpyStatistic::Closed);
        EXPECT_EQ(TakeReports(), Strings{"End statistic/"});
    }
}

// "Set Chips Money" replaces the money, and "collector chip die" adds one vegetable's share to it.
// The board is told the new total both times, under different message names.
TEST_F(StatisticFlow, BonusNumbersTruncateTowardZeroAndGoToTheBoard)
{
    struct Chips
    {
        const char* data;
        int money;
    };
    // The negative case tells truncation from rounding down, which would give -13. Text that is no
    // number counts as 0.
    for (const Chips& c : {Chips{"12.9", 12}, Chips{"-12.9", -12}, Chips{"7", 7}, Chips{"none", 0}}) {
        SCOPED_TRACE(c.data);
        field->received.clear();
        send("Set Chips Money", c.data);
        EXPECT_EQ(screen->money, c.money);
        EXPECT_EQ(boardSaw(), Strings{"Set Money Now/" + std::to_string(c.money)});
    }

    // Each chip is worth 300 / 4 = 75, so the board sees 75 and then 150: running totals, not the
    // amounts added.
    field->received.clear();
    send("Set Chips Money", "0");
    send("Set countVegetables", "4");
    send("collector chip die");
    send("collector chip die");
    EXPECT_EQ(screen->money, 150) << "the default share 300 over four vegetables, twice";
    EXPECT_EQ(boardSaw(), (Strings{"Set Money Now/0", "Set Money/75", "Set Money/150"}));

    // The player's own figure now replaces the default 300. The share is 100 / 3 = 33.3, and the
    // money goes from 150 to 183 with the fraction dropped.
    info().setLocalInt("MoneyForLastMatch3Level", 100);
    send("Set countVegetables", "3");
    send("collector chip die");
    EXPECT_EQ(screen->money, 183);
}

// The share is a division by the vegetable count, so a count that is unset, zero or negative must
// stop the message before any money changes or the board hears of it.
TEST_F(StatisticFlow, AChipDieBeforeTheVegetablesAreCountedChangesNothing)
{
    send("Set Chips Money", "40");
    field->received.clear();
    // The empty entry sends no count and so meets the value a new screen starts with. All three
    // tries leave a log line of their own.
    for (const char* vegetables : {"", "0", "-2"}) {
        SCOPED_TRACE(vegetables);
        if (*vegetables)
            send("Set countVegetables", vegetables);
        send("collector chip die");
        EXPECT_EQ(screen->money, 40);
    }
    EXPECT_TRUE(field->received.empty());
    EXPECT_EQ(count(logged(), "collector chip die"), 3u) << logged();
}

// The answer is in exponent form with six decimals, so 150 reads "1.500000e+02", and whoever
// parses it must accept that. "Money" names the answer and is not itself a question, hence the
// empty message.
TEST_F(StatisticFlow, TheMoneyQueryPrintsTheMoneyAsAFloat)
{
    finishLevel(150, 0, 0);
    Message answer = screen->QueryState(Message("Get Money"));
    EXPECT_TRUE(answer.is("Money"));
    EXPECT_EQ(answer.getData(), "1.500000e+02");
    send("Set Chips Money", "-3");
    EXPECT_EQ(screen->QueryState(Message("Get Money")).getData(), "-3.000000e+00");
    EXPECT_EQ(screen->QueryState(Message("Money")).getPublisher(), "");
}

TEST_F(StatisticFlow, BonusEventsMarkTheirHintsShown)
{
    struct Event
    {
        const char* event;
        const char* hint;
    };
    // Each event runs with a fresh player, so a hint found marked was marked by this event and not
    // by an earlier one.
    for (const Event& e : {Event{"bomb1", "TutorialMatch3Petarda"}, Event{"bomb2", "TutorialMatch3Bomb"},
                           Event{"box", "TutorialMatch3Box"}, Event{"Splash Created", "TutorialMatch3Hive"},
                           Event{"ace", "TutorialMatch3Ace"}}) {
        SCOPED_TRACE(e.event);
        ScopedGameInfo fresh;
        send("stat", e.event);
        EXPECT_TRUE(fresh.info.HintWasShowed(e.hint));
    }
    // "bomb3" shares its hint with "bomb2". The events listed after it must leave the money alone
    // and send the match-three widget nothing.
    ScopedGameInfo fresh;
    send("stat", "bomb3");
    EXPECT_TRUE(fresh.info.HintWasShowed("TutorialMatch3Bomb"));
    for (const char* quiet : {"coin", "cell2", "money", "chip die", "Reshafle", "match", "other"})
        send("stat", quiet);
    EXPECT_FALSE(fresh.info.HintWasShowed("TutorialMatch3Box"));
    EXPECT_EQ(screen->money, 0);
    EXPECT_TRUE(match3->received.empty());
}

// The point lies outside the board's strip, so the board hears of the skip by message alone.
// Skipping sets the button delay to 0, and that is what keeps the second click from skipping
// again.
TEST_F(StatisticFlow, AClickWhileTheCountRunsSkipsItOnceThenTheButtonsGetTheClicks)
{
    finishLevel(100, 20, 30);
    send("show");
    EXPECT_TRUE(screen->MouseDown(IPoint(600, 600)));
    EXPECT_EQ(boardSaw(), Strings{"Finish statistic"});
    EXPECT_FLOAT_EQ(screen->buttonDelay, 0.0f);
    EXPECT_EQ(screen->Effect("cell")->state, StatEffect::Shown) << "skipped to the end";
    EXPECT_TRUE(screen->MouseDown(IPoint(600, 600)));
    EXPECT_EQ(boardSaw(), Strings{"Finish statistic"}) << "once";
}

// The strip runs from 36 to 176 across and 101 to 551 down, edges included: the first two points
// are its corners, the last four lie one pixel outside. The very first click also skips the count
// and still reaches the board.
TEST_F(StatisticFlow, ClicksInTheBoardsStripReachTheBoardToo)
{
    send("show");
    for (const IPoint p : {IPoint(36, 101), IPoint(176, 551), IPoint(100, 300), IPoint(35, 300), IPoint(177, 300),
                           IPoint(100, 100), IPoint(100, 552)})
        EXPECT_TRUE(screen->MouseDown(p));
    EXPECT_EQ(field->clicks, (std::vector<IPoint>{IPoint(36, 101), IPoint(176, 551), IPoint(100, 300)}));
}

// The same keys are sent before and after "DevMode" is set. Key 115 only queues "Hide statistic",
// while 114 shows the screen at once and hands over the total as "show" does.
TEST_F(StatisticFlow, DeveloperKeysWorkOnlyInDeveloperMode)
{
    finishLevel(100, 0, 0);
    send("KeyPress", "115");
    send("KeyPress", "114");
    EXPECT_TRUE(TakeReports().empty());
    EXPECT_EQ(screen->state, ISpyStatistic::Hidden);

    info().setBool("DevMode", true);
    send("KeyPress", "115");
    EXPECT_EQ(TakeReports(), Strings{"Hide statistic/"});
    send("KeyPress", "114");
    EXPECT_EQ(screen->state, ISpyStatistic::Appearing);
    EXPECT_EQ(info().getLocalInt("MoneyInLevel", -1), 100);
}

// With the widgets gone the screen's own figures must still come out right: 12 replaces the
// level's 100, and one chip of two adds 300 / 2 = 150, which makes 162.
TEST_F(StatisticFlow, WithoutBoardOrMatchThreeTheMessagesAreLoggedAndSkipped)
{
    Core::guiManager.clear();
    send("start level");
    finishLevel(100, 20, 30);
    send("Set Chips Money", "12");
    send("Set countVegetables", "2");
    send("collector chip die");
    send("stat", "cell1");
    send("show");
    EXPECT_TRUE(screen->MouseDown(IPoint(100, 200))) << "also in the board's strip";
    send("Hide");
    EXPECT_EQ(screen->money, 162);
    EXPECT_EQ(screen->state, ISpyStatistic::Closed);
    // Several of these messages look for the board, yet its absence is logged a single time, so a
    // missing widget does not flood the log.
    EXPECT_EQ(count(logged(), "\"ISpyField\""), 1u) << "once: " << logged();
    EXPECT_EQ(count(logged(), "\"Match3\""), 1u) << logged();
}

} // namespace
