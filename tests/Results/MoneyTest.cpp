// The money number on a step clock: taking its amount off the board before
// its flight, the amounts it is sent, the count-up and the count-on, the
// numbers it shows, and the shared skip flag.
#include "ResultsTestSupport.h"

namespace {

// The time scale is fixed at 2, so every number built here flies for half a second after its
// pause. The extra text goes inside the opening tag and must therefore be attributes.
std::string MoneyXml(const std::string& name, float pause, const std::string& extra = "")
{
    return "<Money name=\"" + name + "\" pause=\"" + std::to_string(pause) +
           "\" timeScale=\"2\" font=\"Stat_Money\" finish_effect_sound=\"StatLand\" needStartEff=\"true\" " + extra +
           "><Pos x=\"500\" y=\"100\"/></Money>";
}

using MoneyEffect = ResultsTest;

TEST_F(MoneyEffect, AmountLeavesTheBoardShortlyBeforeTheFlight)
{
    // The amount leaves the board in the first update that ends with progress past -0.8 while the
    // number is still waiting. A pause of 0.5 starts beyond that point and sends at once. A pause
    // of 2 runs in steps of 0.125 through -0.875, which is too early, to -0.75, which sends.
    struct Case {
        const char* name;
        float pause;
        int sentAfterFirst; // "AddISpyMoney" after the first update
        int sentInAll;      // and after the whole run
    } cases[] = {
        {"cell", 0.5f, 1, 1}, // shorter than the lead: at once
        {"cell", 0.0f, 0, 0}, // never waits, so never sends
        {"coin", 2.0f, 0, 1},
        {"hint", 0.5f, 0, 0}, // the hint reward never touches the board
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " pause " + std::to_string(c.pause));
        // The board widget is shared by all rows, so messages left from the row before would spoil
        // the counts.
        field->received.clear();
        Money money;
        initFrom(money, MoneyXml(c.name, c.pause));
        money.Start();
        money.AcceptMessage(Message("SetMoney", "120"));
        steps(money, 0.125f, 1);
        EXPECT_EQ(field->count("AddISpyMoney"), c.sentAfterFirst);
        float sentAt = money.progress;
        // Single steps are needed to catch the progress at the moment of sending. Forty of them
        // make 5 s, enough for the longest pause of 2 s, the flight and a reach into the counted
        // state.
        for (int i = 0; i < 40; ++i) {
            const int before = field->count("AddISpyMoney");
            money.Update(0.125f);
            if (field->count("AddISpyMoney") > before)
                sentAt = money.progress;
        }
        ASSERT_EQ(field->count("AddISpyMoney"), c.sentInAll);
        // With the count above, this shows that the board got no other kind of message.
        EXPECT_EQ(field->received.size(), std::size_t(c.sentInAll));
        if (c.sentInAll) {
            // The amount is negative because the board is asked to add it, which takes 120 off.
            EXPECT_EQ(field->received.front().getVariables().getInt("money"), -120);
            if (!c.sentAfterFirst) {
                EXPECT_FLOAT_EQ(sentAt, -0.75f); // the first step past -0.8
            }
        }
        EXPECT_EQ(money.state, StatEffect::Counted);
    }
}

