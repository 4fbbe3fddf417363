// The one reader of description files: the root of a good file, the words
// of each way a file fails, and, for the readers that used to read and parse
// their files by hand, one log line naming the file and nothing read when
// the file is missing, broken or holds no element.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "Core/GUIManager.h"
#include "Core/GlobalLogCapture.h"
#include "Core/TempFolder.h"
#include "ISpy/ISpyField.h"
#include "ISpy/ISpyLoadScreen.h"
#include "Menus/TrainWindowFunctions.h"
#include "Results/ISpyStatistic.h"
#include "Scene/DescriptionFile.h"
#include "Screens/LoadScreenAlbumWidget.h"
#include "Screens/LoadScreenWidget.h"
#include "Support/HeadlessDevice.h"
#include "Support/ScopedGameInfo.h"
#include "Tasks/TaskTutorial.h"
#include "Tasks/TutorialSettings.h"

namespace {

// The three ways a file gives no root.
struct Broken
{
    const char* name;
    const char* text; // null: no file at all
};
// The last text is well-formed as far as it goes but has no root element, so a reader that checks
// only for parse errors would miss it.
const Broken kBroken[] = {
    {"missing", nullptr},
    {"not well-formed", "<Root><Child></Root>"},
    {"no element", "<?xml version=\"1.0\"?>\n<!-- nothing but a comment -->\n"},
};

// Each case opens the same file three ways: quietly, with a reader's name and a consequence, and
// with a reader's name alone. The quiet object's answers then serve as the measure for what the
// other two log.
TEST(DescriptionFile, GivesTheRootOrSaysWhatIsWrongNamingTheFile)
{
    struct Case
    {
        const char* name;
        const char* text; // null: no file
        const char* problem; // after the file's name; empty: a root
        bool missing;
    };
    const Case cases[] = {
        {"good", "<?xml version=\"1.0\"?><!-- a comment first --><Root><Child/></Root>", "", false},
        {"missing", nullptr, " cannot be read", true},
        {"empty", "", " cannot be read", true},
        {"not well-formed", "<Root>\n<Child></Root>", ": line 2, column", false},
        {"no element", "   ", " has no element", false},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A capture for each case lets the counts below start from nothing.
        GlobalLogCapture log;
        const std::string file = folder.file(std::string(c.name) + ".xml");
        if (c.text)
            WriteAll(file, c.text);
        const DescriptionFile quiet(file);
        EXPECT_EQ(quiet.missing(), c.missing);
        if (std::string(c.problem).empty()) {
            ASSERT_NE(quiet.root(), nullptr);
            EXPECT_STREQ(quiet.root()->name(), "Root");
            EXPECT_NE(quiet.section("Child"), nullptr);
            EXPECT_TRUE(quiet.problem().empty());
        } else {
            // With no root, section() gives null too, so a caller may ask for a section without
            // checking the root first.
            EXPECT_EQ(quiet.root(), nullptr);
            EXPECT_EQ(quiet.section("Child"), nullptr);
            // rfind with position 0 finds the text only at the very start, so this is a prefix
            // test. What follows, such as the column number, is left open.
            EXPECT_EQ(quiet.problem().rfind(file + c.problem, 0), 0u) << quiet.problem();
        }
        EXPECT_EQ(log.logged().find("ERROR"), std::string::npos) << "the quiet form logs nothing";

        // The third argument is added to the problem after a colon, to tell the log what the
        // failure means for the reader.
        const DescriptionFile told(file, "Reader", "it stays empty");
        const DescriptionFile plain(file, "Reader");
        if (quiet.root()) {
            EXPECT_TRUE(log.logged().empty()) << log.logged();
        } else {
            // The full sentence may appear once only, from the object that was given the
            // consequence. The file's name appears twice, once for that object and once for the
            // one without it.
            EXPECT_EQ(GlobalLogCapture::count(log.logged(), quiet.problem() + ": it stays empty"), 1u)
                << log.logged();
            EXPECT_EQ(GlobalLogCapture::count(log.logged(), file), 2u) << "one line each" << log.logged();
        }
    }
}

// The readers in a working folder of their own.
class DescriptionReaders : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        // The working folder belongs to the whole process, so it is remembered here and put back
        // in TearDown; otherwise later tests would look for their files in the wrong place.
        saved_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.file(""));
    }
    void TearDown() override
    {
        // This runs before the fixture's members are destroyed, so the process is no longer inside
        // folder_ when that object goes.
        std::filesystem::current_path(saved_);
        DeviceTest::TearDown();
    }

    TempFolder folder_;

private:
    std::filesystem::path saved_;
};

TEST_F(DescriptionReaders, EachLogsOneLineNamingItsFileAndReadsNothingFromABrokenOne)
{
    ScopedGameInfo state;
    struct Reader
    {
        // Serves both as the path relative to the working folder and as the text looked for in the
        // log, so it has to match the name the reader itself uses.
        const char* file;
        // Reads the file; true when nothing was read from it.
        std::function<bool()> readsNothing;
    };
    const Reader readers[] = {
        {LoadScreenWidget::kSettingsFile, [] { return LoadScreenWidget("LoadScreen").objects.empty(); }},
        {LoadScreenAlbumWidget::kSettingsFile,
         [] { return LoadScreenAlbumWidget("Album").photos.empty(); }},
        {"Statistics.xml",
         [] {
             // The cast gives the null pointer a node type, so the call resolves to the
             // constructor that takes a node.
             ISpyStatistic results("Statistic", static_cast<const Core::XmlNode*>(nullptr));
             results.LoadDescription();
             return results.effects.empty();
         }},
        {"Tutorial_HO.xml",
         [] {
             TaskTutorial tutorial(nullptr, nullptr);
             tutorial.LoadTutorials("Tutorial_HO.xml");
             return tutorial.FindStep("Tutorial-Skip") == nullptr;
         }},
        {"Tutorial_Settings.xml", [] { return !TutorialSettings().Load("Tutorial_Settings.xml"); }},
        {"LevelIntros.xml",
         [] {
             ISpyLoadScreen intro("ISpyLoadScreen");
             intro.LoadIntros();
             return intro.pages.empty();
         }},
        {"Tutorial_GUI.xml",
         [] {
             ReloadTutorialLayers();
             // The manager is global, so the answer is taken before clear() empties it. Asked
             // afterwards, it would be true whatever had been loaded.
             const bool none = !Core::guiManager.hasLayer("TrainWindow");
             Core::guiManager.clear();
             return none;
         }},
        {"levels/Den.xml",
         [] {
             ISpyField board;
             LevelInfo level;
             level.id = "Den";
             // The path has to equal the file named in this entry, or the board would open
             // something other than the broken file written for it.
             level.path = "levels/Den.xml";
             board.InitForEditor(&level);
             return board.objects.empty() && board.requests.empty();
         }},
    };
    // The level file lies in a subfolder, which has to exist before the file can be written there.
    std::filesystem::create_directories("levels");
    for (const Reader& reader : readers)
        for (const Broken& broken : kBroken) {
            SCOPED_TRACE(std::string(reader.file) + ", " + broken.name);
            // Takes away what the previous case wrote, so that "missing" really has no file.
            // Removing a file that does not exist is not an error.
            std::filesystem::remove(reader.file);
            if (broken.text)
                WriteAll(reader.file, broken.text);
            GlobalLogCapture log;
            EXPECT_TRUE(reader.readsNothing());
            // Exactly one mention rules out both a silent failure and a second report of the same
            // failure from a caller further up.
            EXPECT_EQ(GlobalLogCapture::count(log.logged(), reader.file), 1u) << log.logged();
        }
}

} // namespace
