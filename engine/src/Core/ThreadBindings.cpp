// Script bindings of the script threads: "LuaThreadManager", the thread
// functions, "LuaThread" and "Include".
#include <luabind/luabind.hpp>
#include <luabind/operator.hpp>
#include <luabind/std_shared_ptr_converter.hpp>
#include <luabind/yield_policy.hpp>

#include "Core/LuaHost.h"
#include "Core/LuaThread.h"
#include "Core/ScriptBindings.h"

namespace Core {

namespace {

// One binding serves both a shared thread and a plain reference (a thread
// from Thread()): two overloads would be ambiguous to luabind, and a shared
// pointer made by luabind for a reference would not own the thread. Every
// thread is made shared, so its own owner is found from the object.
void attachThread(LuaThread& parent, LuaThread& child)
{
    parent.Attach(child.weak_from_this().lock());
}

} // namespace

void BindScriptThreads(lua_State* L)
{
    using luabind::class_;
    using luabind::def;
    using luabind::object;

    luabind::module(L)[
        class_<LuaThreadManager>("LuaThreadManager")
            .def("Pause", &LuaThreadManager::Pause)
            .def("Unpause", &LuaThreadManager::Unpause)
            .def("TerminateAll", &LuaThreadManager::TerminateAll)
            .def("isEmpty", &LuaThreadManager::isEmpty),
        def("RunLuaThread", static_cast<void (*)(const object&)>(&RunLuaThread)),
        def("RunLuaThread", static_cast<void (*)(const object&, const object&)>(&RunLuaThread)),
        def("SpawnLuaThread", static_cast<LuaThreadPtr (*)(const object&)>(&SpawnLuaThread)),
        def("SpawnLuaThread", static_cast<LuaThreadPtr (*)(const object&, const object&)>(&SpawnLuaThread)),
        def("Thread", &Thread),
        class_<LuaThread, LuaThreadPtr>("LuaThread")
            .def("Wait", &LuaThread::Wait, luabind::yield)
            .def("WaitAdd", &LuaThread::WaitAdd, luabind::yield)
            .def("SetWait", &LuaThread::SetWait)
            .def("ResetWait", &LuaThread::ResetWait)
            .def("Pause", &LuaThread::Pause)
            .def("Unpause", &LuaThread::Unpause)
            .def("PauseChildren", &LuaThread::Pause)
            .def("UnpauseChildren", &LuaThread::Unpause)
            .def("Terminate", &LuaThread::Terminate)
            .def("TerminateChildren", &LuaThread::TerminateChildren)
            .def("DetachChildren", &LuaThread::DetachChildren)
            .def("isFinished", &LuaThread::isFinished)
            .def("hasChildren", &LuaThread::hasChildren)
            .def("Update", &LuaThread::Update)
            .def("Local", &LuaThread::Local)
            .def("Attach", &attachThread)
            .def("Detach", &LuaThread::Detach)
            .def("GetPtr", &LuaThread::GetPtr)
            .def(luabind::tostring(luabind::const_self))
    ];
    // A plain C function: an error of the included file's top-level code must
    // travel on to the calling script's caller as a Lua error.
    lua_register(L, "Include", IncludeFromScript);
}

} // namespace Core
