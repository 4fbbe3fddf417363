// What a level's customers are asked for: the game mode's quotas over the
// candidate pools, the reserve nearest the complexity window, the groups
// asked for last time left out, the tutorial's item first, the history file
// of the level written byte for byte, and the tuning read from the script.
#include <algorithm>
#include <filesystem>
#include <set>

#include "Core/MemoryReader.h"
#include "Core/GlobalLogCapture.h"
#include "Core/PlayerNotices.h"
#include "ISpy/ISpyTuning.h"
#include "ISpy/LevelHistory.h"
#include "LevelTestSupport.h"

namespace {

// Calls ChooseRequests on a board with the complexity window 0.25 to 0.75 and looks at its four
// results: the requests left on the board, the level's count, the "SetCustParams" message to the
// widget and the history file on disk. Singles inside the window are put on board.requests before
// the call, while other candidates arrive in RequestPools. The later LevelHistory tests use the
// file format and its path without a board.
class RequestChoice : public LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        level.id = "Barn_1";
        // The board holds a pointer, so the level is a member of the fixture and lives as long as
        // the test body runs.
        board.currentLevel = &level;
        board.complexMin = 0.25f;
        board.complexMax = 0.75f;
    }

    // A request of an item with that complexity.
    ItemRequest rated(const std::string& objectId, float complexity)
    {
        // Besides building the request this records the complexity on the board, where it is
        // looked up by object id.
        board.complexityByName[objectId] = ComplexityEntry{objectId, complexity};
        return single(objectId);
    }
    ItemRequest group(int index, const std::string& objectId)
    {
        ItemRequest request = single(objectId);
        // An index of 0 or more is what marks a request as a group in these tests.
        request.index = index;
        request.name = "group " + std::to_string(index);
        return request;
    }

    // Three singles in the window, two in reserve, one group, two pairs and
    // two items with a further name ("-other", the name they are asked by).
    RequestPools mixedPools()
    {
        board.requests = {rated("s1", 0.5f), rated("s2", 0.5f), rated("s3", 0.5f)};
        RequestPools pools;
        pools.reserve = {rated("r1", 0.125f), rated("r2", 0.875f)};
        pools.groupPool = {group(0, "g0")};
        pools.pairPool = {single("p1"), single("p2")};
        for (const char* id : {"i1", "i2"}) {
            board.complexityByName[id] = ComplexityEntry{id, 0.5f};
            pools.interestingPool.push_back(
                single(id, std::string("<text1 value='") + id + "'/><text1 value='" + id + "-other'/>"));
        }
        return pools;
    }

    std::vector<std::string> askedIds() const
    {
        std::vector<std::string> ids;
        // Keeps the board's order. Requests are taken from the back, so the last id is asked for
        // first.
        for (const ItemRequest& r : board.requests)
            ids.push_back(r.items.front()->objectId);
        return ids;
    }
    LevelHistory written() const
    {
        LevelHistory history;
        // An expectation and not an assertion, because gtest's ASSERT macros cannot be used in a
        // function that returns a value. After a failed load the history is empty.
        EXPECT_TRUE(history.Load(LevelHistory::PathFor("Ann", "Barn_1")));
        return history;
    }
    int sentCount() const
    {
        // Gives the first such message, so a test with several calls has to clear the list in
        // between; -1 means none was sent.
        for (const Message& m : widget->received)
            if (m.is("SetCustParams"))
                return m.getIntegerParam();
        return -1;
    }

    LevelInfo level;
};

