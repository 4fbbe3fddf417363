// The demo's shop with its own layers, scripts and data, run frame by frame
// as the main loop runs it, the player's clicks and keys coming through the
// engine's input state as the window hands them on. The farm's cut-scene
// starts by itself a while after the player comes into the shop; LOOK
// pressed at any frame around that moment, and Escape after it, still leave
// a shop that takes the next clicks. HINT shows the help page over the
// darkened scene, and a press under it puts it away before it leads on. A new player is greeted by the shop's
// tutorial once he leaves the main menu, and its skip ends it for good; the
// developer's keys start the steps they name.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "App/GameTypeCreators.h"
#include "App/MyApplication.h"
#include "Core/ControllerManager.h"
#include "Core/GlobalLogCapture.h"
#include "Core/InputState.h"
#include "Core/LuaThread.h"
#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/WidgetFactory.h"
#include "DemoGame.h"
#include "Interface/CheckList.h"
#include "Interface/HelpWindow.h"
#include "GameFixture.h"
#include "Shop/Shop.h"
#include "Shop/SlidingPanel.h"
#include "Support/HeadlessDevice.h"
#include "Support/ScopedGameInfo.h"

namespace {

namespace fs = std::filesystem;

// Where the demo's settings put the buttons (origin bottom left).
const IPoint kPlay(880, 70);
const IPoint kLook(820, 712);
const IPoint kHint(734, 712);
const IPoint kDesign(110, 80);
const IPoint kBack(110, 150);
const IPoint kMenu(290, 712);
// A bare stretch of the barn's wall: its open door would lead out to the
// garden.
const IPoint kAway(200, 620);
const IPoint kSkip(940, 738);
// The tutorial's skip button on its panel at the top.
const IPoint kTutorialSkip(514, 738);

class DemoShop : public DemoScreenTest<>
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_NO_FATAL_FAILURE(DeviceTest::SetUpTestSuite());
    }
    void SetUp() override
    {
        DemoScreenTest::SetUp();
        makeDemo();
        static bool described = false;
        if (!described) {
            described = true;
            Core::DoString("LoadResource('Resources.xml') LoadResource('MenuResources.xml') "
                           "LoadResource('ShopResources.xml') LoadResource('DialogResources.xml') "
                           "LoadResource('TutorialResources.xml') LoadResource('PortraitResources.xml') "
                           "LoadText('text/Menus.xml') LoadText('text/Shop.xml') LoadText('text/Tutorial.xml')");
        }
        HandInputToScreen();
        Core::messageManager.ClearAll();
    }

    // The demo's layers afresh (their scripts with them), and the shop's
    // main menu over the barn as the load screen leads into it.
    void startInTheMenu()
    {
        luaThreadManager.TerminateAll();
        Core::controllerManager.clear();
        Core::screen.Clear();
        Core::guiManager.clear();
        Core::messageManager.ClearAll();
        // The story's end calls back into it; the farmer, Linda, Tom and the dog
        // in the barn ask their own scripts what to do next (the hall's first
        // messages, as it is made, already reach them), and a click in the
        // barn asks the scripts for its sound.
        for (const char* script : {"history.lua", "Radur.lua", "Linda.lua", "Linda_ActiveTalk.lua", "Tom.lua",
                                   "Tom_ActiveTalk.lua", "Person_Logic.lua", "garden.lua"})
            Core::Include(script);
        for (const char* file : {"layers\\Transitions.xml", "layers\\Mult.xml", "layers\\Shop.xml", "layers\\Hall.xml"})
            Core::guiManager.LoadLayers(file);
        shop = dynamic_cast<Shop*>(Core::guiManager.getLayer("Shop")->getWidget("Shop"));
        ASSERT_NE(shop, nullptr);
        Core::DoString("ChangeScreen('Shop', 'ShowMainMenu')");
        runFor(2.0f);
        ASSERT_EQ(shopState(), 3) << "the main menu";
    }

    // The player had the barn's greeting on an earlier visit.
    void greeted()
    {
        state.info.ShowHint("TrainHello1");
        state.info.setBool("NeedTutorial", false);
    }
    // Frames until the shop's tutorial shows its dialog, at most the seconds.
    bool tutorialShownWithin(float seconds)
    {
        for (float t = 0.0f; t < seconds && shop->tutorial.GetState() != TaskTutorial::kShown; t += kFrame)
            frame();
        return shop->tutorial.GetState() == TaskTutorial::kShown;
    }
    // The step that the scripts hear shows, "" for none.
    std::string scriptStep()
    {
        Core::DoString("demoTutorialStep = shopTutorialStep or ''");
        return LuaGlobal<std::string>("demoTutorialStep");
    }
    bool storyPlaying()
    {
        Core::DoString("demoStoryPlaying = farmStoryPlaying");
        return LuaGlobal<bool>("demoStoryPlaying");
    }
    // The frames from a click on PLAY to the start of the farm story's
    // cross-fade, for a player greeted on an earlier day (the story would
    // wait for the greeting).
    void measureFarmStory(int& storyFrame)
    {
        ASSERT_NO_FATAL_FAILURE(startInTheMenu());
        greeted();
        click(kPlay);
        storyFrame = 0;
        while (!changing() && storyFrame < 1000) {
            frame();
            ++storyFrame;
        }
        ASSERT_LT(storyFrame, 1000) << "the farm story starts by itself";
    }
    IPoint slotCentre(int i) const
    {
        return shop->slots[i].GetPosition() + shop->shopPanel->GetPosition().ToIPoint();
    }
    bool panelsIn() const
    {
        return shop->menuPanel->GetStateName() == "in" && shop->shopPanelLeft->GetStateName() == "in" &&
               shop->shopPanel->GetStateName() == "in";
    }

    UserFolder user;
    ScopedGameInfo state;
    Shop* shop = nullptr;
};

