// The game program started headless in an install folder of the test's own
// (fixtures/install: Settings.xml naming data/, whose scripts log their
// names): the start order, the save at exit, a quit while loading, a
// second start, crashes before and after the user data folder is known, and
// the starts that cannot go ahead.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "App/RunApplication.h"
#include "JpegWriter.h"
#include "Core/TempFolder.h"
#include "Platform/NamedMutex.h"
#include "Platform/Process.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const char* const kLogicScripts[] = {
    "history.lua",       "Dialog_Logic.lua",     "Radur.lua",          "Tom.lua",
    "Linda.lua",         "Person_Logic.lua",     "SomeMult.lua",       "LongAction.lua",
    "LP_Logic.lua",      "TalkGood.lua",         "Tom_ActiveTalk.lua", "Radur_ActiveTalk.lua",
    "Linda_ActiveTalk.lua", "SkeletalAnimation.lua", "VevezISpy_Logic.lua",
};

// A copy of the install fixture and a home for the user data, both removed
// afterwards; the game is started in the copy with that home.
class GameProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(program)) << "build the Orchavel target first: " << program;
        setenv("ORCHAVEL_HOME", home.file("").c_str(), 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        fs::copy(std::string(ORCHAVEL_TEST_DIR) + "/fixtures/install", install(), fs::copy_options::recursive);
        shipped = ReadAll(install() + "/data/GameInfo.xml");
    }
    void TearDown() override
    {
        for (Platform::ProcessId id : started)
            if (::kill(id, 0) == 0) {
                ::kill(id, SIGKILL);
                ::waitpid(id, nullptr, 0);
            }
        unsetenv("ORCHAVEL_HOME");
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }

    std::string install() const { return home.file("game"); }
    std::string userFolder() const { return home.file("Velmora Entertainment/Harrowmere/"); }
    std::string log() const { return ReadAll(userFolder() + "log.htm"); }
    std::string savedState() const { return ReadAll(userFolder() + "GameInfo.xml"); }
    // The game writes "GameTime" whenever it saves; the shipped copy has none.
    bool saved() const { return savedState().find("GameTime") != std::string::npos; }
    void hold() const { WriteAll(install() + "/hold", ""); }
    void release() const { WriteAll(install() + "/release", ""); }

    Platform::ProcessId start(const std::vector<std::string>& arguments = {})
    {
        Platform::ProcessId id = 0;
        EXPECT_TRUE(Platform::StartProcess(program, arguments, install(), id));
        started.push_back(id);
        return id;
    }
    // The exit code, 128 + the signal for a signal; -1 (and the game killed)
    // when it has not ended in time.
    static int waitFor(Platform::ProcessId id, std::chrono::seconds limit = 60s)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (::waitpid(id, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(id, SIGKILL);
                ::waitpid(id, nullptr, 0);
                return -1;
            }
            std::this_thread::sleep_for(20ms);
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    bool waitForLog(const std::string& text, std::chrono::seconds limit = 30s) const
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (log().find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(20ms);
        }
        return true;
    }
    static std::vector<fs::path> dumpsIn(const std::string& folder)
    {
        std::vector<fs::path> dumps;
        if (fs::is_directory(folder + "/CRASHDUMP"))
            for (const auto& entry : fs::directory_iterator(folder + "/CRASHDUMP"))
                if (entry.path().extension() == ".dmp")
                    dumps.push_back(entry.path());
        return dumps;
    }

    const std::string program = std::string(ORCHAVEL_BINARY_DIR) + "/Orchavel";
    TempFolder home;
    std::string shipped;
    std::vector<Platform::ProcessId> started;
};

