/*
 * Runs script functions as Lua coroutines that wait in game time. A new thread joins the running
 * thread's children or the global manager; the manager's update steps it, and a step adds the
 * elapsed time and, once the wait is over, starts the stored body or resumes the yielded one.
 * While a body runs, CurrentLuaState is its coroutine, which is how Thread() finds the running
 * thread. A body that ends gives way to one run of an "OnStopFunc" from the private table;
 * afterwards the manager drops the thread once its children are gone too. Methods call one another
 * with the script lock held, so that lock must be recursive.
 */
#include "Core/LuaThread.h"

#include <ostream>

#include "Core/Log.h"
#include "Core/LuaHost.h"
#include "Core/ScriptCall.h"
#include "Core/StringUtils.h"

using Core::CurrentStateScope;
using Core::ScriptLock;
using Core::ScriptLockGuard;

namespace {

// An object that was never assigned has no Lua state to ask for a type, so it counts as nil here.
int typeOf(const luabind::object& value)
{
    return value.is_valid() ? luabind::type(value) : LUA_TNIL;
}

// Unlike a default-constructed object, this one is bound to the main state and really holds nil,
// so it can be pushed or handed to a script.
luabind::object nilObject()
{
    lua_State* L = Core::MainLuaState;
    lua_pushnil(L);
    luabind::object value(luabind::from_stack(L, -1));
    lua_pop(L, 1);
    return value;
}

} // namespace

// ---------------------------------------------------------------------------
// LuaThreadManager

LuaThreadManager::~LuaThreadManager()
{
    // Threads destroyed here hand their unfinished children to the global
    // manager, which may be this one: repeat until nothing is left.
    while (!slots_.empty()) {
        // The threads die in a local list because their destructors may append to slots_, which
        // must not be in the middle of its own clear.
        std::deque<LuaThreadPtr> doomed;
        doomed.swap(slots_);
        doomed.clear();
    }
}

void LuaThreadManager::update(float dt)
{
    ScriptLockGuard guard(ScriptLock());
    ++updating_;
    // Threads appended by a step lie beyond this count and get their first step at the next
    // update.
    const std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        LuaThreadPtr thread = slots_[i]; // keeps it alive through its own step
        if (!thread)
            continue;
        if (!paused_)
            thread->Update(dt);
        // Checked even while the manager is paused, so terminated threads still go. Detach
        // normally empties this slot itself; the comparison covers a manager that is neither the
        // parent's nor the global one, whose slot Detach does not touch.
        if (thread->isFinished()) {
            thread->Detach();
            if (slots_[i] == thread)
                slots_[i].reset();
        }
    }
    --updating_;
    // Only the outermost update drops slots, so indices stay valid for any
    // update of this manager still walking it.
    if (updating_ == 0) {
        std::deque<LuaThreadPtr> kept;
        for (LuaThreadPtr& slot : slots_)
            if (slot)
                kept.push_back(std::move(slot));
        slots_.swap(kept);
    }
}

// Slots stay filled: the next update finds the threads finished and drops them.
void LuaThreadManager::TerminateAll()
{
    ScriptLockGuard guard(ScriptLock());
    const std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count && i < slots_.size(); ++i)
        if (LuaThreadPtr thread = slots_[i])
            thread->Terminate();
}

void LuaThreadManager::DetachAll()
{
    ScriptLockGuard guard(ScriptLock());
    // Detaching from the global manager appends the thread again: only the
    // slots present now are visited.
    const std::size_t count = slots_.size();
    // With three threads in the global manager, each Detach empties one of slots 0 to 2 and
    // appends the unfinished thread at 3, 4 or 5; the loop ends at 3, and the next update drops
    // the empty slots.
    for (std::size_t i = 0; i < count && i < slots_.size(); ++i)
        if (LuaThreadPtr thread = slots_[i]) {
            thread->Detach();
            if (slots_[i] == thread)
                slots_[i].reset();
        }
}

// Leaves parent_ alone; Attach sets it before adding to a child list, and Detach clears it before
// adding to the global manager.
void LuaThreadManager::Add(const LuaThreadPtr& thread)
{
    ScriptLockGuard guard(ScriptLock());
    if (!thread)
        return;
    luaThreadManager.Remove(thread.get());
    Remove(thread.get());
    slots_.push_back(thread);
}

LuaThreadPtr LuaThreadManager::Remove(const LuaThread* thread)
{
    ScriptLockGuard guard(ScriptLock());
    for (LuaThreadPtr& slot : slots_)
        if (slot && slot.get() == thread)
            return std::move(slot);
    return LuaThreadPtr();
}

LuaThreadPtr LuaThreadManager::Find(const LuaThread* thread) const
{
    ScriptLockGuard guard(ScriptLock());
    for (const LuaThreadPtr& slot : slots_)
        if (slot && slot.get() == thread)
            return slot;
    return LuaThreadPtr();
}

