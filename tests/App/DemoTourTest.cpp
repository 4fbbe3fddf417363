// The demo as a mouse player meets it: its own layers, scripts and data,
// loaded as the game's start loads them and run frame by frame as the main
// loop runs them, the clicks and keys coming through the engine's input
// state. A tour over every screen the mouse reaches: from each, its way
// back leads to a screen whose way forward works. And damaged files: a shop
// without its settings leaves a plain main menu whose PLAY starts the next
// level, a level that cannot be read does not start and leaves the player
// in the shop, each told once, the money as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "App/MyApplication.h"
#include "Core/ControllerManager.h"
#include "Core/GlobalLogCapture.h"
#include "Core/InputState.h"
#include "Core/LuaThread.h"
#include "Core/MessageManager.h"
#include "Core/PlayerNotices.h"
#include "Core/ScreenImpl.h"
#include "Core/WidgetFactory.h"
#include "Core/TempFolder.h"
#include "DemoGame.h"
#include "GameFixture.h"
#include "Support/HeadlessDevice.h"
#include "Support/ScopedGameInfo.h"

namespace {

namespace fs = std::filesystem;

// A click at a point of the virtual screen, or Escape.
struct Way
{
    IPoint at;
    bool escape = false;
};
Way ClickAt(int x, int y) { return Way{IPoint(x, y), false}; }
const Way kEscape{IPoint(0, 0), true};

// The buttons the tour presses, where the demo's files put them (origin
// bottom left; a hand button stands at its centre, the others at their
// lower left corner).
const Way kMenuPlay = ClickAt(880, 70);
const Way kMenuDemos = ClickAt(130, 60);
const Way kDemosBack = ClickAt(880, 52);
const Way kDemosPlayers = ClickAt(865, 172);
const Way kDemosEndMovie = ClickAt(880, 112);
const Way kPlayersBack = ClickAt(900, 92);
const Way kAnywhere = ClickAt(512, 384);
const Way kShopMenu = ClickAt(290, 712);
const Way kShopDesign = ClickAt(110, 80);
const Way kDesignBack = ClickAt(110, 150);
// The OK of the strip's first lesson, where its layout puts it; the lesson
// holds the strip's buttons until it is read.
const Way kLessonOk = ClickAt(485, 439);
const Way kShopStartGame = ClickAt(900, 160);
const Way kPlainPlay = ClickAt(512, 358);

// The screen on top and the shop's state as its query answers it (3 the
// main menu, 1 its page, 2 the design strip; -1 where the shop is not on top).
struct Place
{
    std::string layer;
    int shop = -1;
    bool operator==(const Place& o) const { return layer == o.layer && shop == o.shop; }
};
std::ostream& operator<<(std::ostream& out, const Place& p) { return out << p.layer << " (shop " << p.shop << ")"; }

const Place kMainMenu{"Shop", 3};
const Place kShopPage{"Shop", 1};
const Place kDesignStrip{"Shop", 2};
const Place kDemosPage{"MainMenu"};
const Place kPlayers{"PlayerSelect"};
const Place kEndMovie{"EndMovie"};
const Place kCredits{"Credits"};
const Place kPlainMenu{"PlainMenu"};

// The demo's data folder as the game finds it: a copy of links to the
// checkout's files, so that a test may damage one of its own.
class DemoDataCopy
{
public:
    DemoDataCopy()
    {
        const fs::path from = fs::path(ORCHAVEL_SOURCE_DIR) / "data";
        const fs::path to = folder.file("data");
        fs::create_directories(to);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
            const fs::path target = to / entry.path().lexically_relative(from);
            if (entry.is_directory())
                fs::create_directories(target);
            else
                fs::create_symlink(entry.path(), target);
        }
    }
    std::string path() const { return folder.file("data"); }
    // The file cut after its first bytes, as a write that stopped would
    // leave it.
    void cut(const std::string& name, std::size_t bytes) const
    {
        const std::string file = folder.file("data/" + name);
        const std::string text = ReadAll(file);
        fs::remove(file);
        WriteAll(file, text.substr(0, bytes));
    }

private:
    TempFolder folder;
};

class DemoTour : public DemoScreenTest<>
{
protected:
    void SetUp() override
    {
        DemoScreenTest::SetUp();
        Core::PlayerNotices::Instance().Clear();
    }
    void TearDown() override
    {
        DemoScreenTest::TearDown();
        Core::PlayerNotices::Instance().Clear();
    }

