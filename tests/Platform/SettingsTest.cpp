/*
 * Exercises the registry-like settings store, which keeps keys as XML files below a root folder.
 * Most tests write through one Settings object on a scratch folder and read back, or put raw text
 * into the file that keyFile() names and see how reading copes. The last test uses the default
 * store instead, whose root follows the ORCHAVEL_HOME variable, together with the ini and screen
 * saver functions.
 */
#include "Platform/Settings.h"

#include "Core/Log.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testsupport::readFile;
using testsupport::ScratchFolder;

const char* const gameKey = "Software\\Velmora Entertainment\\Harrowmere";

class SettingsTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test writes through a store
    // whose root is an empty path.
    void SetUp() override { ASSERT_FALSE(root.path().empty()); }

    // Members are built in the order of declaration: root must stay above settings, which takes
    // its path.
    ScratchFolder root;
    Platform::Settings settings{root.path()};
};

TEST_F(SettingsTest, StringAndDwordValuesRoundTrip)
{
    // Markup characters, doubled and outer blanks, a newline and a tab are what XML can lose: a
    // parser turns a raw newline or tab inside an attribute into a blank, so they need escaping
    // there.
    const std::string awkward = "  two  blanks, <tags> & \"quotes\"\nnew line\ttab ";
    ASSERT_TRUE(settings.writeString(gameKey, "InstallPath", "/opt/games/harrowmere"));
    ASSERT_TRUE(settings.writeString(gameKey, "Awkward", awkward));
    ASSERT_TRUE(settings.writeString(gameKey, "Empty", ""));
    ASSERT_TRUE(settings.writeDword(gameKey, "Max", 0xFFFFFFFFu));
    ASSERT_TRUE(settings.writeDword(gameKey, "Zero", 0));

    // A fresh store object reads only what is on disk.
    const Platform::Settings reread(root.path());
    std::string text;
    ASSERT_TRUE(reread.readString(gameKey, "InstallPath", text));
    EXPECT_EQ(text, "/opt/games/harrowmere");
    ASSERT_TRUE(reread.readString(gameKey, "Awkward", text));
    EXPECT_EQ(text, awkward);
    // An empty string is a stored value, not a missing one: the read succeeds and must replace the
    // awkward text still held here.
    ASSERT_TRUE(reread.readString(gameKey, "Empty", text));
    EXPECT_EQ(text, "");
    std::uint32_t number = 1;
    ASSERT_TRUE(reread.readDword(gameKey, "Max", number));
    EXPECT_EQ(number, 0xFFFFFFFFu);
    // The variable still holds 0xFFFFFFFF from the read before, so a read that succeeds without
    // storing its zero would show.
    ASSERT_TRUE(reread.readDword(gameKey, "Zero", number));
    EXPECT_EQ(number, 0u);
    // A DWORD reads as its decimal text.
    ASSERT_TRUE(reread.readString(gameKey, "Max", text));
    EXPECT_EQ(text, "4294967295");
}

TEST_F(SettingsTest, NamesMatchWithoutCaseAndWritesReplace)
{
    ASSERT_TRUE(settings.writeString(gameKey, "InstallPath", "first"));
    // Both the key and the value name change case here, so the write has to find the existing
    // entry by either name.
    ASSERT_TRUE(settings.writeString("software\\VELMORA ENTERTAINMENT\\harrowmere", "installpath", "second"));
    std::string text;
    ASSERT_TRUE(settings.readString(gameKey, "INSTALLPATH", text));
    EXPECT_EQ(text, "second");
    // Replacing with another type.
    ASSERT_TRUE(settings.writeDword(gameKey, "InstallPath", 5));
    std::uint32_t number = 0;
    ASSERT_TRUE(settings.readDword(gameKey, "InstallPath", number));
    EXPECT_EQ(number, 5u);
    // Still one file and one value.
    std::size_t files = 0;
    // Counts files at any depth below the root; a key spelled in another case must not have made a
    // second one.
    for (const auto& e : std::filesystem::recursive_directory_iterator(root.path()))
        files += e.is_regular_file();
    EXPECT_EQ(files, 1u);
}