// With four customers and one each of group, pair and interesting item, the plain mode has one
// place left for a single. A mode that draws on one pool ends when that pool is empty: "mistery"
// finds two interesting items and lowers the count to 2. "wordMix" takes the three singles in the
// window and one from the reserve. In tutorial step 3 the tutorial's item is one of the two
// singles.
TEST_F(RequestChoice, EachGameModeAsksForItsShareOfThePools)
{
    struct Case
    {
        const char* mode;
        const char* collector;
        int tutorialStep;
        int singles, groups, pairs, interesting, count;
    };
    const Case cases[] = {
        {"", "", 0, 1, 1, 1, 1, 4},
        {"mistery", "", 0, 0, 0, 0, 2, 2},
        {"wordMix", "", 0, 4, 0, 0, 0, 4},
        {"group", "", 0, 0, 1, 0, 0, 1},
        {"siluet", "", 0, 2, 0, 1, 1, 4},
        {"", "Orchard_C", 0, 0, 1, 0, 0, 1},
        {"", "", 3, 2, 0, 1, 1, 4},
    };
    tuning("customerAtLevel = 4, groupCustomer = 1, accCount = 1, interestingCount = 1");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("mode '") + c.mode + "', collector '" + c.collector + "', step " +
                     std::to_string(c.tutorialStep));
        state.info.setLocalString("ISpyMode", c.mode);
        widget->received.clear();
        RequestPools pools = mixedPools();
        pools.collectorLevel = c.collector;
        pools.tutorialStep = c.tutorialStep;
        if (c.tutorialStep == 3)
            pools.tutorialRequest = single("Shapka_c118");
        board.ChooseRequests(pools);

        int singles = 0, groups = 0, pairs = 0, interesting = 0;
        for (const ItemRequest& r : board.requests) {
            // The order of these tests matters: a group is known by its index before its id is
            // looked at, then pairs by the letter p, then interesting items by the further name
            // they are asked by.
            const std::string id = r.items.front()->objectId;
            if (r.index >= 0)
                ++groups;
            else if (id[0] == 'p')
                ++pairs;
            else if (r.name == id + "-other")
                ++interesting;
            else
                ++singles;
            EXPECT_FALSE(r.name.empty()) << id;
        }
        EXPECT_EQ(singles, c.singles);
        EXPECT_EQ(groups, c.groups);
        EXPECT_EQ(pairs, c.pairs);
        EXPECT_EQ(interesting, c.interesting);
        EXPECT_EQ(level.count, c.count);
        EXPECT_EQ(sentCount(), c.count);
        if (c.tutorialStep == 3) {
            EXPECT_EQ(askedIds().back(), "Shapka_c118") << "asked for first";
            // The file starts with the request that is asked first, which is the board's last.
            EXPECT_EQ(written().singles.front(), "Shapka_c118");
        }
    }
}

// The distance is counted to the nearer bound of the window: low and high are 0.125 away, zero
// 0.25 and far 0.75, so low and high fill the two places. These fractions are exact in binary,
// which makes the tie in the next part a true one.
TEST_F(RequestChoice, TheReserveGivesTheRequestsNearestABoundTheFirstOfEqualsFirst)
{
    state.info.setLocalString("ISpyMode", "wordMix");
    tuning("customerAtLevel = 2");
    RequestPools pools;
    pools.reserve = {rated("far", 1.5f), rated("low", 0.125f), rated("zero", 0.0f), rated("high", 0.875f)};
    board.ChooseRequests(pools);
    const std::vector<std::string> asked = askedIds();
    // Compared as sets, since the rule is about which requests are chosen and not their order.
    EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()), (std::set<std::string>{"low", "high"}));

    // One wanted: of two at the same distance the earlier one.
    tuning("customerAtLevel = 1");
    // The requests of the previous call are still on the board and would count as singles already
    // chosen.
    board.requests.clear();
    pools = RequestPools();
    pools.reserve = {rated("far", 1.5f), rated("high", 0.875f), rated("low", 0.125f)};
    board.ChooseRequests(pools);
    EXPECT_EQ(askedIds(), std::vector<std::string>{"high"});

    // Nothing within 500 of a bound: the earliest, and the fill ends.
    board.requests.clear();
    pools = RequestPools();
    pools.reserve = {rated("huge", 900.0f), rated("larger", 2000.0f)};
    board.ChooseRequests(pools);
    EXPECT_EQ(askedIds(), std::vector<std::string>{"huge"});
}

TEST_F(RequestChoice, TooFewCandidatesLowerTheLevelsCount)
{
    tuning("customerAtLevel = 6, groupCustomer = 1");
    level.count = 6;
    board.requests = {rated("a", 0.5f)};
    RequestPools pools;
    pools.reserve = {rated("b", 0.0f)};
    pools.groupPool = {group(0, "g")};
    board.ChooseRequests(pools);
    EXPECT_EQ(board.requests.size(), 3u);
    // Lowered from 6 to the three there are: a from the window, b from the reserve and the one
    // group.
    EXPECT_EQ(level.count, 3);
    EXPECT_EQ(sentCount(), 3);
    // The group is kept in a list of its own, so the file holds two singles.
    EXPECT_EQ(written().singles.size(), 2u) << "the count written matches the ids that follow";
}

