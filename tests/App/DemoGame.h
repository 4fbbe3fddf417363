#pragma once
// What the tests of the demo's own screens share: the game program made in
// the demo's data folder, one turn of the main loop as they run it, and the
// fixture that enters the folder, runs the frames and hands the player's
// clicks and keys on.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "App/GameScriptInterface.h"
#include "App/MyApplication.h"
#include "Core/ControllerManager.h"
#include "Core/GUIManager.h"
#include "Core/InputState.h"
#include "Core/LuaHost.h"
#include "Core/LuaThread.h"
#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/ScreenImpl.h"
#include "Core/WidgetFactory.h"
#include "GameFixture.h"
#include "Support/GameScripting.h"
#include "Support/HeadlessDevice.h"
#include "Support/ScreenInput.h"

// The game program with its widget and controller types (after those the
// test registered first, which keep their words), its scripting and the
// scripts' globals; it saves nothing. The working folder is the data folder.
template <class Program = MyApplication>
std::unique_ptr<Program> DemoApplication()
{
    auto app = std::make_unique<Program>(nullptr, 1, false);
    app->saveFileInfo = false;
    app->RegisterTypes();
    EnsureGameScripting();
    SetGameScriptGlobals(Core::MainLuaState);
    return app;
}

// One turn of the main loop for a frame of dt seconds: the queued messages,
// the controllers added, the screen's, the controllers' and the script
// threads' updates, the frame drawn (begun by the test's device) and the
// deferred messages.
inline void RunDemoFrame(float dt, void (*beginFrame)(int))
{
    Core::screen.processQueuedMessages();
    if (Core::controllerManager.hasAdded())
        Core::controllerManager.FlushAdded();
    Core::screen.Update(dt);
    Core::controllerManager.update(dt);
    luaThreadManager.update(dt);
    if (Core::controllerManager.hasAdded())
        Core::controllerManager.FlushAdded();
    beginFrame(1);
    Core::screen.Draw();
    Core::messageManager.FlushDeferred();
}

// What a demo test leaves behind, gone: the script threads, the
// controllers, the layer stack and the layers, the queued messages, the
// widget words the test registered and the texts it read. A text is
// measured as it is read: one that a test read before the fonts, as the
// game never does, would keep its empty measure in the tests after, which
// read the file again and keep the texts already there.
inline void ClearDemoScreens()
{
    luaThreadManager.TerminateAll();
    Core::controllerManager.clear();
    Core::screen.Clear();
    Core::guiManager.clear();
    Core::messageManager.ClearAll();
    WidgetFactory::clear();
    Core::ResourceManagerImpl::Instance().ClearTexts();
}

// The demo's data folder in the checkout.
inline std::filesystem::path DemoDataFolder() { return std::filesystem::path(ORCHAVEL_SOURCE_DIR) / "data"; }

// A test of the demo's own screens on the real device: the game program made
// in a data folder, which stays the working folder until the test ends, and
// the main loop's frames with the player's clicks and keys coming through the
// engine's input state as the window hands them on. Each test loads the
// resources, scripts and layers of its own.
template <class Program = MyApplication>
class DemoScreenTest : public DeviceTest
{
protected:
    static constexpr float kFrame = 0.05f;

    void SetUp() override
    {
        DeviceTest::SetUp();
        beginFrame();
        saved = std::filesystem::current_path();
    }
    void TearDown() override
    {
        Core::inputState.setListener(nullptr);
        ClearDemoScreens();
        clearOwn();
        app.reset();
        std::filesystem::current_path(saved);
        DeviceTest::TearDown();
    }
    // What the test set up beyond the screens, cleared after them and
    // before the program goes.
    virtual void clearOwn() {}

    // The data folder made the working folder and the game program made
    // there; the widget words that `first` registers come before the game's
    // and keep their makers.
    void makeDemo(const std::filesystem::path& folder = DemoDataFolder(), const std::function<void()>& first = {})
    {
        std::filesystem::current_path(folder);
        WidgetFactory::clear();
        if (first)
            first();
        app = DemoApplication<Program>();
    }
    // After makeDemo: the window's input reaches the screen, and the game's
    // loading has read its fonts, texts, layers and the barn's little games'
    // logic, as the start does before the first screen.
    static void loadAsTheStartDoes()
    {
        HandInputToScreen();
        Core::messageManager.ClearAll();
        Core::DoString("LoadResource('Fonts.xml') LoadText('text/Texts.xml')");
        Core::Include("Preload_Start.lua");
        Core::Include("VevezISpy_Logic.lua");
    }
    // One frame as the main loop runs it.
    static void frame() { RunDemoFrame(kFrame, &DeviceTest::beginFrame); }
    static void runFor(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += kFrame)
            frame();
    }
    // A click at a point of the virtual screen (origin bottom left) as the
    // window hands it on: the move, the press and the release, each in the
    // frame it came in.
    static void click(IPoint p)
    {
        Core::inputState.OnMouse(p.x, 767 - p.y);
        frame();
        Core::inputState.OnLeftButtonDown();
        frame();
        Core::inputState.OnLeftButtonUp();
        frame();
    }
    // The Escape key: its key-down and then its character.
    static void escape()
    {
        Core::inputState.OnKeyPress(-27);
        Core::inputState.OnKeyPress(27);
        frame();
    }
    // The shop's state as the scripts' query answers it.
    static int shopState()
    {
        Core::DoString("demoShopState = ShopState()");
        return LuaGlobal<int>("demoShopState");
    }
    // Whether a screen change runs.
    static bool changing()
    {
        Core::DoString("demoChanging = Changing()");
        return LuaGlobal<bool>("demoChanging");
    }

    std::unique_ptr<Program> app;
    std::filesystem::path saved;
};
