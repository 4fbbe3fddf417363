// A level's life driven by its messages and frames: the stages of a normal
// and of a collector level, the completion effect and what reaches the
// results screen, the player's counters when a level ends or is left, the
// money a level leaves, and the level started for an id the list lacks.
#include "LevelLifeTestSupport.h"

#include "GUI/TText.h"
#include "ISpy/Customer.h"
#include "ISpy/ISpyMoneyCounter.h"
#include "SceneGraph/ParticleEffect.h"

namespace {

TEST_F(LevelLife, ANormalLevelGoesFromItsStartThroughPlayToTheResults)
{
    // Starting only prepares the level: the stage stays Idle, the board's interface is shown and
    // the results screen is told. The intro waits for the "start level" message.
    widget->StartLevel("Plain");
    EXPECT_EQ(LevelState, LevelState::Idle);
    EXPECT_EQ(widget->levelId, "Plain");
    EXPECT_EQ(ISpyCollectorLevel, 0);
    EXPECT_EQ(Names(results->received), std::vector<std::string>{"start level"}) << "the results get ready";
    EXPECT_TRUE(widget->boardInterface.shown);

    send("start level");
    EXPECT_EQ(LevelState, LevelState::Intro);
    EXPECT_FLOAT_EQ(widget->musicDelay, 3.5f);

    widget->received.clear();
    // The widget answers the end of the intro by giving itself "start level" within the same call,
    // so no frame is needed before the level plays.
    send("OnHideCrossISpy");
    EXPECT_EQ(Names(widget->received), (std::vector<std::string>{"OnHideCrossISpy", "start level"}))
        << "the intro's end starts the level at once";
    EXPECT_EQ(LevelState, LevelState::Playing) << "a level without a dialog plays at once";

    // As the load writes it for a level of three customers.
    widget->levels["Plain"].count = 3;
    // Each "Find Item" counts one customer as served. Two of three leave the level playing; the
    // third one further down reaches the count and ends it.
    send("Find Item");
    send("Find Item");
    EXPECT_EQ(LevelState, LevelState::Playing);
    EXPECT_EQ(widget->servedCustomers, 2);
    ISpyMoneyCounter& panel = widget->field.GetMoneyCounter();
    // Add puts 150 on the panel's total and AddCoinMoney marks 40 of it as coins. The results must
    // therefore show 110 as money and 40 as coins, not 150 and 40.
    panel.Add(150);
    panel.AddCoinMoney(40);
    // A payment left on the desk, its coins lying and no money on them.
    panel.AddCoins(200, 0, 4, 100, 200);
    // At 0 the coins already lie on the desk and can be collected; a negative timer, as in the
    // next test, means that they have not been laid yet.
    panel.stacks.front()->collectTimer = 0.0f;
    send("Find Item");
    EXPECT_EQ(LevelState, LevelState::Ending) << "the last customer served ends the level";
    EXPECT_EQ(local("remainingCustomers"), 0);
    EXPECT_EQ(local("MoneyInLevel"), 200) << "until the results count it, a finished level holds the collector's";
    EXPECT_EQ(local("AbsoluteLevelNumber"), 1);

    // One frame after the end, the effect has started and the coins left over have been collected,
    // but the results have heard nothing yet.
    frame();
    ASSERT_TRUE(widget->completeEffectStarted);
    ASSERT_NE(widget->completeEffect, nullptr);
    EXPECT_EQ(widget->completeEffect->getPosition(), FPoint(614.0f, 384.0f)) << "the middle of the board";
    ASSERT_FALSE(panel.stacks.empty());
    EXPECT_TRUE(panel.stacks.front()->collected) << "the coins left lying are collected";
    EXPECT_EQ(LevelState, LevelState::Ending) << "the results wait for the effect";
    EXPECT_EQ(CountNamed(results->received, "FinishLevel"), 0);

    // framesWhile gives up at its time limit, so the stage is asserted afterwards: a level that
    // hangs fails here and not in the checks on the figures.
    framesWhile(LevelState::Ending, 2.0f);
    ASSERT_EQ(LevelState, LevelState::Finished);
    EXPECT_EQ(widget->completeEffect, nullptr);
    const Message* finish = Last(results->received, "FinishLevel");
    ASSERT_NE(finish, nullptr);
    Message figures(*finish);
    EXPECT_EQ(figures.getVariables().getInt("hint"), 30) << "three hints kept at 10 each";
    EXPECT_EQ(figures.getVariables().getInt("money"), 110) << "the level's money without its coins";
    EXPECT_EQ(figures.getVariables().getInt("coin"), 40);
    // The figures go straight to the results widget, while the request to show the screen is
    // queued for the layer on top.
    EXPECT_EQ(queued(), std::vector<std::string>{"Show statistic"}) << "the screen on top shows the results";
}

TEST_F(LevelLife, TheResultsCountTheFigureTheMoneyPanelEndsAtWithTheLastPaymentLanded)
{
    // The last customer's pay of 35 on the desk when the level is won: its
    // coins lying, or paid so late that they do not lie yet. Collected with
    // the level won, they are still in the air when the completion effect
    // (under half a second here) has played.
    for (const float sinceLaid : {0.0f, -2.3f}) {
        SCOPED_TRACE(sinceLaid);
        // The same results widget serves both rounds. Without clearing it, Last could find the
        // first round's "FinishLevel" and hide that the second round sent none.
        results->received.clear();
        widget->StartLevel("Plain");
        send("OnHideCrossISpy");
        ISpyMoneyCounter& panel = widget->field.GetMoneyCounter();
        panel.Add(150);
        panel.AddCoinMoney(40);
        // The second argument is the money the coins carry. With 35 landing on 150 the panel ends
        // at 185; less the 40 in coins, 145 remains as the customers' money.
        panel.AddCoins(200, 35, 4, 100, 200);
        panel.stacks.front()->collectTimer = sinceLaid;
        send("end level");
        // The limit is longer than in the other tests because the level must wait for the payment
        // to land, and in the second round the coins are not even laid when the level ends.
        framesWhile(LevelState::Ending, 6.0f);
        ASSERT_EQ(LevelState, LevelState::Finished);
        const Message* finish = Last(results->received, "FinishLevel");
        ASSERT_NE(finish, nullptr);
        Message figures(*finish);
        EXPECT_EQ(figures.getVariables().getInt("money"), 145) << "the customers' money with the last pay";
        EXPECT_EQ(figures.getVariables().getInt("coin"), 40);
        EXPECT_EQ(panel.ShownMoney(), 185) << "the panel's last figure is the customers' and the coins' money";
        // Sixty more frames give a late coin time to land. A figure above 185 would mean that the
        // results were sent before all the money had arrived.
        for (int i = 0; i < 60; ++i)
            frame();
        EXPECT_EQ(panel.GetMoney(), 185) << "nothing lands once the results have the figures";
    }
}

TEST_F(LevelLife, TheHintMoneyIsTheHintsKeptTimesTheirPrice)
{
    for (int hints : {0, 1, 4}) {
        SCOPED_TRACE(hints);
        results->received.clear();
        // The kept hints are set before the level starts. At 10 each, 0, 1 and 4 hints must give
        // 0, 10 and 40.
        state.info.setLocalInt("HintsCount", hints);
        widget->StartLevel("Plain");
        send("OnHideCrossISpy");
        send("end level");
        framesWhile(LevelState::Ending, 2.0f);
        ASSERT_EQ(LevelState, LevelState::Finished);
        // Asserted first because the next line dereferences the message; if none was sent, the
        // test stops here instead of reading a null pointer.
        ASSERT_NE(Last(results->received, "FinishLevel"), nullptr);
        Message figures(*Last(results->received, "FinishLevel"));
        EXPECT_EQ(figures.getVariables().getInt("hint"), hints * 10);
        ASSERT_TRUE(widget->completeEffectStarted) << "each level plays its own completion effect";
    }
}

TEST_F(LevelLife, TheEndWaitsForTheDeskUnlessForcedAndReachesItsEndWithoutAResultsScreen)
{
    widget->StartLevel("Plain");
    send("OnHideCrossISpy");
    Customer& customer = *widget->field.desk.customers.front();
    // A customer still in the leaving state keeps the desk busy, which holds back both the
    // completion effect and the results.
    customer.state = CustomerLeaving;
    customer.clock = 100.0f;
    send("end level");
    framesWhile(LevelState::Ending, 1.0f);
    EXPECT_EQ(LevelState, LevelState::Ending) << "a customer still at the desk";
    EXPECT_FALSE(widget->completeEffectStarted);

    // Without the results screen the level still ends.
    Core::guiManager.getLayer("ISpyStatistic")->deleteWidget(results);
    // The pointer is dropped together with the widget, so that nothing later in the test reads
    // through it.
    results = nullptr;
    // The force lets the end go ahead although the customer is still there. It is used up on the
    // way, as checked below, so it cannot cut short the next level.
    widget->forceComplete = true;
    framesWhile(LevelState::Ending, 2.0f);
    EXPECT_EQ(LevelState, LevelState::Finished);
    EXPECT_FALSE(widget->forceComplete);
    EXPECT_TRUE(logHas("no results screen (widget \"Statistic\" of the layer \"ISpyStatistic\") for \"FinishLevel\""))
        << logged();
}

TEST_F(LevelLife, ALevelThatOpensWithADialogPlaysOnceTheDialogIsOver)
{
    widget->StartLevel("Greeted");
    send("OnHideCrossISpy");
    EXPECT_EQ(LevelState, LevelState::OpeningDialog);
    EXPECT_EQ(widget->dialogPlayer.CurrentName(), "Hello");
    // The dialog's clock runs by the frame's time while the dialog is open. The stage does not
    // move on by time but by the "OnKillDialog" message.
    frame(0.3f);
    EXPECT_FLOAT_EQ(widget->dialogClock, 0.3f);
    send("OnKillDialog");
    EXPECT_EQ(LevelState, LevelState::Playing);

    // A dialog the dialog file lacks would never end: play begins.
    widget->StartLevel("Lost");
    send("OnHideCrossISpy");
    EXPECT_EQ(LevelState, LevelState::Playing);
    EXPECT_TRUE(logHas("opens with the dialog \"Nowhere\", which DialogBeforeCollector.xml lacks")) << logged();
}

TEST_F(LevelLife, ACollectorLevelClosesWithItsDialogAndGoesBackWithoutResults)
{
    // The player starts with a collector due and four levels since the last one, so the changes
    // can be told apart: the start sets the count to 0, and the end clears the name and raises the
    // count to 1.
    state.info.setLocalString("CollectorLevel", "Den");
    state.info.setLocalInt("LevelsAfterCollector", 4);
    widget->StartCollectorLevel("Gift");
    EXPECT_EQ(ISpyCollectorLevel, 1);
    EXPECT_EQ(local("LevelsAfterCollector"), 0);
    send("OnHideCrossISpy");
    ASSERT_EQ(LevelState, LevelState::Playing);
    // Twelve finds would end a normal level with a customer count in reach, but a collector level
    // does not count them towards its end.
    for (int i = 0; i < 12; ++i)
        send("Find Item");
    EXPECT_EQ(LevelState, LevelState::Playing) << "only the collector's leaving ends its level";

    send("end level");
    EXPECT_EQ(LevelState, LevelState::CollectorEnding);
    EXPECT_EQ(state.info.getLocalString("CollectorLevel", "?"), "");
    EXPECT_EQ(local("AbsoluteLevelNumber"), 0) << "collector levels are not counted";
    EXPECT_EQ(local("LevelsAfterCollector"), 1);
    // "end level" only sets the stage; the closing dialog is opened by the next frame.
    frame();
    EXPECT_EQ(LevelState, LevelState::ClosingDialog);
    EXPECT_EQ(widget->dialogPlayer.CurrentName(), "Thanks");
    // The dialog's text is filled in with the collector's payment, the same 200 that
    // SettleLevelMoney leaves in MoneyInLevel for a served collector.
    EXPECT_EQ(Core::ResourceManagerImpl::Instance().GetText("Thanks")->getText(), "Here are 200 coins");
    EXPECT_FLOAT_EQ(widget->dialogClock, 0.0f);

    send("OnKillDialog");
    EXPECT_EQ(LevelState, LevelState::CollectorComplete);
    ISpyMoneyCounter& panel = widget->field.GetMoneyCounter();
    // The same lying coins as in the normal level's test, where the first frame of the ending
    // collects them. Here they must stay where they are.
    panel.AddCoins(200, 0, 4, 100, 200);
    panel.stacks.front()->collectTimer = 0.0f;
    frame();
    EXPECT_TRUE(widget->completeEffectStarted);
    ASSERT_FALSE(panel.stacks.empty());
    EXPECT_FALSE(panel.stacks.front()->collected) << "the collector's completion leaves the coins lying";
    framesWhile(LevelState::CollectorComplete, 2.0f);
    EXPECT_EQ(LevelState, LevelState::Finished);
    EXPECT_EQ(queued(), std::vector<std::string>{"end level"}) << "the screen on top takes the player back";
    EXPECT_EQ(CountNamed(results->received, "FinishLevel"), 0);
}

TEST_F(LevelLife, ACollectorLevelWithoutAClosingDialogItCanPlayCompletesAtOnce)
{
    const struct
    {
        const char* level;
        // Quiet names no closing dialog, which is nothing to report; Forgot names one that the
        // file lacks. Quiet has to come first: the log is not cleared between the rounds, so
        // Forgot's line would still be found in a later one.
        bool logged;
    } cases[] = {{"Quiet", false}, {"Forgot", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        widget->StartCollectorLevel(c.level);
        send("OnHideCrossISpy");
        send("end level");
        frame();
        EXPECT_EQ(LevelState, LevelState::CollectorComplete);
        EXPECT_FALSE(widget->dialogPlayer.IsActive());
        EXPECT_EQ(logHas("closes with the dialog \"Nowhere\", which DialogBeforeCollector.xml lacks"), c.logged);
        framesWhile(LevelState::CollectorComplete, 2.0f);
        EXPECT_EQ(LevelState, LevelState::Finished);
    }
}

TEST_F(LevelLife, TheCountersMoveByHowTheLevelEnded)
{
    const struct
    {
        const char* what;
        const char* mode;
        bool collector;
        bool left;
        // The values expected after the level, from a start of 4, 2, 1 and 3. A normal level
        // raises all four. Another mode raises only the first and the last. A collector level
        // leaves the first three, and its last goes to 0 at the start and to 1 at the end. Leaving
        // changes none.
        int absolute, number, plays, afterCollector;
    } cases[] = {
        {"normal", "normal", false, false, 5, 3, 2, 4},
        {"in another mode", "siluet", false, false, 5, 2, 1, 4},
        {"collector", "normal", true, false, 4, 2, 1, 1},
        {"left unfinished", "normal", false, true, 4, 2, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets a fresh player, as the counters would otherwise run on from the row
        // before.
        ScopedGameInfo player("Bob");
        GameInfo& info = player.info;
        info.UpdateISpyParameters();
        info.setLocalInt("AbsoluteLevelNumber", 4);
        info.setLocalInt("LevelNumber", 2);
        info.setLocalInt("LevelsAfterCollector", 3);
        info.setLocalString("LevelName", "Den");
        info.setLocalString("ISpyMode", c.mode);
        // These two calls leave the level's play count at 1, so that a counted play shows as 2.
        info.SetLevelCost("Den", 0);
        info.SetLevelCost("Den", -1);
        if (c.collector)
            widget->StartCollectorLevel("Gift");
        else
            widget->StartLevel("Plain");
        send("OnHideCrossISpy");
        if (c.left)
            send("FastFinishLevel");
        else
            send("end level");
        EXPECT_EQ(info.getLocalInt("AbsoluteLevelNumber", 0), c.absolute);
        EXPECT_EQ(info.getLocalInt("LevelNumber", 0), c.number);
        EXPECT_EQ(info.GetCostLevel("Den"), c.plays);
        EXPECT_EQ(info.getLocalInt("LevelsAfterCollector", 0), c.afterCollector);
        EXPECT_TRUE(info.getLocalBool("AfterISpy", false));
        EXPECT_EQ(info.getLocalBool("FastFinishLevel", false), c.left);
        EXPECT_EQ(widget->field.boardClock, 0.0f);
        // Only the normal row reaches 3, and only there must the iteration's own count have moved
        // along with LevelNumber.
        if (c.number == 3) {
            ASSERT_FALSE(info.GetIterLevels().empty());
            EXPECT_EQ(info.GetIterLevels().front(), 3) << "the iteration's completed count";
        }
    }
}

TEST_F(LevelLife, AnAdvertIsDueAfterEveryLevelOnlyForItsOwnSettings)
{
    // Settings 0 to 4 are each tried with a finished and with a left level: 1 and 4 make an advert
    // due either way, while 0, 2 and 3 do not.
    for (int advert = 0; advert <= 4; ++advert)
        for (const char* end : {"end level", "FastFinishLevel"}) {
            SCOPED_TRACE(std::to_string(advert) + " " + end);
            state.info.setLocalInt("Advert", advert);
            // Cleared in each round, because a true left from an earlier setting would pass for a
            // new one.
            state.info.setLocalBool("ShowAdvert", false);
            widget->StartLevel("Plain");
            send(end);
            EXPECT_EQ(state.info.getLocalBool("ShowAdvert", false), advert == 1 || advert == 4);
        }
}

TEST_F(LevelLife, AModesFirstTutorialShowsAgainOnlyWhenItsLevelIsLeftBeforeTheSecond)
{
    state.info.setLocalString("ISpyMode", "siluet");
    // ShowHint marks the tutorial as seen. Leaving the level takes the mark of the first one away
    // again as long as the second has not been seen.
    state.info.ShowHint("TrainISpySiluet1");
    widget->StartLevel("Plain");
    send("end level");
    EXPECT_TRUE(state.info.HintWasShowed("TrainISpySiluet1")) << "finishing changes nothing";
    widget->StartLevel("Plain");
    send("FastFinishLevel");
    EXPECT_FALSE(state.info.HintWasShowed("TrainISpySiluet1"));

    state.info.ShowHint("TrainISpySiluet1");
    state.info.ShowHint("TrainISpySiluet2");
    send("FastFinishLevel");
    EXPECT_TRUE(state.info.HintWasShowed("TrainISpySiluet1")) << "both seen: nothing to show again";
}

TEST_F(LevelLife, ACollectorFoundMostOfItsItemsCountsAsServed)
{
    const struct
    {
        int left;
        // The served bound lies between two and three items left of ten: with two left nobody
        // remains and the level's money becomes 200, with three left all ten still count as
        // remaining.
        int remaining;
    } cases[] = {{2, 0}, {3, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        // The 7 stands for money from before. It must survive when the collector does not count as
        // served, just as the collector's name must.
        state.info.setLocalInt("MoneyInLevel", 7);
        state.info.setLocalString("CollectorLevel", "Den");
        widget->StartCollectorLevel("Gift");
        widget->levels["Gift"].count = 10;
        Customer& collector = *widget->field.desk.customers.front();
        collector.itemsAtStart = 10;
        // Only the number of items still wanted matters here, so default items will do.
        collector.request.items.resize(std::size_t(c.left));
        widget->SettleLevelMoney();
        EXPECT_EQ(local("remainingCustomers"), c.remaining);
        EXPECT_EQ(local("MoneyInLevel"), c.remaining == 0 ? 200 : 7);
        EXPECT_EQ(state.info.getLocalString("CollectorLevel", ""), c.remaining == 0 ? "" : "Den");
    }
}

TEST_F(LevelLife, AnUnknownLevelStartsTheListsFirstAndAddsNoLevel)
{
    const std::size_t levels = widget->levels.size();
    send("DebugStartLevel", "Cellar");
    EXPECT_EQ(widget->levelId, "Forgot") << "the first id in order";
    EXPECT_EQ(LevelState, LevelState::Playing);
    EXPECT_TRUE(logHas("the level list has no level \"\": the level \"Forgot\" starts instead")) << logged();
    widget->StartLevel("Cellar");
    EXPECT_EQ(widget->levelId, "Forgot");
    // Looking up an unknown name must not add it to the maps. An entry made by the lookup itself
    // would later pass for a real level or variant.
    EXPECT_EQ(widget->variants.count("Cellar"), 0u);
    EXPECT_EQ(widget->levels.size(), levels);

    // Before any level, "Find Item" ends nothing and the stage stays.
    RecordingLevelWidget fresh;
    // A widget that has started no level has no customer count to reach. The find must neither end
    // anything nor create a level entry while looking for that count.
    fresh.AcceptMessage(Message("Find Item"));
    EXPECT_EQ(CountNamed(fresh.received, "end level"), 0);
    EXPECT_TRUE(fresh.levels.empty());
}

TEST_F(LevelLife, ClosingTheScreenDuringALevelCountsAsLeavingIt)
{
    {
        // A widget of its own, because the test needs its destructor to run: the block's end
        // closes the screen in the middle of the level, and the checks after it read what that
        // left with the player.
        ISpyWidget screen("ISpyField");
        screen.LoadSettings();
        screen.StartLevel("Plain");
        screen.AcceptMessage(Message("OnHideCrossISpy"));
        screen.Update(0.1f);
        // Makes sure that the level was really running when the screen closed; otherwise there
        // would be no level to leave.
        ASSERT_GT(screen.field.boardClock, 0.0f);
    }
    EXPECT_TRUE(state.info.getLocalBool("FastFinishLevel", false));
    EXPECT_TRUE(state.info.getLocalBool("AfterISpy", false));
    EXPECT_EQ(local("AbsoluteLevelNumber"), 0);
}

} // namespace
