#include "Platform/Shell.h"

#include "Platform/Time.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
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

} // namespace
