// The active player's progress rules and the named random sequences.
#include <algorithm>
#include <climits>
#include <cmath>

#include "Core/GlobalLogCapture.h"
#include "GameFixture.h"
#include "Platform/Time.h"
#include "math/Random.h"

namespace {

// A player "Ann" whose garden progress has `bought` purchases.
class Progress : public FreshGame
{
protected:
    // The base set-up runs first because it readies the `info` that Ann is added to. `player` is
    // only borrowed from `info.activePlayer`, so a test that replaces the active player must not
    // go on using it.
    void SetUp() override
    {
        FreshGame::SetUp();
        info.AddNewPlayer("Ann");
        player = info.activePlayer.get();
    }
    // Rewrites the whole progress text at its present length: the first `bought` characters become
    // '2' and the rest '0'. A count beyond the length fills the text and goes no further, so 24
    // can be asked of a shorter one. `bought` must not be negative, since it is compared as an
    // unsigned size.
    void buy(int bought)
    {
        std::string progress = info.GetGardenProgress();
        std::fill(progress.begin(), progress.end(), '0');
        std::fill(progress.begin(), progress.begin() + std::min<std::size_t>(bought, progress.size()), '2');
        info.SetGardenProgress(progress);
    }
    GameInfo::PlayerInfo* player = nullptr;
};

TEST_F(Progress, GardenIterationFollowsThePurchasesBought)
{
    // Each row gives a number of purchases and the iteration expected in the standard and in the
    // collector's game. The fourth purchase opens iteration 2 in both. The twentieth opens
    // iteration 6 for collectors only, while the standard game stays at 5 even with 24.
    struct Case
    {
        int bought;
        int standard;
        int collectors;
    } cases[] = {{0, 1, 1}, {3, 1, 1}, {4, 2, 2}, {11, 3, 3}, {15, 4, 4}, {19, 5, 5}, {20, 5, 6}, {24, 5, 6}};
    for (bool premium : {false, true}) {
        info.SetPremium(premium);
        // Ann is made anew after the edition is set, so each half of the table runs on a record
        // created under that edition.
        info.players.clear();
        info.AddNewPlayer("Ann");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.bought) + (premium ? " collector's" : " standard"));
            buy(c.bought);
            EXPECT_EQ(info.getGardenIter(), premium ? c.collectors : c.standard);
        }
    }
}

TEST_F(Progress, ANewIterationStartsItsLevelCountAndTellsTheLoadedField)
{
    info.setLocalInt("LevelNumber", 7);
    // Buying only changes the progress text. The new iteration is noticed inside getGardenIter, so
    // each check of "LevelNumber" comes after a call to it.
    buy(2);
    EXPECT_EQ(info.getGardenIter(), 1);
    EXPECT_EQ(info.getLocalInt("LevelNumber", -1), 7) << "the same iteration keeps its count";

    buy(4); // no field loaded: the count still restarts
    EXPECT_EQ(info.getGardenIter(), 2);
    EXPECT_EQ(info.getLocalInt("LevelNumber", -1), 0);
    EXPECT_EQ(info.getLocalInt("CurrentIter", 0), 2);

    // The field is registered only now, so the step to iteration 2 above ran without one. Asking
    // again at iteration 2 must send it nothing, and only the step to 3 sends the message.
    RecordingWidget* field = RegisterRecordingLayer("ISpyField", "ISpyField");
    info.setLocalInt("LevelNumber", 3);
    EXPECT_EQ(info.getGardenIter(), 2);
    EXPECT_TRUE(field->accepted.empty());
    buy(8);
    EXPECT_EQ(info.getGardenIter(), 3);
    EXPECT_EQ(field->accepted, std::vector<std::string>{"UpdateIterLevels"});
    EXPECT_EQ(info.getLocalInt("LevelNumber", -1), 0);
}

