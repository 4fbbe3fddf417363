// "KeyMap.xml": which keys get bound, and how bad files are met.
#include <gtest/gtest.h>

#include "Core/GlobalLogCapture.h"
#include "Core/KeyMap.h"
#include "Support/PackedDataFolder.h"

namespace {

// Feeds small XML texts first to the parser and then to the file loader, and reads the result back
// from a script table indexed by character code. The loader's cases write real files, loose or
// inside a tar, and watch the log as well as the return value. Within a test the same table goes
// through successive loads, so the order of the loads decides what a slot may hold when it is
// checked.
TEST(KeyMapTest, BindsKeysBelow91ByTheirCharacterAndIgnoresTheRest)
{
    Core::KeyScripts scripts;
    ASSERT_TRUE(Core::ParseKeyMap("<Keys>"
                                  "<Key key=\"A\" script=\"hitA()\"/>"
                                  "<Key key=\"a\" script=\"lowerA()\"/>"
                                  "<Key key=\"1\" script=\"one()\"/>"
                                  "<Key key=\" \" script=\"space()\"/>"
                                  "<Key key=\"Zebra\" script=\"z()\"/>"
                                  "<Other key=\"B\" script=\"other()\"/>"
                                  "<Key key=\"A\" script=\"secondA()\"/>"
                                  "<Key script=\"noKey()\"/>"
                                  "<Key key=\"Q\"/>"
                                  "</Keys>",
                                  scripts));
    EXPECT_EQ(scripts['A'], "secondA()") << "a later entry replaces an earlier one";
    EXPECT_EQ(scripts['1'], "one()");
    EXPECT_EQ(scripts[' '], "space()");
    EXPECT_EQ(scripts['Z'], "z()") << "only the first character counts";
    EXPECT_EQ(scripts['B'], "") << "only Key elements bind";
    EXPECT_EQ(scripts[0], "noKey()") << "a missing key is code 0";
    EXPECT_EQ(scripts['Q'], "");
    // The slots run from 0 to 90, with 'Z' (90) as the last, so code that indexes the table with a
    // typed character must check the range first.
    EXPECT_EQ(scripts.size(), 91u); // 'a' (97) has no slot at all
}

TEST(KeyMapTest, MissingFileIsSilentAndBrokenFileIsLoggedOnce)
{
    GlobalLogCapture log;
    Core::KeyScripts scripts;
    EXPECT_FALSE(Core::LoadKeyMapFile("no-such-KeyMap.xml", scripts));
    EXPECT_EQ(log.logged(), "");

    TempFolder folder;
    // The closing Keys tag is left out. The one Key element is complete, so the empty 'A' slot
    // below shows that nothing is bound from the readable part.
    WriteAll(folder.file("KeyMap.xml"), "<Keys><Key key=\"A\" script=\"x()\"/>");
    EXPECT_FALSE(Core::LoadKeyMapFile(folder.file("KeyMap.xml"), scripts));
    EXPECT_EQ(GlobalLogCapture::count(log.logged(), "Can't load KeyMap.xml!"), 1u);
    EXPECT_EQ(scripts['A'], "") << "a broken file binds nothing";

    WriteAll(folder.file("KeyMap.xml"), "<Keys><Key key=\"A\" script=\"x()\"/></Keys>");
    EXPECT_TRUE(Core::LoadKeyMapFile(folder.file("KeyMap.xml"), scripts));
    EXPECT_EQ(scripts['A'], "x()");
}

TEST(KeyMapTest, AKeyMapInAnArchiveIsReadAndTheDiskServesWhenNoArchiveHoldsIt)
{
    GlobalLogCapture log;
    PackedDataFolder data;
    // The entry is named keymap.xml while the load asks for KeyMap.xml, so finding it must not
    // depend on capitals.
    data.writeTar("data.tar", {TarText("keymap.xml", "<Keys><Key key=\"P\" script=\"packed()\"/></Keys>"),
                               TarText("broken.xml", "<Keys><Key key=\"B\" script=\"b()\"/>")});
    data.write("KeyMap.xml", "<Keys><Key key=\"D\" script=\"disk()\"/></Keys>");
    data.write("Loose.xml", "<Keys><Key key=\"L\" script=\"loose()\"/></Keys>");

    Core::KeyScripts scripts;
    EXPECT_TRUE(Core::LoadKeyMapFile("KeyMap.xml", scripts));
    EXPECT_EQ(scripts['P'], "packed()") << "the archive's copy before the disk's";
    EXPECT_EQ(scripts['D'], "");

    EXPECT_TRUE(Core::LoadKeyMapFile("Loose.xml", scripts));
    EXPECT_EQ(scripts['L'], "loose()");

    EXPECT_FALSE(Core::LoadKeyMapFile("broken.xml", scripts));
    // The message names KeyMap.xml although broken.xml was asked for: its text is fixed.
    EXPECT_EQ(GlobalLogCapture::count(log.logged(), "Can't load KeyMap.xml!"), 1u);
    EXPECT_EQ(scripts['B'], "");
}

} // namespace
