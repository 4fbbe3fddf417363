#pragma once
// The engine's script interface is registered module by module, each module in
// a source of its own (luabind registrations are slow to compile).
// RegisterEngineBindings (LuaHost.h) runs them in this fixed order, then sets
// the global objects:
//   1. classes: "ControllerManager", "TControllerFactory", "IController"
//      (BindControllerClasses); "ScreenImpl", "GUIManager", "Layer"
//      (BindScreenClasses); "Widget", "Effect" (BindWidgetClasses);
//      "Message", "VariableSet" (BindMessageClasses); "Spline"; "Vector3",
//      "IRect", "FPoint", "IPoint", "Color" (BindMathClasses)
//   2. application-level free functions (BindApplicationFunctions)
//   3. "SoundSystem" (MM::BindSoundSystem)
//   4. "MessageManager" (BindMessageManager)
//   5. "TimeMachine" (BindTimeMachine)
//   6. "LuaThreadManager", the thread functions, "LuaThread", "Include"
//      (BindScriptThreads)
// Each binder registers into the global namespace of the given state.
struct lua_State;

namespace Core {

void BindControllerClasses(lua_State* L);
void BindScreenClasses(lua_State* L);
void BindWidgetClasses(lua_State* L);
void BindMessageClasses(lua_State* L);
void BindMathClasses(lua_State* L);
void BindApplicationFunctions(lua_State* L);
void BindMessageManager(lua_State* L);
void BindTimeMachine(lua_State* L);
void BindScriptThreads(lua_State* L);

} // namespace Core