    // The game's start in the data folder: the start's own scripts, the
    // preload and the logic scripts, then the way to the main menu the load
    // screen takes.
    void start(const std::string& dataFolder)
    {
        makeDemo(dataFolder);
        HandInputToScreen();
        for (const char* script : {"gui.lua", "Preload_Start.lua", "history.lua", "Dialog_Logic.lua", "Radur.lua",
                                   "Tom.lua", "Linda.lua", "Person_Logic.lua", "SomeMult.lua", "LongAction.lua",
                                   "LP_Logic.lua", "TalkGood.lua", "Tom_ActiveTalk.lua", "Radur_ActiveTalk.lua",
                                   "Linda_ActiveTalk.lua", "SkeletalAnimation.lua", "VevezISpy_Logic.lua"})
            Core::Include(script);
        // A player who had the barn's greeting, the shop's first hints and
        // the farm's story on an earlier day: they would lie over the
        // shop's buttons.
        for (const char* hint : {"TrainHello1", "ShopFirstVisit", "TrainScreenSaver", "TrainMoreGames"})
            state.info.ShowHint(hint);
        state.info.setBool("NeedTutorial", false);
        Core::DoString("farmStoryShown = true ToMainMenu()");
        settle();
    }

    // Frames until no screen change runs and the shop, when on top, is at
    // rest; at most ten seconds.
    void settle()
    {
        runFor(0.1f);
        for (int f = 0; f < 200 && (changing() || where().shop == 0); ++f)
            frame();
        // The shop's panels slide in.
        runFor(where().layer == "Shop" ? 1.2f : 0.2f);
    }
    Place where()
    {
        Core::DoString("demoTop = Screen:getMainLayerName() "
                       "demoShop = (demoTop == 'Shop') and ShopState() or -1");
        return Place{LuaGlobal<std::string>("demoTop"), LuaGlobal<int>("demoShop")};
    }
    // The way taken as the window hands it on, then the screen settles.
    void take(const Way& way)
    {
        if (way.escape)
            escape();
        else
            click(way.at);
        settle();
    }
    int cash() const { return state.info.getLocalInt("Cash", -1); }

    ScopedGameInfo state;
    UserFolder user;
};

// Each screen's way out and where it leads, in the order of a tour; each
// leg starts where the one before arrived, so each arrival's way forward is
// the next leg's way.
struct Leg
{
    const char* leg;
    Way way;
    Place to;
};