TEST_F(MoneyEffect, SetMoneyOfZeroShortensTheWait)
{
    // An amount of zero moves the wait from -1 to -0.3, as there is nothing to take off the board.
    // Text that is no number reads as zero and does the same. A target of 0 means that no count-on
    // is running.
    struct Case {
        const char* data;
        float progress, current;
    } cases[] = {
        {"0", -0.3f, 0.0f},
        {"not a number", -0.3f, 0.0f},
        {"250", -1.0f, 250.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        Money money;
        initFrom(money, MoneyXml("cell", 1.0f));
        money.Start();
        money.AcceptMessage(Message("SetMoney", c.data));
        EXPECT_FLOAT_EQ(money.progress, c.progress);
        EXPECT_EQ(money.current, c.current);
        EXPECT_EQ(money.target, 0);
    }
}

TEST_F(MoneyEffect, AddedMoneyCountsOnInFiveEighthsOfASecondOnceTheFlightRuns)
{
    Money money;
    initFrom(money, MoneyXml("cell", 0.25f));
    money.Start();
    money.AcceptMessage(Message("SetMoney", "100"));
    money.AcceptMessage(Message("AddMoney", "50"));
    // AddMoney leaves the current value alone and sets a target of 100 + 50. The speed is the
    // difference over 0.625 s: 50 / 0.625 = 80 a second.
    EXPECT_EQ(money.target, 150);
    EXPECT_FLOAT_EQ(money.speed, 80.0f);

    steps(money, 0.125f, 2); // the wait: no count yet
    EXPECT_EQ(money.current, 100.0f);
    EXPECT_EQ(money.progress, 0.0f);
    // Four steps are 0.5 s, and 80 times 0.5 adds 40. The fifth adds the last 10, and the eight
    // steps after that must not carry the value past 150.
    steps(money, 0.125f, 4);
    EXPECT_FLOAT_EQ(money.current, 140.0f);
    steps(money, 0.125f, 1); // 0.625 s of counting
    EXPECT_FLOAT_EQ(money.current, 150.0f);
    steps(money, 0.125f, 8);
    EXPECT_FLOAT_EQ(money.current, 150.0f);

    // Counting on after landing, past the target in one long step.
    money.AcceptMessage(Message("AddMoney", "30"));
    EXPECT_EQ(money.target, 180);
    // One second is longer than the whole count-on, so the value has to be held at the target.
    // Reaching it sets the target back to 0.
    money.Update(1.0f);
    EXPECT_EQ(money.current, 180.0f);
    EXPECT_EQ(money.target, 0);
}

TEST_F(MoneyEffect, LandsAfterItsFlightAndCountsUpFromZero)
{
    Money money;
    initFrom(money, MoneyXml("cell", 0.0f));
    money.Start();
    money.AcceptMessage(Message("SetMoney", "130"));
    // Three steps at scale 2 bring progress to 0.75, and a number in flight shows no text. The
    // fourth lands it, and the count-up then starts from 0 rather than from the amount.
    steps(money, 0.125f, 3);
    EXPECT_EQ(money.state, StatEffect::Playing);
    EXPECT_EQ(money.DisplayText(), "");
    steps(money, 0.125f, 1); // timeScale 2: half a second of flight
    EXPECT_EQ(money.state, StatEffect::Counted);
    EXPECT_EQ(plays("StatLand"), 1);
    EXPECT_EQ(money.DisplayText(), "$0!");
    steps(money, 0.125f, 4);
    // The factor grows by 0.9 a second, so 0.5 s gives 0.45 and 130 times 0.45 is 58.5. After ten
    // steps it would be 1.125 and is held at 1.
    EXPECT_FLOAT_EQ(money.countFactor, 0.45f);
    EXPECT_EQ(money.DisplayText(), "$58!"); // 58.5 truncated
    steps(money, 0.125f, 6);
    EXPECT_EQ(money.countFactor, 1.0f);
    EXPECT_EQ(money.DisplayText(), "$130!");
    EXPECT_EQ(plays("StatLand"), 1);
}

TEST_F(MoneyEffect, NumbersAreTruncatedAndOnlyTheDecoratedOnesCountUp)
{
    // The count factor matters only for a decorated number in the Counted state: 120 times 0.5
    // shows 60. A plain number and a Shown one ignore it, and in the other states the text is
    // empty whatever the value.
    struct Case {
        bool drawBacks;
        StatEffect::State state;
        float current, countFactor;
        const char* text;
    } cases[] = {
        {true, StatEffect::Counted, 120.0f, 0.5f, "$60!"},
        {false, StatEffect::Counted, 120.0f, 0.0f, "120"}, // at once, without the count-up
        {true, StatEffect::Counted, 99.9f, 1.0f, "$99!"},
        {true, StatEffect::Shown, 99.9f, 0.0f, "$99!"},
        {false, StatEffect::Shown, 99.9f, 0.0f, "99"},
        {true, StatEffect::Playing, 50.0f, 1.0f, ""},
        {true, StatEffect::Closing, 50.0f, 1.0f, ""},
        {true, StatEffect::Idle, 50.0f, 1.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Money money;
        initFrom(money, MoneyXml("cell", 0.0f, c.drawBacks ? "" : "drawBacks=\"false\""));
        // The fields are set directly and no update follows, so the text can depend on nothing but
        // this row.
        money.state = c.state;
        money.current = c.current;
        money.countFactor = c.countFactor;
        EXPECT_EQ(money.DisplayText(), c.text);
    }
}

TEST_F(MoneyEffect, SkipEndsARunningCountAndStandsTheNumber)
{
    Money money;
    initFrom(money, MoneyXml("cell", 0.0f));
    money.Start();
    money.AcceptMessage(Message("SetMoney", "100"));
    money.AcceptMessage(Message("AddMoney", "50"));
    // Two steps leave the number in mid-flight, at progress 0.5 and still short of 150. The skip
    // must finish the count-on as well as the flight, or the old amount would stand.
    steps(money, 0.125f, 2);
    money.Skip();
    EXPECT_EQ(money.state, StatEffect::Shown);
    EXPECT_EQ(money.current, 150.0f);
    EXPECT_EQ(money.DisplayText(), "$150!");
}

TEST_F(MoneyEffect, SkipFlagMovesStartedEffectsToTheirFullValue)
{
    // The flag is global, and the three blocks depend on their order: the idle number and the hint
    // leave it set, and the cell at the end uses it up.
    StatMoneySkipFlag = true;
    Money idle;
    initFrom(idle, MoneyXml("cell", 1.0f));
    steps(idle, 0.125f, 2);
    EXPECT_EQ(idle.state, StatEffect::Idle);
    EXPECT_TRUE(StatMoneySkipFlag);

    Money hint;
    initFrom(hint, MoneyXml("hint", 1.0f));
    hint.Start();
    hint.AcceptMessage(Message("SetMoney", "40"));
    // A single update takes the hint over its wait, flight and count-up to the full amount. It
    // neither clears the flag nor sends anything to the board.
    steps(hint, 0.125f, 1);
    EXPECT_EQ(hint.state, StatEffect::Counted);
    EXPECT_EQ(hint.progress, 1.0f);
    EXPECT_EQ(hint.DisplayText(), "$40!");
    EXPECT_TRUE(StatMoneySkipFlag);
    EXPECT_TRUE(field->received.empty());

    Money cell;
    initFrom(cell, MoneyXml("cell", 1.0f));
    cell.Start();
    cell.AcceptMessage(Message("SetMoney", "300"));
    // The first step acts on the flag and clears it. The other two show that the jump is not
    // repeated and that the usual subtraction does not follow, although the number was started
    // with a wait.
    steps(cell, 0.125f, 3);
    EXPECT_EQ(cell.DisplayText(), "$300!");
    EXPECT_FALSE(StatMoneySkipFlag);
    EXPECT_EQ(field->count("KillMoney"), 1);
    EXPECT_EQ(field->received.size(), 1u) << "the board's panel is emptied, not taken from";
}

TEST_F(MoneyEffect, ClosingRunsBackAndFliesAgainWithTheTarget)
{
    Money money;
    initFrom(money, MoneyXml("cell", 0.0f));
    money.state = StatEffect::Closing;
    money.progress = 0.5f;
    money.current = 10.0f;
    money.target = 70;
    // Closing runs backwards here, by 0.125 times 2 a step: 0.5, 0.25, 0. At 0 the number takes
    // the target as its new amount and starts its flight again.
    money.Update(0.125f);
    EXPECT_FLOAT_EQ(money.progress, 0.25f);
    money.Update(0.125f);
    EXPECT_EQ(money.state, StatEffect::Playing);
    EXPECT_EQ(money.progress, 0.0f);
    EXPECT_EQ(money.current, 70.0f);
}

TEST_F(MoneyEffect, MissingBoardIsLoggedOnceAndNotSentTo)
{
    // This takes away the layers the other tests rely on, so from here the test reads only the
    // log.
    Core::guiManager.clear();
    StatMoneySkipFlag = true;
    Money money;
    initFrom(money, MoneyXml("cell", 0.5f));
    money.Start();
    steps(money, 0.125f, 3);
    // The flag is raised again after the first run to show that the same number does not log the
    // missing layer a second time.
    StatMoneySkipFlag = true;
    steps(money, 0.125f, 3);
    EXPECT_EQ(count(logged(), "no layer \"ISpyField\""), 1u);

    // The layer now exists but holds no widget, which is a different failure with a log text of
    // its own.
    Core::guiManager.addLayer(new Layer("ISpyField"));
    Money other;
    initFrom(other, MoneyXml("coin", 0.5f));
    other.Start();
    steps(other, 0.125f, 8);
    EXPECT_EQ(count(logged(), "no widget \"ISpyField\" in layer \"ISpyField\""), 1u);
}

} // namespace
