// The extras menu on the headless device: its settings file, the frame it
// draws before and after loading, the three signs that open their links
// with the desktop (through a recording launcher), the presses it leaves to
// the layer, the pause, the developer's reload key and memory line.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Core/GlobalLogCapture.h"
#include "Core/MessageManager.h"
#include "Extras/BonusCloud.h"
#include "Extras/ExtrasWidget.h"
#include "ExtrasTestSupport.h"
#include "Platform/ScratchFolder.h"
#include "Platform/Shell.h"
#include "Platform/Time.h"
#include "Support/ScopedGameInfo.h"
#include "Support/WorkingFolder.h"
#include "math/Random.h"

namespace {

// The colours lie far apart and none is black, so a pixel can match only one picture, and black
// means nothing was drawn there.
constexpr Rgb kFrame = kPanelColour, kBack = kBackColour, kSign{200, 60, 60}, kLow{40, 200, 40}, kHigh{40, 40, 220};

// A sign hanging from (x, 600) on one rope; its 100 x 60 picture covers
// x - 50 .. x + 49 and y 540 .. 599 at rest.
std::string Sign(const std::string& name, int x)
{
    // The layer's x of 50 is half its 100-pixel picture, which centres the sign on its rope: a
    // sign at x = 300 spans 250 to 349. Tests click it at (300, 570), the middle of its height.
    return "<Item type='ExtrasIcon' name='" + name + "' x='" + std::to_string(x) +
           "' y='600' mainTexture='MenuSign'><Item type='ExtrasIcon_Rope1' x='0' y='0' textureId='MenuRope'/>"
           "<Item type='ExtrasIcon_Layer' x='50' y='0' textureId='MenuSign'/></Item>";
}

// Both arguments are finished XML put in as they stand; items become direct children of the root,
// links go into their own section, and an empty string leaves that part empty.
std::string Settings(const std::string& items, const std::string& links)
{
    return "<ExtrasWidget>" + items + "<LinkSettings>" + links + "</LinkSettings></ExtrasWidget>";
}

// The text is not escaped, so a name or path must not hold an apostrophe, an ampersand or an
// opening angle bracket.
std::string Link(const std::string& name, const std::string& path)
{
    return "<Link name='" + name + "' path='" + path + "'/>";
}

// The pictures are filed once for the suite and shared by its tests; the settings file, the game
// info and the menu belong to a single test.
class ExtrasMenu : public ExtrasDeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        // SolidPicture dereferences the device, so the suite's setup stops here if the device
        // could not be made.
        ASSERT_NO_FATAL_FAILURE(ExtrasDeviceTest::SetUpTestSuite());
        FilePageFrame();
        SolidPicture("MenuSign", 100, 60, kSign);
        SolidPicture("MenuRope", 4, 100, kSign);
        SolidPicture("MenuLow", 200, 100, kLow);
        SolidPicture("MenuHigh", 200, 100, kHigh);
        SolidPicture("MenuCloud", 100, 40, kHigh);
    }
    void SetUp() override
    {
        ExtrasDeviceTest::SetUp();
        // A fixed seed gives the same random numbers on each run, whatever other tests drew
        // before.
        math::SeedRandom(3);
        // The folder exists even when a test writes no settings, so the first menu test meets a
        // missing file and not a missing folder.
        std::filesystem::create_directories(folder.file("Premium"));
    }

    void writeSettings(const std::string& text) const { folder.write("Premium/ExtrasWidget_Settings.xml", text); }
    // Only builds the widget. The settings are read on the Init message, so a test can still write
    // the file, or leave it out, after this call.
    static std::unique_ptr<ExtrasWidget> make()
    {
        XmlText text("<ExtrasWidget name='Extras'/>");
        return std::make_unique<ExtrasWidget>("Extras", text.root());
    }
    // Loaded, appeared and updated once, so its signs hear the mouse.
    std::unique_ptr<ExtrasWidget> shown(const std::string& settings)
    {
        // The file has to be in place before Init reads it; Appear and the short update then
        // follow in that order, because signs that have not come in yet do not answer the mouse.
        writeSettings(settings);
        auto menu = make();
        menu->AcceptMessage(Message("Init"));
        menu->AcceptMessage(Message("Appear"));
        menu->Update(0.01f);
        return menu;
    }
    static void click(ExtrasWidget& menu, int x, int y)
    {
        // The move goes first, as it would from a window, and stores the point in the shared input
        // state; the press and the release then read that same point back.
        menu.MouseMove(MouseAt(x, y));
        menu.MouseDown(Core::inputState.GetMousePos());
        menu.MouseUp(Core::inputState.GetMousePos());
    }

    // The reload test switches DevMode in here. Like the folder below, it is made anew for each
    // test, because googletest builds a new fixture object every time.
    ScopedGameInfo game;
    WorkingFolder folder;
};

