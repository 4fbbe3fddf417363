// The game's advertising links: read from the links file of the install
// folder, the first of two of one name counting, and handed to the desktop
// only as web addresses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "App/GameInfo.h"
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

} // namespace
