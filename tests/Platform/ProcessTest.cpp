#include "Platform/Process.h"
#include "Platform/Time.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace {

using testsupport::readFile;
using testsupport::ScratchFolder;

TEST(Process, ExitCodesReachTheCaller)
{
    const struct { const char* script; int code; } cases[] = {
        {"exit 0", 0},
        {"exit 3", 3},
        {"exit 255", 255},
        {"kill -9 $$", 128 + 9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::RunProcess("/bin/sh", {"-c", c.script}), c.code) << c.script;
}

TEST(Process, ArgumentsArePassedAsTheyAreWithoutAShell)
{
    ScratchFolder root;
    // Each argument arrives whole: blanks, quotes and shell text included.
    const std::string out = root / "args.txt";
    EXPECT_EQ(Platform::RunProcess("/bin/sh", {"-c", "printf '%s|' \"$@\" > \"$0\"", out, "a b", "'q'", "; rm -rf x", ""}),
              0);
    EXPECT_EQ(readFile(out), "a b|'q'|; rm -rf x||");
}

TEST(Process, RunsInTheGivenWorkingFolderAndSearchesPath)
{
    ScratchFolder root;
    EXPECT_EQ(Platform::RunProcess("sh", {"-c", "pwd > here.txt"}, root.path()), 0);
    EXPECT_EQ(readFile(root / "here.txt"), root.path() + "\n");
}

TEST(Process, StartAndWaitSeparately)
{
    Platform::ProcessId id = 0;
    ASSERT_TRUE(Platform::StartProcess("/bin/sh", {"-c", "exit 7"}, "", id));
    EXPECT_GT(id, 0);
    EXPECT_EQ(Platform::WaitForProcess(id), 7);
    // Already reaped: there is nothing left to wait for.
    EXPECT_EQ(Platform::WaitForProcess(id), -1);
}

TEST(Process, FailuresToStart)
{
    ScratchFolder root;
    const std::string notExecutable = root.write("plain.txt", "echo hi");
    const struct { std::string program; std::string folder; } cases[] = {
        {"/no/such/program", ""},
        {"orchavel-no-such-program", ""},
        {notExecutable, ""},
        {"/bin/sh", root / "missing-folder"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program + " in " + c.folder);
        Platform::ProcessId id = 12345;
        EXPECT_FALSE(Platform::StartProcess(c.program, {"-c", "exit 0"}, c.folder, id));
        EXPECT_EQ(id, 12345); // untouched
        EXPECT_EQ(Platform::RunProcess(c.program, {"-c", "exit 0"}, c.folder), -1);
    }
    EXPECT_EQ(Platform::WaitForProcess(0), -1);
    EXPECT_EQ(Platform::WaitForProcess(-1), -1);
}

// Waits at most five seconds for the flag.
bool Await(const std::atomic<bool>& flag)
{
    for (int i = 0; i < 500 && !flag; ++i)
        Platform::SleepMs(10);
    return flag;
}

// Watches closed while their process runs never call back, and closing
// waits for a call under way; a watch started after the close calls back as
// before. The watched processes run until the test lets them end.
TEST(Process, ClosedWatchesCallNothingMoreAndClosingWaitsForACallUnderWay)
{
    ScratchFolder root;
    const std::string go = root / "go";
    const std::vector<std::string> untilGo = {"-c", "while [ ! -e \"$0\" ]; do sleep 0.02; done; exit 3", go};
    struct Heard
    {
        std::atomic<bool> entered{false}, left{false};
    };
    const auto slow = std::make_shared<Heard>(), closed = std::make_shared<Heard>(), later = std::make_shared<Heard>();

    ASSERT_TRUE(Platform::StartProcessWatched("/bin/sh", {"-c", "exit 0"}, "", [slow](const Platform::ProcessEnd&) {
        slow->entered = true;
        Platform::SleepMs(300);
        slow->left = true;
    }));
    ASSERT_TRUE(Platform::StartProcessWatched("/bin/sh", untilGo, "",
                                              [closed](const Platform::ProcessEnd&) { closed->entered = true; }));
    ASSERT_TRUE(Await(slow->entered));
    Platform::CloseProcessWatches();
    EXPECT_TRUE(slow->left) << "closing returned while a call was under way";

    ASSERT_TRUE(Platform::StartProcessWatched("/bin/sh", untilGo, "", [later](const Platform::ProcessEnd& end) {
        later->left = end.exitCode == 3;
        later->entered = true;
    }));
    root.write("go");
    EXPECT_TRUE(Await(later->entered)) << "a watch started after the close calls back";
    EXPECT_TRUE(later->left);
    // Both processes saw the file at about the same time; the closed watch
    // has had as long again to call.
    Platform::SleepMs(300);
    EXPECT_FALSE(closed->entered);
}

} // namespace