TEST_F(SettingsTest, MissingKeysAndValuesLeaveTheOutputAlone)
{
    // These stand for a caller's defaults: a failed read must not touch its output, so both are
    // compared again after all the failed reads of a key or a value.
    std::string text = "default";
    std::uint32_t number = 60;
    EXPECT_FALSE(settings.keyExists(gameKey));
    EXPECT_FALSE(settings.readString(gameKey, "InstallPath", text));
    EXPECT_FALSE(settings.readDword(gameKey, "InstallPath", number));
    ASSERT_TRUE(settings.writeString(gameKey, "Name", "text"));
    EXPECT_FALSE(settings.readString(gameKey, "Other", text));
    EXPECT_FALSE(settings.readDword(gameKey, "Name", number)); // a string is no DWORD
    EXPECT_FALSE(settings.deleteValue(gameKey, "Other"));
    EXPECT_EQ(text, "default");
    EXPECT_EQ(number, 60u);
    EXPECT_FALSE(settings.readString("", "Name", text));
    // A key made of separators alone has no named part and is refused like the empty key.
    EXPECT_FALSE(settings.writeString("\\\\", "Name", "x"));
}

TEST_F(SettingsTest, KeysAreCreatedAndDeletedLikeRegistryKeys)
{
    ASSERT_TRUE(settings.createKey("Software\\Maker"));
    EXPECT_TRUE(settings.keyExists("Software\\Maker"));
    EXPECT_TRUE(settings.createKey("Software\\Maker")); // exists already
    ASSERT_TRUE(settings.writeString("Software\\Maker\\Game", "v", "1"));

    // Deletion works from the deepest key up: Maker is refused while Game exists, goes once Game
    // is gone, and a further delete reports false because nothing is left.
    EXPECT_FALSE(settings.deleteKey("Software\\Maker")); // it still has a subkey
    EXPECT_TRUE(settings.deleteKey("Software\\Maker\\Game"));
    EXPECT_FALSE(settings.keyExists("Software\\Maker\\Game"));
    EXPECT_TRUE(settings.deleteKey("Software\\Maker"));
    EXPECT_FALSE(settings.keyExists("Software\\Maker"));
    EXPECT_FALSE(settings.deleteKey("Software\\Maker"));

    ASSERT_TRUE(settings.writeString(gameKey, "a", "1"));
    // Written as "a" and deleted as "A": deleting ignores case as reading does. The key itself
    // outlives its last value.
    ASSERT_TRUE(settings.deleteValue(gameKey, "A"));
    std::string text;
    EXPECT_FALSE(settings.readString(gameKey, "a", text));
    EXPECT_TRUE(settings.keyExists(gameKey));
}

TEST_F(SettingsTest, KeyNamesCannotLeaveTheStore)
{
    const char* const hostile[] = {
        "..\\..\\..\\etc\\passwd",
        "\\absolute\\key",
        "a/../../b",
        ".hidden",
        "..",
        "x\\.\\y",
        "ctrl\x01name",
        "100%\\done",
    };
    for (const char* key : hostile) {
        SCOPED_TRACE(key);
        const std::string file = settings.keyFile(key);
        // Searching backwards from position 0 can match at the start alone, so this tests for a
        // prefix. The added slash keeps out a neighbouring folder whose name merely begins with
        // the root's.
        ASSERT_EQ(file.rfind(root.path() + "/", 0), 0u) << file;
        const std::string inside = file.substr(root.path().size());
        // No part of the path may start with a dot, which rules out "..", "." and hidden names in
        // one search.
        EXPECT_EQ(inside.find("/."), std::string::npos) << file;
        // Such names are not refused but stored under a file name that stays inside the root, so
        // writing and reading must both work with them.
        ASSERT_TRUE(settings.writeString(key, "v", key));
        std::string text;
        ASSERT_TRUE(settings.readString(key, "v", text));
        EXPECT_EQ(text, key);
    }
    EXPECT_FALSE(std::filesystem::exists(root.path() + "/../etc"));
}

TEST_F(SettingsTest, KeyFilesNeverMeetSubkeyFolders)
{
    // "A"'s file and the folder of "A.xml"'s subkeys would share one name.
    ASSERT_TRUE(settings.writeString("A", "v", "key A"));
    ASSERT_TRUE(settings.writeString("A.xml\\B", "v", "key A.xml\\B"));
    // This is the parent of the key just written, in another case. Its file has to fit beside the
    // folder that already holds B.
    ASSERT_TRUE(settings.writeString("A.XML", "v", "key A.xml"));
    std::string text;
    ASSERT_TRUE(settings.readString("A", "v", text));
    EXPECT_EQ(text, "key A");
    ASSERT_TRUE(settings.readString("A.xml\\B", "v", text));
    EXPECT_EQ(text, "key A.xml\\B");
    ASSERT_TRUE(settings.readString("a.xml", "v", text));
    EXPECT_EQ(text, "key A.xml");
}