// The click's move, press and release come in three frames, the last at
// the offset from the frame the story's cross-fade would begin: from before
// the story's start to a press before it and a release after it (the click
// is finished: the story waits for it), to both after it (the cover takes
// them), and on through the cross-fade and the story's first seconds. The story is skipped, or plays to its end by itself. Each
// case is a test of its own: each starts the demo's shop twice, and one
// test of all ten ran close to its time limit on a busy machine.
struct LookCase
{
    int offset;
    bool skipped;
};

class DemoShopLook : public DemoShop, public ::testing::WithParamInterface<LookCase>
{
};

TEST_P(DemoShopLook, ClickedAroundTheStartOfTheFarmStoryAndEscapeLeaveAShopThatTakesClicks)
{
    int storyFrame = 0;
    ASSERT_NO_FATAL_FAILURE(measureFarmStory(storyFrame));

    const LookCase c = GetParam();
    GlobalLogCapture log;
    ASSERT_NO_FATAL_FAILURE(startInTheMenu());
    click(kPlay);
    for (int f = 0; f < storyFrame + c.offset - 3; ++f)
        frame();
    click(kLook);
    escape();
    runFor(1.5f);
    if (shopState() == 0) {
        // Looking at the scene: a click ends it, and the story comes
        // at the next look of its thread.
        click(kAway);
        escape();
    }
    for (int f = 0; f < 400 && !storyPlaying(); ++f)
        frame();
    ASSERT_TRUE(storyPlaying());
    if (c.skipped) {
        // Its skip button stands at the right end of the top panel.
        runFor(1.5f);
        click(kSkip);
        escape();
        runFor(3.0f);
    } else {
        for (int f = 0; f < 600 && (storyPlaying() || changing()); ++f)
            frame();
        runFor(1.0f);
    }
    EXPECT_FALSE(storyPlaying());
    ASSERT_EQ(shopState(), 1) << "back at the shop's page";
    EXPECT_TRUE(panelsIn());

    // The shop takes clicks: LOOK, a click back, then the designs.
    click(kLook);
    runFor(1.0f);
    EXPECT_EQ(shopState(), 0);
    click(kAway);
    runFor(1.0f);
    EXPECT_EQ(shopState(), 1);
    EXPECT_TRUE(panelsIn());
    click(kDesign);
    runFor(1.5f);
    EXPECT_EQ(shopState(), 2) << "the design strip";
    const std::string logged = log.logged();
    EXPECT_EQ(logged.find("Assertion failed"), std::string::npos) << "Escape has its branch: " << logged;
    EXPECT_EQ(logged.find("LUA: Error"), std::string::npos) << logged;
}

