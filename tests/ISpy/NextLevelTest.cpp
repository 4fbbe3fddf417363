// Which level the player gets next: the working iteration sets with the
// names earlier iterations left unplayed, the level name offered, and the
// variant of that name that is loaded.
#include <gtest/gtest.h>

#include "App/GameInfo.h"
#include "ISpy/ISpyWidget.h"
#include "ISpyTestSupport.h"
#include "math/Random.h"

namespace {

// Checks the choice of the next level step by step on one ISpyWidget. UpdateIterLevels builds
// workingIterSets from iterSets and the player's completed counts, SetNextLevelName picks a name
// from the current iteration's set by "LevelNumber", and ChooseLevelVariant turns that name into a
// level to load. The steps share their state through gameInfo's local values and the active
// player's record, which the tests set directly.
class NextLevel : public ISpyTest
{
protected:
    // Settles the player in the iteration: four purchases to an iteration.
    void enterIteration(int iteration)
    {
        // Room for 20 purchases, so iteration may be at most 6: iteration 3 sets the first 8
        // marks, iteration 6 all 20.
        std::string progress(20, '0');
        for (int i = 0; i < (iteration - 1) * 4; ++i)
            progress[static_cast<std::size_t>(i)] = '1';
        gameInfo->SetGardenProgress(progress);
        // A failure here leaves this helper but not the calling test, which then goes on and
        // reports its own failures.
        ASSERT_EQ(gameInfo->getGardenIter(), iteration);
    }
    // One count per iteration, the first iteration first; the list may be shorter than the sets.
    void completed(std::vector<int> perIteration) { state.info.activePlayer->iterLevels = std::move(perIteration); }
    std::string levelName() const { return gameInfo->getLocalString("LevelName", ""); }

