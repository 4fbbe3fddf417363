// The developers' save of a data file: an element brought up to date with
// what its object writes without losing what the file holds beside it, and
// the file the game reads replaced, else the user folder's copy written and
// the author told where and why.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "App/UserDataPath.h"
#include "Core/GlobalLogCapture.h"
#include "Core/LocaleSettings.h"
#include "Core/PlayerNotices.h"
#include "Core/TempFolder.h"
#include "Editors/DataFileSave.h"
#include "Editors/MergeWrittenElement.h"
#include "Support/ReadOnlyFolder.h"
#include "Support/WorkingFolder.h"

namespace {

namespace fs = std::filesystem;

// Stream printing leaves out line breaks and indentation, so a whole tree comes out as one line
// that a literal can be compared with. The printer puts attributes in double quotes and a space
// before "/>", which is why the expected strings are spelled that way while the inputs use single
// quotes.
std::string Printed(const TiXmlNode& node)
{
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    node.Accept(&printer);
    return printer.CStr();
}

// Gives back a copy of the root with its children, as the document that owns the original ends
// with the function. Text without a root element gives an element named "not-xml", so a slip in
// the table shows as a failed comparison and not as a null dereference.
TiXmlElement Parsed(const std::string& xml)
{
    TiXmlDocument document;
    document.Parse(xml.c_str());
    return document.RootElement() ? *document.RootElement() : TiXmlElement("not-xml");
}

TEST(MergeWrittenElement, KeepsWhatTheWriterDoesNotWriteAndTakesWhatItDoes)
{
    // One merge: "written" is merged into "target" under the rules in "how", and "expected" is the
    // printed target afterwards. "what" is the label a failure shows.
    struct Case
    {
        const char* what;
        const char* target;
        const char* written;
        ElementMerge how;
        const char* expected;
    };
    // An owned attribute that the writer leaves out is removed from the target. Without this rule
    // buyPause='2.25' would stay, like any attribute the writer does not mention, and a value set
    // back to its default could never leave the file.
    ElementMerge pause;
    pause.ownedAttributes = {"buyPause"};
    // Both attributes must match before an old child counts as the twin of a written one. Two
    // children named "f" are then told apart by Number, and each keeps its own "m" although the
    // writer lists them in the other order.
    ElementMerge points;
    points.keys = {"name", "Number"};
    // An emptied list is written as no "P" at all, which looks the same as a writer that knows
    // nothing of "P". Owning the child name tells the two apart: the old "P" goes, while "Q",
    // which is not owned, stays.
    ElementMerge list;
    list.ownedChildren = {"P"};
    // Pairs the owned child name with the owned attribute, to show that the attribute rule reaches
    // down to the twins: the "P" inside "s" loses buyPause and keeps "keep".
    ElementMerge listAndPause = list;
    listAndPause.ownedAttributes = {"buyPause"};
    // The twin row, traced: the target holds P b, X, P a and the writer gives P a, P c. Old b has
    // no twin and goes, a takes v='1' and keeps keep='1', and c is new. The written run stands
    // where the first old P stood, so X comes after both.
    const Case cases[] = {
        {"written attributes first, in the writer's order, the others after", "<o b='1' name='a' x='1'/>",
         "<o name='a' x='2'/>", ElementMerge(), "<o name=\"a\" x=\"2\" b=\"1\" />"},
        {"an owned attribute the writer leaves out at its default goes", "<o name='a' buyPause='2.25' note='1'/>",
         "<o name='a'/>", pause, "<o name=\"a\" note=\"1\" />"},
        {"so it does in the twins of the children", "<s><P name='a' buyPause='2.25' keep='1'/></s>",
         "<s><P name='a'/></s>", listAndPause, "<s><P name=\"a\" keep=\"1\" /></s>"},
        {"children of names not written stay where they are",
         "<o><Old/><List><Child name='p'/></List><Tail t='1'/></o>", "<o><List><Child name='q'/></List></o>",
         ElementMerge(), "<o><Old /><List><Child name=\"q\" /></List><Tail t=\"1\" /></o>"},
        {"a twin by name keeps its own attributes; no twin, no old element",
         "<s><P name='b' keep='2'/><X/><P name='a' keep='1'/></s>", "<s><P name='a' v='1'/><P name='c' v='3'/></s>",
         ElementMerge(), "<s><P name=\"a\" v=\"1\" keep=\"1\" /><P name=\"c\" v=\"3\" /><X /></s>"},
        {"children without key attributes pair by rank", "<s><n v='1' k='x'/><n v='2'/></s>", "<s><n v='5'/></s>",
         ElementMerge(), "<s><n v=\"5\" k=\"x\" /></s>"},
        {"each old child is the twin of one written child only", "<s><n v='1' k='x'/><n v='2' k='y'/></s>",
         "<s><n v='5'/><n v='6'/></s>", ElementMerge(), "<s><n v=\"5\" k=\"x\" /><n v=\"6\" k=\"y\" /></s>"},
        {"every key must agree", "<s><P name='f' Number='1' m='1'/><P name='f' Number='2' m='2'/></s>",
         "<s><P name='f' Number='2'/><P name='f' Number='1'/></s>", points,
         "<s><P name=\"f\" Number=\"2\" m=\"2\" /><P name=\"f\" Number=\"1\" m=\"1\" /></s>"},
        {"a list the writer empties leaves nothing", "<s><P name='a'/><Q/></s>", "<s/>", list, "<s><Q /></s>"},
        {"a name written for the first time goes at the end", "<o><A/></o>", "<o><B x='1'/></o>", ElementMerge(),
         "<o><A /><B x=\"1\" /></o>"},
        {"text stays", "<o>words<A/></o>", "<o><A k='1'/></o>", ElementMerge(), "<o>words<A k=\"1\" /></o>"},
    };
    for (const Case& c : cases) {
        // The merge changes its target in place, so each case parses a fresh one.
        TiXmlElement target = Parsed(c.target);
        MergeWrittenElement(target, Parsed(c.written), c.how);
        EXPECT_EQ(Printed(target), c.expected) << c.what;
    }
}

// The copy's path is the user folder, then DeveloperLevels, then the data path with its
// backslashes turned into slashes. An empty string is the answer for "no copy": for a path that
// climbs out, an absolute one in either style, or an empty one.
TEST(DataFileSave, OnlyPathsInsideTheDataFolderHaveACopy)
{
    UserDataPath = "/home/ann/data/";
    const struct
    {
        const char* path;
        const char* copy;
    } cases[] = {
        {"levels\\Kitchen_1.xml", "/home/ann/data/DeveloperLevels/levels/Kitchen_1.xml"},
        {"Garden_PathMap.xml", "/home/ann/data/DeveloperLevels/Garden_PathMap.xml"},
        {"..\\Purchases.xml", ""},
        {"levels/../../x.xml", ""},
        {"/etc/x.xml", ""},
        {"C:\\x.xml", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DataFileSave::CopyPath(c.path), c.copy) << c.path;
        // Both functions must draw the same line: a path has a copy exactly when it counts as
        // inside the data folder. "levels/../../x.xml" starts inside, but its second ".." leaves
        // the folder, so both refuse it.
        EXPECT_EQ(IsInsideDataFolder(c.path), *c.copy != '\0') << c.path;
    }
    // Serves the last check, where even a path inside the folder gets no copy, and also puts the
    // global back for later tests.
    UserDataPath.clear();
    EXPECT_EQ(DataFileSave::CopyPath("levels/a.xml"), "") << "no user folder, no copy";
}

// The saver over a table of targets, from a data folder one below the
// test's own folder, so that a path out of it lands where the test looks.
TEST(DataFileSaveTargets, InsideTheDataFolderWrittenOutsideRefusedAndLoggedWithNothingWritten)
{
    TempFolder top;
    fs::create_directories(top.file("data/levels"));
    fs::create_directories(top.file("elsewhere"));
    // The working folder belongs to the whole process, so it is kept here and put back at the end.
    // The checks in between are EXPECTs, which do not leave the function early.
    const fs::path saved = fs::current_path();
    fs::current_path(top.file("data"));
    // The user folder is named but not created. Finding it still missing at the end shows that no
    // refused target was turned into a copy.
    UserDataPath = top.file("user") + "/";
    GlobalLogCapture log;
    // Built from current_path() after the change of folder, so the absolute target is spelled the
    // way the system reports the data folder. That can differ from top.file's spelling when a link
    // lies on the way.
    const std::string inData = (fs::current_path() / "levels" / "Level.xml").string();
    // "lands" is the place where a write of the target would end up, checked for content or for
    // absence. "why" is null for a target that must be saved, otherwise the reason the log must
    // give.
    const struct
    {
        std::string target;
        std::string lands;
        const char* why;
    } cases[] = {
        {"levels/Level.xml", inData, nullptr},
        {"levels\\..\\levels\\Level.xml", inData, nullptr},
        {inData, inData, nullptr},
        {"../Level.xml", top.file("Level.xml"), "climbs out of the data folder"},
        {"levels/../../Level.xml", top.file("Level.xml"), "climbs out of the data folder"},
        {top.file("elsewhere/Level.xml"), top.file("elsewhere/Level.xml"),
         "is an absolute path outside the data folder"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The text differs from case to case, so reading it back proves this save and not an
        // earlier one. The first three targets are spellings of one file, and each must overwrite
        // what the last one left.
        const std::string text = "save " + std::to_string(++n);
        const DataFileSave::Result result = DataFileSave::Write(c.target, text, "Test");
        if (!c.why) {
            EXPECT_EQ(result.outcome, DataFileSave::Outcome::Saved) << c.target << "\n" << log.logged();
            EXPECT_EQ(ReadAll(c.lands), text) << c.target;
            continue;
        }
        EXPECT_EQ(result.outcome, DataFileSave::Outcome::NotSaved) << c.target;
        EXPECT_TRUE(result.path.empty()) << c.target;
        EXPECT_FALSE(fs::exists(c.lands)) << c.target << " wrote " << c.lands;
        // The log must quote the target as the caller gave it, not as it was resolved, so that the
        // author recognises it.
        EXPECT_NE(log.logged().find("The target \"" + c.target + "\" " + c.why + ": nothing is written"),
                  std::string::npos)
            << c.target << "\n" << log.logged();
    }
    EXPECT_FALSE(fs::exists(top.file("user"))) << "no copy of a refused target either";
    // "save 3" is the last accepted text. Saves 4 to 6 were refused and must not have reached the
    // file by another way.
    EXPECT_EQ(ReadAll(inData), "save 3");
    UserDataPath.clear();
    fs::current_path(saved);
}

// Runs the saver in a folder of its own with a "levels" and a "user" folder. The user path, the
// notices and the locale settings are globals that outlive a test, so TearDown resets them.
class DataFileSaves : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories(folder.file("user"));
        fs::create_directories(folder.file("levels"));
        UserDataPath = folder.file("user") + "/";
        // told() counts notices, so one left by an earlier test would break the size checks.
        Core::PlayerNotices::Instance().Clear();
    }
    void TearDown() override
    {
        Core::PlayerNotices::Instance().Clear();
        Core::localeSettings = Core::LocaleSettings();
        UserDataPath.clear();
    }
    std::string copy() const { return folder.file("user/DeveloperLevels/levels/Level.xml"); }
    std::vector<std::string> told() const { return Core::PlayerNotices::Instance().Raised(); }

