// The road of a hint window from a script to the player and back: Lua shows
// a window of a layer file over a scene, clicks come through the engine's
// input state as the window's events deliver them, and the window's reports
// reach the layer's Lua handler; also the developer's helpers that close the
// top window and read the tutorial's layers again.
#include <gtest/gtest.h>

#include "App/GameFixture.h"
#include "App/GameTypeCreators.h"
#include "Core/InputState.h"
#include "Core/LuaHost.h"
#include "Core/MessageManager.h"
#include "Core/TempFolder.h"
#include "Core/WidgetFactory.h"
#include "Menus/TrainWindowFunctions.h"
#include "Support/WorkingFolder.h"
#include "TrainWindowTestSupport.h"

namespace {

// The scene, a blocking OK window, a window with a silent aura and one whose
// aura calls a script, and a layer without a window.
const char* const kLayers =
    "<Layers>"
    "<Layer name='Scene'><Controls><SceneRecorder name='Shop'/></Controls></Layer>"
    "<Layer name='Hall'><Controls><SceneRecorder name='Hall'/></Controls></Layer>"
    "<Layer name='TrainOk'><Script>TrainSeen</Script><Controls>"
    "<TrainWindow name='TrainWindow' continue='true' mouse_block='true' textId='trShort'>"
    "<pos x='156' y='333'/></TrainWindow></Controls></Layer>"
    "<Layer name='TrainAura'><Script>TrainSeen</Script><Controls>"
    "<TrainWindow name='TrainWindow' textId='trShort'><Aura texture='trainAura' x='200' y='200'/>"
    "</TrainWindow></Controls></Layer>"
    "<Layer name='TrainScript'><Script>TrainSeen</Script><Controls>"
    "<TrainWindow name='TrainWindow' textId='trShort'>"
    "<Aura texture='trainAura' x='200' y='200' script='TrainAuraClicked' name='barn'/>"
    "</TrainWindow></Controls></Layer>"
    "<Layer name='NoWindow'><Controls><SceneRecorder name='Other'/></Controls></Layer>"
    "</Layers>";

// TrainSeen leaves out messages whose kind is 'Layer', so the table holds the other messages the
// handler gets, each as publisher/data. TrainAuraClicked puts 'aura:' before its entries, which
// tells a call of the aura's script from a report to the layer's handler.
const char* const kScripts = "trainSeen = {}\n"
                             "function TrainSeen(m)\n"
                             "  if not m:is('Layer') then\n"
                             "    table.insert(trainSeen, m:getPublisher() .. '/' .. m:getData())\n"
                             "  end\n"
                             "end\n"
                             "function TrainAuraClicked(m)\n"
                             "  table.insert(trainSeen, 'aura:' .. m:getPublisher() .. '/' .. m:getData())\n"
                             "end\n";

// Loads the layers above into the global GUI manager and makes the global screen the listener of
// the input state, so a test's click takes the engine's own road. These objects outlive a test, so
// SetUp brings them to a known state and TearDown empties them again.
class TrainWindowInput : public TrainWindowTest
{
protected:
    void SetUp() override
    {
        TrainWindowTest::SetUp();
        EnsureGameScripting();
        Core::DoString(kScripts);
        // Both element names must be known to the factory before LoadLayers reads a file that uses
        // them.
        WidgetFactory::Register("TrainWindow", &CreateGameWidget<TrainWindow>);
        WidgetFactory::Register("SceneRecorder", &CreateGameWidget<SceneRecorder>);
        WriteAll(folder.file("train-layers.xml"), kLayers);
        Core::guiManager.LoadLayers(folder.file("train-layers.xml"));
        Core::inputState.reset();
        Core::inputState.setClientSize(1024, 768);
        Core::inputState.setListener(&Core::screen);
        Core::screen.pushLayer("Scene");
        // Whatever pushing the scene has queued is thrown away here, so a test hears just what it
        // causes itself.
        Core::messageManager.ClearAll();
        shop = dynamic_cast<SceneRecorder*>(Core::guiManager.getLayer("Scene")->getWidget("Shop"));
        ASSERT_NE(shop, nullptr);
    }
    void TearDown() override
    {
        // The listener goes first, so that input cannot reach the screen while it is being reset.
        // The screen is reset before the manager that holds the layers is cleared; shop must not
        // be used after that.
        Core::inputState.setListener(nullptr);
        Core::screen.reset();
        Core::guiManager.clear();
        TrainWindowTest::TearDown();
    }
    // Goes through the Lua function, as a game script would, and then looks the window up in its
    // layer. A missing window is reported by EXPECT and comes back as null, and the caller must
    // not delete what it gets.
    TrainWindow* show(const std::string& layer)
    {
        Core::DoString("ShowTrainWindow('" + layer + "')");
        auto* window = dynamic_cast<TrainWindow*>(Core::guiManager.getLayer(layer)->getWidget("TrainWindow"));
        EXPECT_NE(window, nullptr);
        return window;
    }
    void click(int x, int y)
    {
        // Tests give y counted from the bottom, as the widgets see it, while the input state takes
        // it from the top of the 768 rows: y = 740 is handed over as 27. The move comes before the
        // button, so a click also tells the widgets where the mouse is.
        Core::inputState.OnMouse(x, 767 - y);
        Core::inputState.OnLeftButtonDown();
        Core::inputState.OnLeftButtonUp();
    }
    std::string seen()
    {
        // Reports wait in the queue until they are processed, so this must come before the table
        // is read. The Lua line then empties the table, so a call returns just what arrived since
        // the last one, and "" when nothing did.
        Core::screen.processQueuedMessages();
        Core::DoString("trainSeen2 = table.concat(trainSeen, ' '); trainSeen = {}");
        return LuaGlobal<std::string>("trainSeen2");
    }

