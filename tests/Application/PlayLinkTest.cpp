// The link file opened at the first stop request: only web links, only once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "Core/GlobalLogCapture.h"
#include "Core/PlayLink.h"
#include "Platform/Shell.h"

namespace {

// Covers the two halves of the play link: pulling a web address out of a link file's text, and
// handing that address to the desktop launcher. The first test is a table of texts and expected
// links. The second puts a shell script in the launcher's place, so that what was opened can be
// read back from a file. The spent request is remembered between calls, which is why each scenario
// there starts with a reset.
TEST(PlayLinkTest, OnlyHttpAndHttpsLinksAreTaken)
{
    struct Case {
        const char* text;
        const char* link;
    };
    const Case cases[] = {
        {"[InternetShortcut]\r\nURL=https://example.com/play\r\n", "https://example.com/play"},
        {"[InternetShortcut]\nurl = http://example.com\n", ""}, // key must be "URL=" exactly
        {"[InternetShortcut]\nURL=HTTP://Example.com/x\n", "HTTP://Example.com/x"},
        {"  https://example.com/direct \n", "https://example.com/direct"},
        {"[InternetShortcut]\nURL=file:///etc/passwd\n", ""},
        {"[InternetShortcut]\nURL=/usr/bin/xterm\n", ""},
        {"URL=https://example.com/a b\n", ""}, // blanks inside a link are refused
        {"javascript:alert(1)", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Core::PlayLinkFromText(c.text), c.link) << c.text;
}

TEST(PlayLinkTest, OpensTheLinkOnceThroughTheLauncherAndRefusesOthers)
{
    GlobalLogCapture log;
    TempFolder folder;
    const std::string record = folder.file("opened.txt");
    const std::string launcher = folder.file("launcher.sh");
    // The script appends each argument on a line of its own, so a second launch or an extra
    // argument would show in the final comparison.
    WriteAll(launcher, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + record + "'\n");
    ASSERT_EQ(std::system(("chmod +x '" + launcher + "'").c_str()), 0);
    Platform::SetShellLauncher(launcher);

    const std::string bad = folder.file("bad.url");
    WriteAll(bad, "[InternetShortcut]\nURL=file:///etc/passwd\n");
    Core::ResetPlayLinkOnce();
    EXPECT_FALSE(Core::OpenPlayLinkOnce(bad));
    EXPECT_NE(log.logged().find("Not a web link, not opened"), std::string::npos);

    const std::string good = folder.file("play.url");
    WriteAll(good, "[InternetShortcut]\nURL=https://example.com/play\n");
    Core::ResetPlayLinkOnce();
    EXPECT_FALSE(Core::OpenPlayLinkOnce(folder.file("missing.url")));
    EXPECT_FALSE(Core::OpenPlayLinkOnce(good)) << "the first request was spent on the missing file";

    Core::ResetPlayLinkOnce();
    EXPECT_TRUE(Core::OpenPlayLinkOnce(good));
    EXPECT_FALSE(Core::OpenPlayLinkOnce(good));
    Platform::SetShellLauncher("");

    // The launcher runs detached; give it a moment to write.
    std::string opened;
    // At most 100 waits of 20 ms, about two seconds; a launcher that writes nothing fails the
    // comparison below instead of hanging the test.
    for (int i = 0; i < 100 && opened.empty(); ++i) {
        opened = ReadAll(record);
        if (opened.empty())
            usleep(20000);
    }
    EXPECT_EQ(opened, "https://example.com/play\n");
}

} // namespace
