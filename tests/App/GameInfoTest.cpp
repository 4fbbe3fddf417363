/*
 * Checks how GameInfo keeps its player records, the values stored per player and the game-wide
 * options, first through C++ calls and then through a Lua script. Each record is reached both by
 * name in the players map and through activePlayer, so many checks compare the two pointers or the
 * record's store. Adding, selecting, renaming and deleting players all bear on which record is
 * active, and local values follow that record. Every test but the script one works on a GameInfo
 * of its own; the script one uses the program-wide gameInfo and empties it first.
 */
#include "GameFixture.h"

namespace {

// Joins the counters without a separator, so one comparison checks both how many there are and
// their values: five zeros read "00000". This is unambiguous only while each counter is a single
// digit.
std::string iterText(const GameInfo::PlayerInfo& p)
{
    std::string s;
    for (int n : p.iterLevels)
        s += std::to_string(n);
    return s;
}

TEST(GameInfoPlayers, NewPlayerStartsWithTheInitialValues)
{
    for (bool premium : {false, true}) {
        SCOPED_TRACE(premium ? "collector's edition" : "standard edition");
        GameInfo info;
        // Edition, starting cash and flag must be set before the player is added, because adding
        // reads the first two and resets the third. ShopEntered starts true so that the false
        // expected below can only come from AddNewPlayer.
        info.SetPremium(premium);
        info.setInt("StartCash", 250);
        info.setBool("ShopEntered", true);
        ASSERT_TRUE(info.AddNewPlayer("Ann"));

        // An ASSERT, since the lines below dereference the pointer.
        ASSERT_TRUE(info.activePlayer);
        EXPECT_EQ(info.activePlayer, info.players.at("Ann"));
        EXPECT_EQ(info.getName(), "Ann");
        const MyDataStore& store = info.activePlayer->store;
        // The id takes the counter's value before it is raised: the first player gets UN-0 and
        // leaves 1 for the next.
        EXPECT_EQ(store.getString("uniqueName", ""), "UN-0");
        EXPECT_EQ(info.getInt("nextUniqueId"), 1);
        EXPECT_EQ(iterText(*info.activePlayer), premium ? "000000" : "00000");
        EXPECT_EQ(store.getString("GardenProgress", ""), std::string(premium ? 24 : 20, '0'));
        EXPECT_EQ(store.getInt("Cash", -1), 250);
        EXPECT_EQ(store.entries().at("Cash").type, "int");
        EXPECT_EQ(store.getString("HintsEnabled", ""), "1");
        EXPECT_EQ(store.getString("next level type", ""), "iSpy");
        EXPECT_EQ(store.getString("GardenLevelNumber", ""), "0");
        EXPECT_EQ(store.getString("TotalTime", ""), "0");
        EXPECT_EQ(store.getString("ActivePlayer", ""), "Ann");
        EXPECT_FALSE(info.getBool("ShopEntered"));
        EXPECT_TRUE(info.getBool("NeedTutorial"));

        ASSERT_TRUE(info.AddNewPlayer("Bob"));
        EXPECT_EQ(info.activePlayer->store.getString("uniqueName", ""), "UN-1");

        // An existing name changes nothing, not even the active player.
        EXPECT_FALSE(info.AddNewPlayer("Ann"));
        // The refused name also uses up no id: two players were added, so the counter stands at 2.
        EXPECT_EQ(info.getName(), "Bob");
        EXPECT_EQ(info.getInt("nextUniqueId"), 2);
    }
}

TEST(GameInfoPlayers, NewPlayerWithoutStartCashHasNone)
{
    GameInfo info;
    info.AddNewPlayer("Ann");
    // The default of -1 tells a stored zero from a missing entry.
    EXPECT_EQ(info.getLocalInt("Cash", -1), 0);
}

class GameInfoThreePlayers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Added out of alphabetical order, so the index test cannot pass by insertion order. Each
        // added player becomes the active one, which would leave Bob, hence the explicit choice of
        // Ann.
        for (const char* name : {"Cid", "Ann", "Bob"})
            info.AddNewPlayer(name);
        info.setActivePlayer("Ann");
        ann = info.players.at("Ann");
    }
    GameInfo info;
    // Ann's record as it was before the test acts, to show that later operations keep the same
    // object and not an equal copy.
    GameInfo::PlayerPtr ann;
};

TEST_F(GameInfoThreePlayers, NamesAreInByteOrderAndUnknownIndexesAreEmpty)
{
    EXPECT_EQ(info.getNumberOfPlayers(), 3);
    EXPECT_EQ(info.getPlayerName(0), "Ann");
    EXPECT_EQ(info.getPlayerName(2), "Cid");
    EXPECT_EQ(info.getPlayerName(3), "");
    EXPECT_EQ(info.getPlayerName(-1), "");
}