// At most pool size minus quota groups can be dropped. Four groups for two places let both
// remembered ones go, leaving 0 and 2. Three groups for two places let one go, and the search from
// the back makes it group 2, although 0 and 1 were remembered as well.
TEST_F(RequestChoice, GroupsAskedForLastTimeLeaveFromTheBackUntilTheQuotaRemains)
{
    tuning("customerAtLevel = 2, groupCustomer = 2");
    RequestPools pools;
    pools.groupPool = {group(0, "g0"), group(1, "g1"), group(2, "g2"), group(3, "g3")};
    pools.rememberedGroups = {1, 3};
    board.ChooseRequests(pools);
    const LevelHistory history = written();
    EXPECT_EQ(std::set<int>(history.groups.begin(), history.groups.end()), (std::set<int>{0, 2}));
    const std::vector<std::string> asked = askedIds();
    EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()), (std::set<std::string>{"g0", "g2"}));

    // Three remembered with room for only one to go: the last one goes.
    board.requests.clear();
    pools = RequestPools();
    pools.groupPool = {group(0, "g0"), group(1, "g1"), group(2, "g2")};
    pools.rememberedGroups = {0, 1, 2};
    board.ChooseRequests(pools);
    const std::vector<std::string> second = askedIds();
    EXPECT_EQ(std::set<std::string>(second.begin(), second.end()), (std::set<std::string>{"g0", "g1"}));
}

TEST_F(RequestChoice, TheHelloTutorialsItemIsAskedFirstAndWrittenFirst)
{
    state.info.setLocalString("ISpyMode", "wordMix");
    tuning("customerAtLevel = 3");
    board.requests = {rated("a", 0.5f), rated("b", 0.5f), rated("c", 0.5f)};
    RequestPools pools;
    pools.tutorialStep = 1;
    pools.tutorialRequest = single("Shapka_c105");
    board.ChooseRequests(pools);
    // The item takes one of the three places, so one of a, b and c is not asked for.
    EXPECT_EQ(board.requests.size(), 3u) << "the tutorial's item is one of the level's singles";
    EXPECT_EQ(askedIds().back(), "Shapka_c105");
    const LevelHistory history = written();
    ASSERT_EQ(history.singles.size(), 3u);
    EXPECT_EQ(history.singles.front(), "Shapka_c105");

    // Without the item the tutorial writes nothing and asks for nothing.
    board.requests = {rated("a", 0.5f), rated("b", 0.5f), rated("c", 0.5f)};
    pools = RequestPools();
    pools.tutorialStep = 1;
    board.ChooseRequests(pools);
    EXPECT_EQ(board.requests.size(), 3u);
    EXPECT_EQ(written().singles.size(), 3u);
    // A request without items would break code that reads items.front(), as askedIds does.
    for (const ItemRequest& r : board.requests)
        EXPECT_FALSE(r.items.empty());
}

TEST(LevelHistoryFile, TheRecordIsWrittenByteForByteAndReadBack)
{
    TempFolder folder;
    const std::string path = folder.file("levels/AnnBarn_1.dat");
    LevelHistory history;
    history.singles = {"Shapka_c105", "cup"};
    history.groups = {2, 0};
    ASSERT_TRUE(history.Save(path)) << "the folder is made";

    // Numbers are 32 bits with the low byte first, and texts have their length in front and no
    // closing zero. In order: version 1, two singles, 11 and "Shapka_c105", 3 and "cup", then two
    // groups, 2 and 0, making 42 bytes.
    const std::vector<unsigned char> expected = {
        1,   0,   0,   0,   2,   0,   0,   0,  11,  0,   0,   0,   'S', 'h', 'a', 'p', 'k', 'a', '_', 'c', '1',
        '0', '5', 3,   0,   0,   0,   'c', 'u', 'p', 2,   0,   0,   0,   2,   0,   0,   0,   0,   0,   0,   0};
    Core::MemoryReader raw;
    ASSERT_TRUE(raw.LoadFile(path));
    EXPECT_EQ(raw.data(), expected);

    LevelHistory read;
    ASSERT_TRUE(read.Load(path));
    EXPECT_EQ(read.singles, history.singles);
    EXPECT_EQ(read.groups, history.groups);
}