TEST_F(Progress, ShortListsOfIterationsGrowOrGiveTheDefault)
{
    // Before the saved loading steps are read, and past the list's end.
    EXPECT_EQ(info.GetGardenLoadTime(), 120);
    // The list is indexed from iteration 1. Four purchases mean iteration 2 and so the second
    // entry, 40. Twelve purchases are past iteration 2, where the list has no entry, and give the
    // default of 120.
    info.gardenLoadExpected = {30, 40};
    buy(4);
    EXPECT_EQ(info.GetGardenLoadTime(), 40);
    buy(12);
    EXPECT_EQ(info.GetGardenLoadTime(), 120);

    // A collector's iteration 6 on a record made with five entries.
    info.SetPremium(true);
    // Twenty '1' marks, where buy() writes '2', also count as purchases and give iteration 6. Its
    // level count belongs at index 5, one past the five entries, so the list has to grow by one.
    info.SetGardenProgress(std::string(20, '1') + "0000");
    player->iterLevels = {1, 2, 3, 4, 5};
    info.SetIterLevels(9);
    EXPECT_EQ(info.GetIterLevels(), (std::vector<int>{1, 2, 3, 4, 5, 9}));
}

TEST_F(Progress, StoryMarksUndoTheLastShownStory)
{
    // Two names are remembered: showing "B" moves "A" from "LastHistory" to "LastLastHistory".
    // Undoing "B" clears its mark and brings "A" back as the last story, while the mark of "A"
    // itself stays.
    info.SetShowHistory("A");
    info.SetShowHistory("B");
    EXPECT_EQ(info.getLocalString("LastHistory", ""), "B");
    EXPECT_EQ(info.getLocalString("LastLastHistory", ""), "A");
    EXPECT_TRUE(info.HistoryWasShow("B"));

    info.KillSomeHistory("C"); // never shown: nothing changes
    EXPECT_EQ(info.getLocalString("LastHistory", ""), "B");

    info.KillSomeHistory("B");
    EXPECT_TRUE(info.HistoryWasNotShow("B"));
    EXPECT_TRUE(info.HistoryWasShow("A"));
    EXPECT_EQ(info.getLocalString("LastHistory", ""), "A");
}

TEST_F(Progress, PurchaseProgressOfAnUnboughtPurchaseIsNotStored)
{
    // A purchase with nothing stored is answered with a default that depends on its name: four
    // parts for the lantern, seven for the wall decor, one for the fence. The empty map afterwards
    // shows that reading a default does not store it.
    const std::vector<IPoint> lantern = {IPoint(0, 0), IPoint(0, 1), IPoint(0, 2), IPoint(0, 3)};
    EXPECT_EQ(info.GetPurchaseProgress("Lantern"), lantern);
    EXPECT_EQ(info.GetPurchaseProgress("WallDecor").size(), 7u);
    EXPECT_EQ(info.GetPurchaseProgress("Fence"), std::vector<IPoint>{IPoint(0, 0)});
    EXPECT_TRUE(player->purchaseProgress.empty());

    info.SetPurchaseProgress("Hive", {IPoint(0, 0)});
    // The map is looked at directly because the getter answers with a default when nothing is
    // stored, and so could not show that the hive's (0, 0) was dropped.
    EXPECT_EQ(player->purchaseProgress.count("Hive"), 0u);
    info.SetPurchaseProgress("Hive", {IPoint(2, 0)});
    EXPECT_EQ(info.GetPurchaseProgress("Hive"), std::vector<IPoint>{IPoint(2, 0)});
    // The lantern's default has four parts, so getting a single one back proves that this value
    // was stored.
    info.SetPurchaseProgress("Lantern", {IPoint(0, 0)}); // only the hive waits for its first part
    EXPECT_EQ(info.GetPurchaseProgress("Lantern"), std::vector<IPoint>{IPoint(0, 0)});
}

TEST_F(Progress, ResettingTheGardenTellsTheHallAndTheScripts)
{
    RecordingWidget* hall = RegisterRecordingLayer("Hall", "Hall");
    // The script function counts its calls instead of setting a flag, so a second call would fail
    // the test as surely as a missing one.
    Core::DoString("progress_cleared = 0\nfunction ClearAllParam() progress_cleared = progress_cleared + 1 end");
    info.SetPurchaseProgress("Lantern", {IPoint(1, 0)});
    info.ResetGardenPurchases();
    EXPECT_TRUE(player->purchaseProgress.empty());
    EXPECT_EQ(hall->accepted, std::vector<std::string>{"DestroyGarden"});
    EXPECT_EQ(LuaGlobal<int>("progress_cleared"), 1);
}

