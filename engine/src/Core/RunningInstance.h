#pragma once
// The single-instance check at start-up: the first instance keeps a named
// lock for its whole life; a later one asks it to raise its window and ends.
#include <functional>
#include <string>

namespace Core {

// True when another instance holds mutexName: it is asked to raise its window,
// looking again every 100 ms, at most ten waits, and the answer is true whether
// or not it was reached. Otherwise this process now holds the name for the
// rest of its life, answers later instances, and the result is false (also
// when the lock cannot be used at all: the failure is logged and the game runs).
// className and title named the window to look for; here the lock itself
// names the instance, so they only appear in the log.
bool ActivateRunningInstance(const std::string& mutexName, const std::string& className, const std::string& title);

// What a later instance's request runs, on a listener thread (so it must be
// thread-safe, like the window's raise request). Until it is set, requests are
// answered "not ready" and the later instance keeps looking, as it would for a
// window that does not exist yet. An empty function clears it.
void SetRunningInstanceRaiseCallback(std::function<void()> callback);

} // namespace Core