TEST_F(GameProgram, TheStartRunsItsScriptsInOrderAndTheExitSavesOutsideScreensaverMode)
{
    struct Case
    {
        std::vector<std::string> arguments;
        bool loadStream; // the logic scripts load on a worker while the loop turns
        const char* startScript;
        const char* otherScript;
        bool saves;
    };
    const Case cases[] = {
        {{}, false, "ran start.lua", "ran start_ss.lua", true},
        {{}, true, "ran start.lua", "ran start_ss.lua", true},
        {{"/screensaver"}, false, "ran start_ss.lua", "ran start.lua", false},
    };
    const std::string settings = ReadAll(install() + "/Settings.xml");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.startScript) + (c.loadStream ? " streamed" : ""));
        fs::remove_all(userFolder());
        fs::remove(install() + "/Settings_pers.xml");
        if (c.loadStream) {
            std::string streamed = settings;
            const std::string off = "loadStream=\"false\"";
            streamed.replace(streamed.find(off), off.size(), "loadStream=\"true\"");
            WriteAll(install() + "/Settings_pers.xml", streamed);
        }
        EXPECT_EQ(waitFor(start(c.arguments)), 0);

        const std::string text = log();
        // The fixture has no splashes: the start goes on without them.
        std::vector<std::string> order = {"Application start!", "No widget \"Splashes\"", "ran gui.lua",
                                          "ran Preload_Start.lua", "load screen shown"};
        for (const char* script : kLogicScripts)
            order.push_back(std::string("ran ") + script);
        order.push_back(c.startScript);
        order.push_back("Application shutdown!");
        std::size_t at = 0;
        for (const std::string& entry : order) {
            const std::size_t found = text.find(entry, at);
            ASSERT_NE(found, std::string::npos) << entry << " missing or out of order in\n" << text;
            at = found;
        }
        EXPECT_EQ(text.find(c.otherScript), std::string::npos);
        EXPECT_EQ(text.find("LUA: "), std::string::npos) << text;
        EXPECT_EQ(text.find("FATAL"), std::string::npos) << text;
        EXPECT_EQ(saved(), c.saves);
        if (!c.saves) {
            EXPECT_EQ(savedState(), shipped);
        }
    }
}

// The game's own limit (1000) stands for start scripts that set none; one
// that sets its own keeps it in the running game, whether the scripts run
// inside the start or on a loading thread. Half a second of game time at 20
// frames a second is ten frames; at the game's limit it would be hundreds.
// The count only falls on a slower machine, never rises.
TEST_F(GameProgram, TheStartScriptsFrameLimitHoldsInTheRunningGame)
{
    WriteAll(install() + "/data/start.lua", R"(
SetMaxFps(20)
halfSecondOver = false
RunLuaThread(function()
    Thread():Wait(0.5)
    halfSecondOver = true
end)
RunLuaThread(function()
    local frames = 0
    while not halfSecondOver do
        Thread():Wait(0)
        frames = frames + 1
    end
    Log_WriteMessage("frames in half a second: " .. frames .. ".")
    StopApplication()
end)
)");
    const std::string settings = ReadAll(install() + "/Settings.xml");
    for (bool loadStream : {false, true}) {
        SCOPED_TRACE(loadStream ? "streamed" : "inside the start");
        fs::remove_all(userFolder());
        fs::remove(install() + "/Settings_pers.xml");
        if (loadStream) {
            std::string streamed = settings;
            const std::string off = "loadStream=\"false\"";
            streamed.replace(streamed.find(off), off.size(), "loadStream=\"true\"");
            WriteAll(install() + "/Settings_pers.xml", streamed);
        }
        EXPECT_EQ(waitFor(start()), 0);
        const std::string text = log();
        const std::string said = "frames in half a second: ";
        const std::size_t at = text.find(said);
        ASSERT_NE(at, std::string::npos) << text;
        const int frames = std::atoi(text.c_str() + at + said.size());
        EXPECT_GE(frames, 1);
        EXPECT_LE(frames, 12);
    }
}