    ISpyWidget widget{"ISpyField"};
};

// Gives the names consecutive positions, the form a set has once leftovers were merged into it.
IterLevelSet Names(std::initializer_list<const char*> names, int from = 0)
{
    IterLevelSet set;
    for (const char* name : names)
        set.emplace(from++, name);
    return set;
}

// Going through the iterations before the current one, a set keeps as many names as were completed
// and hands the rest to the front of the next. With {3, 1, 0}, d moves on to make d, e, f; one of
// those was played, so e and f move on before g. The gap between positions 0 and 5 closes when
// names are merged and stays when nothing is carried.
TEST_F(NextLevel, NamesAnIterationLeftUnplayedOpenTheNextOnes)
{
    const std::vector<IterLevelSet> sets = {Names({"a", "b", "c", "d"}), {{0, "e"}, {5, "f"}}, Names({"g"})};
    const struct
    {
        const char* name;
        int iteration;
        std::vector<int> completed;
        std::vector<IterLevelSet> working;
    } cases[] = {
        {"iteration 1 carries nothing", 1, {0, 0, 0}, sets},
        {"two of four played: the other two lead iteration 2", 2, {2, 0, 0},
         {Names({"a", "b"}), Names({"c", "d", "e", "f"}), Names({"g"})}},
        {"leftovers travel on to iteration 3", 3, {1, 0, 0},
         {Names({"a"}), IterLevelSet(), Names({"b", "c", "d", "e", "f", "g"})}},
        {"a set played through carries nothing", 2, {4, 0, 0}, sets},
        {"counts the record lacks are 0", 2, {}, {IterLevelSet(), Names({"a", "b", "c", "d", "e", "f"}), Names({"g"})}},
        {"an iteration beyond the sets stops at the last", 5, {3, 1, 0},
         {Names({"a", "b", "c"}), Names({"d"}), Names({"e", "f", "g"})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        widget.iterSets = sets;
        completed(c.completed);
        widget.UpdateIterLevels(c.iteration);
        EXPECT_EQ(widget.workingIterSets, c.working);
        EXPECT_EQ(widget.iterSets, sets) << "the sets as read never change";
    }
}

TEST_F(NextLevel, TheMessageRebuildsTheSetsForTheGardensIteration)
{
    widget.iterSets = {Names({"a", "b", "c", "d"}), Names({"e"})};
    enterIteration(2);
    completed({2});
    widget.AcceptMessage(Message("UpdateIterLevels"));
    // Iteration 2 is index 1. The message carries no number; the iteration comes from the garden's
    // progress.
    EXPECT_EQ(widget.workingIterSets[1], Names({"c", "d", "e"}));
}

TEST_F(NextLevel, TheNameIsTheOneAtThePlayersPositionInTheCurrentSet)
{
    widget.iterSets = {Names({"Kitchen", "Barn"}), Names({"Pond", "Attic"})};
    // Built once for iteration 1, where nothing is carried, so both sets keep their own names
    // while the cases switch iterations.
    widget.UpdateIterLevels(1);
    const struct
    {
        int iteration;
        int position;
        const char* name;
    } cases[] = {{1, 0, "Kitchen"}, {1, 1, "Barn"}, {2, 1, "Attic"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enterIteration(c.iteration);
        gameInfo->setLocalInt("LevelNumber", c.position);
        widget.AcceptMessage(Message("SetNextLevelName"));
        EXPECT_EQ(levelName(), c.name);
    }
}

// While "FastFinishLevel" is set the stored name wins, even though Barn is not in the set. The
// reset clears the flag first, or the new choice would be held back too.
TEST_F(NextLevel, AnUnfinishedLevelKeepsItsNameUntilTheNameIsReset)
{
    widget.iterSets = {Names({"Kitchen"})};
    widget.UpdateIterLevels(1);
    gameInfo->setLocalString("LevelName", "Barn");
    gameInfo->setLocalBool("FastFinishLevel", true);
    widget.SetNextLevelName();
    EXPECT_EQ(levelName(), "Barn");
    widget.ResetNextLevelName();
    // The default passed is true, so the check holds only if false was really stored.
    EXPECT_FALSE(gameInfo->getLocalBool("FastFinishLevel", true));
    EXPECT_EQ(levelName(), "Kitchen");
}

TEST_F(NextLevel, BeyondTheSetTheNameIsDrawnFromThePlayersLevels)
{
    widget.iterSets = {Names({"Kitchen"})};
    widget.UpdateIterLevels(1);
    // Gives the player a record of these three levels, which are what ChooseLevel can draw from;
    // Kitchen is left out on purpose so that a draw can be told from the set.
    for (const char* played : {"Pond", "Attic", "Barn"})
        gameInfo->SetLevelCost(played, 0);
    gameInfo->setLocalInt("LevelNumber", 1);
    math::SeedRandom(11);
    widget.SetNextLevelName();
    // The same seed again, so a direct call repeats the draw the widget has just made.
    math::SeedRandom(11);
    const std::string drawn = gameInfo->ChooseLevel();
    EXPECT_EQ(levelName(), drawn);
    EXPECT_NE(drawn, "Kitchen");

    // The current iteration has no set at all.
    enterIteration(3);
    // Position 0 exists in the one set there is, so getting Kitchen would mean the wrong
    // iteration's set had been used.
    gameInfo->setLocalInt("LevelNumber", 0);
    widget.SetNextLevelName();
    EXPECT_NE(levelName(), "");
    EXPECT_NE(levelName(), "Kitchen");
}

// The variant is the completions modulo the count in the fourth field: Barn after 4 gives 4 % 3 =
// 1, the second name, and Kitchen after 4 gives 4 % 2 = 0, the first. The index is not moved past
// an empty name: Gap after 1 lands on its empty second entry and gives no level.
TEST_F(NextLevel, TheVariantsOfANameArePlayedInTurnOnePerCompletion)
{
    widget.variants["Barn"] = {"Barn_1", "Barn_2", "Barn_3", 3, "Barn_C"};
    widget.variants["Kitchen"] = {"Kitchen_1", "Kitchen_2", "", 2, ""};
    widget.variants["Gap"] = {"Gap_1", "", "Gap_3", 2, ""};
    const struct
    {
        const char* name;
        int completions;
        const char* level;
    } cases[] = {
        {"Barn", 0, "Barn_1"},       {"Barn", 1, "Barn_2"},       {"Barn", 2, "Barn_3"},
        {"Barn", 4, "Barn_2"},       {"Kitchen", 3, "Kitchen_2"}, {"Kitchen", 4, "Kitchen_1"},
        {"Gap", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " after " + std::to_string(c.completions));
        state.info.activePlayer->levelCosts[c.name] = c.completions;
        gameInfo->setLocalString("LevelName", c.name);
        EXPECT_EQ(widget.ChooseLevelVariant(), c.level);
    }
}

TEST_F(NextLevel, WithoutANameOneIsChosenFirst)
{
    widget.iterSets = {Names({"Kitchen", "Barn"})};
    widget.UpdateIterLevels(1);
    widget.variants["Barn"] = {"Barn_1", "Barn_2", "", 2, ""};
    gameInfo->setLocalInt("LevelNumber", 1);
    // With no name stored, the position picks Barn from the set; no completion is recorded for it,
    // so its first variant is taken.
    EXPECT_EQ(widget.ChooseLevelVariant(), "Barn_1");
    EXPECT_EQ(levelName(), "Barn");
}

TEST_F(NextLevel, AnUnknownNameGivesNoLevelAndAddsNoName)
{
    widget.variants["Barn"] = {"Barn_1", "", "", 1, ""};
    gameInfo->setLocalString("LevelName", "Cellar");
    EXPECT_EQ(widget.ChooseLevelVariant(), "");
    // The lookup must not use the map's operator[], which would add an entry for the unknown name.
    EXPECT_EQ(widget.variants.size(), 1u);
    EXPECT_TRUE(logHas("the level name \"Cellar\" is not in the level list")) << logged();
}

} // namespace
