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

// The thread's shared pointer held by the object on top of L, or empty.
// luabind keeps its instance records in Lua userdata, which Lua aligns to 8
// bytes while the record's type asks for 16: the alignment check would
// report every such record, a property of the library and not of this call.
__attribute__((no_sanitize("alignment"))) LuaThreadPtr heldThread(lua_State* L)
{
    if (luabind::detail::object_rep* rep = luabind::detail::get_instance(L, -1)) {
        const std::pair<void*, int> held = rep->get_instance(luabind::detail::registered_class<LuaThreadPtr>::id);
        if (held.first)
            return *static_cast<LuaThreadPtr*>(held.first);
    }
    return LuaThreadPtr();
}

// One binding serves both forms of the argument, since two overloads would be
// ambiguous to luabind: a thread the script holds through its shared pointer
// (from SpawnLuaThread, Detach, GetPtr) is attached; a plain reference (from
// Thread()) leaves everything as it is.
void attachThread(LuaThread& parent, const luabind::object& child)
{
    lua_State* L = child.interpreter();
    if (!L)
        return;
    child.push(L);
    const LuaThreadPtr shared = heldThread(L);
    lua_pop(L, 1);
    if (shared)
        parent.Attach(shared);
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
