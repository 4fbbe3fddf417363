// The screen's stack: immediate changes, transitions and their ends, input
// routing while locked, message delivery, snapshots and the lock order.
#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "ScreenTestSupport.h"
#include "Core/GlobalLogCapture.h"
#include "Core/GUIManager.h"
#include "Core/LuaHost.h"
#include "Core/MessageManager.h"
#include "Core/ScreenImpl.h"
#include "Render/RenderDeviceInterface.h"

namespace {

using Core::screen;
using ScreenStackTest = ScreenTest;

// The names run from the bottom of the stack to the top.
std::vector<std::string> stackNames()
{
    std::vector<std::string> names;
    for (const Layer* l : screen.stack)
        names.push_back(l->name);
    return names;
}

// A layer holding one probe that records its drawing.
Layer* layerWithProbe(const std::string& name)
{
    Layer* layer = MakeLayer(name);
    layer->addWidget(MakeProbe(name + ".probe", 0, 0, 100, 100));
    return layer;
}

// Needs a registered layer whose first widget is a ProbeWidget, since the cast isn't checked;
// layerWithProbe makes such layers.
int drawsOf(const std::string& layerName)
{
    return static_cast<ProbeWidget*>(Core::guiManager.getLayer(layerName)->GetFirstWidget())->draws;
}

TEST_F(ScreenStackTest, FadeToLayerDrawsBothThenDeinitsClearsAndRunsTheEndScriptInOrder)
{
    layerWithProbe("A");
    layerWithProbe("B");
    screen.pushLayer("A");
    Events().clear();

    // B is initialised as soon as the fade is queued, while A stays on the stack and gets its
    // Deinit when the fade ends.
    screen.fadeToLayer("B", "record('end')", 0x080);
    EXPECT_EQ(Events(), (std::vector<std::string>{"B:Layer/Init"}));
    EXPECT_TRUE(screen.isLocked());

    // 0.5 s in steps of 0.125 s: three frames show both layers.
    for (int frame = 0; frame < 3; ++frame) {
        screen.Update(0.125f);
        screen.Draw();
    }
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(drawsOf("A"), 3);
    EXPECT_EQ(drawsOf("B"), 3) << "B is drawn over A while the fade runs";

    // Put in just before the last update: queued=0 in the script's line shows that the queue is
    // emptied before the end script runs, and no Stale event means that no layer received it.
    Core::messageManager.putMessage(Message("Stale"));
    Events().clear();
    // The fourth step reaches 4 x 0.125 = 0.5 s. 0.125 is exact in binary, so rounding can't shift
    // the end to another frame.
    screen.Update(0.125f);
    EXPECT_EQ(Events(), (std::vector<std::string>{"A:Layer/Deinit", "script:end queued=0"}));
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"B"}));
    EXPECT_FALSE(screen.isLocked());
}

struct DurationCase
{
    int flags;
    float dt;
    int updatesToEnd;
};

TEST_F(ScreenStackTest, TransitionLastsByItsFlags)
{
    const DurationCase cases[] = {
        {0x000, 0.001f, 1},  // no effect: over at the next update
        {0x080, 0.125f, 4},  // the screen's 0.5 s
        {0x180, 0.125f, 8},  // 0x100: one second
    };
    for (const DurationCase& c : cases) {
        screen.reset();
        // The registry keeps the layers of earlier rounds, so each round needs its own name: T0,
        // T128 and T384.
        layerWithProbe("T" + std::to_string(c.flags));
        screen.appendLayer("T" + std::to_string(c.flags), "", c.flags);
        int updates = 0;
        // The bound of 100 turns a transition that doesn't end into a failed count instead of an
        // endless loop.
        while (screen.isLocked() && updates < 100) {
            screen.Update(c.dt);
            ++updates;
        }
        EXPECT_EQ(updates, c.updatesToEnd) << "flags " << c.flags;
        EXPECT_EQ(screen.stack.size(), 1u);
    }
}

TEST_F(ScreenStackTest, TransitionWithoutFlagsIsNeverDrawnHalfWay)
{
    layerWithProbe("Quick");
    screen.appendLayer("Quick", "", 0);
    // This update ends the transition before Draw is called, so the layer is drawn from the stack
    // alone; drawing it in the transition as well would give 2.
    screen.Update(0.016f);
    screen.Draw();
    EXPECT_EQ(drawsOf("Quick"), 1) << "drawn once, on the stack";
}

