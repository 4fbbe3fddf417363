#pragma once
// The program's Lua state with the engine's and the game state's bindings
// (made once per test program), a fresh user data folder per test, and
// helpers to run script text and read what the reports wrote.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "Core/LuaHost.h"
#include "App/GameBindings.h"
#include "App/GameInfo.h"
#include "App/UserDataPath.h"

inline void EnsureGameScripting()
{
    static bool ready = false;
    if (ready)
        return;
    Core::LuaInit();
    Core::RegisterEngineBindings(Core::MainLuaState);
    BindGameState(Core::MainLuaState);
    ready = true;
}

inline std::string RunCapturingStderr(const std::string& luaText)
{
    testing::internal::CaptureStderr();
    Core::DoString(luaText);
    return testing::internal::GetCapturedStderr();
}

template <class T>
T LuaGlobal(const std::string& name)
{
    return luabind::object_cast<T>(luabind::globals(Core::MainLuaState)[name]);
}

// A user data folder of the test's own, removed afterwards.
class UserFolder
{
public:
    UserFolder()
    {
        static int serial = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("orchavel-game-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        UserDataPath = path_.string() + "/";
    }
    ~UserFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        UserDataPath.clear();
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};