TEST_F(GameInfoThreePlayers, RenamingTheActivePlayerKeepsItsRecord)
{
    // The new name comes first, the old one second.
    info.RenamePlayer("Dee", "Ann");
    EXPECT_FALSE(info.isPlayerExist("Ann"));
    EXPECT_EQ(info.getName(), "Dee");
    EXPECT_EQ(info.activePlayer, ann);
    EXPECT_EQ(info.players.at("Dee"), ann);
    EXPECT_EQ(ann->store.getString("ActivePlayer", ""), "Dee");
}

TEST_F(GameInfoThreePlayers, RenamesThatWouldLoseAPlayerChangeNothing)
{
    const auto bob = info.players.at("Bob");
    struct Case
    {
        const char* newName;
        const char* oldName;
    };
    // In order: an empty new name, the same name, a name already taken, and an old name nobody
    // has. The cases share one game state, so each must leave it untouched for the next.
    const Case cases[] = {{"", "Ann"}, {"Ann", "Ann"}, {"Bob", "Ann"}, {"Eve", "Nobody"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.newName) + " <- " + c.oldName);
        info.RenamePlayer(c.newName, c.oldName);
        EXPECT_EQ(info.getNumberOfPlayers(), 3);
        EXPECT_EQ(info.players.at("Ann"), ann);
        EXPECT_EQ(info.players.at("Bob"), bob);
        EXPECT_EQ(info.getName(), "Ann");
    }
}

TEST_F(GameInfoThreePlayers, DeletingTheActivePlayerActivatesTheFirstLeft)
{
    info.DeletePlayer("Nobody");
    EXPECT_EQ(info.getNumberOfPlayers(), 3);

    info.DeletePlayer("Bob"); // not active: the active player stays
    EXPECT_EQ(info.getName(), "Ann");

    // Bob is already gone, so the first name left is Cid.
    info.DeletePlayer("Ann");
    EXPECT_EQ(info.getName(), "Cid");
    EXPECT_EQ(info.activePlayer, info.players.at("Cid"));
    EXPECT_EQ(info.getLocalString("ActivePlayer", ""), "Cid");

    info.DeletePlayer("Cid");
    EXPECT_TRUE(info.NoPlayers());
    EXPECT_EQ(info.getName(), "");
}

TEST_F(GameInfoThreePlayers, SelectingAnUnknownPlayerIsIgnored)
{
    info.setActivePlayer("Nobody");
    EXPECT_EQ(info.getName(), "Ann");
    EXPECT_EQ(info.activePlayer, ann);
}

TEST(GameInfoValues, LocalValuesLiveInTheActivePlayersStore)
{
    GameInfo info;
    // No player yet: defaults, and setters are harmless.
    info.setLocalInt("Cash", 5);
    // The 5 written above went nowhere, so the caller's default of 7 comes back.
    EXPECT_EQ(info.getLocalInt("Cash", 7), 7);
    // The "local:" prefix sends a general getter or setter to the active player's store.
    EXPECT_EQ(info.getString("local:x", "def"), "def");

    info.AddNewPlayer("Ann");
    info.setString("local:DogName", "Rex");
    EXPECT_EQ(info.GetDogName(), "Rex");
    info.AddNewPlayer("Bob");
    // Bob's store has no DogName, so the built-in default answers instead of Ann's Rex.
    EXPECT_EQ(info.GetDogName(), "Bobik");
    EXPECT_FALSE(info.isCustomCursor());
    EXPECT_FALSE(info.isRelaxMode());
    info.setRelaxMode(true);
    EXPECT_TRUE(info.isRelaxMode());
    info.setActivePlayer("Ann");
    EXPECT_FALSE(info.isRelaxMode());
}

TEST(GameInfoValues, OptionsAndFlags)
{
    GameInfo info;
    EXPECT_FALSE(info.getBool("NeedDrawDebag"));
    // A missing flag would read false as well; this shows the entry exists.
    EXPECT_TRUE(info.hasGlobal("NeedDrawDebag"));
    EXPECT_EQ(info.getEnvVolume(), 75);
    EXPECT_EQ(info.getMusicVolume(), 0);

    info.ShowDebagScreen();
    EXPECT_TRUE(info.getBool("NeedDrawDebag"));
    info.ShowDebagScreen();
    EXPECT_FALSE(info.getBool("NeedDrawDebag"));
    info.ToggleSoundsScreen(); // absent reads false and becomes true
    EXPECT_TRUE(info.getBool("NeedDrawActiveSound"));

    // The switch counts only at the very start of the command line, and everything after the
    // equals sign, spaces included, is the mode.
    info.SetModeFromCommandLine("-x --mode=particles");
    EXPECT_EQ(info.GetMode(), "");
    info.SetModeFromCommandLine("--mode=particles fast");
    EXPECT_EQ(info.GetMode(), "particles fast");

    info.playTime = 90.0f;
    // The game time is the play time divided by 60: 90 gives 1.5, and 30 more makes 120, which
    // gives 2.0.
    EXPECT_FLOAT_EQ(info.getGameTime(), 1.5f);
    info.UpdatePlayTime(30.0f);
    EXPECT_FLOAT_EQ(info.getGameTime(), 2.0f);
}