    WorkingFolder folder;
    GlobalLogCapture log;
};

TEST_F(DataFileSaves, TheFileTheGameReadsIsReplaced)
{
    folder.write("levels/Level.xml", "old");
    // The name differs from the file on disk in case and separator. The save must find the
    // existing file and replace it, not create a second one beside it.
    const DataFileSave::Result saved = DataFileSave::Write("Levels\\LEVEL.xml", "new", "Test");
    EXPECT_EQ(saved.outcome, DataFileSave::Outcome::Saved);
    EXPECT_EQ(ReadAll(folder.file("levels/Level.xml")), "new") << "found without regard to case";
    EXPECT_FALSE(fs::exists(copy()));
    EXPECT_TRUE(told().empty());
    EXPECT_NE(log.logged().find("Levels\\LEVEL.xml saved to " + folder.file("levels/Level.xml")), std::string::npos)
        << log.logged();

    // The language folder's file is the one the game reads when it has one.
    fs::create_directories(folder.file("de/levels"));
    folder.write("de/levels/Level.xml", "german");
    Core::localeSettings.setFolder("de/");
    DataFileSave::Write("levels/Level.xml", "newer", "Test");
    EXPECT_EQ(ReadAll(folder.file("de/levels/Level.xml")), "newer");
    EXPECT_EQ(ReadAll(folder.file("levels/Level.xml")), "new");
}