// ---------------------------------------------------------------------------
// LuaThread

LuaThread::LuaThread()
{
    ScriptLockGuard guard(ScriptLock());
    if (!createCoroutine())
        finished_ = true;
}

// Unfinished children outlive their parent: detaching moves them to the global manager and clears
// their parent_, which would otherwise point to a dead object.
LuaThread::~LuaThread()
{
    ScriptLockGuard guard(ScriptLock());
    children_.DetachAll();
    // A script may still hold the coroutine: it must not find this object.
    if (environment_.is_valid())
        environment_["_thread"] = luabind::nil;
    releaseCoroutine();
    // Emptied by hand because the members' own destructors run after the guard is gone, and
    // dropping a Lua reference needs the lock.
    function_ = luabind::object();
    environment_ = luabind::object();
}

// Builds the environment only the first time; a renewed coroutine gets the existing one. On
// success the main stack is back at its old height.
bool LuaThread::createCoroutine()
{
    lua_State* M = Core::MainLuaState;
    if (!M) {
        Core::LogError("LuaThread", "the Lua state does not exist yet");
        return false;
    }
    const int top = lua_gettop(M);
    coroutine_ = lua_newthread(M);
    if (!environment_.is_valid()) {
        lua_newtable(M);
        try {
            luabind::object self(M, this);
            self.push(M);
        } catch (const std::exception& e) {
            Core::LogError("LuaThread", std::string("cannot hand the thread to scripts: ") + e.what());
            // Keeps a value on the stack for the lua_setfield that follows.
            lua_pushnil(M);
        }
        lua_setfield(M, -2, "_thread");
        lua_newtable(M);
        lua_setfield(M, -2, "_local");
        // The metatable sends reads of unknown names and writes of new names to the global table.
        // It is set only after "_thread" and "_local" are stored, or its __newindex would put
        // those two among the globals.
        lua_newtable(M);
        lua_pushglobaltable(M);
        lua_setfield(M, -2, "__index");
        lua_pushglobaltable(M);
        lua_setfield(M, -2, "__newindex");
        lua_setmetatable(M, -2);
        environment_ = luabind::object(luabind::from_stack(M, -1));
        lua_pop(M, 1);
    }
    environment_.push(M);
    // The environment must be on the coroutine's own stack, since SetThreadEnvironment pops it
    // there. That leaves the coroutine on top of the main stack for luaL_ref, whose reference
    // keeps it from being collected.
    lua_xmove(M, coroutine_, 1);
    Core::SetThreadEnvironment(coroutine_);
    coroutineRef_ = luaL_ref(M, LUA_REGISTRYINDEX); // pops the coroutine
    lua_settop(M, top);
    return true;
}

// A coroutineRef_ of 0 means none, a value luaL_ref does not return for a coroutine. The full
// collection comes before the unref, while the reference still protects the state it is called on.
void LuaThread::releaseCoroutine()
{
    if (coroutineRef_) {
        lua_gc(coroutine_, LUA_GCCOLLECT, 0);
        luaL_unref(Core::MainLuaState, LUA_REGISTRYINDEX, coroutineRef_);
        coroutineRef_ = 0;
    }
    coroutine_ = nullptr;
}

void LuaThread::renewCoroutine()
{
    if (coroutineRef_)
        luaL_unref(Core::MainLuaState, LUA_REGISTRYINDEX, coroutineRef_);
    coroutineRef_ = 0;
    coroutine_ = nullptr;
    createCoroutine();
}

// Only stores the body; the next due Update starts it. This also makes a finished thread active
// again, which finish() uses for "OnStopFunc".
void LuaThread::setFunction(const luabind::object& function)
{
    ScriptLockGuard guard(ScriptLock());
    luabind::object body = function;
    if (typeOf(body) == LUA_TSTRING)
        body = luabind::globals(Core::MainLuaState)[luabind::object_cast<std::string>(body)];
    finished_ = typeOf(body) == LUA_TNIL;
    // A body handed over inside another thread belongs to that thread's
    // state, which may be gone by the time this one starts.
    function_ = finished_ ? luabind::object() : detail_script_call::KeptInMainState(body);
}

void LuaThread::setLocal(const luabind::object& table)
{
    ScriptLockGuard guard(ScriptLock());
    if (environment_.is_valid())
        environment_["_local"] = table;
}