TEST_F(GameProgram, AQuitWhileLoadingEndsTheStartBeforeTheLoadScreenAndStillSaves)
{
    struct Case
    {
        std::vector<std::string> arguments;
        bool saves;
    };
    const Case cases[] = {{{}, true}, {{"/screensaver"}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saves ? "game" : "screensaver");
        fs::remove_all(userFolder());
        fs::remove(install() + "/release");
        hold();
        const Platform::ProcessId game = start(c.arguments);
        ASSERT_TRUE(waitForLog("preload holding")) << log();
        // The system's quit request, as a log-out sends it.
        ::kill(game, SIGTERM);
        std::this_thread::sleep_for(300ms);
        release();
        EXPECT_EQ(waitFor(game), 0);

        const std::string text = log();
        EXPECT_EQ(text.find("load screen shown"), std::string::npos) << text;
        EXPECT_EQ(text.find("ran history.lua"), std::string::npos) << text;
        EXPECT_EQ(text.find("ran start"), std::string::npos) << text;
        EXPECT_NE(text.find("Application shutdown!"), std::string::npos) << text;
        EXPECT_EQ(saved(), c.saves);
    }
}

TEST_F(GameProgram, AQuitEndsSplashesThatWouldNotEndOnTheirOwn)
{
    // A splash layer whose widget "Splashes" never ends the splashes.
    WriteAll(install() + "/data/Splashes.xml",
             "<Layers><Layer name=\"Splashes\"><Controls><SolidRect name=\"Splashes\">"
             "<rectangle x=\"0\" y=\"0\" width=\"10\" height=\"10\"/></SolidRect></Controls></Layer></Layers>");
    // The quit comes while the preload is still at work, and is not
    // forgotten once the preload is done.
    hold();
    const Platform::ProcessId game = start();
    ASSERT_TRUE(waitForLog("preload holding")) << log();
    ::kill(game, SIGTERM);
    std::this_thread::sleep_for(300ms);
    release();
    EXPECT_EQ(waitFor(game, 30s), 0);
    const std::string text = log();
    EXPECT_EQ(text.find("No widget \"Splashes\""), std::string::npos) << text;
    EXPECT_EQ(text.find("ran history.lua"), std::string::npos) << text;
    EXPECT_TRUE(saved());
}

TEST_F(GameProgram, TheSplashWidgetEndsTheLoadingLoopAfterItsLastPicture)
{
    WriteAll(install() + "/data/Splashes.xml",
             "<Layers><Layer name=\"Splashes\"><Controls><SplashesWidget name=\"Splashes\"/></Controls></Layer>"
             "</Layers>");
    fs::create_directories(install() + "/fsdata");
    ASSERT_TRUE(writeJpeg(install() + "/fsdata/splash1.jpg", 8, 8, std::vector<unsigned char>(8 * 8 * 3, 200)));
    // Nothing else ends the splashes: without the widget's end the loop
    // would turn until the test gives up.
    EXPECT_EQ(waitFor(start(), 60s), 0);
    const std::string text = log();
    EXPECT_EQ(text.find("No widget \"Splashes\""), std::string::npos) << text;
    std::size_t at = 0;
    for (const char* entry : {"ran Preload_Start.lua", "load screen shown", "ran start.lua", "Application shutdown!"}) {
        at = text.find(entry, at);
        ASSERT_NE(at, std::string::npos) << entry << " missing or out of order in\n" << text;
    }
    EXPECT_EQ(text.find("LUA: "), std::string::npos) << text;
}

TEST_F(GameProgram, APreloadStillRunningFiveSecondsAfterAQuitEndsTheProcess)
{
    hold();
    const Platform::ProcessId game = start();
    ASSERT_TRUE(waitForLog("preload holding")) << log();
    ::kill(game, SIGTERM);
    EXPECT_EQ(waitFor(game, 30s), 0);
    const std::string text = log();
    EXPECT_NE(text.find("Preload_Start.lua is still running 5 s after the quit"), std::string::npos) << text;
    EXPECT_EQ(text.find("Application shutdown!"), std::string::npos) << "a stop while loading ends at once";
    EXPECT_FALSE(saved());
}

