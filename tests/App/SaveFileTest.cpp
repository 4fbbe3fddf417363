/*
 * Checks how GameInfo writes its state to GameInfo.xml and reads it back: the text of a save, the
 * repairs made while loading, and what is left on disk when a save is cut short. A test either
 * fills a GameInfo and saves it, or writes XML of its own with writeFile, and then looks at the
 * bytes or at a loaded object. The file in the fixture's user folder is what links the two sides.
 * The crash tests add a forked child that saves and dies, and the parent waits for the child's end
 * before it reads the file.
 */
#include <csignal>
#include <filesystem>
#include <vector>
#include <fstream>
#include <iterator>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Core/GlobalLogCapture.h"
#include "GameFixture.h"
#include "Platform/AtomicFile.h"

namespace {

// A file that cannot be opened gives an empty string, just like an empty file, so a caller that
// needs the difference has to check for it separately.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held. The stream is a temporary that closes at the end of the
// statement, so the text can be read by the next one.
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Two players with every kind of saved progress; Bob is active.
void fillTwoPlayers(GameInfo& info)
{
    info.version = 3;
    info.setInt("StartCash", 100);
    info.SetGlobalString("Revision", "r7");
    info.AddNewPlayer("Ann");
    // The player added last becomes the active one, so the order of these two calls decides whose
    // name the save carries.
    info.AddNewPlayer("Bob");
    GameInfo::PlayerInfo& bob = *info.players.at("Bob");
    bob.totalTime = 12.5f;
    bob.shownHints = {"h1", "h2"};
    bob.shownGames = {"g1"};
    bob.shownHistories = {"intro"};
    bob.levelCosts = {{"L1", 3}, {"L2", 1}};
    // Five entries is the length a load gives in the standard edition, so the list can come back
    // equal without being padded or cut.
    bob.iterLevels = {4, 2, 0, 0, 0};
    bob.farmerScenes = {{"barn", "A"}};
    bob.tomScenes = {{"yard", "B"}};
    bob.purchaseProgress["Fence"] = {IPoint(1, 2), IPoint(3, 4)};
    bob.advTimer = 1.5f;
    bob.rewTimer = 2.0f;
    bob.store.addArrayElem("bag", "apple");
    // This value is written to the file but is expected to be gone after a load, unlike the one in
    // store above.
    bob.luaStore.setString("scratch", "x");
    info.playTime = 75.0f;
}

class SaveFileTest : public ::testing::Test
{
protected:
    UserFolder folder;
    // Must name the same file that Save writes and LoadFromFile reads, because the tests open it
    // directly as well.
    std::string path() const { return folder.file("GameInfo.xml"); }
};

TEST_F(SaveFileTest, RoundTripGivesBackTheStateAndTheSameBytes)
{
    GameInfo first;
    fillTwoPlayers(first);
    first.Save();
    const std::string bytes = readFile(path());
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" check on the layout and indentation.
    EXPECT_EQ(bytes.rfind("<root>\n    <GameInfo version=\"3\">\n        <DataElem name=", 0), 0u) << bytes;
    // The file uses two number formats: TotalTime is written short as 12.5, while the advert
    // timers below carry six decimals.
    EXPECT_NE(bytes.find("<Player name=\"Bob\" TotalTime=\"12.5\">"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("<Advert advTimer=\"1.500000\" rewTimer=\"2.000000\" />"), std::string::npos);
    EXPECT_NE(bytes.find("<Lua_Info>\n                <DataElem name=\"scratch\""), std::string::npos);
    EXPECT_NE(bytes.find("<ActivePlayer name=\"Bob\" />"), std::string::npos);

    GameInfo second;
    second.LoadFromFile();
    EXPECT_EQ(second.version, 3);
    EXPECT_EQ(second.getName(), "Bob");
    ASSERT_EQ(second.getNumberOfPlayers(), 2);
    EXPECT_FLOAT_EQ(second.playTime, 75.0f);
    EXPECT_EQ(second.GetString("Revision"), "r7");
    const GameInfo::PlayerInfo& bob = *second.activePlayer;
    const GameInfo::PlayerInfo& saved = *first.players.at("Bob");
    EXPECT_FLOAT_EQ(bob.totalTime, 12.5f);
    EXPECT_EQ(bob.shownHints, saved.shownHints);
    EXPECT_EQ(bob.shownGames, saved.shownGames);
    EXPECT_EQ(bob.shownHistories, saved.shownHistories);
    EXPECT_EQ(bob.levelCosts, saved.levelCosts);
    EXPECT_EQ(bob.iterLevels, saved.iterLevels);
    EXPECT_EQ(bob.farmerScenes, saved.farmerScenes);
    EXPECT_EQ(bob.tomScenes, saved.tomScenes);
    // Stops the test on a wrong size, because the next lines index the second point.
    ASSERT_EQ(bob.purchaseProgress.at("Fence").size(), 2u);
    EXPECT_EQ(bob.purchaseProgress.at("Fence")[1].x, 3);
    EXPECT_EQ(bob.purchaseProgress.at("Fence")[1].y, 4);
    EXPECT_FLOAT_EQ(bob.advTimer, 1.5f);
    EXPECT_FLOAT_EQ(bob.rewTimer, 2.0f);
    EXPECT_EQ(bob.store.getArrayElem("bag", 0), "apple");
    EXPECT_EQ(bob.store.getString("uniqueName", ""), "UN-1");
    EXPECT_TRUE(bob.luaStore.entries().empty()); // the script store starts empty every run
    // Each default is the opposite of the expected value, so a flag that is missing from the store
    // fails the check too.
    EXPECT_TRUE(bob.store.getBool("GameStart", false));
    EXPECT_FALSE(bob.store.getBool("ShowAdvert", true));

    // The flags set at load time are the same on every load, so a second
    // save of what was loaded is byte for byte the first.
    first.LoadFromFile();
    // The first object was reloaded because its original save still held "scratch", which loading
    // drops. Comparing against those bytes would fail, while both objects have now been through
    // one load. It also shows that loading over existing players gives the same result as loading
    // into an empty object.
    first.Save();
    const std::string again = readFile(path());
    // Overwrites the same file, so the first object's bytes had to be read before this.
    second.Save();
    EXPECT_EQ(readFile(path()), again);
}

TEST_F(SaveFileTest, SaveResetsDebugValuesAndScreensaverWritesNothing)
{
    GameInfo info;
    info.AddNewPlayer("Ann");
    info.setLocalInt("NumOfAssert", 4);
    info.setBool("OldLevelSystem", true);
    info.setBool("NeedDrawActiveSound", true);
    info.SetScreenSaverMode(true);
    info.Save();
    EXPECT_FALSE(std::filesystem::exists(path()));
    // In screensaver mode Save leaves the object alone as well as the disk: the counter is still 4
    // and not reset.
    EXPECT_EQ(info.getLocalInt("NumOfAssert", 0), 4);

    info.SetScreenSaverMode(false);
    info.Save();
    const std::string bytes = readFile(path());
    // The same object now saves for real, and the 4 and the two true flags set above reach the
    // file as 0.
    EXPECT_NE(bytes.find("<DataElem name=\"NumOfAssert\" type=\"int\" value=\"0\" />"), std::string::npos);
    EXPECT_NE(bytes.find("<DataElem name=\"OldLevelSystem\" type=\"bool\" value=\"0\" />"), std::string::npos);
    EXPECT_NE(bytes.find("<DataElem name=\"NeedDrawActiveSound\" type=\"bool\" value=\"0\" />"), std::string::npos);
}

TEST_F(SaveFileTest, NewPlayerPlaceholderIsNeverSaved)
{
    {
        GameInfo info;
        // With the placeholder as the only player, nobody is left to write, so the save gets an
        // empty player list and an empty active name.
        info.AddNewPlayer("~NewPlayer");
        info.Save();
        const std::string bytes = readFile(path());
        EXPECT_NE(bytes.find("<Players />"), std::string::npos) << bytes;
        EXPECT_NE(bytes.find("<ActivePlayer name=\"\" />"), std::string::npos);
        EXPECT_EQ(info.getName(), "");
        EXPECT_TRUE(info.activePlayer); // only the name changes
    }
    {
        GameInfo info;
        info.AddNewPlayer("Zed");
        // Added last, the placeholder is active when Save runs. Save has to fall back to Zed, both
        // in the file and in the object.
        info.AddNewPlayer("~NewPlayer");
        info.Save();
        const std::string bytes = readFile(path());
        EXPECT_EQ(bytes.find("~NewPlayer"), std::string::npos) << bytes;
        EXPECT_NE(bytes.find("<ActivePlayer name=\"Zed\" />"), std::string::npos);
        EXPECT_EQ(info.getName(), "Zed");
    }
}

// Builds the smallest save with one active player P. The progress text goes into an attribute
// unescaped, so it must hold no XML special characters; iters is a whole element or empty.
std::string playerFile(const std::string& progress, const std::string& iters)
{
    return "<root><GameInfo version=\"1\" /><Players><Player name=\"P\">"
           "<DataElem name=\"GardenProgress\" type=\"string\" value=\"" +
           progress + "\" />" + iters + "</Player></Players><ActivePlayer name=\"P\" /></root>";
}

TEST_F(SaveFileTest, LoadingRepairsListsOfTheOtherEdition)
{
    const std::string twenty(20, '1');
    // The last four digits differ from each other and from the ones before, so a cut or a shift in
    // the wrong place shows.
    const std::string twentyFour = twenty + "2345";
    // The hall writes a digit for each of its 25 purchases.
    const std::string twentyFive = twentyFour + "1";
    const std::string twoIters = "<LevelsInIter><Iter levels=\"7\" /><Iter levels=\"8\" /></LevelsInIter>";
    struct Case
    {
        bool premium;
        std::string progress;
        std::string iters;
        std::string wantProgress;
        std::vector<int> wantIters;
    };
    // The standard edition keeps up to 25 digits: 25 plus "99" makes 27 and is cut back to 25,
    // while 20 stay 20. Premium fills 20 up to 24 with zeros. The level list is filled with zeros
    // to five entries, or six in premium, so 7 and 8 become 7, 8, 0, 0, 0.
    const Case cases[] = {
        {false, twentyFour, "", twentyFour, {0, 0, 0, 0, 0}},
        {false, twentyFive, "", twentyFive, {0, 0, 0, 0, 0}},
        {false, twentyFive + "99", "", twentyFive, {0, 0, 0, 0, 0}},
        {false, twenty, twoIters, twenty, {7, 8, 0, 0, 0}},
        {true, twenty, "", twenty + "0000", {0, 0, 0, 0, 0, 0}},
        {true, twentyFour, twoIters, twentyFour, {7, 8, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.premium ? "premium " : "standard ") + c.progress + c.iters);
        writeFile(path(), playerFile(c.progress, c.iters));
        GameInfo info;
        // The edition has to be set before loading, since the lists are brought to its lengths
        // during the load.
        info.SetPremium(c.premium);
        info.LoadFromFile();
        ASSERT_TRUE(info.activePlayer);
        EXPECT_EQ(info.getLocalString("GardenProgress", ""), c.wantProgress);
        EXPECT_EQ(info.activePlayer->iterLevels, c.wantIters);
    }
}

TEST_F(SaveFileTest, ReaderFollowsSiblingsAndKeepsFirstMapEntries)
{
    // The root is named "save" here, so its name must not matter. In the hints, "Other" stands
    // before the first "Hint" and is skipped, while "Tip" follows it and is taken: once the first
    // match is found, later siblings count under any name.
    writeFile(path(), "<save><GameInfo version=\"2\" />"
                      "<Players><Player name=\"P\">"
                      "<ShowedHints><Other name=\"skipped\" /><Hint name=\"a\" /><Tip name=\"b\" /></ShowedHints>"
                      "<ShowLevelInfo><LevelInfo id=\"L\" cost=\"1\" /><LevelInfo id=\"L\" cost=\"9\" /></ShowLevelInfo>"
                      "<RadurScenesInfo><SceneInfo scene=\"s\" group=\"f\" /></RadurScenesInfo>"
                      "<TomScenesInfo><SceneInfo scene=\"s\" group=\"t\" /></TomScenesInfo>"
                      "</Player><Player name=\"Q\" /></Players>"
                      "<ActivePlayer name=\"Nobody\" /></save>");
    GameInfo info;
    info.LoadFromFile();
    EXPECT_EQ(info.version, 2);
    const GameInfo::PlayerInfo& p = *info.players.at("P");
    EXPECT_EQ(p.shownHints, (std::set<std::string>{"a", "b"}));
    // Of two entries with the same id the first stays, so the cost is 1 and not 9.
    EXPECT_EQ(p.levelCosts.at("L"), 1);
    // Both scene lists use the key "s" with different groups, which would show if one list were
    // read into the other's map.
    EXPECT_EQ(p.farmerScenes.at("s"), "f");
    EXPECT_EQ(p.tomScenes.at("s"), "t");
    EXPECT_FLOAT_EQ(p.advTimer, 0.0f);
    // An active name that names nobody still loads with a player.
    EXPECT_EQ(info.getName(), "P");
    // Compares the pointers: the active player is the very object in the map, not a copy, so
    // changes through either are seen by both.
    EXPECT_EQ(info.activePlayer, info.players.at("P"));
}

TEST_F(SaveFileTest, MissingOrBrokenFileChangesNothing)
{
    GameInfo info;
    info.AddNewPlayer("Ann");
    info.setInt("kept", 5);
    // The null pointer means no file and must come first, because the later passes write a file
    // that nothing removes. The cast gives the list's elements one common type.
    for (const char* content : {static_cast<const char*>(nullptr), "<root><GameInfo", ""}) {
        SCOPED_TRACE(content ? content : "(no file)");
        if (content)
            writeFile(path(), content);
        // Keeps anything printed about the broken file out of the test output; the text itself is
        // not checked.
        testing::internal::CaptureStderr();
        info.LoadFromFile();
        info.LoadGardenTimes();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(info.getName(), "Ann");
        EXPECT_EQ(info.getInt("kept"), 5);
        // Without a readable file not even the default step times are filled in, unlike a valid
        // file that merely lacks them.
        EXPECT_TRUE(info.gardenLoadExpected.empty());
    }
}

TEST_F(SaveFileTest, GardenLoadingStepsPreferThisRunsMeasurement)
{
    writeFile(path(), "<root><GameInfo version=\"1\" LoadGarden_3=\"40\" /><Players /></root>");
    GameInfo info;
    info.LoadGardenTimes();
    // The attributes count from 1 and the vector from 0, so LoadGarden_3 lands at index 2. Steps
    // without an attribute get 120.
    EXPECT_EQ(info.gardenLoadExpected, (std::vector<int>{120, 120, 40, 120, 120}));
    EXPECT_EQ(info.gardenLoadMeasured, (std::vector<int>{0, 0, 0, 0, 0}));
    // A measured value of 0 means not measured, so Save writes the expected 40 back.
    info.Save();
    EXPECT_NE(readFile(path()).find("LoadGarden_3=\"40\""), std::string::npos);
    info.gardenLoadMeasured[2] = 55;
    info.Save();
    // The measured 55 replaces 40 and the unmeasured steps keep 120. The version is 0 because
    // LoadGardenTimes took only the step times from the file, not its version 1.
    EXPECT_NE(readFile(path()).find("<GameInfo version=\"0\" LoadGarden_1=\"120\" LoadGarden_2=\"120\" "
                                    "LoadGarden_3=\"55\" LoadGarden_4=\"120\" LoadGarden_5=\"120\">"),
              std::string::npos)
        << readFile(path());
}

TEST_F(SaveFileTest, FailedSaveIsLogged)
{
    GlobalLogCapture log;
    GameInfo info;
    info.AddNewPlayer("Ann");
    // The folder does not exist, so the save cannot create its file there.
    UserDataPath = folder.file("no-such-folder") + "/";
    info.Save();
    EXPECT_NE(log.logged().find("Cannot save "), std::string::npos) << log.logged();
}

// A save that dies part-way must leave the previous file whole. The child
// process saves a bigger state than the old file while the kernel refuses
// every byte past a limit (a full disk at that byte), or is killed mid-loop.
class SaveCrashTest : public SaveFileTest
{
protected:
    void SetUp() override
    {
        GameInfo old;
        old.AddNewPlayer("Old");
        old.Save();
        oldBytes = readFile(path());
        // An empty string here would also equal a file that is missing later, and the comparisons
        // would prove nothing.
        ASSERT_FALSE(oldBytes.empty());
    }

    void expectOldFileIntact()
    {
        EXPECT_EQ(readFile(path()), oldBytes);
        GameInfo loaded;
        loaded.LoadFromFile();
        EXPECT_EQ(loaded.getName(), "Old");
    }

    // Makes Bob the active player, so the name alone tells a new save from the old one. The 200
    // hints come on top of "h1" and "h2", 202 in all.
    static void bigState(GameInfo& info)
    {
        fillTwoPlayers(info);
        for (int i = 0; i < 200; ++i)
            info.players.at("Bob")->shownHints.insert("hint-" + std::to_string(i));
    }

    std::string oldBytes;
};

TEST_F(SaveCrashTest, WriteFailingAtAnyByteKeepsThePreviousFile)
{
    // Each limit must stay below the size of the new save. With a higher one the save would
    // succeed and the old file would rightly be replaced.
    for (rlim_t limit : {rlim_t(0), rlim_t(1), rlim_t(100), rlim_t(1000), rlim_t(4096), rlim_t(6000)}) {
        SCOPED_TRACE(limit);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // By default this signal kills the process at the limit. Ignored, it lets the write
            // fail with an error that Save has to handle.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit rl{limit, limit};
            // Set after the fork, so the limit holds for the child alone and the parent can still
            // write.
            setrlimit(RLIMIT_FSIZE, &rl);
            GameInfo info;
            bigState(info);
            info.Save();
            // Ends the child without destructors or exit handlers, so its copy of the fixture
            // cleans up nothing the parent still uses.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        expectOldFileIntact();
    }
}

TEST_F(SaveCrashTest, KilledDuringSaveLoopLeavesALoadableFile)
{
    // Different delays let the kill hit different moments, including before the first save is
    // done, which is why the old name is a valid result too.
    for (int delayMs : {0, 1, 3, 7, 15}) {
        SCOPED_TRACE(delayMs);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            GameInfo info;
            bigState(info);
            for (;;)
                info.Save();
        }
        usleep(static_cast<useconds_t>(delayMs) * 1000);
        kill(child, SIGKILL);
        int status = 0;
        // Once the child is reaped, no write of its own can change the file while it is being
        // read.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Either the old save or a whole new one; never a torn file.
        GameInfo loaded;
        loaded.LoadFromFile();
        const std::string name = loaded.getName();
        EXPECT_TRUE(name == "Old" || name == "Bob") << name;
        if (name == "Bob") {
            // A file cut short could still name Bob, so the full count of 200 + 2 hints is checked
            // as well.
            EXPECT_EQ(loaded.players.at("Bob")->shownHints.size(), 202u);
        }
    }
}

TEST_F(SaveCrashTest, AKilledSaveLeavesItsTemporaryForTheNextStartToRemove)
{
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // A save killed after writing half of its file, before the rename.
        Platform::AtomicFile file(GameInfo::SaveFilePath());
        std::FILE* out = file.open();
        if (out) {
            std::fputs("<root><GameInfo version=\"3\">", out);
            // Without the flush the text would sit in the stdio buffer and be lost with the
            // process.
            std::fflush(out);
        }
        // SIGKILL runs no destructors, so the AtomicFile gets no chance to tidy up after itself.
        kill(getpid(), SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.file("")))
        if (entry.path().filename().string().rfind("GameInfo.xml.tmp-", 0) == 0)
            left.push_back(entry.path().string());
    // The ending of the temporary's name is not known beforehand, so it is found by its prefix;
    // left[0] is used further down and needs exactly one match.
    ASSERT_EQ(left.size(), 1u) << "the killed save leaves its temporary file";

