#include "Platform/Shell.h"

#include "Platform/Time.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <sys/stat.h>

namespace {

using testsupport::readFile;
using testsupport::ScratchFolder;

TEST(Shell, OnlyWebLinksAndExistingFilesAreAccepted)
{
    ScratchFolder root;
    const std::string file = root.write("play.url", "[InternetShortcut]");
    const struct { std::string target; bool accepted; } cases[] = {
        {"http://example.org/", true},
        {"https://example.org/shop?x=1&y=2", true},
        {"HTTPS://example.org", true},
        {file, true},
        {root.path(), true},
        {"http://", false},
        {"http://example.org/a b", false},
        {"http://example.org/\n", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/file", false},
        {"mailto:someone@example.org", false},
        {"; rm -rf ~", false},
        {"$(reboot)", false},
        {"--help", false},
        {root / "missing.url", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::IsOpenableTarget(c.target), c.accepted) << c.target;
}

TEST(Shell, DataPathsOfExistingFilesAreResolved)
{
    ScratchFolder root;
    root.write("Data/Play.URL");
    testsupport::WorkingFolder cwd(root / "Data");
    EXPECT_TRUE(Platform::IsOpenableTarget("..\\data\\play.url"));
}

// Points the launcher at a script that records its arguments, one a line.
class ShellOpenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        record = root / "argv.txt";
        const std::string script = root.write("recorder.sh",
            "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + record + ".part\" && mv \"" + record + ".part\" \"" + record + "\"\n");
        ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
        Platform::SetShellLauncher(script);
    }
    void TearDown() override { Platform::SetShellLauncher(""); }

    // ShellOpen does not wait for the launcher, so wait for its record here.
    std::string waitForRecord()
    {
        for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
            Platform::SleepMs(10);
        return readFile(record);
    }

    ScratchFolder root;
    std::string record;
};

TEST_F(ShellOpenTest, LinkIsPassedAsOneArgument)
{
    ASSERT_TRUE(Platform::ShellOpen("https://example.org/a?b=1&c=$(x)"));
    EXPECT_EQ(waitForRecord(), "https://example.org/a?b=1&c=$(x)\n");
}

TEST_F(ShellOpenTest, FileIsPassedAsAnAbsolutePath)
{
    // A name that starts with "-" must not reach the launcher as an option.
    root.write("-manual.url");
    testsupport::WorkingFolder cwd(root.path());
    ASSERT_TRUE(Platform::ShellOpen("-MANUAL.url"));
    EXPECT_EQ(waitForRecord(), root / "-manual.url" + "\n");
}

TEST_F(ShellOpenTest, RefusedTargetsLaunchNothing)
{
    for (const char* target : {"javascript:alert(1)", "file:///etc/passwd", "; touch pwned", ""})
        EXPECT_FALSE(Platform::ShellOpen(target)) << target;
    Platform::SleepMs(50);
    EXPECT_FALSE(std::filesystem::exists(record));
}

TEST_F(ShellOpenTest, MissingLauncherIsAFailure)
{
    Platform::SetShellLauncher(root / "no-such-launcher");
    EXPECT_FALSE(Platform::ShellOpen("https://example.org/"));
    Platform::SetShellLauncher("");
    EXPECT_EQ(Platform::ShellLauncher(), "xdg-open");
}

// A launcher that ends as the script says: what the failure handler hears.
class WatchedShellOpen : public ::testing::Test
{
protected:
    void TearDown() override { Platform::SetShellLauncher(""); }

    void launcher(const std::string& body)
    {
        const std::string script = root.write("launcher.sh", "#!/bin/sh\n" + body);
        ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
        Platform::SetShellLauncher(script);
    }
    // Opens the address and waits (at most the seconds) for a failure to be
    // heard; its line, "" when none came.
    std::string open(bool& ended, int seconds = 5)
    {
        // The launcher's watcher may outlive this call: what it writes to
        // is shared, not on this stack.
        auto done = std::make_shared<std::atomic<bool>>(false);
        auto heard = std::make_shared<std::pair<std::mutex, std::string>>();
        EXPECT_TRUE(Platform::ShellOpen("https://example.org/", [heard, done](const std::string& why) {
            std::lock_guard<std::mutex> guard(heard->first);
            heard->second = why;
            *done = true;
        }));
        for (int i = 0; i < seconds * 100 && !*done; ++i)
            Platform::SleepMs(10);
        ended = *done;
        std::lock_guard<std::mutex> guard(heard->first);
        return heard->second;
    }

    ScratchFolder root;
};

TEST_F(WatchedShellOpen, ALauncherThatFailsIsHeardWithItsCodeInWordsAndItsLastLine)
{
    const struct
    {
        const char* body;
        const char* heard;
    } cases[] = {
        {"echo 'www-browser: not found' >&2\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n",
         "ended with 3 (no program here opens it): xdg-open: no method available for opening 'https://example.org/'"},
        {"exit 4\n", "ended with 4 (the program that opens it failed)"},
        {"kill -9 $$\n", "ended with 137 (it was ended by a signal)"},
    };
    for (const auto& c : cases) {
        launcher(c.body);
        bool ended = false;
        const std::string why = open(ended);
        ASSERT_TRUE(ended) << c.body;
        EXPECT_NE(why.find(c.heard), std::string::npos) << why;
        EXPECT_NE(why.find("launcher.sh\""), std::string::npos) << "names the launcher: " << why;
    }
}

TEST_F(WatchedShellOpen, ALauncherThatOpensItSaysNothingEvenWhenWhatItStartedKeepsRunning)
{
    // The program it hands the page to stays, holding the launcher's
    // standard error: the launcher's own end is what counts.
    launcher("sleep 5 &\nexit 0\n");
    bool ended = false;
    EXPECT_EQ(open(ended, 1), "");
    EXPECT_FALSE(ended);

    launcher("(sleep 5; true) &\nexit 3\n");
    EXPECT_NE(open(ended).find("ended with 3"), std::string::npos);
    EXPECT_TRUE(ended) << "heard without waiting for what the launcher left running";
}

} // namespace