TEST_F(Progress, ContinuingASavedGameTellsEachLoadedScene)
{
    RecordingWidget* hall = RegisterRecordingLayer("Hall", "Hall");
    RecordingWidget* field = RegisterRecordingLayer("ISpyField", "ISpyField");
    GlobalLogCapture log; // no shop loaded: logged, and the others still hear
    info.ContinueSavedGame();
    // These comparisons cover order as well as content: the hall must load before its path maps
    // are refreshed, and the field must get its level update before it hears of the player change.
    EXPECT_EQ(hall->accepted, (std::vector<std::string>{"LoadHall", "RefreshPathMaps"}));
    EXPECT_EQ(field->accepted, (std::vector<std::string>{"UpdateIterLevels", "PlayerChanged"}));
    EXPECT_NE(log.logged().find("Shop"), std::string::npos);
}

TEST_F(Progress, LevelCountsAndTheFiveLevelsPlayedLast)
{
    // The rows are steps on one player, not separate cases: the second row of each pair depends on
    // the count left by the first.
    struct Step
    {
        const char* id;
        int cost;
        int count;
    } steps[] = {
        {"A", 0, 0}, {"A", 0, 0},  // cost 0 makes a count of 0 and keeps it
        {"B", -1, 1}, {"B", -1, 2}, // -1 starts at 1 and then counts up
        {"C", 5, 1}, {"C", 5, 1},   // another cost starts at 1 and changes nothing later
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.id) + " " + std::to_string(s.cost));
        info.SetLevelCost(s.id, s.cost);
        EXPECT_EQ(info.GetCostLevel(s.id), s.count);
    }
    EXPECT_EQ(info.GetCostLevel("absent"), 0);
    // Six calls were made and five names are kept, so the first "A" has dropped off the front. A
    // level set twice is listed twice.
    EXPECT_EQ(player->recentLevels, (std::deque<std::string>{"A", "B", "B", "C", "C"}));
}

TEST_F(Progress, LevelsPlayedMoreOftenComeUpLessOften)
{
    EXPECT_EQ(info.ChooseLevel(), "") << "no level recorded yet";
    player->levelCosts = {{"A", 3}, {"B", 0}, {"R", 0}};
    player->recentLevels = {"R"};
    // A weighs 0.9 cubed, B weighs 1; R was played last and stays out.
    const float a = 0.9f * 0.9f * 0.9f;
    EXPECT_NEAR(a, 0.729f, 1e-6f);
    // Each choice takes one draw in [0, 1.729): A up to 0.729, B above.
    math::SeedRandom(11);
    // The draws are taken beforehand and the generator is then seeded alike, so ChooseLevel meets
    // the same numbers in the same order. This holds only while it takes exactly one draw per call
    // and changes neither the counts nor the recent list. One extra draw would put every later
    // comparison out of step.
    std::vector<float> draws;
    for (int i = 0; i < 200; ++i)
        draws.push_back(RandomFloatBelow(a + 1.0f));
    math::SeedRandom(11);
    int chosenA = 0;
    for (float r : draws) {
        const std::string chosen = info.ChooseLevel();
        ASSERT_EQ(chosen, r <= a ? "A" : "B") << "draw " << r;
        chosenA += chosen == "A";
    }
    // A's share is 0.729 / 1.729, about 0.42, or some 84 of 200 choices. The bounds leave wide
    // room around that and still catch a level that is hardly ever or nearly always chosen.
    EXPECT_GT(chosenA, 50);
    EXPECT_LT(chosenA, 120);

    // Every level recent: all of them compete again.
    player->recentLevels = {"A", "B", "R"};
    // With all three competing, A is the least likely at 0.729 / 2.729, about 0.27 a draw, so
    // fifty draws are ample to see each level.
    std::set<std::string> chosen;
    for (int i = 0; i < 50; ++i)
        chosen.insert(info.ChooseLevel());
    EXPECT_EQ(chosen, (std::set<std::string>{"A", "B", "R"}));
}