TEST_F(ScreenStackTest, EliminateLayersTakesTheTopOffAtOnceAndDeinitsAtTheEnd)
{
    for (const char* name : {"A", "B", "C"}) {
        layerWithProbe(name);
        screen.pushLayer(name);
    }
    Events().clear();
    // The layers are taken from the top down, C then B, and the transition keeps that order for
    // the Deinit calls at its end.
    screen.eliminateLayers(2, "", 0x024);
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"A"}));
    ASSERT_EQ(screen.transitions.size(), 1u);
    ASSERT_EQ(screen.transitions[0].layers.size(), 2u);
    EXPECT_EQ(screen.transitions[0].layers[0]->name, "C") << "drawn first, so below B";
    EXPECT_EQ(screen.transitions[0].layers[1]->name, "B");

    screen.Update(0.25f);
    // 0.25 s of 0.5 s is progress 0.5, and half of the height 768 is the expected 384.
    const Core::TransitionLook look = Core::ComputeTransitionLook(screen.transitions[0], 1024, 768);
    EXPECT_TRUE(look.slide);
    EXPECT_FLOAT_EQ(look.offsetX, 0.0f);
    EXPECT_FLOAT_EQ(look.offsetY, -384.0f) << "half-way out downwards";
    EXPECT_TRUE(Events().empty());

    screen.Update(0.25f);
    EXPECT_EQ(Events(), (std::vector<std::string>{"C:Layer/Deinit", "B:Layer/Deinit"}));
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"A"}));
}

// With a text and flags but no layer, the call takes off the top layer and runs the text as the
// end script instead of reading it as a layer name. Flags of 0 end it at the next update, even one
// of 0 seconds.
TEST_F(ScreenStackTest, TwoArgumentEliminateRemovesTheTopAndRunsTheText)
{
    layerWithProbe("Base");
    layerWithProbe("Top");
    screen.pushLayer("Base");
    screen.pushLayer("Top");
    Events().clear();
    screen.eliminateLayer("record('gone')", 0);
    screen.Update(0.0f);
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"Base"}));
    EXPECT_EQ(Events(), (std::vector<std::string>{"Top:Layer/Deinit", "script:gone queued=0"}));
}

TEST_F(ScreenStackTest, ZoomWithElasticEasingSwingsPastOneAndEndsAtOne)
{
    Core::ScreenTransition t;
    t.kind = Core::ScreenTransition::Append;
    t.flags = 0x040 | 0x600;
    float largest = 0.0f;
    float smallest = 10.0f;
    // Sampling progress in hundredths catches the swing wherever it falls. With zoom = 2 - r, an r
    // of 0 gives 2, which meets the bound of 1.9, and an r of 1.1 would give 0.9.
    for (int step = 0; step <= 100; ++step) {
        t.progress = step / 100.0f;
        const float zoom = Core::ComputeTransitionLook(t, 1024, 768).zoom;
        largest = std::max(largest, zoom);
        smallest = std::min(smallest, zoom);
    }
    EXPECT_LT(smallest, 1.0f) << "curve 0 is 2 - r: an eased r above 1 takes it below 1";
    EXPECT_GT(largest, 1.9f);
    t.progress = 1.0f;
    EXPECT_FLOAT_EQ(Core::ComputeTransitionLook(t, 1024, 768).zoom, 1.0f);
}

TEST_F(ScreenStackTest, PressesAreIgnoredWhileLockedButMovesAndReleasesGetThrough)
{
    Layer* layer = layerWithProbe("Game");
    screen.pushLayer("Game");
    auto* probe = static_cast<ProbeWidget*>(layer->GetFirstWidget());
    probe->freeze = true;
    screen.MouseDown(IPoint(10, 10));
    ASSERT_TRUE(probe->pressed);

    layerWithProbe("Next");
    screen.appendLayer("Next", "", 0x080);
    ASSERT_TRUE(screen.isLocked());
    // The point is outside the probe's 100 x 100 rectangle, so the release must reach the pressed
    // widget wherever the pointer is.
    screen.MouseUp(IPoint(500, 500));
    EXPECT_FALSE(probe->pressed) << "a widget pressed before the transition still sees its release";
    screen.MouseMove(IPoint(20, 20));
    EXPECT_TRUE(probe->hover);
    screen.MouseDown(IPoint(20, 20));
    EXPECT_FALSE(probe->pressed);
}