    TempFolder folder;
    // Looked up in the Scene layer by SetUp and not owned here.
    SceneRecorder* shop = nullptr;
};

TEST_F(TrainWindowInput, AScriptShowsTheWindowOverTheScene)
{
    TrainWindow* window = show("TrainOk");
    EXPECT_EQ(shop->seen, std::vector<std::string>{"OnShowWindow"});
    EXPECT_EQ(Core::screen.getMainLayerName(), "TrainOk");
    EXPECT_EQ(window->GetBaseWidget(), shop) << "started after the push: the scene lies beneath it";
    Core::DoString("trainUnder = GetWidgetNameUnderTrain()");
    EXPECT_EQ(LuaGlobal<std::string>("trainUnder"), "Shop");
}

// The same click is made twice, before and after the delay, so that time is the one difference
// between them. In neither case may the scene see it.
TEST_F(TrainWindowInput, ABlockingWindowTakesClicksAsOkOnlyAfterTheClickDelay)
{
    show("TrainOk");
    click(100, 100);
    EXPECT_EQ(seen(), "") << "too early: not taken, and blocked";
    Core::screen.Update(1.4f); // clock 2.1
    click(100, 100);
    EXPECT_EQ(seen(), "Train-OK/press");
    EXPECT_TRUE(shop->presses.empty());
    // This click comes after the delay too, yet it is no OK: the strip is offered to the scene
    // before the window's own handling, and the last seen() stays empty.
    click(600, 740);
    EXPECT_EQ(shop->presses, std::vector<IPoint>{IPoint(600, 740)}) << "the top strip reaches the scene first";
    EXPECT_EQ(seen(), "");
}

// The strip runs from x = 455 to 742 and from y = 714 up to the top row, 767, with the edges
// included. The points outside miss it by one pixel on the left, on the right and below. The
// presses must equal the inside points in order, so one outside press reaching the scene would
// break the comparison.
TEST_F(TrainWindowInput, TheTopStripReachesTheSceneUpToItsEdges)
{
    show("TrainOk");
    const IPoint inStrip[] = {IPoint(455, 714), IPoint(742, 714), IPoint(455, 767), IPoint(600, 714)};
    const IPoint outside[] = {IPoint(454, 714), IPoint(743, 714), IPoint(600, 713)};
    for (IPoint p : inStrip)
        click(p.x, p.y);
    for (IPoint p : outside)
        click(p.x, p.y);
    EXPECT_EQ(shop->presses, std::vector<IPoint>(std::begin(inStrip), std::end(inStrip)));
    EXPECT_EQ(seen(), "") << "before the click delay the blocking window takes the others silently";
}

// The aura is 100 x 100 at (200, 200) and opaque in its lower left quarter. A click at (220, 220)
// is (20, 20) in the picture, opaque, and goes on to the scene; (280, 280) is (80, 80),
// transparent, and is swallowed. Unlike the plain blocking window, an aura gives the scene no top
// strip.
TEST_F(TrainWindowInput, AnAuraTakesEveryPressAndOnlyItsOpaquePartPassesOn)
{
    show("TrainAura");
    click(220, 220);
    EXPECT_EQ(shop->presses, std::vector<IPoint>{IPoint(220, 220)});
    click(280, 280);
    click(600, 740);
    click(900, 100);
    EXPECT_EQ(shop->presses.size(), 1u) << "the transparent part, the top strip and elsewhere are taken";
    EXPECT_EQ(seen(), "");
}

TEST_F(TrainWindowInput, AnAuraWithAScriptCallsItAndHides)
{
    // This test never pushes the Hall layer, so its recorder hears what is sent to the loaded
    // layer although it is not on the screen.
    SceneRecorder* hall = dynamic_cast<SceneRecorder*>(Core::guiManager.getLayer("Hall")->getWidget("Hall"));
    TrainWindow* window = show("TrainScript");
    click(280, 280);
    EXPECT_EQ(seen(), "") << "off the aura";
    // Counted after seen() has processed the queue, so that nothing left over from the first click
    // is put down to the second one.
    const std::size_t offMoves = hall->seen.size();
    EXPECT_GE(offMoves, 1u) << "the move off the aura told the hall";
    click(220, 220);
    EXPECT_EQ(seen(), "aura:OnClickTutorialAura/barn");
    EXPECT_TRUE(window->IsDisappearing());
    EXPECT_TRUE(shop->presses.empty());
    EXPECT_EQ(hall->seen.size(), offMoves + 1) << "the click, not the move onto the aura";
    EXPECT_EQ(hall->seen.back(), "HideAllQuestToolTips");
}

// Both ways to fail must leave the scene as the main layer and name the layer in the log. The
// scene's OnShowWindow may be sent only once a window has been found.
TEST_F(TrainWindowInput, AnUnknownLayerOrOneWithoutAWindowShowsNothing)
{
    for (const char* layer : {"NoSuchLayer", "NoWindow"}) {
        Core::DoString(std::string("ShowTrainWindow('") + layer + "')");
        EXPECT_EQ(Core::screen.getMainLayerName(), "Scene") << layer;
        EXPECT_NE(log->logged().find(layer), std::string::npos) << layer;
    }
    EXPECT_TRUE(shop->seen.empty()) << "the scene is not told";
}

TEST_F(TrainWindowInput, TheTopWindowCanBeHidden)
{
    // With just the scene on the screen this call must do no harm; it is the case of a developer
    // asking when no hint is open.
    HideTopTrainWindow(); // the scene holds none
    TrainWindow* window = show("TrainOk");
    Core::screen.Update(0.5f);
    HideTopTrainWindow();
    EXPECT_TRUE(window->IsDisappearing());
}

TEST_F(TrainWindowInput, ReloadingTheTutorialLayersReplacesTheirWindows)
{
    WorkingFolder working;
    working.write("Tutorial_GUI.xml",
                  "<Layers><Layer name='TrainOk'><Controls><TrainWindow name='TrainWindow' textId='trWide'/>"
                  "</Controls></Layer><Layer name='TrainNew'><Controls><TrainWindow name='TrainWindow'/>"
                  "</Controls></Layer></Layers>");
    // The file is found by its name in the working folder, apart from the layers SetUp loaded.
    // TrainOk exists already and is replaced, TrainNew is added. The window is looked up after the
    // reload because the old one has been replaced.
    ReloadTutorialLayers();
    auto* window = dynamic_cast<TrainWindow*>(Core::guiManager.getLayer("TrainOk")->getWidget("TrainWindow"));
    ASSERT_NE(window, nullptr);
    // The new text is 320 wide and the window adds 110, which gives 430; the old text would have
    // given 126.
    EXPECT_EQ(window->GetWindowWidth(), 430) << "read again";
    EXPECT_TRUE(Core::guiManager.hasLayer("TrainNew"));

    working.remove("Tutorial_GUI.xml");
    ReloadTutorialLayers();
    EXPECT_NE(log->logged().find("Tutorial_GUI.xml"), std::string::npos);
    // The same pointer proves that a failed read leaves the loaded layers alone, instead of
    // dropping them or building them anew.
    EXPECT_EQ(Core::guiManager.getLayer("TrainOk")->getWidget("TrainWindow"), window) << "kept";
}

} // namespace
