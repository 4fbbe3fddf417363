#include "Core/RunningInstance.h"

#include "Platform/NamedMutex.h"
#include "Platform/Time.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// A re-executed copy of this test program plays the other instance; it finds
// its part and the mutex name in this variable.
const char kRoleVariable[] = "ORCHAVEL_INSTANCE_ROLE";
const char kNameVariable[] = "ORCHAVEL_INSTANCE_NAME";
const char kWindowClass[] = "VevezWindowClass";
const char kTitle[] = "Orchavel";

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        Platform::SleepMs(10);
    }
    return true;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class RunningInstanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* old = std::getenv("ORCHAVEL_HOME");
        hadHome_ = old != nullptr;
        if (old)
            oldHome_ = old;
        char pattern[] = "/tmp/ritXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        home_ = pattern;
        ::setenv("ORCHAVEL_HOME", home_.c_str(), 1);
        // This process keeps what it takes until it ends, so each test uses a
        // name of its own.
        name_ = "Vevez-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    void TearDown() override
    {
        if (hadHome_)
            ::setenv("ORCHAVEL_HOME", oldHome_.c_str(), 1);
        else
            ::unsetenv("ORCHAVEL_HOME");
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }

    // Starts this program again, running only the given child test in role.
    pid_t spawnInstance(const std::string& test, const std::string& role)
    {
        ::setenv(kRoleVariable, role.c_str(), 1);
        ::setenv(kNameVariable, name_.c_str(), 1);
        const std::string filter = "--gtest_filter=RunningInstanceChild." + test;
        char* argv[] = {const_cast<char*>("/proc/self/exe"), const_cast<char*>(filter.c_str()), nullptr};
        pid_t pid = -1;
        const int rc = ::posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, environ);
        ::unsetenv(kRoleVariable);
        ::unsetenv(kNameVariable);
        return rc == 0 ? pid : -1;
    }

    static int exitCode(pid_t pid)
    {
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }

    std::string readyFile() const { return home_ + "/ready"; }

    std::string home_;
    std::string oldHome_;
    bool hadHome_ = false;
    std::string name_;
};

TEST_F(RunningInstanceTest, SecondProcessRaisesTheFirst)
{
    ASSERT_FALSE(Core::ActivateRunningInstance(name_, kWindowClass, kTitle));
    std::atomic<int> raised{0};
    Core::SetRunningInstanceRaiseCallback([&] { ++raised; });

    const pid_t child = spawnInstance("Second", "second");
    ASSERT_GT(child, 0);
    EXPECT_EQ(exitCode(child), 0); // the child saw the running instance
    EXPECT_EQ(raised.load(), 1);
    Core::SetRunningInstanceRaiseCallback(nullptr);
}

// The first instance takes the name at once but is not ready for half a
// second: either its listener starts late, or it listens at once and its
// window (the callback) comes late. The second keeps looking and gets it.
TEST_F(RunningInstanceTest, SecondFindsAFirstThatIsReadyOnlyAfterHalfASecond)
{
    for (const char* role : {"late-listen", "late-window"}) {
        SCOPED_TRACE(role);
        name_ += "-";
        name_ += role;
        std::filesystem::remove(readyFile());
        const pid_t child = spawnInstance("LateFirst", role);
        ASSERT_GT(child, 0);
        ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(readyFile()); }, std::chrono::seconds(10)));

        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(Core::ActivateRunningInstance(name_, kWindowClass, kTitle));
        const double took = secondsSince(start);
        EXPECT_GE(took, 0.3); // not before the first instance was ready
        EXPECT_LT(took, 2.0);
        EXPECT_EQ(exitCode(child), 0); // the child's callback fired: it was reached
    }
}

TEST_F(RunningInstanceTest, UnansweredInstanceStillCountsAfterTenWaits)
{
    // Holds the name but never answers, like an instance without a window.
    Platform::NamedMutex silent(name_);
    ASSERT_EQ(silent.create(), Platform::NamedMutex::Result::Created);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Core::ActivateRunningInstance(name_, kWindowClass, kTitle));
    const double took = secondsSince(start);
    EXPECT_GE(took, 0.95);
    EXPECT_LT(took, 2.0);
}

TEST_F(RunningInstanceTest, UnusableLockLetsTheGameRun)
{
    ASSERT_EQ(::symlink("/dev/null", (home_ + "/" + Platform::NamedMutex::fileStem(name_) + ".lock").c_str()), 0);
    EXPECT_FALSE(Core::ActivateRunningInstance(name_, kWindowClass, kTitle));
}

// The parts the re-executed program plays; skipped in a normal run.
TEST(RunningInstanceChild, Second)
{
    if (environment(kRoleVariable) != "second")
        GTEST_SKIP() << "runs only as a child instance";
    EXPECT_TRUE(Core::ActivateRunningInstance(environment(kNameVariable), kWindowClass, kTitle));
}

TEST(RunningInstanceChild, LateFirst)
{
    const std::string role = environment(kRoleVariable);
    if (role != "late-listen" && role != "late-window")
        GTEST_SKIP() << "runs only as a child instance";
    const std::string name = environment(kNameVariable);
    const std::string ready = environment("ORCHAVEL_HOME") + "/ready";
    std::atomic<bool> raised{false};

    if (role == "late-listen") {
        Platform::NamedMutex mutex(name);
        ASSERT_EQ(mutex.create(), Platform::NamedMutex::Result::Created);
        mutex.setRaiseCallback([&] { raised = true; });
        std::ofstream(ready) << "ok";
        Platform::SleepMs(500);
        ASSERT_TRUE(mutex.startListening()) << mutex.lastError();
        EXPECT_TRUE(waitFor([&] { return raised.load(); }, std::chrono::seconds(5)));
    } else {
        ASSERT_FALSE(Core::ActivateRunningInstance(name, kWindowClass, kTitle));
        std::ofstream(ready) << "ok";
        Platform::SleepMs(500);
        Core::SetRunningInstanceRaiseCallback([&] { raised = true; });
        EXPECT_TRUE(waitFor([&] { return raised.load(); }, std::chrono::seconds(5)));
        Core::SetRunningInstanceRaiseCallback(nullptr);
    }
}

} // namespace