TEST_F(Progress, SceneGroupsBelongToTheFarmerOrTom)
{
    info.AddSceneInfo("porch", "morning", "Radur");
    info.AddSceneInfo("porch", "evening", "Radur"); // keeps its first group
    info.AddSceneInfo("barn", "evening", "Radur");
    info.AddSceneInfo("yard", "morning", "Tom");
    EXPECT_EQ(player->farmerScenes.at("porch"), "morning");

    // An empty group or person places no limit on that side. Thus "morning" with no person finds
    // the farmer's porch and Tom's yard, and two empty texts find all three scenes. Tom has
    // nothing in the evening, which must give an empty name.
    struct Case
    {
        const char* group;
        const char* person;
        std::set<std::string> scenes;
    } cases[] = {
        {"morning", "Radur", {"porch"}}, {"", "Radur", {"porch", "barn"}}, {"morning", "", {"porch", "yard"}},
        {"", "", {"porch", "barn", "yard"}}, {"evening", "Tom", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + "/" + c.person);
        std::set<std::string> seen;
        // One draw shows only one scene, so forty are gathered into a set. Comparing the sets
        // catches a scene that never comes up as well as one that should not.
        for (int i = 0; i < 40; ++i)
            seen.insert(info.GetRandomScene(c.group, c.person));
        EXPECT_EQ(seen, c.scenes.empty() ? std::set<std::string>{""} : c.scenes);
    }

    // Deleting a group reaches both persons: the porch and the yard go together. The barn is in
    // the evening group and stays until it is deleted by its own name.
    info.DeleteSceneGroup("morning");
    EXPECT_EQ(player->farmerScenes.count("porch"), 0u);
    EXPECT_TRUE(player->tomScenes.empty());
    info.DeleteSceneInfo("barn");
    EXPECT_TRUE(player->farmerScenes.empty());
}

TEST_F(Progress, ScenesOfAnotherPersonAreReportedAndNotKept)
{
    GlobalLogCapture log;
    info.AddSceneInfo("porch", "morning", "Dog");
    EXPECT_EQ(info.GetRandomScene("morning", "Dog"), "");
    EXPECT_TRUE(player->farmerScenes.empty() && player->tomScenes.empty());
    const std::string text = log.logged();
    // The whole message is compared, including the path and line number written in it, so these
    // are fixed text to be kept.
    EXPECT_NE(text.find("try to add scene: porch to pers: Dog: Assertion failed\n\n.\\src\\GameInfo, line 1310"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("try to get scene from group: morning to pers: Dog: Assertion failed\n\n"
                        ".\\src\\GameInfo, line 1424"),
              std::string::npos);
    // The refused addition and the refused request each raise the counter once.
    EXPECT_EQ(info.getLocalInt("NumOfAssert", 0), 2);
}

TEST_F(Progress, RandomStreamsDealEveryValueOncePerCycle)
{
    math::SeedRandom(3);
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        // Dropping the sequences makes each round begin with a new stream. Its twelve draws from 1
        // to 3 are four full cycles, which the loop below cuts into slices of three.
        info.randomSequences.clear();
        std::vector<int> drawn;
        for (int i = 0; i < 12; ++i)
            drawn.push_back(info.getRandom("stream", 1, 3));
        for (std::size_t cycle = 0; cycle < drawn.size(); cycle += 3) {
            std::vector<int> one(drawn.begin() + cycle, drawn.begin() + cycle + 3);
            std::sort(one.begin(), one.end());
            EXPECT_EQ(one, (std::vector<int>{1, 2, 3}));
            // The first cycle has none before it. For the second, the fourth draw is compared with
            // the third, the pair where a fresh shuffle could repeat a value.
            if (cycle > 0) {
                EXPECT_NE(drawn[cycle], drawn[cycle - 1]) << "a cycle opened with the value that closed the last";
            }
        }
    }
}

TEST_F(Progress, RandomStreamsOfOtherRanges)
{
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(info.getRandom("reversed", 5, 2), 5) << "a high below low gives low";
    EXPECT_EQ(info.getRandom("single", 4, 4), 4);

    // A new range starts a new cycle once a drawn value falls outside it.
    info.getRandom("moving", 1, 3);
    // The stream still has values of 1 to 3 left to deal, yet already the first draw must lie in
    // the new range. Six draws then run through three cycles of two values.
    for (int i = 0; i < 6; ++i) {
        const int v = info.getRandom("moving", 10, 11);
        EXPECT_TRUE(v == 10 || v == 11) << v;
    }
}

