// The load screen as a widget: its scene from the settings file, the
// drawing order by depth, the side panels and the opening veil read back
// from the device, the loading and the loaded phases, the mouse through the
// engine's input state in play and in screensaver mode, its messages and
// what it queues, and a settings file that is missing or has no progress.
#include "LoadScreenTestSupport.h"

#include "Core/ResourceManagerImpl.h"

#include <chrono>
#include <thread>

#include <sys/stat.h>

#include "Screens/LSCloud.h"
#include "Screens/LSProgress.h"
#include "Screens/LoadScreenBlick.h"
#include "Screens/LoadScreenWidget.h"

namespace {

using LoadScreenWidgetTest = LoadScreenWidgetFixture;

TEST_F(LoadScreenWidgetTest, TheSceneIsMadeByExactTypeInFileOrderWithTheProgressLast)
{
    // The type name has to match exactly. "sprite" in lower case and the unknown "Meadow" make no
    // object and leave no gap, so the six entries give four objects and the progress is added
    // behind them.
    LoadScreenWidget* widget =
        show(Object("Cloud", "cloud", 100, 600, 20, "speed=\"5\"") + Object("sprite", "red", 0, 0, 1) +
             Object("Sprite", "red", 0, 0, 1) + Object("Blick", "red", 0, 0, 1) + Object("Meadow", "red", 0, 0, 1) +
             Object("Cloud", "cloud", 800, 600, 30, "speed=\"-5\""));
    // Has to be an assertion that stops the test, because the lines below index the list up to
    // element 4.
    ASSERT_EQ(widget->objects.size(), 5u) << "two clouds, one sprite, one glint and the progress";
    EXPECT_NE(dynamic_cast<LSCloud*>(widget->objects[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<LSSprite*>(widget->objects[1].get()), nullptr);
    // The cast above would also accept a class derived from LSSprite, so this rules out a cloud
    // standing in the sprite's place.
    EXPECT_EQ(dynamic_cast<LSCloud*>(widget->objects[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<LoadScreenBlick*>(widget->objects[2].get()), nullptr);
    EXPECT_NE(dynamic_cast<LSCloud*>(widget->objects[3].get()), nullptr);
    EXPECT_EQ(widget->objects[4].get(), widget->progress);
    // The list for the loading phase points at the same clouds that the scene holds. The sprite
    // and the glint stay out of it, and so does the progress, although it runs while loading too.
    ASSERT_EQ(widget->loadingUpdaters.size(), 2u);
    EXPECT_EQ(widget->loadingUpdaters[0], widget->objects[0].get());
    EXPECT_EQ(widget->loadingUpdaters[1], widget->objects[3].get());
    EXPECT_EQ(widget->butterfly, nullptr);
    EXPECT_EQ(widget->farmer, nullptr);
}

TEST_F(LoadScreenWidgetTest, EqualDepthsKeepFileOrderInEveryFrameAndDeeperObjectsLieBehind)
{
    // Blue, first in the file but nearest, over the red and green of one
    // depth, green over red as the file has them.
    LoadScreenWidget* widget = show(Object("Sprite", "blue", 130, 100, 1) + Object("Sprite", "red", 100, 100, 5) +
                                    Object("Sprite", "green", 120, 100, 5));
    // Several frames are needed because the order has to survive repeated updates and draws. A
    // sort that does not keep equal depths in order could pass in the first frame and swap red and
    // green in a later one.
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        // Half a second also outlasts the opening veil, which lasts a third of a second, so the
        // first draw already shows plain colours.
        widget->Update(0.5f);
        drawOnly(*widget);
        // The left edges are 100 for red, 120 for green and 130 for blue. So 105 can be red alone,
        // 125 sets green against red at equal depth, and 135 sets the nearer blue against both.
        EXPECT_TRUE(isNear(105, 110, kRedArgb));
        EXPECT_TRUE(isNear(125, 110, kGreenArgb));
        EXPECT_TRUE(isNear(135, 110, kBlueArgb));
        EXPECT_TRUE(isNear(165, 110, kBlueArgb));
        EXPECT_EQ(widget->objects.back().get(), widget->progress) << "the progress, deepest of none, drawn last";
    }
}

TEST_F(LoadScreenWidgetTest, TheVeilIsOpaqueAtFirstAndGoneAThirdOfASecondAfterTheFirstUpdate)
{
    LoadScreenWidget* widget = show(Object("Sprite", "red", 100, 100, 1));
    drawOnly(*widget);
    EXPECT_TRUE(isNear(110, 110, 0xFF000000u, 2)) << "fully black before any update";
    // A sixth of a second is half of the veil's third, so half of the full red comes through: 255
    // / 2 is about 128. The second step of the same length uses up the rest.
    widget->Update(1.0f / 6.0f);
    drawOnly(*widget);
    EXPECT_TRUE(near(pixel(110, 110), {128, 0, 0}, 6)) << pixel(110, 110);
    widget->Update(1.0f / 6.0f);
    drawOnly(*widget);
    EXPECT_TRUE(isNear(110, 110, kRedArgb, 2)) << pixel(110, 110);
}

TEST_F(LoadScreenWidgetTest, TheSidePanelsFrameTheScene)
{
    LoadScreenWidget* widget = show(Object("Sprite", "red", 0, 0, 1));
    // A whole second removes the veil, so the panel colours can be compared undimmed.
    widget->Update(1.0f);
    drawOnly(*widget);
    // The sprite starts at (0, 0) and reaches past x = 33, so the points at x = 1 and x = 29 would
    // be red if the panels were not drawn over the scene. Between 29 and 33 the left panel ends.
    EXPECT_TRUE(isNear(1, 1, kCyanArgb));
    EXPECT_TRUE(isNear(997, 1, kOrangeArgb));
    EXPECT_TRUE(isNear(29, 742, kBrownArgb));
    EXPECT_TRUE(isNear(29, 1, kWhiteArgb));
    EXPECT_TRUE(isNear(33, 1, kRedArgb)) << "the scene between them";
}

TEST_F(LoadScreenWidgetTest, WhileLoadingOnlyTheCloudsAndTheProgressRunAndAllRunOnceLoaded)
{
    LoadScreenWidget* widget = show(Object("Cloud", "cloud", 400, 600, 20, "speed=\"20\""));
    auto* cloud = static_cast<LSCloud*>(widget->objects[0].get());
    app->load(3000);
    widget->Update(1.0f);
    EXPECT_GT(cloud->angle, 0.0f);
    EXPECT_GT(widget->progress->value, 0.0f);
    // The wind keeps its own clock, and it has to run in the loading phase as well, not just once
    // everything is loaded.
    const float wind = widget->wind.time;
    EXPECT_GT(wind, 0.0f);

    widget->AcceptMessage(Message("Loaded"));
    finish(*widget);
    // Taken after the bar has been run to its end, so that the step measured below is a single
    // update in the loaded phase.
    const float angle = cloud->angle;
    widget->Update(1.0f);
    // A speed of 20 turns the cloud by 0.02 in one second, a thousandth of the setting. The cloud
    // stands both in the scene and in the loading list, so the exact amount also proves that it is
    // updated once per frame; updating both lists would give 0.04.
    EXPECT_NEAR(cloud->angle, angle + 0.02f, 1e-5f);
}

TEST_F(LoadScreenWidgetTest, AClickLeadsOnOnlyOnceLoadedAndNeverAfterTestMode)
{
    struct Case
    {
        const char* message; // sent before the bar completes, or none
        bool leadsOn;
    };
    // Without a message the second click still falls into the loading phase. "TestMode" lets the
    // bar finish like "Loaded" does, but the click after it must queue nothing.
    const Case cases[] = {{nullptr, false}, {"Loaded", true}, {"TestMode", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message ? c.message : "no message");
        LoadScreenWidget* widget = show();
        live->click(500, 400);
        EXPECT_TRUE(TakeReports().empty()) << "a click while loading";
        if (c.message) {
            widget->AcceptMessage(Message(c.message));
            finish(*widget);
        }
        // Empties the queue of whatever finishing may have left there, so that the comparison
        // below sees the second click alone.
        TakeReports();
        live->click(500, 400);
        EXPECT_EQ(TakeReports(), c.leadsOn ? std::vector<std::string>{"StartCross/"} : std::vector<std::string>{});
        // Ends this round's screen before the next show() builds another. The widget pointer must
        // not be used after this.
        live.reset();
    }
}

TEST_F(LoadScreenWidgetTest, InScreensaverModeAQuickMoveOrAPressClosesItAndLoadedQueuesOnlyItsOwnMessage)
{
    info().SetScreenSaverMode(true);
    struct Case
    {
        float pause; // between the two moves, in updates of the widget
        int dx;
        bool closes;
    };
    // 40 pixels in 0.02 s is 80000 squared pixels a second.
    const Case cases[] = {{0.02f, 40, true}, {0.05f, 40, false}, {0.005f, 40, false}, {0.02f, 30, false}};
    // Squared distance over time gives 80000, 32000, 320000 and 45000 for the four rows. The limit
    // therefore lies between 45000 and 80000. The third row is the fastest and still must not
    // close the window, because 0.005 s is too short a time to judge a speed by.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pause << " s, " << c.dx << " px");
        // The log grows through the whole test, so the search below starts at this length.
        // Otherwise the line from the first round would be found again in the later ones.
        const std::size_t before = logged().size();
        LoadScreenWidget* widget = show();
        live->move(300, 300);
        EXPECT_TRUE(TakeReports().empty()) << "the first move only sets the place";
        // Moves the widget's own clock on. The speed is taken from time given through updates, not
        // from real time, which keeps the rounds exact.
        widget->Update(c.pause);
        live->move(300 + c.dx, 300);
        EXPECT_EQ(TakeReports(), c.closes ? std::vector<std::string>{"CloseWindow/"} : std::vector<std::string>{});
        EXPECT_EQ(logged().find("LoadScreen mouse move", before) != std::string::npos, c.closes);
        live.reset();
    }

    LoadScreenWidget* widget = show();
    // A press closes at once, with no earlier move and no speed involved.
    live->down(10, 10);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"CloseWindow/"});
    EXPECT_NE(logged().find("LoadScreen mouseDown"), std::string::npos);

    // In this mode "Loaded" is answered with a message of its own and goes no further: the
    // progress is not told to finish and the end of loading is not logged.
    widget->AcceptMessage(Message("Loaded"));
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"LoadScreenSaver/"});
    EXPECT_EQ(widget->progress->state, LSProgress::Loading) << "the objects do not get it";
    EXPECT_EQ(logged().find("END LOAD!"), std::string::npos);
}

