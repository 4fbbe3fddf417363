#pragma once
// One turn of the main loop as the tests of the demo's own screens run it,
// for a frame of dt seconds: the queued messages, the controllers added, the
// screen's, the controllers' and the script threads' updates, the frame drawn
// (begun by the test's device) and the deferred messages.
#include "Core/ControllerManager.h"
#include "Core/LuaThread.h"
#include "Core/MessageManager.h"
#include "Core/ScreenImpl.h"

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
