#pragma once
// Script threads: Lua coroutines that wait in game time, each with a private
// table and child threads, held by thread managers; the global manager is
// updated by the main loop every turn.
#include <deque>
#include <iosfwd>
#include <memory>
#include <string>

#include <luabind/object.hpp>

struct lua_State;
class LuaThread;

using LuaThreadPtr = std::shared_ptr<LuaThread>;

// An ordered set of threads. Removing a thread leaves its slot empty until
// the end of the next update, so removal while updating is safe.
class LuaThreadManager
{
public:
    LuaThreadManager() = default;
    ~LuaThreadManager();
    LuaThreadManager(const LuaThreadManager&) = delete;
    LuaThreadManager& operator=(const LuaThreadManager&) = delete;

    // Steps every thread present at the start (unless paused), drops the
    // finished ones, then the empty slots.
    void update(float dt);
    void TerminateAll();
    void DetachAll();
    void Pause() { paused_ = true; }
    void Unpause() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // Empty slots not yet dropped still count.
    bool isEmpty() const { return slots_.empty(); }
    std::size_t size() const { return slots_.size(); }

    // Takes the thread out of the global manager and of this one, then appends it.
    void Add(const LuaThreadPtr& thread);
    // Moves the thread out of its slot (left empty); empty when absent.
    LuaThreadPtr Remove(const LuaThread* thread);
    LuaThreadPtr Find(const LuaThread* thread) const;

private:
    std::deque<LuaThreadPtr> slots_;
    bool paused_ = false;
    int updating_ = 0;
};

// The global manager (the script global "luaThreadManager").
extern LuaThreadManager luaThreadManager;

// One coroutine with its wait, its environment ("_thread" and the private
// table "_local"), its parent and its children.
class LuaThread : public std::enable_shared_from_this<LuaThread>
{
public:
    LuaThread();
    ~LuaThread();
    LuaThread(const LuaThread&) = delete;
    LuaThread& operator=(const LuaThread&) = delete;

    // A string names a global function, looked up now; finished exactly when
    // that gives nil.
    void setFunction(const luabind::object& function);
    // Replaces the private table.
    void setLocal(const luabind::object& table);

    void Update(float dt);
    // Yielding script calls: the body waits that long, counted from its last
    // start or resume (Wait drops a frame's surplus, WaitAdd keeps it).
    void Wait(float seconds) { wait_ = seconds; }
    void WaitAdd(float seconds) { wait_ += seconds; }
    // Resumes the thread that many seconds from now.
    void SetWait(float seconds);
    void ResetWait();
    void Pause();
    void Unpause();
    bool isFinished() const;
    bool hasChildren() const;
    // The private table, or nil once the coroutine is released.
    luabind::object Local() const;
    void Terminate();
    void TerminateChildren();
    void Attach(const LuaThreadPtr& thread);
    LuaThreadPtr Detach();
    void DetachChildren();
    LuaThreadPtr GetPtr() const;
    std::string toString() const;

    lua_State* coroutine() const { return coroutine_; }
    LuaThread* parent() const { return parent_; }
    float wait() const { return wait_; }
    float waited() const { return waited_; }
    bool finished() const { return finished_; }
    bool running() const { return running_; }
    bool paused() const { return paused_; }
    LuaThreadManager& children() { return children_; }

private:
    void releaseCoroutine();
    void finish();
    // After a failed body the coroutine is dead; a fresh one with the same
    // environment lets "OnStopFunc" still run.
    void renewCoroutine();
    bool createCoroutine();

    lua_State* coroutine_ = nullptr;
    int coroutineRef_ = 0;
    float wait_ = 0.0f;
    float waited_ = 0.0f;
    bool finished_ = false;
    bool running_ = false;
    bool paused_ = false;
    bool resuming_ = false;        // its body is running now
    bool releasePending_ = false;  // terminated from inside its own body
    luabind::object function_;
    luabind::object environment_;
    LuaThread* parent_ = nullptr;
    LuaThreadManager children_;
};

std::ostream& operator<<(std::ostream& out, const LuaThread& thread);

// A new thread for the function (or global function name) with an optional
// private table; (table, function) is taken as (function, table). The child
// of the running script thread, else a thread of the global manager. Empty
// for a nil function.
LuaThreadPtr SpawnLuaThread(const luabind::object& function);
LuaThreadPtr SpawnLuaThread(const luabind::object& function, const luabind::object& local);
// The same, then the body runs at once up to its first wait.
void RunLuaThread(const luabind::object& function);
void RunLuaThread(const luabind::object& function, const luabind::object& local);
// The script thread whose coroutine is CurrentLuaState, or null.
LuaThread* Thread();
