#pragma once
// What the tests of the demo's own screens share: the game program made in
// the demo's data folder, and one turn of the main loop as they run it.
#include <memory>

#include "App/GameScriptInterface.h"
#include "App/MyApplication.h"
#include "Core/ControllerManager.h"
#include "Core/GUIManager.h"
#include "Core/LuaHost.h"
#include "Core/LuaThread.h"
#include "Core/MessageManager.h"
#include "Core/ScreenImpl.h"
#include "Core/WidgetFactory.h"
#include "Support/GameScripting.h"

// The game program with its widget and controller types (after those the
// test registered first, which keep their words), its scripting and the
// scripts' globals; it saves nothing. The working folder is the data folder.
inline std::unique_ptr<MyApplication> DemoApplication()
{
    auto app = std::make_unique<MyApplication>(nullptr, 1, false);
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
// controllers, the layer stack and the layers, the queued messages and the
// widget words the test registered.
inline void ClearDemoScreens()
{
    luaThreadManager.TerminateAll();
    Core::controllerManager.clear();
    Core::screen.Clear();
    Core::guiManager.clear();
    Core::messageManager.ClearAll();
    WidgetFactory::clear();
}
