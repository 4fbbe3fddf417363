// The entry point that registers the engine's script interface.
#include <luabind/luabind.hpp>

#include "Core/ControllerFactory.h"
#include "Core/ControllerManager.h"
#include "Core/GUIManager.h"
#include "Core/LuaHost.h"
#include "Core/LuaThread.h"
#include "Core/MessageManager.h"
#include "Core/ScreenImpl.h"
#include "Core/ScriptBindings.h"
#include "Core/TimeMachine.h"
#include "MM/SoundBindings.h"
#include "SceneGraph/LayeredAnimationBindings.h"
#include "SceneGraph/SplineBindings.h"

namespace Core {

void RegisterEngineBindings(lua_State* L)
{
    ScriptLockGuard guard(ScriptLock());
    // Module 1: the classes.
    BindControllerClasses(L);
    BindScreenClasses(L);
    BindWidgetClasses(L);
    BindMessageClasses(L);
    SceneGraph::BindSplineClass(L);
    BindMathClasses(L);
    // Module 2: the application-level functions.
    BindApplicationFunctions(L);
    // Module 3: "SoundSystem" (it also sets the global "Sound").
    MM::BindSoundSystem(L);
    BindMessageManager(L);
    BindTimeMachine(L);
    BindScriptThreads(L);
    RegisterLayeredAnimationScript();

    luabind::object globals = luabind::globals(L);
    globals["GUI"] = &guiManager;
    globals["Screen"] = &screen;
    globals["controlFactory"] = &controllerFactory;
    globals["kernel"] = &controllerManager;
    globals["messageManager"] = &messageManager;
    globals["timeMachine"] = &timeMachine;
    globals["luaThreadManager"] = &luaThreadManager;
}

} // namespace Core