TEST_F(ScreenStackTest, InputTransparentTopLayerPassesOnlyUntakenPresses)
{
    Layer* below = layerWithProbe("Below");
    Layer* overlay = MakeLayer("Overlay");
    overlay->inputTransparent = true;
    overlay->addWidget(MakeProbe("button", 0, 0, 10, 10));
    screen.pushLayer("Below");
    screen.pushLayer("Overlay");
    auto* belowProbe = static_cast<ProbeWidget*>(below->GetFirstWidget());
    auto* button = static_cast<ProbeWidget*>(overlay->GetFirstWidget());
    belowProbe->freeze = button->freeze = true;

    // (50, 50) misses the 10 x 10 button and falls through to the layer below; (5, 5) lies on both
    // probes, and the button takes it. The releases in between keep one press from showing up in
    // the next check.
    screen.MouseDown(IPoint(50, 50));
    EXPECT_TRUE(belowProbe->pressed);
    screen.MouseUp(IPoint(50, 50));

    screen.MouseDown(IPoint(5, 5));
    EXPECT_TRUE(button->pressed);
    EXPECT_FALSE(belowProbe->pressed);

    // A disabled transparent layer takes nothing, so the press goes below.
    screen.MouseUp(IPoint(5, 5));
    overlay->inputDisabled = true;
    screen.MouseDown(IPoint(5, 5));
    EXPECT_TRUE(belowProbe->pressed);
}

// A widget that counts the living widgets of its kind, so a test sees
// whether the layer that owns it was deleted.
class Tally : public GUI::Widget
{
public:
    Tally() : GUI::Widget("tally") { ++alive; }
    ~Tally() override { --alive; }
    static int alive;
};
int Tally::alive = 0;

TEST_F(ScreenStackTest, ClearingTheRegistryKeepsTheLayersTheScreenStillHolds)
{
    // For the snapshot case: the number of fade screens is kept by the script, and the snapshot
    // code asks for it there.
    Core::DoString("function GetFadeScreensNumber() return 0 end");
    // Each case leaves the layer held in one way before the registry is cleared. The snapshot case
    // pops the layer again, so the stack no longer holds it. The thread case joins first, so the
    // push is already waiting when clear runs, but no Update has applied it.
    const struct
    {
        const char* how;
        std::function<void(Layer*)> hold;
    } cases[] = {
        {"on the stack", [](Layer* layer) { screen.pushLayer(layer); }},
        {"fading in", [](Layer* layer) { screen.appendLayer(layer, "", 0x080); }},
        {"fading out", [](Layer* layer) { screen.pushLayer(layer); screen.eliminateLayer("", 0x080); }},
        {"as the debug layer", [](Layer* layer) { screen.setDebugLayer(layer); }},
        {"in the snapshot",
         [](Layer* layer) {
             screen.pushLayer(layer);
             screen.StoreSnapShot();
             screen.popLayer();
         }},
        {"pushed by another thread, not yet applied",
         [](Layer* layer) { std::thread([layer] { screen.pushLayer(layer); }).join(); }},
    };
    for (const auto& c : cases) {
        Layer* held = MakeLayer("Held");
        held->addWidget(new Tally);
        MakeLayer("Idle")->addWidget(new Tally);
        c.hold(held);
        GlobalLogCapture log;
        Core::guiManager.clear();
        EXPECT_FALSE(Core::guiManager.hasLayer("Held")) << c.how << ": the registry is empty all the same";
        EXPECT_EQ(Tally::alive, 1) << c.how << ": only the layer nobody shows is deleted";
        EXPECT_EQ(GlobalLogCapture::count(log.logged(), "Layers still on the screen are kept, not deleted: Held"), 1u)
            << c.how;
        // Both calls may go through the held layer, so its memory must still be valid after clear.
        screen.Update(0.125f);
        screen.Draw();

        // The layer has already left the registry's list, yet the second clear must delete it, so
        // a spared layer has to be remembered until the screen lets it go.
        screen.reset();
        Core::guiManager.clear();
        EXPECT_EQ(Tally::alive, 0) << c.how << ": a later clear deletes it once the screen let it go";
    }
}

TEST_F(ScreenStackTest, RemoveLayerTakesOnlyTheUpperOccurrence)
{
    layerWithProbe("Twice");
    layerWithProbe("Middle");
    screen.pushLayer("Twice");
    screen.pushLayer("Middle");
    screen.pushLayer("Twice");
    // The search starts from the top, so Twice, Middle, Twice loses its last entry.
    screen.RemoveLayer("Twice");
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"Twice", "Middle"}));
    screen.RemoveLayer("Nobody");
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"Twice", "Middle"}));
}

TEST_F(ScreenStackTest, StackChangesEmptyTheMainQueue)
{
    layerWithProbe("Q");
    using Change = std::function<void()>;
    // The rows run in order on one stack: push leaves Q there for pop. The clear row puts in a new
    // message after its own push, because that push has already emptied the queue.
    const std::pair<const char*, Change> changes[] = {
        {"push", [] { screen.pushLayer("Q"); }},
        {"pop", [] { screen.popLayer(); }},
        {"clear", [] { screen.pushLayer("Q"); Core::messageManager.putMessage(Message("m")); screen.Clear(); }},
    };
    for (const auto& change : changes) {
        Core::messageManager.putMessage(Message("m"));
        change.second();
        EXPECT_EQ(Core::messageManager.mainQueueSize(), 0u) << change.first;
    }
}