TEST_F(DataFileSaves, AFolderThatCannotBeWrittenSendsTheSaveToTheCopyAndTheNextSaveStartsFromIt)
{
    // The inner block bounds the time the folder is read-only. The checks after it need a writable
    // folder again, as the third save must reach the data file.
    folder.write("levels/Level.xml", "old");
    {
        ReadOnlyFolder readOnly(folder.file("levels"),
                                {folder.file(""), fs::path(Core::globalLog.fileName()).parent_path().string()});
        if (!readOnly.holds())
            GTEST_SKIP() << "the folder cannot be made read-only for this test";
        const DataFileSave::Result first = DataFileSave::Write("levels/Level.xml", "first", "Test");
        EXPECT_EQ(first.outcome, DataFileSave::Outcome::SavedToCopy);
        EXPECT_EQ(first.path, copy());
        // An editor that loads from SourcePath now gets the first edit back. If it went on reading
        // the data file, it would start from "old" and the second save would drop the first edit.
        EXPECT_EQ(DataFileSave::SourcePath("levels/Level.xml"), copy()) << "saves in a row add up";
        DataFileSave::Write("levels/Level.xml", "second", "Test");
    }
    EXPECT_EQ(ReadAll(folder.file("levels/Level.xml")), "old");
    EXPECT_EQ(ReadAll(copy()), "second");
    ASSERT_EQ(told().size(), 1u) << "the same words are told once";
    EXPECT_EQ(told()[0], "The edit of levels/Level.xml could not be saved where the game reads it, " +
                             folder.file("levels/Level.xml") + " (Permission denied). It is saved to " + copy() +
                             " instead; the game does not read that copy.");
    // The log and the notices count differently: two failed saves leave two log lines but one
    // notice, because the text of both is the same.
    EXPECT_EQ(GlobalLogCapture::count(log.logged(), "is saved to " + copy() + " instead"), 2u) << log.logged();

    // Once the data file takes a save again the copy is left behind.
    EXPECT_EQ(DataFileSave::Write("levels/Level.xml", "third", "Test").outcome, DataFileSave::Outcome::Saved);
    // The path comes back as it was given, no longer the copy's, so the next edit starts from
    // "third" and not from the "second" in the copy.
    EXPECT_EQ(DataFileSave::SourcePath("levels/Level.xml"), "levels/Level.xml");
}