TEST_F(Progress, RandomStreamsOverHugeRangesAreDealtOneDrawAtATime)
{
    math::SeedRandom(11);
    // The whole range of an int would take gigabytes and billions of swaps
    // if it were dealt at once.
    for (int i = 0; i < 100; ++i) {
        const int v = info.getRandom("any", 0, INT_MAX);
        EXPECT_GE(v, 0);
    }
    // This range has 2^32 values, more than an int can count, so its size must be worked out in a
    // wider type.
    info.getRandom("all", INT_MIN, INT_MAX);
    EXPECT_LE(info.randomSequences["all"].moved.size(), 1u) << "one draw keeps one exchanged value at most";

    // A deck dealt lazily still gives each value once a cycle and never
    // opens a cycle with the value that closed the last.
    const int low = 1000, high = low + static_cast<int>(RandomSequence::kWholeDeckLimit);
    const std::size_t cycle = static_cast<std::size_t>(high - low + 1);
    std::vector<int> drawn;
    for (std::size_t i = 0; i < cycle + 1; ++i)
        drawn.push_back(info.getRandom("wide", low, high));
    // The first cycle is sorted on its own. As many values as the range holds, with the right ends
    // and no equal neighbours, mean that each came exactly once. The one draw beyond it opens the
    // next cycle.
    std::vector<int> first(drawn.begin(), drawn.begin() + static_cast<long>(cycle));
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first.front(), low);
    EXPECT_EQ(first.back(), high);
    EXPECT_EQ(std::adjacent_find(first.begin(), first.end()), first.end()) << "a value came twice in one cycle";
    EXPECT_NE(drawn[cycle], drawn[cycle - 1]);
    EXPECT_LE(info.randomSequences["wide"].moved.size(), 1u) << "a new cycle holds no values of the last";
}

TEST_F(Progress, AdvertStatesFollowThePlayTime)
{
    Layer advert("AdvertWidget");
    info.setBool("need_free_coin", true);

    // The timer must pass 2400 s, not just reach it: 2400 leaves the state unset, and one second
    // more, 2401, moves it to 1 and sets the reward timer to 1200.
    info.UpdatePlayTime(2400.0f);
    EXPECT_EQ(info.getLocalInt("Advert", -1), -1) << "not past 2400 s yet";
    info.UpdatePlayTime(1.0f);
    EXPECT_EQ(info.getLocalInt("Advert", -1), 1);
    EXPECT_FLOAT_EQ(info.GetRewardTimer(), 1200.0f);

    info.UpdatePlayTime(5000.0f); // state 1 waits for the banner: no play time counts
    EXPECT_EQ(info.getLocalInt("Advert", -1), 1);
    EXPECT_FLOAT_EQ(player->advTimer, 2401.0f);

    info.setLocalInt("Advert", 2); // the reward count-down
    // The 1200 s count-down is split into 1199 and 1, so the state must hold until the last second
    // has gone.
    info.UpdatePlayTime(1199.0f);
    EXPECT_EQ(info.getLocalInt("Advert", -1), 2);
    info.UpdatePlayTime(1.0f);
    EXPECT_EQ(info.getLocalInt("Advert", -1), 3);

    // The stack keeps a pointer to this local layer, so it has to be cleared before the test ends.
    Core::screen.stack.push_back(&advert);
    info.UpdatePlayTime(2400.0f); // past 4800 s, but the advert is on screen
    EXPECT_EQ(info.getLocalInt("Advert", -1), 3);
    Core::screen.stack.clear();
    // The play time went on counting under the advert. With the advert gone, a single second is
    // therefore enough to reach state 4, which starts the reward timer anew.
    info.UpdatePlayTime(1.0f);
    EXPECT_EQ(info.getLocalInt("Advert", -1), 4);
    EXPECT_FLOAT_EQ(info.GetRewardTimer(), 1200.0f);

    info.setLocalInt("Advert", 6);
    const float before = player->advTimer;
    info.UpdatePlayTime(10.0f);
    EXPECT_FLOAT_EQ(player->advTimer, before) << "the last state stops the timers";
}