TEST_F(DemoTour, TheDemosPageAndTheScreensBehindItEachHaveAWayBack)
{
    GlobalLogCapture log;
    start((fs::path(ORCHAVEL_SOURCE_DIR) / "data").string());
    ASSERT_EQ(where(), kMainMenu);
    const Leg tour[] = {
        {"main menu: DEMOS", kMenuDemos, kDemosPage},
        {"demos page: PLAYERS", kDemosPlayers, kPlayers},
        {"player screen: Back", kPlayersBack, kDemosPage},
        {"demos page: PLAYERS again", kDemosPlayers, kPlayers},
        {"player screen: Escape", kEscape, kDemosPage},
        {"demos page: END MOVIE", kDemosEndMovie, kEndMovie},
        {"end movie: a click", kAnywhere, kDemosPage},
        {"demos page: END MOVIE again", kDemosEndMovie, kEndMovie},
        {"end movie: Escape", kEscape, kDemosPage},
        {"demos page: Back", kDemosBack, kMainMenu},
        {"main menu: DEMOS again", kMenuDemos, kDemosPage},
        {"demos page: Escape", kEscape, kMainMenu},
        {"main menu: PLAY", kMenuPlay, kShopPage},
    };
    for (const Leg& leg : tour) {
        take(leg.way);
        ASSERT_EQ(where(), leg.to) << leg.leg;
    }
    const std::string logged = log.logged();
    EXPECT_EQ(logged.find("LUA: Error"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("Assertion failed"), std::string::npos) << logged;
    EXPECT_TRUE(Core::PlayerNotices::Instance().Raised().empty());
}

TEST_F(DemoTour, TheShopAndTheCreditsLeadBackToTheMainMenu)
{
    GlobalLogCapture log;
    start((fs::path(ORCHAVEL_SOURCE_DIR) / "data").string());
    const Leg tour[] = {
        {"main menu: PLAY", kMenuPlay, kShopPage},
        // The strip's first lesson, for a player who has bought nothing
        // yet, takes every press until its OK; then Back leads to the page.
        {"shop: DESIGN", kShopDesign, kDesignStrip},
        {"design strip: Back, under its lesson", kDesignBack, kDesignStrip},
        {"design strip: the lesson's OK", kLessonOk, kDesignStrip},
        {"design strip: Back", kDesignBack, kShopPage},
        {"shop: DESIGN again", kShopDesign, kDesignStrip},
        {"design strip: Back, the lesson read", kDesignBack, kShopPage},
        {"shop: MENU", kShopMenu, kMainMenu},
        {"main menu: DEMOS", kMenuDemos, kDemosPage},
        {"demos page: Back", kDemosBack, kMainMenu},
    };
    for (const Leg& leg : tour) {
        take(leg.way);
        ASSERT_EQ(where(), leg.to) << leg.leg;
    }
    // The credits: the extras' sign opens them in the collector's edition
    // (and the last purchase); a click, or Escape, leaves for the main menu.
    for (const Way& out : {kAnywhere, kEscape}) {
        Core::DoString("ChangeScreen('Credits')");
        settle();
        ASSERT_EQ(where(), kCredits);
        runFor(0.5f);
        take(out);
        ASSERT_EQ(where(), kMainMenu) << (out.escape ? "Escape" : "a click");
    }
    take(kMenuDemos);
    EXPECT_EQ(where(), kDemosPage) << "the main menu's way forward";
    const std::string logged = log.logged();
    EXPECT_EQ(logged.find("LUA: Error"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("Assertion failed"), std::string::npos) << logged;
}

TEST_F(DemoTour, AShopWithoutItsSettingsIsToldOnceAndLeavesAPlainMainMenuWhosePlayStartsTheNextLevel)
{
    DemoDataCopy data;
    data.cut("Shop_Settings.xml", 3000);
    GlobalLogCapture log;
    start(data.path());
    EXPECT_NE(log.logged().find("Shop_Settings.xml: line "), std::string::npos) << "the parser's place stays in the log";
    const std::vector<std::string> told = Core::PlayerNotices::Instance().Raised();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "The shop's settings \"Shop_Settings.xml\" in the game's data folder are damaged, so the shop "
                       "cannot open. A plain main menu takes its place, where PLAY starts the next level.");
    ASSERT_EQ(where(), kPlainMenu);
    const int money = cash();

    // PLAY: the next level behind its intro.
    take(kPlainPlay);
    for (int f = 0; f < 400 && where().layer != "ISpyField"; ++f)
        frame();
    EXPECT_EQ(where().layer, "ISpyField");
    EXPECT_EQ(cash(), money);
    EXPECT_EQ(Core::PlayerNotices::Instance().Raised().size(), 1u) << "told once";
}

TEST_F(DemoTour, WithNoLevelToStartEitherThePlainMenuNamesTheDamagedFilesAndOnlyQuitIsLeft)
{
    DemoDataCopy data;
    data.cut("Shop_Settings.xml", 3000);
    data.cut("levels/Kitchen_2.xml", 3000);
    start(data.path());
    ASSERT_EQ(where(), kPlainMenu);
    take(kPlainPlay);
    EXPECT_EQ(where(), kPlainMenu) << "no level starts";
    const std::vector<std::string> told = Core::PlayerNotices::Instance().Raised();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1], "The level cannot be played: its file \"levels/Kitchen_2.xml\" in the game's data folder is "
                       "missing or damaged. You stay where you were, and your money is as it was.");
    Core::DoString("demoPlayShown = PlainMenuWidget('Play'):isVisible() "
                   "demoQuitShown = PlainMenuWidget('Quit'):isVisible()");
    EXPECT_FALSE(LuaGlobal<bool>("demoPlayShown"));
    EXPECT_TRUE(LuaGlobal<bool>("demoQuitShown"));
}

TEST_F(DemoTour, ALevelThatCannotBeReadIsToldAtEachTryAndLeavesTheShopWorkingAndTheMoneyAsItWas)
{
    DemoDataCopy data;
    data.cut("levels/Kitchen_2.xml", 3000);
    GlobalLogCapture log;
    start(data.path());
    ASSERT_EQ(where(), kMainMenu);
    take(kMenuPlay);
    ASSERT_EQ(where(), kShopPage);
    const int money = cash();

    take(kShopStartGame);
    EXPECT_EQ(where(), kShopPage) << "no intro, no empty board";
    EXPECT_NE(log.logged().find("levels/Kitchen_2.xml: line "), std::string::npos) << log.logged();
    const std::string text = "The level cannot be played: its file \"levels/Kitchen_2.xml\" in the game's data "
                             "folder is missing or damaged. You stay where you were, and your money is as it was.";
    EXPECT_EQ(Core::PlayerNotices::Instance().Raised(), std::vector<std::string>{text});
    EXPECT_EQ(cash(), money);

    // PLAY again says it again, once shown; the shop's buttons work: DESIGN
    // opens its strip.
    Core::PlayerNotices::Instance().TakeWaiting();
    take(kShopStartGame);
    EXPECT_EQ(Core::PlayerNotices::Instance().Raised(), (std::vector<std::string>{text, text}));
    EXPECT_EQ(where(), kShopPage);
    take(kShopDesign);
    EXPECT_EQ(where(), kDesignStrip);
    EXPECT_EQ(cash(), money);
}

} // namespace