// A message with a target goes to that layer even when another is on top; one without goes to the
// top layer. The debug layer gets both, each after its real receiver and before the next message.
TEST_F(ScreenStackTest, QueuedMessagesGoToTheTargetOrTheTopLayerAndTheDebugLayer)
{
    MakeLayer("Bottom");
    MakeLayer("Top");
    MakeLayer("Debug");
    screen.pushLayer("Bottom");
    screen.pushLayer("Top");
    screen.setDebugLayer("Debug");
    Events().clear();

    Message targeted("Hello", "there");
    targeted.setTargetLayer("Bottom");
    Core::messageManager.putMessage(targeted);
    Core::messageManager.putMessage(Message("Plain"));
    screen.Update(0.0f);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Bottom:Hello/there", "Debug:Hello/there", "Top:Plain/",
                                                  "Debug:Plain/"}));
}

TEST_F(ScreenStackTest, TransitionsEndingInOneUpdateTakeEffectInQueueOrder)
{
    layerWithProbe("First");
    layerWithProbe("Second");
    screen.appendLayer("First", "record('first')", 0);
    screen.appendLayer("Second", "record('second')", 0);
    Events().clear();
    screen.Update(0.0f);
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(Events(), (std::vector<std::string>{"script:first queued=0", "script:second queued=0"}));
}

TEST_F(ScreenStackTest, LoadSnapShotRestoresWithoutInitAndClearsTheQueue)
{
    Core::DoString("fades = 3 function GetFadeScreensNumber() return fades end "
                   "function SetFadeScreensNumber(n) record('fades ' .. n) end");
    layerWithProbe("S1");
    layerWithProbe("S2");
    screen.pushLayer("S1");
    screen.StoreSnapShot();
    screen.pushLayer("S2");
    Events().clear();
    Core::messageManager.putMessage(Message("m"));

    screen.LoadSnapShot();
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"S1"}));
    // queued=1 shows that the fade number is handed to the script while the message still waits;
    // the queue is emptied after that. Neither S1's Init nor S2's Deinit appears.
    EXPECT_EQ(Events(), (std::vector<std::string>{"script:fades 3 queued=1"}));
    EXPECT_EQ(Core::messageManager.mainQueueSize(), 0u);
}

// A thread that runs a script (and so holds the script lock) and changes
// the stack must not wait for the screen lock, which the main thread holds
// while it waits for the script lock.
TEST_F(ScreenStackTest, ScriptOnAnotherThreadChangesTheStackWithoutDeadlock)
{
    layerWithProbe("FromThread");
    // Declared outside the block because the destructor of a future from std::async waits for its
    // thread. If the assert below fails, the screen lock is released first and the worker can
    // finish; declared after the guard, the future would wait with the lock still held.
    std::future<void> worker;
    {
        Core::ScreenLockGuard screenGuard(Core::ScreenLock());
        worker = std::async(std::launch::async, [] {
            Core::ScriptLockGuard scriptGuard(Core::ScriptLock());
            screen.pushLayer("FromThread");
        });
        ASSERT_EQ(worker.wait_for(std::chrono::seconds(5)), std::future_status::ready)
            << "the worker waits for the screen lock while holding the script lock";
        // This is the main thread's order, screen lock first and script lock second.
        Core::ScriptLockGuard scriptGuard(Core::ScriptLock());
    }
    EXPECT_EQ(Events(), (std::vector<std::string>{"FromThread:Layer/Init"}));
    // Init ran on the worker, but the stack change itself waits for the next Update.
    EXPECT_TRUE(screen.stack.empty());
    screen.Update(0.0f);
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"FromThread"}));
}

TEST_F(ScreenStackTest, ScriptsDriveTheStackThroughScreenAndGui)
{
    layerWithProbe("Scripted");
    layerWithProbe("Other");
    // Pushes once by name and once by layer object, so both forms are reached from Lua. record
    // runs before the elimination is queued and so still sees Other on top; with flags of 0, the
    // next update removes it and runs the quoted text.
    Core::DoString("Screen:pushLayer('Scripted') "
                   "Screen:pushLayer(GUI:getLayer('Other')) "
                   "record(Screen:getMainLayerName() .. ' ' .. GUI:getLayer('Scripted').name) "
                   "Screen:eliminateLayer(\"record('text form')\", 0)");
    EXPECT_EQ(Events().back(), "script:Other Scripted queued=0");
    screen.Update(0.0f);
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"Scripted"}));
    EXPECT_EQ(Events().back(), "script:text form queued=0");
}

} // namespace