TEST_F(SettingsTest, CorruptFileIsLoggedReadsAsMissingAndIsReplacedOnWrite)
{
    ScratchFolder logFolder;
    const std::string logFile = logFolder / "log.htm";
    // The global log writes to this file from here on, so this comes before the first corrupt file
    // is read.
    Core::globalLog.WriteHeader(logFile, true);

    const struct { const char* name; const char* content; } corrupt[] = {
        {"not xml", "this is not <xml"},
        {"wrong root", "<?xml version=\"1.0\"?><Other/>"},
        {"empty", ""},
    };
    for (const auto& c : corrupt) {
        SCOPED_TRACE(c.name);
        // A good write first makes the key's file and folders, so the stream below has a file to
        // overwrite, and leaves an old value that must not be read back afterwards.
        ASSERT_TRUE(settings.writeString(gameKey, "InstallPath", "/old"));
        std::ofstream(settings.keyFile(gameKey), std::ios::binary | std::ios::trunc) << c.content;

        std::string text = "default";
        EXPECT_FALSE(settings.readString(gameKey, "InstallPath", text));
        EXPECT_EQ(text, "default");
        EXPECT_FALSE(settings.keyExists(gameKey));
        EXPECT_NE(readFile(logFile).find("Corrupt settings file"), std::string::npos);

        ASSERT_TRUE(settings.writeString(gameKey, "InstallPath", "/new"));
        ASSERT_TRUE(settings.readString(gameKey, "InstallPath", text));
        EXPECT_EQ(text, "/new");
    }
}

TEST_F(SettingsTest, BadDwordTextIsAnError)
{
    // Creating the key first makes its file, which the loop then overwrites with hand-written XML.
    ASSERT_TRUE(settings.createKey("K"));
    // The whole text must be plain digits within 32 bits. 4294967296 is one above the largest
    // DWORD, 4294967295; strtoul would take "-1" by wrapping it, skip the blank in " 5" and stop
    // after the 12 of "12abc".
    for (const char* data : {"-1", "4294967296", "12abc", "", " 5"}) {
        SCOPED_TRACE(data);
        std::ofstream(settings.keyFile("K"), std::ios::trunc)
            << "<Key name=\"K\"><Value name=\"n\" type=\"dword\" data=\"" << data << "\"/></Key>";
        std::uint32_t number = 9;
        EXPECT_FALSE(settings.readDword("K", "n", number));
        EXPECT_EQ(number, 9u);
    }
}

TEST(SettingsDefaults, ConfigFolderStoreWithIniAndDesktopValues)
{
    ScratchFolder home;
    // Declared after home, so the variable gets its old value back before the folder is removed.
    testsupport::EnvGuard env;
    env.set("ORCHAVEL_HOME", home.path());

    ASSERT_TRUE(Platform::WriteIniString("system.ini", "boot", "SCRNSAVE.EXE", "/opt/h/Harrowmere Screensaver.scr"));
    std::string text;
    ASSERT_TRUE(Platform::ReadIniString("system.ini", "boot", "SCRNSAVE.EXE", text));
    EXPECT_EQ(text, "/opt/h/Harrowmere Screensaver.scr");
    // Writing "" keeps the entry with an empty value; the read after it still succeeds.
    ASSERT_TRUE(Platform::WriteIniString("system.ini", "boot", "SCRNSAVE.EXE", ""));
    ASSERT_TRUE(Platform::ReadIniString("system.ini", "boot", "SCRNSAVE.EXE", text));
    EXPECT_EQ(text, "");

    ASSERT_TRUE(Platform::SetScreenSaverActive(true));
    ASSERT_TRUE(Platform::SetScreenSaverTimeout(60));
    // Built after the variable is set, because a store without a given folder looks its root up
    // there; the last check shows its files below home.
    const Platform::Settings store;
    ASSERT_TRUE(store.readString(Platform::DesktopKey, "ScreenSaveActive", text));
    EXPECT_EQ(text, "1");
    // The key is spelled out here where the line above uses DesktopKey, which shows that both name
    // the same key. The timeout of 60 reads back as text.
    ASSERT_TRUE(store.readString("Control Panel\\Desktop", "ScreenSaveTimeOut", text));
    EXPECT_EQ(text, "60");
    EXPECT_EQ(store.keyFile(Platform::DesktopKey).rfind(home.path() + "/", 0), 0u);
}

} // namespace