TEST(ExtrasMemoryLine, TheWorkingSetShowsInWholeMebibytesAndThreeDigitsOfKibibytes)
{
    struct Case
    {
        std::uint64_t bytes;
        const char* line;
    };
    // Both parts round down, and three digits are a minimum width, not a limit. 5243904 is 5 x
    // 1048576 + 1024, so 5 and 001; 1048575 is one byte short of a mebibyte, so 0 and 1023; 1023
    // bytes are not yet one kibibyte.
    for (Case c : {Case{5243904, "Used memory: 5 001K"}, Case{0, "Used memory: 0 000K"},
                   Case{1023, "Used memory: 0 000K"}, Case{3 * 1048576 + 42 * 1024, "Used memory: 3 042K"},
                   Case{1048575, "Used memory: 0 1023K"}, Case{1234ull * 1048576, "Used memory: 1234 000K"}})
        EXPECT_EQ(ExtrasWidget::UsedMemoryLine(c.bytes), c.line) << c.bytes;
}

TEST_F(ExtrasMenu, BeforeInitOnlyTheFrameDrawsAndAMissingFileIsLoggedAndLeavesTheWayBack)
{
    auto menu = make();
    clear();
    menu->Draw();
    // The side panels are 28 wide and the other two 27 high, so each point falls inside one panel:
    // x = 5 and 1010 at the sides, y = 750 and 10 at the top and bottom.
    for (IPoint p : {IPoint(5, 400), IPoint(1010, 400), IPoint(500, 750), IPoint(500, 10)})
        EXPECT_TRUE(near(pixel(p.x, p.y), kFrame)) << p.x << ", " << p.y;
    EXPECT_TRUE(near(pixel(93, 38), {0, 0, 0})) << "no back button yet";

    // Capturing starts just before Init, so a line naming the file can only come from that
    // message.
    GlobalLogCapture log;
    menu->AcceptMessage(Message("Init"));
    EXPECT_NE(log.logged().find("ExtrasWidget_Settings.xml"), std::string::npos);
    EXPECT_TRUE(menu->icons.empty());
    ASSERT_TRUE(menu->backButton) << "the player is never stuck in an empty menu";
    // No pixel is checked here: the call shows that a menu with no items and no signs can be
    // drawn.
    menu->Draw();
    click(*menu, 93, 38);
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"BonusBack/down", "BonusBack/press", "BonusBack/up"}));
}

TEST_F(ExtrasMenu, InitMakesItemsSignsLinksAndTheBackButtonAndAFileGoneLaterKeepsThem)
{
    // The four items cover each outcome: the texture and the cloud go to items, the sign goes to
    // icons, and the unknown type is skipped without stopping the cloud after it from being made.
    auto menu = shown(Settings("<Item type='ExtrasTexture' x='0' y='0' yBound='1' textureId='MenuLow'/>" +
                                   Sign("Credits", 300) + "<Item type='Unknown'/>" +
                                   "<Item type='ExtrasCloud' x='0' y='0' yBound='2' textureId='MenuCloud' speed='5'/>",
                               Link("A", "https://example.org/a")));
    EXPECT_EQ(menu->items.size(), 2u);
    EXPECT_EQ(menu->icons.size(), 1u);
    ASSERT_TRUE(menu->backButton);
    EXPECT_EQ(menu->backButton->GetName(), "BonusBack");
    clear();
    menu->Draw();
    EXPECT_TRUE(near(pixel(93, 38), kBack)) << "centred at (93, 38)";

    // A sign reports only its press, while the back button reports down, press and up, so the two
    // clicks give four reports in this order.
    click(*menu, 300, 570);
    click(*menu, 93, 38);
    EXPECT_EQ(TakeReports(),
              (std::vector<std::string>{"Credits/press", "BonusBack/down", "BonusBack/press", "BonusBack/up"}));

    // Init now finds no file. For the sign and the link to survive, nothing old may be dropped
    // before the new settings have been read.
    folder.remove("Premium/ExtrasWidget_Settings.xml");
    GlobalLogCapture log;
    menu->AcceptMessage(Message("Init"));
    EXPECT_EQ(menu->icons.size(), 1u) << "the menu stays as it was";
    EXPECT_EQ(menu->links.at("A"), "https://example.org/a");
}