TEST_F(LoadScreenWidgetTest, APressOutsideScreensaverModeIsNotTakenAndQueuesNothing)
{
    LoadScreenWidget* widget = show();
    // Called on the widget itself because the return value matters: false tells the caller that
    // the press was not taken here.
    EXPECT_FALSE(widget->MouseDown(IPoint(10, 10)));
    live->move(300, 300);
    // The same 40 pixels in 0.02 s that close the window in screensaver mode, so the mode alone
    // makes the difference.
    widget->Update(0.02f);
    live->move(340, 300);
    EXPECT_TRUE(TakeReports().empty());
    EXPECT_EQ(logged().find("LoadScreen mouse"), std::string::npos);
}

TEST_F(LoadScreenWidgetTest, KeysReachTheProgressInDeveloperModeAndCloseTheScreensaverInItsMode)
{
    struct Case
    {
        bool devMode, screensaver;
        LSProgress::State after; // of "f" while loading
        std::vector<std::string> queued;
    };
    const Case cases[] = {
        {false, false, LSProgress::Loading, {}},
        {true, false, LSProgress::Finishing, {}},
        {false, true, LSProgress::Loading, {"CloseWindow/"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "developer " << c.devMode << ", screensaver " << c.screensaver);
        // Both settings are written in every round, since a value left from the row before would
        // otherwise carry over into the next one.
        info().setGlobalBool("DevMode", c.devMode);
        info().SetScreenSaverMode(c.screensaver);
        LoadScreenWidget* widget = show();
        // 102 is the character code of "f". In developer mode it makes the progress finish early;
        // in screensaver mode the key closes the window and the progress stays as it was.
        live->layer->KeyPress(102);
        EXPECT_EQ(widget->progress->state, c.after);
        EXPECT_EQ(TakeReports(), c.queued);
        live.reset();
    }
}

TEST_F(LoadScreenWidgetTest, LoadedPlaysTheEndTakesThePlayersCursorAndReachesEveryObject)
{
    for (bool cursor : {true, false}) {
        SCOPED_TRACE(cursor);
        info().setCustomCursor(cursor);
        // Starts from the opposite of the player's setting, so the check after the message cannot
        // pass just because the value was already right.
        app->customCursor = !cursor;
        LoadScreenWidget* widget = show();
        widget->AcceptMessage(Message("Loaded"));
        EXPECT_EQ(app->customCursor, cursor);
        EXPECT_EQ(widget->progress->state, LSProgress::Finishing);
        // "Loaded" by itself queues nothing: leading on waits for a click after the bar is
        // complete.
        EXPECT_TRUE(TakeReports().empty());
        live.reset();
    }
    EXPECT_NE(logged().find("END LOAD!"), std::string::npos);
}

TEST_F(LoadScreenWidgetTest, ShutDownEndsTheLoadingAndAsksTheApplicationToStop)
{
    LoadScreenWidget* widget = show();
    // Has to hold beforehand, or the check that the loading has ended would prove nothing.
    ASSERT_TRUE(app->isLoading());
    widget->AcceptMessage(Message("ShutDown"));
    EXPECT_FALSE(app->isLoading());
    EXPECT_FALSE(app->isRunning());
}

TEST_F(LoadScreenWidgetTest, WithoutItsSettingsFileOrItsProgressTheScreenIsLoggedAndFinishesOnLoaded)
{
    struct Case
    {
        const char* settings; // null: no file
        const char* logLine;
        const char* message;
    };
    // The third text breaks off after 12 characters of <LoadScreen> and 10 of <Objects/>, so the
    // reader meets the end at column 23. That row also shows that "TestMode" can finish a screen
    // that has no progress.
    const Case cases[] = {
        {nullptr, "LoadScreen_Objects.xml", "Loaded"},
        {"<LoadScreen><Objects/></LoadScreen>", "has no \"Progress\"", "Loaded"},
        {"<LoadScreen><Objects/>", "LoadScreen_Objects.xml: line 1, column 23: unexpected end of data", "TestMode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings ? c.settings : "no file");
        // Removes what the fixture or the row before has left, so that the row with a null text
        // really runs without a settings file.
        std::filesystem::remove(folder->file("LoadScreen_Objects.xml"));
        if (c.settings)
            WriteAll(folder->file("LoadScreen_Objects.xml"), c.settings);
        const std::size_t before = logged().size();
        // Built by hand instead of through show(), whose scene always brings a progress with it.
        live = std::make_unique<LiveLayer>("LoadScreen");
        LoadScreenWidget* widget = live->add(new LoadScreenWidget("LoadScreen"));
        EXPECT_NE(logged().find(c.logLine, before), std::string::npos) << logged().substr(before);
        EXPECT_EQ(widget->progress, nullptr);
        // With no bar to wait for, the message alone decides: the screen is unfinished until it
        // arrives and finished right after it, without an update in between.
        EXPECT_FALSE(widget->IsFinished());
        widget->AcceptMessage(Message(c.message));
        EXPECT_TRUE(widget->IsFinished());
        // Updating and drawing have to cope with the null progress, both here and in the click
        // that follows.
        widget->Update(0.1f);
        drawOnly(*widget);
        live->click(500, 400);
        const bool leadsOn = std::string(c.message) == "Loaded";
        EXPECT_EQ(TakeReports(), leadsOn ? std::vector<std::string>{"StartCross/"} : std::vector<std::string>{});
        live.reset();
    }
}

TEST_F(LoadScreenWidgetTest, RecreatingTheHiddenObjectPicturesStartsTheToolWithoutWaitingOrLogsItsAbsence)
{
    LoadScreenWidget* widget = show();
    info().setBool("DevMode", true);
    // With the folder gone the start has to fail. The failure is logged and the widget goes on, so
    // the same one can take the message again below.
    std::filesystem::remove_all(folder->file("Utils"));
    widget->AcceptMessage(Message("RecreateISpyResources"));
    EXPECT_NE(logged().find("cannot start \"utils\\ISpyResourceUtil.exe\""), std::string::npos) << logged();

    // The tool's folder and name in other letter cases, as a data path may
    // find them. It waits (10 s at most) for a sign that only comes once
    // the message has been handled, then leaves its mark.
    std::filesystem::create_directories(folder->file("Utils"));
    const std::string tool = folder->file("Utils/ispyresourceutil.EXE");
    // The script looks for "go" and leaves its mark by relative names, so it also relies on being
    // started with the data folder as its working directory. It writes "ran" when it has seen the
    // sign and "waited" when it has given up.
    WriteAll(tool, "#!/bin/sh\nfor i in $(seq 200); do [ -e go ] && { echo ran > tool-ran; exit 0; }; sleep 0.05; done\n"
                   "echo waited > tool-ran\n");
    ::chmod(tool.c_str(), 0755);
    // A sign left from an earlier run would let the tool finish while the message is still being
    // handled, and the test would then prove nothing.
    std::filesystem::remove(folder->file("go"));
    std::filesystem::remove(folder->file("tool-ran"));
    widget->AcceptMessage(Message("RecreateISpyResources"));
    // Written only after AcceptMessage has returned. Had the call waited for the tool, the sign
    // would have come too late and the mark would read "waited".
    WriteAll(folder->file("go"), "");
    // 600 steps of 20 ms make 12 s, more than the tool's own 10 s, so a tool that gave up is still
    // seen and reported by its text.
    for (int i = 0; i < 600 && !std::filesystem::exists(folder->file("tool-ran")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ReadAll(folder->file("tool-ran")), "ran\n") << "the message was handled without waiting for the tool";
    std::filesystem::remove_all(folder->file("Utils"));
    std::filesystem::remove(folder->file("tool-ran"));
    std::filesystem::remove(folder->file("go"));
}

TEST_F(LoadScreenWidgetTest, AMissingPictureIsLoggedOnceHoweverManyFramesDrawIt)
{
    // Described, in an uploaded group, but its file is gone.
    WriteAll(folder->file("GoneResources.xml"), "<Resources><Textures group=\"GoneTest\" basePath=\"art/\">"
                                                "<texture id=\"LS_Gone\" path=\"ls_gone.png\"/></Textures></Resources>");
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    resources.LoadDescription("GoneResources.xml");
    resources.UploadGroup("GoneTest");
    // Two objects of different types share the missing picture, so the log line must not be
    // repeated per object any more than per frame.
    LoadScreenWidget* widget = show(Object("Sprite", "LS_Gone", 100, 100, 5) + Object("Leaf", "LS_Gone", 0, 0, 4));
    for (int i = 0; i < 60; ++i) {
        widget->Update(0.1f);
        drawOnly(*widget);
    }
    // The path in the log is the group's base path joined with the texture's own: "art/" and
    // "ls_gone.png".
    EXPECT_EQ(GlobalLogCapture::count(logged(), "Image not found art/ls_gone.png"), 1u) << logged();
}

TEST_F(LoadScreenWidgetTest, OutsideDeveloperModeNoScriptStartsTheTool)
{
    LoadScreenWidget* widget = show();
    // The tool is there and can be run, so a missing mark can only mean that it was not started.
    // This script waits for no sign and would leave its mark at once.
    std::filesystem::create_directories(folder->file("Utils"));
    const std::string tool = folder->file("Utils/ispyresourceutil.EXE");
    WriteAll(tool, "#!/bin/sh\necho ran > tool-ran\n");
    ::chmod(tool.c_str(), 0755);
    std::filesystem::remove(folder->file("tool-ran"));
    widget->AcceptMessage(Message("RecreateISpyResources"));
    // The refused message is named in the log, while the absent "cannot start" shows that no start
    // was even tried.
    EXPECT_NE(logged().find("RecreateISpyResources"), std::string::npos) << logged();
    EXPECT_EQ(logged().find("cannot start"), std::string::npos) << logged();
    // Long enough for a started tool to have left its mark.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(std::filesystem::exists(folder->file("tool-ran")));
    std::filesystem::remove_all(folder->file("Utils"));
}

} // namespace