INSTANTIATE_TEST_SUITE_P(LookReleased, DemoShopLook,
                         ::testing::Values(LookCase{-3, true}, LookCase{-2, true}, LookCase{-1, true},
                                           LookCase{0, true}, LookCase{0, false}, LookCase{1, true},
                                           LookCase{2, true}, LookCase{20, false}, LookCase{60, true},
                                           LookCase{100, false}),
                         [](const ::testing::TestParamInfo<LookCase>& info) {
                             const int o = info.param.offset;
                             return std::string(o < 0 ? "Before" : "After") + std::to_string(o < 0 ? -o : o) +
                                    "Frames" + (info.param.skipped ? "Skipped" : "PlayedOut");
                         });

// HINT clicked, its release at the offset from the frame the farm story's
// cross-fade would begin: its help page over the shop's page, which the
// story waits for, then the story's skip.
class DemoShopHint : public DemoShop, public ::testing::WithParamInterface<int>
{
};

TEST_P(DemoShopHint, HintAroundTheStartOfTheFarmStoryAndTheStorysSkipLeaveTheWholeShopWorking)
{
    int storyFrame = 0;
    ASSERT_NO_FATAL_FAILURE(measureFarmStory(storyFrame));

    GlobalLogCapture log;
    ASSERT_NO_FATAL_FAILURE(startInTheMenu());
    click(kPlay);
    for (int f = 0; f < storyFrame + GetParam() - 3; ++f)
        frame();
    click(kHint);
    runFor(1.5f);
    if (shop->helpMode) {
        // The player reads: the story waits until HINT puts the page away.
        runFor(4.0f);
        EXPECT_FALSE(changing() || storyPlaying());
        click(kHint);
    }
    for (int f = 0; f < 400 && !storyPlaying(); ++f)
        frame();
    ASSERT_TRUE(storyPlaying());
    EXPECT_FALSE(shop->helpMode);
    runFor(1.5f);
    click(kSkip);
    runFor(3.0f);
    EXPECT_FALSE(storyPlaying());
    ASSERT_EQ(shopState(), 1) << "back at the shop's page";
    EXPECT_TRUE(panelsIn());
    EXPECT_EQ(shop->helpFade, 0.0f);

    // HINT shows the help page and puts it away, and the strip opens.
    click(kHint);
    runFor(0.5f);
    EXPECT_TRUE(shop->helpMode);
    click(kHint);
    runFor(0.5f);
    EXPECT_FALSE(shop->helpMode);
    click(kDesign);
    runFor(1.5f);
    EXPECT_EQ(shopState(), 2) << "the design strip";
    EXPECT_EQ(log.logged().find("LUA: Error"), std::string::npos) << log.logged();
}

INSTANTIATE_TEST_SUITE_P(HintReleased, DemoShopHint, ::testing::Values(-3, -1, 0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             const int o = info.param;
                             return std::string(o < 0 ? "Before" : "After") + std::to_string(o < 0 ? -o : o) +
                                    "Frames";
                         });

// A press on a page slot or on DESIGN just before the farm story would
// begin, held past that moment: the click is the player's. Its release opens
// what it was for, the story waits until the player is back at the page,
// and comes then.
struct HeldCase
{
    const char* what;
    // Where the click leads, as the shop's state query tells it.
    int state;
};

class DemoShopHeld : public DemoShop, public ::testing::WithParamInterface<HeldCase>
{
};