TEST_F(ExtrasMenu, ASecondInitReplacesLinksByNameButKeepsThoseTheNewFileLacks)
{
    // Links are merged by name, both within one file and across Inits: A goes from one to three
    // and then to four, while B, absent from the second file, stays two. Signs are replaced
    // instead, as the reload test shows.
    auto menu = shown(Settings("", Link("A", "one") + Link("B", "two") + Link("A", "three")));
    EXPECT_EQ(menu->links.at("A"), "three") << "a later link of a name replaces an earlier one";
    writeSettings(Settings("", Link("A", "four")));
    menu->AcceptMessage(Message("Init"));
    EXPECT_EQ(menu->links.at("A"), "four");
    EXPECT_EQ(menu->links.at("B"), "two");
}

TEST_F(ExtrasMenu, ItemsDrawInTheOrderOfTheirDepthKeysWhateverTheFileOrder)
{
    // The pictures span x 300 to 499 and 350 to 549, so x = 400 lies in both and x = 520 only in
    // the lower one. The higher key is listed first, so drawing in file order would put the wrong
    // colour at x = 400.
    auto menu = shown(Settings("<Item type='ExtrasTexture' x='300' y='300' yBound='9' textureId='MenuHigh'/>"
                               "<Item type='ExtrasTexture' x='350' y='300' yBound='2' textureId='MenuLow'/>",
                               ""));
    clear();
    menu->Draw();
    EXPECT_TRUE(near(pixel(400, 350), kHigh)) << "the higher key lies over the lower";
    EXPECT_TRUE(near(pixel(520, 350), kLow));
}

// The shell launcher is a script that appends each target it is given.
class ExtrasMenuLinks : public ExtrasMenu
{
protected:
    void SetUp() override
    {
        ExtrasMenu::SetUp();
        record = scratch / "opened.txt";
        // The script writes one line per argument and appends, so the record keeps the targets of
        // a whole test in the order they were opened.
        const std::string script =
            scratch.write("recorder.sh", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"" + record + "\"\n");
        // Without the execute permission the script could not be started as a program.
        ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
        Platform::SetShellLauncher(script);
        std::filesystem::create_directories(folder.file("Extras/Wallpapers"));
        // This file really exists, so a refusal of its path is due to where it lies and not to its
        // being missing.
        outside = scratch.write("elsewhere/music.ogg");
    }
    void TearDown() override
    {
        // The launcher is set for the process and not for the fixture, so it must not go on naming
        // this test's script afterwards.
        Platform::SetShellLauncher("");
        ExtrasMenu::TearDown();
    }
    // What the launcher was given, waiting a little for it to run.
    std::string opened(std::size_t lines)
    {
        std::string text;
        // The launcher runs as a separate process, so the record is polled every 10 ms for up to
        // about 3 s. On a timeout the text so far is returned, and the caller's comparison fails
        // with it in view.
        for (int i = 0; i < 300; ++i) {
            text = ReadAll(record);
            // Counting line ends rather than characters keeps a half-written target from being
            // taken as complete.
            if (std::size_t(std::count(text.begin(), text.end(), '\n')) >= lines)
                break;
            Platform::SleepMs(10);
        }
        return text;
    }

    testsupport::ScratchFolder scratch;
    std::string record;
    std::string outside;
};