    // Names that only look alike, another file's temporary, a folder and a
    // link of the pattern's shape: none of them is one of the save's own.
    const std::vector<std::string> others = {"GameInfo.xml.tmp-abc", "GameInfo.xml.tmp-ABCDEF.bak",
                                             "Other.xml.tmp-abcdef", "GameInfo.xml.tmp-abcde!", "log.htm"};
    // Each file holds its own name as text, so the later check notices a changed file as well as a
    // removed one.
    for (const std::string& name : others)
        writeFile(folder.file(name), name);
    std::filesystem::create_directory(folder.file("GameInfo.xml.tmp-FOLDER"));
    UserFolder elsewhere;
    const std::string linked = elsewhere.file("kept.txt");
    writeFile(linked, "kept");
    std::filesystem::create_symlink(linked, folder.file("GameInfo.xml.tmp-LINKED"));
    // Points the game back at the first folder, since another UserFolder was built in between.
    UserDataPath = folder.file("") + "/";

    // The next start reads the save, and removes the temporary first.
    GameInfo loaded;
    loaded.LoadFromFile();
    EXPECT_EQ(loaded.getName(), "Old");
    EXPECT_FALSE(std::filesystem::exists(left[0]));
    for (const std::string& name : others)
        EXPECT_EQ(readFile(folder.file(name)), name) << name;
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("GameInfo.xml.tmp-FOLDER")));
    // Asks about the link itself without following it; the next check shows that the target was
    // not touched either.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("GameInfo.xml.tmp-LINKED")));
    EXPECT_EQ(readFile(linked), "kept");
    EXPECT_EQ(readFile(path()), oldBytes);
}

} // namespace
