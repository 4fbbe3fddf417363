// The entry point that registers the engine's script interface.
#include <luabind/luabind.hpp>

#include "Core/LuaHost.h"
#include "Core/LuaThread.h"
#include "Core/MessageManager.h"
#include "Core/ScriptBindings.h"
#include "Core/TimeMachine.h"
#include "SceneGraph/SplineBindings.h"

namespace Core {

void RegisterEngineBindings(lua_State* L)
{
    ScriptLockGuard guard(ScriptLock());
    // Module 1: the classes. The ones before "Message" and those after
    // "VariableSet" are registered here as their subsystems arrive.
    BindMessageClasses(L);
    SceneGraph::BindSplineClass(L);
    // Modules 2 (application functions) and 3 ("SoundSystem") come with the
    // application frame and the sound manager.
    BindMessageManager(L);
    BindTimeMachine(L);
    BindScriptThreads(L);
    // The layered-animation bindings follow here once that subsystem exists.

    luabind::object globals = luabind::globals(L);
    globals["messageManager"] = &messageManager;
    globals["timeMachine"] = &timeMachine;
    globals["luaThreadManager"] = &luaThreadManager;
}

} // namespace Core