TEST_F(Progress, PlayTimeCountsOffTheLoadingScreenAndAdvertsOnlyWithFreeCoins)
{
    Layer loading("LoadScreen");
    Core::screen.stack.push_back(&loading);
    info.UpdatePlayTime(3000.0f);
    EXPECT_FLOAT_EQ(info.playTime, 0.0f);
    Core::screen.stack.clear();

    // These 3000 s would be enough for the first advert, so the untouched advert timer is due to
    // the missing setting and not to a short time.
    info.UpdatePlayTime(3000.0f);
    EXPECT_FLOAT_EQ(info.playTime, 3000.0f);
    EXPECT_FLOAT_EQ(player->advTimer, 0.0f) << "no \"need_free_coin\": no advert timers";
}

TEST_F(Progress, SmallValuesOfThePlayer)
{
    // The previous level is "GardenLevelNumber" less one: unset it stops at 0, and 5 gives 4. The
    // gap is that number less "PlantBuyLevelNumber", 5 - 2 = 3.
    EXPECT_EQ(info.GetPrevGardenLevel(), 0) << "never below 0";
    info.setLocalInt("GardenLevelNumber", 5);
    info.setLocalInt("PlantBuyLevelNumber", 2);
    EXPECT_EQ(info.GetPrevGardenLevel(), 4);
    EXPECT_EQ(info.GetGardenLevelGap(), 3);
    EXPECT_EQ(info.GetUniqueName(), "UN-0");

    info.AddTotalTime(1.5f);
    info.AddTotalTime(2.0f);
    EXPECT_FLOAT_EQ(info.GetTotalTime(), 3.5f);

    // The argument is an index into the measured times: two calls with 2 raise the third entry to
    // 2, and the list grows with zeros before it.
    info.IncGardenLoadTime(2);
    info.IncGardenLoadTime(2);
    EXPECT_EQ(info.gardenLoadMeasured, (std::vector<int>{0, 0, 2}));

    info.StoreLocalTime();
    const std::tm now = Platform::LocalTime();
    // tm_mon counts from 0, while the stored month counts from 1. The hour and minute are only
    // looked for, since the clock may move on between storing and reading.
    EXPECT_EQ(info.getLocalInt("Month", 0), now.tm_mon + 1);
    EXPECT_EQ(info.getLocalInt("Day", 0), now.tm_mday);
    EXPECT_TRUE(info.activePlayer->store.has("Hour") && info.activePlayer->store.has("Minute"));
}

TEST_F(Progress, ProgressTextsAreRepairedAgainstTheCheckText)
{
    EXPECT_EQ(info.CheckProgress("1942", true), "1942") << "no check text: unchanged";

    // With true, a digit above the one at its place in the check text is lowered to it, and a
    // smaller one stays. Against "3322", "14239" has its 4 lowered to 3 and its second-last digit
    // lowered from 3 to 2, giving "13229".
    info.SetGlobalString("progress_for_check", "3322");
    GlobalLogCapture log;
    // Positions past the check text are kept as they are.
    EXPECT_EQ(info.CheckProgress("14239", true), "13229");
    // With false the check text sets no limit for each place. Digits above 3 become 3 instead,
    // even past its end, so the 4 and the 9 change and the 3 at index 3 stays.
    EXPECT_EQ(info.CheckProgress("14239", false), "13233");
    const std::string text = log.logged();
    for (const char* entry : {"Pepairing number 1: Assertion failed\n\n.\\src\\GameInfo, line 36",
                              "Pepairing number 3: Assertion failed\n\n.\\src\\GameInfo, line 36",
                              "Pepairing number 1: Assertion failed\n\n.\\src\\GameInfo, line 43",
                              "Pepairing number 4: Assertion failed\n\n.\\src\\GameInfo, line 43"})
        EXPECT_EQ(GlobalLogCapture::count(text, std::string("Check progress warning. ") + entry), 1u) << entry;
    // Each repaired digit counts once, two in each of the last two calls. The first call, without
    // a check text, adds none.
    EXPECT_EQ(info.getLocalInt("NumOfAssert", 0), 4);
}

} // namespace
