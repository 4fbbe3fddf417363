// The game's advertising links: read from the links file of the install
// folder, the first of two of one name counting, and handed to the desktop
// only as web addresses. Where the desktop cannot open a page, folder or
// file, the log says why and the player is told where it is, under the
// game's folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "App/GameInfo.h"
#include "Core/PlayerNotices.h"
#include "Extras/DataLink.h"
#include "Platform/Shell.h"
#include "Platform/Time.h"
#include "Core/GlobalLogCapture.h"
#include "Support/RecordingLauncher.h"
#include "Support/WorkingFolder.h"

namespace {

TEST(OpenLink, TheFirstLinkOfANameCountsAndUnknownNamesHaveNoAddress)
{
    WorkingFolder install;
    std::filesystem::create_directories(install.file("screenbranding/advertisement"));
    install.write("screenbranding/advertisement/mvg_links.xml",
                  "<Links><Link name='Farm' value='https://example.org/first'/>"
                  "<Link name='Farm' value='https://example.org/second'/><Link name='Bare'/></Links>");
    GameInfo info;
    info.LoadLinks();
    EXPECT_EQ(info.GetLink("Farm"), "https://example.org/first");
    EXPECT_EQ(info.GetLink("Bare"), "");
    EXPECT_EQ(info.GetLink("Nowhere"), "");
}

TEST(OpenLink, OnlyWebAddressesReachTheDesktopAndEverythingElseIsRefusedAndLogged)
{
    WorkingFolder folder;
    folder.write("local.html", "<html/>");
    RecordingLauncher launcher;
    GameInfo info;
    const struct
    {
        const char* value;
        bool opened;
        bool logged;
    } cases[] = {
        {"https://example.org/a", true, false},
        {"HTTP://example.org/b", true, false},
        {"image", false, false},
        {"local.html", false, true},
        {"file:///etc/passwd", false, true},
        {"ftp://example.org/c", false, true},
        {"javascript:alert(1)", false, true},
        {"--help", false, true},
        {"https://example.org/a b", false, true},
        {"", false, true},
    };
    std::string expected;
    for (const auto& c : cases) {
        info.links["Link"] = c.value;
        GlobalLogCapture log;
        info.OpenLink("Link");
        if (c.opened)
            expected += std::string(c.value) + "\n";
        EXPECT_EQ(log.logged().find("is refused") != std::string::npos, c.logged) << c.value;
        EXPECT_EQ(launcher.opened(c.opened ? std::size_t(std::count(expected.begin(), expected.end(), '\n')) : 0),
                  expected)
            << c.value;
    }
    info.OpenLink("Unknown");
    EXPECT_EQ(launcher.opened(), expected);
}

// The desktop's opener replaced by one that cannot open anything, as on a
// machine without a desktop.
class NoDesktop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Core::PlayerNotices::Instance().Clear();
        const std::string script = folder.file("opener.sh");
        WriteAll(script, "#!/bin/sh\necho \"no method available for opening '$1'\" >&2\nexit 3\n");
        ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
        Platform::SetShellLauncher(script);
    }
    void TearDown() override
    {
        Platform::SetShellLauncher("");
        Core::PlayerNotices::Instance().Clear();
    }
    // What the player was told, once that many texts are there (or after
    // three seconds): the opener's end is heard on a thread of its own.
    std::vector<std::string> told(std::size_t count)
    {
        for (int i = 0; i < 300 && Core::PlayerNotices::Instance().Raised().size() < count; ++i)
            Platform::SleepMs(10);
        return Core::PlayerNotices::Instance().Raised();
    }

    WorkingFolder folder;
};

TEST_F(NoDesktop, ThePlayerIsToldWhereThePageOrFolderIsAtEachClickAndTheLogSaysWhy)
{
    std::filesystem::create_directories(folder.file("extras/wallpapers"));
    folder.write("extras/readme.txt", "how to");
    GameInfo info;
    info.links["Farm"] = "https://example.org/farm";
    // Named under the game's folder, not by the machine's whole path.
    const std::string wallpapers = "\"extras/wallpapers\" in the game's data folder";
    const std::string readme = "\"extras/readme.txt\" in the game's data folder";
    {
        GlobalLogCapture log;
        info.OpenLink("Farm");
        ASSERT_EQ(told(1), (std::vector<std::string>{
                               "This page cannot be opened on this computer; its address is https://example.org/farm"}));
        EXPECT_TRUE(OpenDataLink("Extras", "extras\\wallpapers"));
        EXPECT_TRUE(OpenDataLink("Extras", "extras/README.TXT"));
        const std::vector<std::string> all = told(3);
        ASSERT_EQ(all.size(), 3u);
        // The order of the last two is the openers' (they end on threads
        // of their own).
        EXPECT_NE(std::find(all.begin(), all.end(),
                            "This folder cannot be opened on this computer; it is " + wallpapers),
                  all.end());
        EXPECT_NE(std::find(all.begin(), all.end(), "This file cannot be opened on this computer; it is " + readme),
                  all.end());
        for (int i = 0; i < 100 && log.logged().find("README.TXT") == std::string::npos; ++i)
            Platform::SleepMs(10);
        EXPECT_NE(log.logged().find("Cannot open https://example.org/farm: \""), std::string::npos) << log.logged();
        EXPECT_NE(log.logged().find("ended with 3 (no program here opens it): no method available for opening "
                                    "'https://example.org/farm'"),
                  std::string::npos)
            << log.logged();
    }
    // Shown, then clicked again: told again.
    Core::PlayerNotices::Instance().TakeWaiting();
    info.OpenLink("Farm");
    EXPECT_EQ(told(4).size(), 4u);
}

TEST_F(NoDesktop, WithoutAnOpenerAtAllThePlayerIsToldAtOnce)
{
    Platform::SetShellLauncher(folder.file("no-such-opener"));
    GlobalLogCapture log;
    GameInfo info;
    info.links["Farm"] = "https://example.org/farm";
    info.OpenLink("Farm");
    EXPECT_EQ(Core::PlayerNotices::Instance().Raised(),
              (std::vector<std::string>{
                  "This page cannot be opened on this computer; its address is https://example.org/farm"}));
    EXPECT_NE(log.logged().find("cannot be started"), std::string::npos) << log.logged();
}

} // namespace