TEST(LevelHistoryFile, ADamagedFileReadsAsEmptyAndIsKeptAsideWithWhereItFailed)
{
    TempFolder folder;
    // The notices are one shared list, so it is emptied here and again at the end to keep tests
    // apart.
    Core::PlayerNotices::Instance().Clear();
    struct Case
    {
        std::vector<unsigned char> bytes;
        const char* copy;
        const char* where;
    };
    // The second record promises two singles and stops after the first, at 4 + 4 + 4 + 1 = 13. In
    // the third the length 9 ends at byte 12, where the text should start but has a single byte.
    // The position named is where the failed read began.
    const Case cases[] = {
        {{2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 'a', 0, 0, 0, 0}, "h.dat.damaged", "byte 0: version 2, not 1"},
        {{1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 'a'}, "h.dat.damaged.2", "byte 13: the file ends early"},
        {{1, 0, 0, 0, 1, 0, 0, 0, 9, 0, 0, 0, 'a'}, "h.dat.damaged.3", "byte 12: the file ends early"},
        {{}, "h.dat.damaged.4", "the file is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copy);
        const std::string bytes(c.bytes.begin(), c.bytes.end());
        // The same name each time, so the copies gather side by side and an earlier one is not
        // overwritten. The numbers in the expected names depend on the order of the cases.
        WriteAll(folder.file("h.dat"), bytes);
        LevelHistory history;
        // Old content that a failed load has to remove, so that a caller never works with a
        // half-filled or stale record.
        history.singles = {"stale"};
        GlobalLogCapture log;
        EXPECT_FALSE(history.Load(folder.file("h.dat")));
        EXPECT_TRUE(history.singles.empty() && history.groups.empty());
        ASSERT_TRUE(std::filesystem::exists(folder.file(c.copy)));
        EXPECT_EQ(ReadAll(folder.file(c.copy)), bytes);
        const std::vector<std::string> told = Core::PlayerNotices::Instance().Raised();
        // Must hold before told.back() is used below.
        ASSERT_FALSE(told.empty());
        // Where it failed is the log's; the player hears which file and its copy.
        EXPECT_NE(log.logged().find(folder.file("h.dat") + ": " + c.where), std::string::npos) << log.logged();
        EXPECT_EQ(told.back().find(c.where), std::string::npos) << told.back();
        EXPECT_NE(told.back().find("\"" + folder.file("h.dat") + "\" is damaged"), std::string::npos) << told.back();
        EXPECT_NE(told.back().find("kept as \"" + folder.file(c.copy) + "\""), std::string::npos) << told.back();
    }
    // A level not played yet has no file, and nothing to keep or tell.
    const std::size_t told = Core::PlayerNotices::Instance().Raised().size();
    LevelHistory none;
    EXPECT_FALSE(none.Load(folder.file("missing.dat")));
    EXPECT_EQ(Core::PlayerNotices::Instance().Raised().size(), told);
    EXPECT_FALSE(std::filesystem::exists(folder.file("missing.dat.damaged")));
    Core::PlayerNotices::Instance().Clear();
}

// Letters, digits, spaces, hyphens and underscores stay as they are, and so do the bytes of a name
// in Cyrillic. Dots, slashes, backslashes and colons become a percent sign and two hex digits, so
// ".." turns into "%2E%2E" and cannot lead out of the folder. The percent sign itself becomes
// "%25", which keeps a typed "%2E" apart from an escaped dot.
TEST(LevelHistoryFile, PlayerNamesStayInsideTheLevelsFolder)
{
    UserDataPath = "/u/";
    const std::pair<const char*, const char*> cases[] = {
        {"Ann", "/u/levels\\AnnBarn_1.dat"},
        {"Jo Ann-2_b", "/u/levels\\Jo Ann-2_bBarn_1.dat"},
        {"..", "/u/levels\\%2E%2EBarn_1.dat"},
        {"a/../b", "/u/levels\\a%2F%2E%2E%2FbBarn_1.dat"},
        {"c:\\x%", "/u/levels\\c%3A%5Cx%25Barn_1.dat"},
        {"Аня", "/u/levels\\АняBarn_1.dat"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelHistory::PathFor(c.first, "Barn_1"), c.second) << c.first;
    // A global setting that would otherwise carry over into later tests.
    UserDataPath.clear();
}

TEST_F(RequestChoice, TheTuningGivesItsNumbersAndZeroForAMissingOrOtherField)
{
    tuning("customerAtLevel = 7, complexMax = 0.5, Money_Hint = 'many'");
    EXPECT_EQ(ISpyTuning::Int("customerAtLevel"), 7);
    EXPECT_FLOAT_EQ(ISpyTuning::Float("complexMax"), 0.5f);
    // Checked before the bad fields are read, as their messages would stay in the log.
    EXPECT_FALSE(logHas("ISpyTuning")) << logged();
    // A text in place of a number counts like a missing field: the result is 0 and the log names
    // the field.
    EXPECT_EQ(ISpyTuning::Int("Money_Hint"), 0);
    EXPECT_TRUE(logHas("\"Money_Hint\"")) << logged();
    EXPECT_EQ(ISpyTuning::Float("Time_1_Heart"), 0.0f);
    EXPECT_TRUE(logHas("\"Time_1_Heart\"")) << logged();
}

} // namespace