void LuaThread::Update(float dt)
{
    ScriptLockGuard guard(ScriptLock());
    if (paused_)
        return;
    // The body may remove this thread from its manager; without this pointer the object could be
    // destroyed during its own step.
    LuaThreadPtr keepAlive = weak_from_this().lock();
    // Children step before the body and ignore this thread's wait and finished state, but a paused
    // thread holds them back as well.
    children_.update(dt);
    // A body that is running now (it updates itself) is left alone.
    if (finished_ || !coroutine_ || resuming_)
        return;
    waited_ += dt;
    if (wait_ > waited_)
        return;

    lua_State* co = coroutine_;
    int status = LUA_OK;
    std::string errorMessage;
    {
        // Makes Thread() answer with this thread while the body runs, so threads spawned in it
        // become its children.
        CurrentStateScope scope(co);
        resuming_ = true;
        lua_settop(co, 0); // what the last yield handed out
        if (function_.is_valid()) {
            running_ = true;
            luabind::object body = function_;
            // Emptied before the start, so that the next Update resumes the body instead of
            // starting it again, and a function set from inside the body is kept.
            function_ = luabind::object();
            std::string bodyText;
            const int type = typeOf(body);
            // For other types, such as a function, lua_tostring gives null, from which no
            // std::string may be built.
            if (type == LUA_TSTRING || type == LUA_TNUMBER) {
                body.push(co);
                bodyText = lua_tostring(co, -1);
                lua_pop(co, 1);
            }
            body.push(co);
            status = lua_resume(co, nullptr, 0);
            errorMessage = "LUA: Error in resume_function " + bodyText + ": ";
        } else {
            // Leaves the surplus as a negative wait: a wait of 1.0 resumed after 1.25 becomes
            // -0.25, so WaitAdd(1.0) then gives 0.75 while Wait(1.0) gives 1.0. The pushed number
            // is what the script's yield returns.
            wait_ -= waited_;
            lua_pushnumber(co, waited_);
            status = lua_resume(co, nullptr, 1);
            errorMessage = "LUA: Error in resume: ";
        }
        if (status != LUA_OK && status != LUA_YIELD)
            Core::ReportLuaError(co, errorMessage + luabind::error(co).what());
        resuming_ = false;
    }
    waited_ = 0.0f;
    if (status != LUA_YIELD)
        lua_settop(co, 0);

    // Comes before the normal ending, so a terminated thread does not run its "OnStopFunc".
    if (releasePending_) {
        // Terminated from inside its own body: the coroutine could only go now.
        releasePending_ = false;
        releaseCoroutine();
        running_ = false;
        finished_ = true;
        return;
    }
    // After an error the coroutine must be replaced before finish(), which may store an
    // "OnStopFunc" for the next Update to start on it.
    if (status != LUA_YIELD) {
        running_ = false;
        finished_ = true;
        if (status != LUA_OK)
            renewCoroutine();
        finish();
    }
}

// The entry is cleared once its function is stored, so it runs once; when that ends in turn,
// finish() finds none and drops the private table.
void LuaThread::finish()
{
    luabind::object local = Local();
    if (typeOf(local) == LUA_TTABLE) {
        luabind::object onStop = luabind::rawget(local, "OnStopFunc");
        if (typeOf(onStop) != LUA_TNIL) {
            setFunction(onStop);
            local["OnStopFunc"] = luabind::nil;
            return;
        }
    }
    if (environment_.is_valid())
        environment_["_local"] = luabind::nil;
}

void LuaThread::SetWait(float seconds)
{
    ScriptLockGuard guard(ScriptLock());
    // Counts from now by adding the time already waited: with 2 seconds gone, SetWait(3) gives 5,
    // reached after 3 more.
    wait_ = waited_ + seconds;
}

void LuaThread::ResetWait()
{
    ScriptLockGuard guard(ScriptLock());
    wait_ = 0.0f;
    waited_ = 0.0f;
}

void LuaThread::Pause()
{
    ScriptLockGuard guard(ScriptLock());
    paused_ = true;
}

void LuaThread::Unpause()
{
    ScriptLockGuard guard(ScriptLock());
    paused_ = false;
}

bool LuaThread::isFinished() const
{
    ScriptLockGuard guard(ScriptLock());
    // A thread whose own body is done stays in its manager until its children are gone, because
    // only there do they get their updates.
    return finished_ && children_.isEmpty();
}

bool LuaThread::hasChildren() const
{
    ScriptLockGuard guard(ScriptLock());
    return !children_.isEmpty();
}

luabind::object LuaThread::Local() const
{
    ScriptLockGuard guard(ScriptLock());
    if (!coroutine_ || !environment_.is_valid())
        return nilObject();
    CurrentStateScope scope(coroutine_);
    return luabind::rawget(environment_, "_local");
}

void LuaThread::Terminate()
{
    ScriptLockGuard guard(ScriptLock());
    children_.TerminateAll();
    if (resuming_)
        releasePending_ = true; // its body is on the coroutine's stack right now
    else
        releaseCoroutine();
    running_ = false;
    finished_ = true;
}

