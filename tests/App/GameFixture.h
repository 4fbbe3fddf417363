#pragma once
// The program's Lua state with the game's script interface
// (made once per test program), a fresh user data folder per test, and
// helpers to run script text and read what the reports wrote.
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/LuaHost.h"
#include "Core/Message.h"
#include "Core/ScreenImpl.h"
#include "App/GameScriptInterface.h"
#include "App/GameInfo.h"
#include "App/UserDataPath.h"
#include "GUI/Widget.h"
#include "Support/GameScripting.h"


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

// Stands in for a scene's or the shop's widget: keeps "name" or
// "name/data" of every message it is given and every query it is asked,
// and answers queries with a message named `answer`.
class RecordingWidget : public GUI::Widget
{
public:
    RecordingWidget(const std::string& name, std::string answer_) : GUI::Widget(name), answer(std::move(answer_)) {}
    void AcceptMessage(const Message& message) override { accepted.push_back(describe(message)); }
    Message QueryState(const Message& message) override
    {
        queried.push_back(describe(message));
        return Message(answer);
    }
    static std::string describe(const Message& message)
    {
        return message.getData().empty() ? message.getPublisher() : message.getPublisher() + "/" + message.getData();
    }

    std::string answer;
    std::vector<std::string> accepted;
    std::vector<std::string> queried;
};

// Registers a layer holding one recording widget; the registry owns both.
inline RecordingWidget* RegisterRecordingLayer(const std::string& layerName, const std::string& widgetName,
                                               const std::string& answer = "")
{
    auto* layer = new Layer(layerName);
    auto* widget = new RecordingWidget(widgetName, answer);
    layer->addWidget(widget);
    Core::guiManager.addLayer(layer);
    return widget;
}

// A fresh game state for one test: the program's code ("gameInfo") and the
// scripts use it; the registry's layers and the screen's stack are emptied
// afterwards.
class FreshGame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureGameScripting();
        previous_ = gameInfo;
        gameInfo = &info;
        SetGameScriptGlobals(Core::MainLuaState);
        Core::screen.setMainThread(std::this_thread::get_id());
    }
    void TearDown() override
    {
        Core::screen.reset();
        Core::guiManager.clear();
        gameInfo = previous_;
        luabind::globals(Core::MainLuaState)["gameInfo"] = gameInfo;
        Core::DoString("lua_Info = nil"); // its store goes with this test's game state
    }

    GameInfo info;

private:
    GameInfo* previous_ = nullptr;
};