TEST_F(DataFileSaves, WithNeitherPlaceWritableNothingIsSavedAndTheAuthorIsTold)
{
    folder.write("levels/Level.xml", "old");
    // The user folder is a plain file: no copy can be made below it.
    folder.write("userfile", "");
    UserDataPath = folder.file("userfile") + "/";
    // Declared outside the block, so the result can be checked after the folder is writable again.
    DataFileSave::Result saved;
    {
        ReadOnlyFolder readOnly(folder.file("levels"),
                                {folder.file(""), fs::path(Core::globalLog.fileName()).parent_path().string()});
        if (!readOnly.holds())
            GTEST_SKIP() << "the folder cannot be made read-only for this test";
        saved = DataFileSave::Write("levels/Level.xml", "new", "Test");
    }
    EXPECT_EQ(saved.outcome, DataFileSave::Outcome::NotSaved);
    EXPECT_TRUE(saved.path.empty());
    // A save that fails must leave the old content whole, neither emptied nor half written.
    EXPECT_EQ(ReadAll(folder.file("levels/Level.xml")), "old");
    ASSERT_EQ(told().size(), 1u);
    // The match stops at "nor", so the wording about the second place is left open. The first
    // place must be named with the system's reason.
    EXPECT_NE(told()[0].find("could not be saved: neither " + folder.file("levels/Level.xml") +
                             " (Permission denied) nor"),
              std::string::npos)
        << told()[0];
    EXPECT_NE(log.logged().find("the edit of levels/Level.xml is not saved"), std::string::npos) << log.logged();
}

} // namespace