TEST_P(DemoShopHeld, AClickBegunJustBeforeTheFarmStoryIsFinishedAndTheStoryWaitsForThePage)
{
    int storyFrame = 0;
    ASSERT_NO_FATAL_FAILURE(measureFarmStory(storyFrame));

    const HeldCase c = GetParam();
    GlobalLogCapture log;
    ASSERT_NO_FATAL_FAILURE(startInTheMenu());
    click(kPlay);
    state.info.setLocalInt("Cash", 1000);
    shop->AcceptMessage(Message("InitCounter"));
    // The strip's lessons, which would hold its BACK, were on an earlier day.
    for (const char* hint : {"TrainDesignButton", "TrainDesignEmpty", "TrainDesignFirst"})
        state.info.ShowHint(hint);
    for (int f = 0; f < storyFrame - 3; ++f)
        frame();
    const IPoint at = std::string(c.what) == "slot" ? slotCentre(0) : kDesign;
    Core::inputState.OnMouse(at.x, 767 - at.y);
    frame();
    Core::inputState.OnLeftButtonDown();
    runFor(2.0f);
    EXPECT_FALSE(changing() || storyPlaying()) << "held past the story's moment";
    Core::inputState.OnLeftButtonUp();
    runFor(1.5f);
    EXPECT_EQ(shopState(), c.state);
    EXPECT_FALSE(changing() || storyPlaying());
    runFor(3.0f);
    EXPECT_FALSE(changing() || storyPlaying()) << "not over the designs or the strip";

    // Back at the page (a press beside the designs, or BACK), the story
    // comes, and its skip leaves a shop that takes clicks.
    click(c.state == 2 ? kBack : kAway);
    for (int f = 0; f < 400 && !storyPlaying(); ++f)
        frame();
    ASSERT_TRUE(storyPlaying());
    runFor(1.5f);
    click(kSkip);
    runFor(3.0f);
    ASSERT_EQ(shopState(), 1);
    EXPECT_TRUE(panelsIn());
    click(at);
    runFor(1.5f);
    EXPECT_EQ(shopState(), c.state) << "the same click again";
    EXPECT_EQ(log.logged().find("LUA: Error"), std::string::npos) << log.logged();
}

INSTANTIATE_TEST_SUITE_P(Held, DemoShopHeld,
                         ::testing::Values(HeldCase{"slot", 0}, HeldCase{"design", 2}),
                         [](const ::testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.what); });

// The help page that HINT shows holds the shop still while it shows. Each of
// the page's other ways on, pressed under it, puts the page away first and
// then leads where it leads; its way back brings the whole shop back, and
// HINT shows and hides the page again with one press each.
struct UnderHelpCase
{
    const char* what;
    // Where the press is; a page slot when null.
    const IPoint* at;
    // The mode it leads to once its panels have arrived.
    int mode;
    const IPoint* back;
};

void PrintTo(const UnderHelpCase& c, std::ostream* out) { *out << c.what; }

class DemoShopUnderHelp : public DemoShop, public ::testing::WithParamInterface<UnderHelpCase>
{
protected:
    // A player who has had the barn's greeting, the shop's first hints, the
    // strip's and the main menu's lessons and the farm's story, with money
    // for the first purchase: nothing else comes over the page.
    void quiet()
    {
        greeted();
        for (const char* hint : {"ShopFirstVisit", "TrainDesignButton", "TrainDesignEmpty", "TrainDesignFirst",
                                 "TrainScreenSaver", "TrainMoreGames"})
            state.info.ShowHint(hint);
        Core::DoString("farmStoryShown = true");
        state.info.setLocalInt("Cash", 1000);
        shop->AcceptMessage(Message("InitCounter"));
    }
    bool scriptSeesHelp()
    {
        Core::DoString("demoHelpShown = ShopHelpShown()");
        return LuaGlobal<bool>("demoHelpShown");
    }
    // The help page's window of the shop's layer, drawn under the shop.
    HelpWindow* helpWindow()
    {
        return dynamic_cast<HelpWindow*>(Core::guiManager.getLayer("Shop")->getWidget("ShopHelp"));
    }
    // The page as the player sees it: the scene under the panels darkened
    // and its hint boxes shown.
    void expectHelpPageShown()
    {
        HelpWindow* help = helpWindow();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->state, HelpWindow::kShown);
        EXPECT_EQ(help->fade, 1.0f);
        EXPECT_EQ(help->hints.size(), 4u) << "the shop's entry of the help file";
        EXPECT_FALSE(help->shade.items.empty()) << "the scene is darkened";
    }
};