// Scripts reach the program's game state as "gameInfo".
TEST(GameInfoScripts, ScriptsManagePlayers)
{
    EnsureGameScripting();
    // Points UserDataPath at an empty folder, so it must be made before the script saves and
    // outlive the load at the end.
    UserFolder folder;
    // This object outlives the test, so players and globals left by others would upset the counts
    // and defaults below.
    gameInfo->players.clear();
    gameInfo->activePlayer.reset();
    gameInfo->activeName.clear();
    gameInfo->globals().clear();

    // Results are left in Lua globals for the checks below. Ann's 40 is set before she is renamed,
    // so reading it under Ada shows the store moved with her; with Bob deleted, index 0 is Ada and
    // the count is 1.
    Core::DoString("gi_added = gameInfo:AddNewPlayer('Ann')\n"
                   "gi_again = gameInfo:AddNewPlayer('Ann')\n"
                   "gameInfo:AddNewPlayer('Bob')\n"
                   "gameInfo:setActivePlayer('Ann')\n"
                   "gameInfo:setLocalInt('Cash', 40)\n"
                   "gameInfo:RenamePlayer('Ada', 'Ann')\n"
                   "gameInfo:DeletePlayer('Bob')\n"
                   "gameInfo:setBool('FullScreen', false)\n"
                   "gameInfo:setMusicVolume(60)\n"
                   "gi_name = gameInfo:getName()\n"
                   "gi_count = gameInfo:getNumberOfPlayers()\n"
                   "gi_cash = gameInfo:getLocalInt('Cash', 0)\n"
                   "gi_first = gameInfo:getPlayerName(0)\n"
                   "gi_none = gameInfo:getPlayerName(5)\n"
                   "gi_env = gameInfo:getEnvVolume()\n"
                   "gi_str = gameInfo:getGlobalString('absent', 'dflt')\n"
                   "gameInfo:Save()\n");
    EXPECT_TRUE(LuaGlobal<bool>("gi_added"));
    EXPECT_FALSE(LuaGlobal<bool>("gi_again"));
    EXPECT_EQ(LuaGlobal<std::string>("gi_name"), "Ada");
    EXPECT_EQ(LuaGlobal<int>("gi_count"), 1);
    EXPECT_EQ(LuaGlobal<int>("gi_cash"), 40);
    EXPECT_EQ(LuaGlobal<std::string>("gi_first"), "Ada");
    EXPECT_EQ(LuaGlobal<std::string>("gi_none"), "");
    EXPECT_EQ(LuaGlobal<int>("gi_env"), 75);
    EXPECT_EQ(LuaGlobal<std::string>("gi_str"), "dflt");

    // What the script saved comes back after a restart.
    GameInfo restarted;
    restarted.LoadFromFile();
    // The name comes back without selecting anyone, so the active player is restored along with
    // the records.
    EXPECT_EQ(restarted.getName(), "Ada");
    EXPECT_EQ(restarted.getLocalInt("Cash", 0), 40);
    EXPECT_EQ(restarted.getMusicVolume(), 60);
}

} // namespace

TEST(GameInfoValues, ACustomCursorChosenWithoutAPlayerGoesToTheNextOneChosen)
{
    GameInfo info;
    // With no player the choice waits in the GameInfo; the next player to become active takes it
    // into her store, which uses it up.
    info.setCustomCursor(true);
    EXPECT_TRUE(info.isCustomCursor()) << "kept while nobody plays";
    info.AddNewPlayer("Ann");
    EXPECT_TRUE(info.isCustomCursor());
    EXPECT_TRUE(info.getLocalBool("CustomCursor", false)) << "in her store, saved with her";
    info.AddNewPlayer("Bob");
    EXPECT_FALSE(info.isCustomCursor()) << "only the next one chosen takes it";
    info.setActivePlayer("Ann");
    EXPECT_TRUE(info.isCustomCursor());
    info.setCustomCursor(false);
    // Leaving Ann and returning would hand her a choice still waiting; the false shows none is
    // left and her own setting was kept.
    info.setActivePlayer("Bob");
    info.setActivePlayer("Ann");
    EXPECT_FALSE(info.isCustomCursor()) << "a player's own choice stays hers";
}
