// The level list read from "Levels.xml": the levels with their customers and
// counts, the level names with their variants, the iteration sets, test
// mode, the collector's edition, and what a damaged list leaves.
#include <gtest/gtest.h>

#include "Core/PlayerNotices.h"
#include "ISpy/ISpyWidget.h"
#include "ISpyTestSupport.h"

namespace {

// The widget is a plain member, filed with no layer here, so the tests call LoadLevels() and read
// its maps directly. One widget serves a whole test, so a second load shows what becomes of the
// first load's records.
class LevelList : public ISpyTest
{
protected:
    // LoadLevels() takes its text from disk, so the file is written first. This is the ordinary
    // list's name; the test with the premium flag writes its own file and calls LoadLevels()
    // itself.
    void load(const std::string& levelsXml)
    {
        write("Levels.xml", levelsXml);
        widget.LoadLevels();
    }
    // The count is checked before indexing because operator[] would add an empty record for an
    // unknown id. On a miss the failure is recorded and that empty record is returned, so "levels"
    // then holds one entry more. ASSERT_EQ cannot stand here, since it needs a function returning
    // void.
    const LevelInfo& level(const std::string& id)
    {
        EXPECT_EQ(widget.levels.count(id), 1u) << id;
        return widget.levels[id];
    }

    ISpyWidget widget{"ISpyField"};
};

// Ids 0 to 26 in rising order. The order matters, as the lists are compared as vectors.
std::vector<int> AllCustomers()
{
    std::vector<int> ids;
    for (int id = 0; id < 27; ++id)
        ids.push_back(id);
    return ids;
}

// Child elements win over the "customer" attribute. Without children the attribute decides:
// absent, it counts as -1 and allows the whole range, while another number, such as 5, leaves the
// list empty. "many" reads as 0 and not as -1, so it too ends up with nobody.
TEST_F(LevelList, ALevelAllowsTheCustomersItListsOrAllOfThemOrNone)
{
    const struct
    {
        const char* name;
        std::string element;
        std::vector<int> ids;
    } cases[] = {
        {"neither attribute nor children", Level("a"), AllCustomers()},
        {"\"customer\" 5 without children", Level("a", "customer=\"5\""), {}},
        {"\"customer\" not a number reads 0", Level("a", "customer=\"many\""), {}},
        {"children in document order", Level("a", "customer=\"5\"", "<customer id=\"9\"/><customer id=\"2\"/>"),
         {9, 2}},
        {"children with \"customer\" -1", Level("a", "customer=\"-1\"", "<customer id=\"4\"/>"), {4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the id "a". Without clearing, a record left by the previous case could
        // answer for a load that added nothing.
        widget.levels.clear();
        load(LevelsXml(c.element));
        EXPECT_EQ(level("a").customerIds, c.ids);
    }
}

TEST_F(LevelList, ALevelReadsItsAttributesAndDefaults)
{
    // Three levels separate an attribute that is given, one that is absent and one that does not
    // parse. For "count" these give 12, the default 20 and 0, so a bad number does not fall back
    // to the default.
    load(LevelsXml(Level("full", "group=\"g\" count=\"12\" dialog=\"Hello\" dialog2=\"Bye\" resourceGroup=\"HO\"") +
                   Level("bare") + Level("odd", "count=\"lots\"")));
    const LevelInfo& full = level("full");
    EXPECT_EQ(full.id, "full");
    EXPECT_EQ(full.path, "levels/full.xml");
    EXPECT_EQ(full.soundFile, "s.txt");
    EXPECT_EQ(full.musicFile, "m");
    EXPECT_EQ(full.group, "g");
    EXPECT_EQ(full.count, 12);
    EXPECT_EQ(full.dialog, "Hello");
    EXPECT_EQ(full.dialog2, "Bye");
    EXPECT_EQ(full.resourceGroup, "HO");
    const LevelInfo& bare = level("bare");
    EXPECT_EQ(bare.count, 20) << "the default count before any settings file";
    EXPECT_EQ(bare.customer, -1);
    EXPECT_TRUE(bare.group.empty() && bare.dialog.empty() && bare.dialog2.empty() && bare.resourceGroup.empty());
    EXPECT_EQ(level("odd").count, 0) << "a count that does not parse";
    // The unreadable count of "odd" is accepted without an error in the log.
    EXPECT_FALSE(logHas("ERROR")) << logged();
}

TEST_F(LevelList, ARepeatedLevelIdTakesTheLaterElementWhole)
{
    load(LevelsXml(Level("a", "count=\"3\" dialog=\"Hello\" group=\"g\"", "<customer id=\"1\"/><customer id=\"2\"/>") +
                   "<level id=\"a\" path=\"levels/later.xml\" soundFile=\"t.txt\" musicFile=\"n\">"
                   "<customer id=\"4\"/></level>"));
    // Two elements with one id make one record. The customers are replaced and not appended: {4},
    // where joining the lists would give {1, 2, 4}.
    ASSERT_EQ(widget.levels.size(), 1u);
    const LevelInfo& a = level("a");
    EXPECT_EQ(a.path, "levels/later.xml");
    EXPECT_EQ(a.soundFile, "t.txt");
    EXPECT_EQ(a.count, 20) << "absent from the later element: the default, not the earlier 3";
    EXPECT_TRUE(a.dialog.empty());
    EXPECT_TRUE(a.group.empty());
    EXPECT_EQ(a.customerIds, std::vector<int>{4});
}

// For level names the first record wins, the opposite of the rule for levels with a repeated id.
TEST_F(LevelList, LevelNamesKeepTheirFirstRecordAndCountTheVariantsGiven)
{
    load(LevelsXml(Level("a1"), "<Level id=\"One\" first=\"a1\" collector=\"c1\"/>"
                                "<Level id=\"One\" first=\"zz\" second=\"yy\"/>"
                                "<Level id=\"Two\" first=\"b1\" second=\"b2\"/>"
                                "<Level id=\"Three\" first=\"c1\" second=\"c2\" third=\"c3\"/>"
                                "<Level id=\"Gap\" first=\"d1\" third=\"d3\"/>"));
    // Five elements carry four different names. The size must be checked before the lookups below,
    // because operator[] would add a missing name and hide the loss.
    ASSERT_EQ(widget.variants.size(), 4u);
    const LevelVariant& one = widget.variants["One"];
    EXPECT_EQ(one.first, "a1");
    // Were the second "One" merged into the first, "yy" would show up here and the count below
    // would be 2.
    EXPECT_TRUE(one.second.empty());
    EXPECT_EQ(one.collector, "c1");
    // The collector's level is not counted as a variant: "One" has "first" and "collector", which
    // makes 1.
    EXPECT_EQ(one.variantCount, 1);
    EXPECT_EQ(widget.variants["Two"].variantCount, 2);
    EXPECT_EQ(widget.variants["Three"].variantCount, 3);
    EXPECT_EQ(widget.variants["Three"].third, "c3");
    // The count tells how many of the three attributes are present, not the highest one in use.
    // "Gap" has first and third, so 2 must not be taken to mean that "second" is filled.
    EXPECT_EQ(widget.variants["Gap"].variantCount, 2) << "a third without a second still counts";
}

TEST_F(LevelList, IterationSetsAreReadInOrderWithEachPositionsFirstName)
{
    // Position 2 stands before position 0 in the first set, and position 0 comes twice. The set
    // ends up sorted by position, with "A" kept and "X" dropped.
    load(LevelsXml(Level("a"), "",
                   "<I1><Level level=\"2\" id=\"C\"/><Level level=\"0\" id=\"A\"/><Level level=\"0\" id=\"X\"/></I1>"
                   "<I2><Level level=\"1\" id=\"B\"/></I2><I3/><I4/><I5/>"));
    ASSERT_EQ(widget.iterSets.size(), 5u);
    EXPECT_EQ(widget.iterSets[0], (IterLevelSet{{0, "A"}, {2, "C"}}));
    EXPECT_EQ(widget.iterSets[1], (IterLevelSet{{1, "B"}}));
    // An empty element still takes its place in the vector, so a set's index stays its place in
    // the file.
    EXPECT_TRUE(widget.iterSets[4].empty());
    EXPECT_EQ(widget.workingIterSets, widget.iterSets) << "iteration 1 carries nothing";
    EXPECT_EQ(assertions(), 0);
}

TEST_F(LevelList, AWrongNumberOfIterationSetsIsReportedAndTheSetsStay)
{
    const struct
    {
        bool premium;
        const char* file;
        int sets;
        const char* report;
    } cases[] = {
        {false, "Levels.xml", 4, "Num of IterLevel != 5"},
        {false, "Levels.xml", 6, "Num of IterLevel != 5"},
        {true, "Premium/Levels.xml", 5, "Num of IterLevel != 6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + std::string(" with ") + std::to_string(c.sets));
        // The flag chooses both the file that is read and the number of sets wanted, so it is set
        // before the load. The last row leaves it on, and the check after the loop depends on
        // that.
        gameInfo->SetPremium(c.premium);
        std::string sets;
        // The elements are named plain "I", and they are still counted and kept: a set is known by
        // its place, not by a numbered tag.
        for (int i = 0; i < c.sets; ++i)
            sets += "<I><Level level=\"0\" id=\"N\"/></I>";
        // The assertion count runs on through the test, so it is compared with its value just
        // before the load. The first two rows expect the same text, and the count ties a report to
        // its own row.
        const int before = assertions();
        write(c.file, LevelsXml(Level("a"), "", sets));
        widget.LoadLevels();
        EXPECT_EQ(widget.iterSets.size(), static_cast<std::size_t>(c.sets));
        EXPECT_EQ(assertions(), before + 1);
        EXPECT_TRUE(logHas(std::string(c.report) + ": Assertion failed")) << logged();
    }
    // The collector's edition wants six and reads its own file.
    write("Premium/Levels.xml", LevelsXml(Level("premium"), "", FiveIterations() + "<I6/>"));
    const int before = assertions();
    widget.LoadLevels();
    // The id "premium" occurs in the premium file alone, so finding it proves which file was read.
    EXPECT_EQ(widget.levels.count("premium"), 1u);
    EXPECT_EQ(assertions(), before);
}

TEST_F(LevelList, TestModeListsTheLevelIdsInFileOrder)
{
    // The repeated "b" shows that the test list keeps one entry per element, though the level map
    // holds one per id.
    const std::string list = LevelsXml(Level("b") + Level("a") + Level("b"));
    load(list);
    EXPECT_TRUE(widget.testLevelIds.empty()) << "only in test mode";
    ISpyTestMode = true;
    load(list);
    // The mode is a global, so it is switched off straight after the load and before the check.
    ISpyTestMode = false;
    EXPECT_EQ(widget.testLevelIds, (std::vector<std::string>{"b", "a", "b"}));
}

TEST_F(LevelList, AMissingOrDamagedListIsLoggedAndLeavesNoNamesToOffer)
{
    // A good list is loaded first, so that the empty containers below show a clearing and not
    // merely a widget that never read anything.
    load(LevelsXml(Level("a"), "<Level id=\"A\" first=\"a\"/>"));
    ASSERT_EQ(widget.variants.size(), 1u);
    // LoadLevels() is called directly after this, because load() would write the file anew.
    remove("Levels.xml");
    widget.LoadLevels();
    EXPECT_TRUE(logHas("Levels.xml cannot be read: no levels")) << logged();
    EXPECT_TRUE(widget.variants.empty());
    EXPECT_TRUE(widget.iterSets.empty() && widget.workingIterSets.empty());

    // Cut short: where reading stopped, in the log and for the player, who
    // has no level to play.
    Core::PlayerNotices::Instance().Clear();
    load("<Levels><LevelMap>");
    // The text is 18 characters long, 8 for the first tag and 10 for the second, so its end is met
    // at column 19.
    const std::string problem = "Levels.xml: line 1, column 19: unexpected end of data: no levels";
    EXPECT_TRUE(logHas(problem)) << logged();
    // The parser's words and place are the log's; the player hears it in plain words.
    EXPECT_EQ(Core::PlayerNotices::Instance().Raised(),
              std::vector<std::string>{"The level list \"Levels.xml\" in the game's data folder is damaged, so no "
                                       "level can be played. The rest of the game goes on."});
    // The notices live in a shared instance, so the one raised here is taken away before other
    // tests run.
    Core::PlayerNotices::Instance().Clear();
}

TEST_F(LevelList, MissingSectionsAndRequiredAttributesAreLoggedAndTheRestIsRead)
{
    // The two levels differ in what they lack. Without an id there is no key to file a level
    // under, so it is dropped; without a path or a sound file it is kept with those fields empty.
    // Both later sections are absent too, which also gives the wrong number of iteration sets.
    load("<Levels><LevelMap><level path=\"levels/x.xml\"/>"
         "<level id=\"half\" musicFile=\"m\"/></LevelMap></Levels>");
    EXPECT_TRUE(logHas("a \"level\" without \"id\" is left out")) << logged();
    EXPECT_TRUE(logHas("missing \"path\" in element \"level\" id=\"half\""));
    EXPECT_TRUE(logHas("missing \"soundFile\" in element \"level\" id=\"half\""));
    EXPECT_FALSE(logHas("missing \"musicFile\""));
    EXPECT_TRUE(logHas("Levels.xml has no \"LevelVariant\""));
    EXPECT_TRUE(logHas("Levels.xml has no \"IterLevel\""));
    EXPECT_TRUE(logHas("Num of IterLevel != 5"));
    ASSERT_EQ(widget.levels.size(), 1u);
    EXPECT_EQ(level("half").musicFile, "m");
    EXPECT_TRUE(level("half").path.empty());

    load(LevelsXml(Level("a"), "<Level first=\"a\"/><Level id=\"NoFirst\"/>"));
    EXPECT_TRUE(logHas("a level name (\"Level\") without \"id\" is left out"));
    EXPECT_TRUE(logHas("missing \"first\" in element \"Level\" id=\"NoFirst\""));
    // count() is used because operator[] would create the very entry being looked for.
    EXPECT_EQ(widget.variants.count("NoFirst"), 1u);
}

} // namespace