void LuaThread::TerminateChildren()
{
    ScriptLockGuard guard(ScriptLock());
    children_.TerminateAll();
}

void LuaThread::Attach(const LuaThreadPtr& thread)
{
    ScriptLockGuard guard(ScriptLock());
    if (!thread || thread.get() == this)
        return;
    // An ancestor as child would make the family a loop that owns itself.
    for (const LuaThread* p = parent_; p; p = p->parent_)
        if (p == thread.get()) {
            Core::LogError("LuaThread", "a thread cannot adopt one of its parents");
            return;
        }
    // A thread belongs to one list at a time, or it would be stepped twice per turn.
    if (thread->parent_)
        thread->parent_->children_.Remove(thread.get());
    luaThreadManager.Remove(thread.get());
    thread->parent_ = this;
    children_.Add(thread);
}

// A finished thread is not added to the global manager, so it lives on only through the returned
// pointer and others held elsewhere.
LuaThreadPtr LuaThread::Detach()
{
    ScriptLockGuard guard(ScriptLock());
    LuaThreadPtr self = parent_ ? parent_->children_.Remove(this) : luaThreadManager.Remove(this);
    if (!self)
        self = weak_from_this().lock();
    parent_ = nullptr;
    if (self && !isFinished())
        luaThreadManager.Add(self);
    return self;
}

void LuaThread::DetachChildren()
{
    ScriptLockGuard guard(ScriptLock());
    children_.DetachAll();
}

LuaThreadPtr LuaThread::GetPtr() const
{
    ScriptLockGuard guard(ScriptLock());
    return parent_ ? parent_->children_.Find(this) : luaThreadManager.Find(this);
}

// A "!" negates the word after it: a thread waiting in mid-body prints "!finished, running,
// !paused", since running_ stays set between yields.
std::string LuaThread::toString() const
{
    ScriptLockGuard guard(ScriptLock());
    return "Thread(" + Core::PointerText(coroutine_) + ", " + (finished_ ? "" : "!") + "finished, " +
           (running_ ? "" : "!") + "running, " + (paused_ ? "" : "!") + "paused, parent = " +
           Core::PointerText(parent_) + ",\n local = " + Core::FormatLuaValue(Local()) + ")";
}

std::ostream& operator<<(std::ostream& out, const LuaThread& thread)
{
    return out << thread.toString();
}

// ---------------------------------------------------------------------------
// Script functions

LuaThreadPtr SpawnLuaThread(const luabind::object& function)
{
    return SpawnLuaThread(function, luabind::object());
}

LuaThreadPtr SpawnLuaThread(const luabind::object& function, const luabind::object& local)
{
    ScriptLockGuard guard(ScriptLock());
    if (typeOf(function) == LUA_TNIL)
        return LuaThreadPtr();
    luabind::object body = function;
    luabind::object table = local;
    if (typeOf(body) == LUA_TTABLE && typeOf(table) != LUA_TTABLE)
        std::swap(body, table);
    LuaThreadPtr thread = std::make_shared<LuaThread>();
    thread->setFunction(body);
    if (typeOf(table) == LUA_TTABLE)
        thread->setLocal(table);
    // The running thread's children were already stepped this turn, so a new child first runs at
    // the next update unless RunLuaThread starts it.
    if (LuaThread* running = Thread())
        running->Attach(thread);
    else
        luaThreadManager.Add(thread);
    return thread;
}

void RunLuaThread(const luabind::object& function)
{
    RunLuaThread(function, luabind::object());
}

void RunLuaThread(const luabind::object& function, const luabind::object& local)
{
    ScriptLockGuard guard(ScriptLock());
    // A new thread has no wait, so an update of 0 seconds is enough to start it.
    if (LuaThreadPtr thread = SpawnLuaThread(function, local))
        thread->Update(0.0f);
}

LuaThread* Thread()
{
    ScriptLockGuard guard(ScriptLock());
    // The cast error's own stack trace asks again: answer none meanwhile.
    static bool reporting = false;
    lua_State* L = Core::CurrentLuaState;
    if (!L || reporting)
        return nullptr;
    const int top = lua_gettop(L);
    Core::PushThreadEnvironment(L);
    lua_getfield(L, -1, "_thread");
    if (lua_isnil(L, -1)) {
        lua_settop(L, top);
        return nullptr;
    }
    luabind::object value(luabind::from_stack(L, -1));
    lua_settop(L, top);
    try {
        return luabind::object_cast<LuaThread*>(value);
    } catch (const luabind::cast_failed& e) {
        reporting = true;
        // OnLuaError reports the value on top of the stack; the nil keeps it from taking an
        // unrelated one.
        lua_pushnil(L);
        Core::ReportLuaError(L, std::string("LUA: Cast error: ") + e.what());
        lua_settop(L, top);
        reporting = false;
    }
    return nullptr;
}