TEST_F(GameProgram, ASecondStartEndsAtOnceAndLeavesTheFirstAlone)
{
    hold();
    const Platform::ProcessId first = start();
    ASSERT_TRUE(waitForLog("preload holding")) << log();
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(waitFor(start()), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 10s) << "the first one answered";
    EXPECT_EQ(log().find("Application start!"), log().rfind("Application start!")) << "one start in the log";

    ::kill(first, SIGTERM);
    release();
    EXPECT_EQ(waitFor(first), 0);
}

TEST_F(GameProgram, ACrashBeforeTheUserFolderIsKnownDumpsInTheStartFolder)
{
    // This test holds the running game's name, and its answer to the next
    // start waits until that start has been made to crash: the start is then
    // at its very first step.
    Platform::NamedMutex held(kGameMutexName);
    ASSERT_EQ(held.create(), Platform::NamedMutex::Result::Created);
    std::mutex lock;
    std::condition_variable changed;
    bool asked = false, crashed = false;
    held.setRaiseCallback([&] {
        std::unique_lock<std::mutex> guard(lock);
        asked = true;
        changed.notify_all();
        changed.wait_for(guard, 20s, [&] { return crashed; });
    });
    ASSERT_TRUE(held.startListening()) << held.lastError();

    const Platform::ProcessId game = start();
    {
        std::unique_lock<std::mutex> guard(lock);
        ASSERT_TRUE(changed.wait_for(guard, 30s, [&] { return asked; }));
    }
    ::kill(game, SIGSEGV);
    EXPECT_EQ(waitFor(game), 128 + SIGSEGV);
    {
        std::lock_guard<std::mutex> guard(lock);
        crashed = true;
    }
    changed.notify_all();

    EXPECT_EQ(dumpsIn(install()).size(), 1u);
    EXPECT_TRUE(dumpsIn(userFolder()).empty());
    EXPECT_FALSE(fs::exists(userFolder() + "log.htm")) << "the log was not open yet";
}

TEST_F(GameProgram, ACrashOnceTheUserFolderIsKnownDumpsThereWithALogEntry)
{
    hold();
    const Platform::ProcessId game = start();
    ASSERT_TRUE(waitForLog("preload holding")) << log();
    ::kill(game, SIGSEGV);
    EXPECT_EQ(waitFor(game), 128 + SIGSEGV);

    EXPECT_EQ(dumpsIn(userFolder()).size(), 1u);
    EXPECT_TRUE(dumpsIn(install()).empty());
    EXPECT_TRUE(dumpsIn(install() + "/data").empty());
    EXPECT_NE(log().find("FATAL ERROR"), std::string::npos);
}

TEST_F(GameProgram, WithoutSettingsOrGraphicsTheGameSaysWhyAndEndsWithAFailure)
{
    struct Case
    {
        const char* name;
        bool settings;
        const char* videoDriver;
        const char* said;
        const char* logged; // null: no log at all
    };
    const Case cases[] = {
        {"no Settings.xml", false, "offscreen", "Settings.xml", nullptr},
        {"no OpenGL 3.3", true, "dummy", "Required OpenGL 3.3 or later", "OpenGL Version:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(userFolder());
        if (!c.settings)
            fs::rename(install() + "/Settings.xml", install() + "/Settings_pers.xml");
        setenv("SDL_VIDEODRIVER", c.videoDriver, 1);
        // Headless, the message box's text goes to stderr.
        const int code = Platform::RunProcess("sh", {"-c", "exec \"$0\" 2>said.txt", program}, install());
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        EXPECT_EQ(code, 1);
        const std::string said = ReadAll(install() + "/said.txt");
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        if (c.logged) {
            EXPECT_NE(log().find(c.logged), std::string::npos) << log();
            EXPECT_EQ(log().find("Application start!"), std::string::npos);
        } else {
            EXPECT_FALSE(fs::exists(userFolder()));
        }
        if (!c.settings)
            fs::rename(install() + "/Settings_pers.xml", install() + "/Settings.xml");
    }
}

} // namespace