TEST_F(ExtrasMenuLinks, TheThreeShellSignsOpenTheirLinksAndOthersAreTheLayersBusiness)
{
    // The path differs from the real folder in its letter case and in using a backslash, and still
    // has to lead to Extras/Wallpapers.
    auto menu = shown(Settings("", Link("Wallpapers", "extras\\WALLPAPERS") +
                                       Link("Soundtracks", "https://example.org/music") +
                                       Link("Credits", "https://example.org/credits")));
    menu->AcceptMessage(Message("Wallpapers", "press"));
    const std::string folderPath = std::filesystem::canonical(folder.file("Extras/Wallpapers")).string();
    EXPECT_EQ(opened(1), folderPath + "\n") << "the data path found without regard to case";
    menu->AcceptMessage(Message("Soundtracks", "press"));
    EXPECT_EQ(opened(2), folderPath + "\nhttps://example.org/music\n");

    // Each message misses one condition: Credits has a link but is not one of the shell signs,
    // Screensaver is one but has no link, Wallpapers comes with the wrong word, and Init2 is no
    // known name.
    for (const Message& m : {Message("Credits", "press"), Message("Screensaver", "press"), Message("Wallpapers", "down"),
                             Message("Init2", "press")})
        menu->AcceptMessage(m);
    Platform::SleepMs(200);
    // Two lines are expected but three are asked for, so this polls for its full time and would
    // catch a late third launch.
    EXPECT_EQ(opened(3), folderPath + "\nhttps://example.org/music\n")
        << "other signs, a missing link and other words open nothing";
}

TEST_F(ExtrasMenuLinks, LinksOutsideTheDataFoldersAndOtherSchemesAreRefusedAndLogged)
{
    // In turn: an existing file outside the data folders, a relative path that climbs out of them,
    // and two addresses whose schemes are not accepted.
    for (const std::string& path : {outside, std::string("../../../../../../etc"), std::string("file:///etc/passwd"),
                                    std::string("ftp://example.org/x")}) {
        auto menu = shown(Settings("", Link("Screensaver", path)));
        GlobalLogCapture log;
        menu->AcceptMessage(Message("Screensaver", "press"));
        EXPECT_NE(log.logged().find("is refused"), std::string::npos) << path;
    }
    Platform::SleepMs(200);
    EXPECT_EQ(ReadAll(record), "");
}

TEST_F(ExtrasMenu, PausedTheCloudsAndRopesStandButHoverAndPressesGoOn)
{
    auto menu = shown(Settings("<Item type='ExtrasCloud' x='0' y='0' yBound='2' textureId='MenuCloud' speed='5'/>" +
                                   Sign("Music", 300),
                               ""));
    // Signs are kept apart in icons, so the cloud is the only item and front() is certain to be
    // it.
    auto& cloud = dynamic_cast<BonusCloud&>(*menu->items.front());
    ExtrasIcon& sign = *menu->icons.front();
    menu->AcceptMessage(Message("StartPause"));
    const float offset = cloud.offset, swing = sign.rope1->swing;
    menu->Update(1.0f);
    EXPECT_EQ(cloud.offset, offset);
    EXPECT_EQ(sign.rope1->swing, swing);
    click(*menu, 300, 570);
    EXPECT_TRUE(sign.IsUnderMouse());
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"Music/press"});
    EXPECT_EQ(sign.lightFade, 0.0f) << "the fade stands too";

    menu->AcceptMessage(Message("EndPause"));
    menu->Update(1.0f);
    // One second at speed 5 moves the cloud by 5. The paused second is not made up for, or the
    // offset would have dropped by 10.
    EXPECT_FLOAT_EQ(cloud.offset, offset - 5.0f);
    EXPECT_NE(sign.rope1->swing, swing);
    // The mouse still rests on the sign from the click above, so its light rises as soon as
    // updates count again.
    EXPECT_GT(sign.lightFade, 0.0f);
}

TEST_F(ExtrasMenu, TheReloadKeyReadsTheFileAgainAndBringsTheSignsInOnlyInDeveloperMode)
{
    auto menu = shown(Settings(Sign("Music", 300), ""));
    writeSettings(Settings(Sign("Music", 300) + Sign("Slides", 600), ""));
    struct Case
    {
        bool devMode;
        const char* key;
        std::size_t signs;
    };
    // One menu goes through the cases in turn, so the case that reloads has to come last. It ends
    // with 2 signs and not 3, because the reload replaces the old Music sign.
    for (Case c : {Case{false, "114", 1}, Case{true, "82", 1}, Case{true, "114", 2}}) {
        game.info.setBool("DevMode", c.devMode);
        menu->AcceptMessage(Message("KeyPress", c.key));
        EXPECT_EQ(menu->icons.size(), c.signs) << c.devMode << " " << c.key;
    }
    // The test sends no Appear after the key press, so the menu itself has to bring the new signs
    // in.
    EXPECT_EQ(menu->icons.back()->layers.front()->state, ExtrasIconLayer::kFresh) << "appeared after the reload";
}

} // namespace
