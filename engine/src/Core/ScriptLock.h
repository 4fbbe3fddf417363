#pragma once
// The one process-wide recursive lock around every entry into Lua: the main
// loop, the preload thread and the layer uploaders all run scripts, and the
// interpreter may only be entered by one of them at a time. Recursive because
// a script may call the program, which calls a script again.
#include <mutex>

namespace Core {

// Created on first use and never destroyed, so threads released at exit can
// still take it.
std::recursive_mutex& ScriptLock();

using ScriptLockGuard = std::lock_guard<std::recursive_mutex>;

} // namespace Core