TEST_P(DemoShopUnderHelp, APressUnderTheHelpPagePutsItAwayAndLeadsOnAndTheShopComesBackWhole)
{
    const UnderHelpCase c = GetParam();
    GlobalLogCapture log;
    ASSERT_NO_FATAL_FAILURE(startInTheMenu());
    quiet();
    click(kPlay);
    runFor(1.5f);
    ASSERT_EQ(shopState(), 1);
    ASSERT_TRUE(panelsIn());
    const IPoint at = c.at ? *c.at : slotCentre(0);

    // The scene where no panel lies, before the page and under it.
    const IPoint open(600, 400);
    const Rgb scene = pixel(open.x, open.y);
    click(kHint);
    runFor(1.0f);
    ASSERT_TRUE(shop->helpMode);
    ASSERT_EQ(shop->helpFade, 1.0f) << "the page fully shown";
    EXPECT_TRUE(scriptSeesHelp());
    ASSERT_NO_FATAL_FAILURE(expectHelpPageShown());
    const Rgb darkened = pixel(open.x, open.y);
    EXPECT_LT(darkened.r + darkened.g + darkened.b, (scene.r + scene.g + scene.b) * 2 / 3)
        << "the scene under the page is darkened";
    click(at);
    runFor(2.0f);
    EXPECT_FALSE(shop->helpMode);
    EXPECT_FALSE(scriptSeesHelp());
    EXPECT_EQ(shop->helpFade, 0.0f);
    EXPECT_FALSE(helpWindow()->isVisible()) << "the page went with the shop's help";
    EXPECT_EQ(shop->mode, c.mode);
    EXPECT_EQ(shop->panelShift, 0) << "its panels arrived";

    click(*c.back);
    runFor(2.0f);
    ASSERT_EQ(shopState(), 1) << "back at the page";
    EXPECT_TRUE(panelsIn());
    EXPECT_EQ(shop->panelShift, 0);

    click(kHint);
    runFor(1.0f);
    EXPECT_TRUE(shop->helpMode) << "one press of HINT shows the page";
    ASSERT_NO_FATAL_FAILURE(expectHelpPageShown());
    click(kHint);
    runFor(1.0f);
    EXPECT_FALSE(shop->helpMode) << "and the next puts it away";
    EXPECT_FALSE(helpWindow()->isVisible());
    click(at);
    runFor(2.0f);
    EXPECT_EQ(shop->mode, c.mode) << "the same way on again";
    const std::string logged = log.logged();
    EXPECT_EQ(logged.find("LUA: Error"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("Assertion failed"), std::string::npos) << logged;
}

INSTANTIATE_TEST_SUITE_P(UnderHelp, DemoShopUnderHelp,
                         ::testing::Values(UnderHelpCase{"Look", &kLook, ModeEye, &kAway},
                                           UnderHelpCase{"Menu", &kMenu, ModeMainMenu, &kPlay},
                                           UnderHelpCase{"Slot", nullptr, ModeVariants, &kAway},
                                           UnderHelpCase{"Design", &kDesign, ModeDesign, &kBack}),
                         [](const ::testing::TestParamInfo<UnderHelpCase>& info) {
                             return std::string(info.param.what);
                         });

TEST_F(DemoShop, ANewPlayerIsGreetedOnceOutOfTheMainMenuAndTheSkipEndsTheGreetingForGood)
{
    GlobalLogCapture log;
    ASSERT_NO_FATAL_FAILURE(startInTheMenu());
    ASSERT_TRUE(state.info.getBool("NeedTutorial")) << "a new player";
    runFor(3.0f);
    EXPECT_FALSE(shop->tutorial.IsDialogActive()) << "the greeting waits while the main menu shows";

    // PLAY: the barn greets him, Linda's first words over the shop's page.
    click(kPlay);
    ASSERT_TRUE(tutorialShownWithin(6.0f));
    EXPECT_EQ(shop->tutorial.QueuedNames(), (std::vector<std::string>{"TrainHello1", "TrainHello2", "TrainHello3"}));
    EXPECT_EQ(scriptStep(), "TrainHello1");
    EXPECT_EQ(currentTrainStep, "TrainHello1");
    EXPECT_TRUE(state.info.HintWasShowed("TrainHello1"));
    EXPECT_FALSE(state.info.getBool("NeedTutorial"));

    // The skip panel at the top asks first; YES ends the greeting and with
    // it the shop's first lessons.
    runFor(1.5f);
    click(kTutorialSkip);
    ASSERT_TRUE(tutorialShownWithin(4.0f));
    EXPECT_EQ(shop->tutorial.CurrentStepName(), TaskTutorial::kSkipStepName);
    // YES, where the question's layout placed it.
    const TutorialStep* question = shop->tutorial.FindStep(TaskTutorial::kSkipStepName);
    const IRect yes = question->buttons.Find("SkipHelloTrainYes")->GetScreenRect();
    click(IPoint(yes.x + yes.width / 2, yes.y + yes.height / 2));
    runFor(3.0f);
    EXPECT_FALSE(shop->tutorial.IsDialogActive());
    EXPECT_EQ(scriptStep(), "");
    for (const char* hint : {"TrainHello2", "TrainHello3", "TrainAfterFirstLevel1", "TrainAfterFirstLevel2",
                             "TrainDesignButton", "TrainDesignFirst"})
        EXPECT_TRUE(state.info.HintWasShowed(hint)) << hint;
    EXPECT_EQ(shopState(), 1) << "the shop's page takes clicks again";

    // The next start of the game: PLAY leads to the page and nobody greets.
    ASSERT_NO_FATAL_FAILURE(startInTheMenu());
    click(kPlay);
    EXPECT_FALSE(tutorialShownWithin(6.0f));
    EXPECT_FALSE(shop->tutorial.IsDialogActive());
    EXPECT_EQ(shopState(), 1);
    // The farmer had every gesture he makes at his places for the hints.
    const std::string logged = log.logged();
    EXPECT_EQ(logged.find("LUA: Error"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("Assertion failed"), std::string::npos) << logged;
}

TEST_F(DemoShop, InDeveloperModeF7ListsTheTutorialStepsOverTheShopAndAPickPutsTheListAway)
{
    ASSERT_NO_FATAL_FAILURE(startInTheMenu());
    click(kPlay);
    runFor(1.5f);
    ASSERT_EQ(shopState(), 1);
    auto* list = dynamic_cast<CheckList*>(Core::guiManager.getLayer("Shop")->getWidget("TutorualList"));
    ASSERT_NE(list, nullptr);
    GlobalLogCapture log;
    Core::inputState.OnKeyPress(-118);
    frame();
    EXPECT_FALSE(list->shown) << "only in developer mode";

    state.info.setBool("DevMode", true);
    Core::inputState.OnKeyPress(-118);
    frame();
    ASSERT_TRUE(list->shown);
    ASSERT_EQ(list->items.size(), 13u);
    EXPECT_EQ(list->items[6].value, "TrainDesignButton");
    // The seventh label of the first column.
    click(IPoint(60, 540 - 6 * 20));
    EXPECT_FALSE(list->shown);
    EXPECT_EQ(shopState(), 1) << "the click was the list's";
    // The pick is that step of the shop's tutorial, started at once.
    EXPECT_EQ(shop->tutorial.QueuedNames(), std::vector<std::string>{"TrainDesignButton"});
    EXPECT_TRUE(tutorialShownWithin(4.0f));
    EXPECT_EQ(scriptStep(), "TrainDesignButton");

    // "[" asks for the letter's step, as a letter arriving would.
    Core::inputState.OnKeyPress('[');
    frame();
    EXPECT_EQ(shop->tutorial.QueuedNames(), std::vector<std::string>{"TrainLetter"});
    EXPECT_EQ(log.logged().find("LUA: Error"), std::string::npos) << log.logged();
}

} // namespace
