// The system screensaver switch on a settings store of the test's own
// (ORCHAVEL_HOME): where the launcher is looked for, what enabling and
// disabling write, and that only an existing launcher is ever installed.
#include <gtest/gtest.h>

#include "App/GameInfo.h"
#include "Core/Application.h"
#include "Core/GlobalLogCapture.h"
#include "GameFixture.h"
#include "Platform/ScratchFolder.h"
#include "Platform/Settings.h"

namespace {

using testsupport::EnvGuard;
using testsupport::ScratchFolder;
using testsupport::WorkingFolder;

// The fixture gives this key to the application and a test records "InstallPath" under it, so both
// must use the same text.
const char* const kGameKey = "Software\\Velmora Entertainment\\Harrowmere";
const char* const kLauncher = "Harrowmere Screensaver.scr";

// An installed game under a scratch home: "game/data" is the data folder the
// game runs in, the launcher is put beside it on request, and the game's
// application carries the registry key that start-up gives it.
class ScreenSaverInstall : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a scratch folder the variable would be set to an empty path, so the test stops
        // before any setting is written.
        ASSERT_FALSE(home.path().empty());
        env.set("ORCHAVEL_HOME", home.path());
        app.registryKey = kGameKey;
        dataFolder = home.mkdir("game/data");
    }

    // The preset text survives when there is no such value, which keeps a missing entry apart from
    // one that exists but is empty.
    std::string read(const std::string& key, const std::string& name) const
    {
        std::string value = "(missing)";
        Platform::Settings().readString(key, name, value);
        return value;
    }
    std::string installed() const { return read("system.ini\\boot", "SCRNSAVE.EXE"); }
    std::string active() const { return read(Platform::DesktopKey, "ScreenSaveActive"); }
    std::string timeout() const { return read(Platform::DesktopKey, "ScreenSaveTimeOut"); }
    // The file behind this key, used to count its entries and to see whether anything was written
    // at all.
    std::string iniFile() const { return Platform::Settings().keyFile("system.ini\\boot"); }

    // Members are destroyed in reverse order, so env goes first, while the folder its variable
    // names still exists.
    ScratchFolder home;
    EnvGuard env;
    Core::Application app{nullptr, 0, false, nullptr};
    std::string dataFolder;
    GameInfo info;
};

TEST_F(ScreenSaverInstall, TheLauncherIsTheRecordedInstallFoldersElseTheOneAboveTheCurrentFolder)
{
    struct Case
    {
        const char* name;
        const char* installPath;  // under home; null: no value "InstallPath"
        const char* currentFolder; // under home
        const char* launcherAt;    // under home
    };
    const Case cases[] = {
        {"above the data folder", nullptr, "game/data", "game"},
        {"the recorded folder wins over the one above", "elsewhere", "game/data", "elsewhere"},
        {"the recorded folder whatever the current folder", "elsewhere", "game/data/deeper", "elsewhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new home for each case, so no setting or launcher is left over from the one before.
        ScratchFolder scratch;
        env.set("ORCHAVEL_HOME", scratch.path());
        // Every case has a launcher in "game", so the cases with a recorded folder must pass over
        // it. In the last case the folder above the current one is "game/data", which has none.
        scratch.write(std::string("game/") + kLauncher);
        const std::string expected = scratch.write(c.launcherAt + std::string("/") + kLauncher);
        scratch.mkdir(c.currentFolder);
        if (c.installPath) {
            ASSERT_TRUE(Platform::Settings().writeString(kGameKey, "InstallPath", scratch / c.installPath));
        }
        // Declared after scratch and therefore destroyed before it, at the end of each pass.
        WorkingFolder current(scratch / c.currentFolder);

        info.InstallScreenSaver(true);
        EXPECT_EQ(installed(), expected);
        EXPECT_EQ(active(), "1");
        // No time-out was stored in this home, so enabling writes 60.
        EXPECT_EQ(timeout(), "60");
    }
}

TEST_F(ScreenSaverInstall, EnablingAgainKeepsOneEntryAndTheTimeOutAndDisablingEmptiesTheEntryOnly)
{
    const std::string launcher = home.write(std::string("game/") + kLauncher);
    WorkingFolder current(dataFolder);

    info.InstallScreenSaver(true);
    ASSERT_EQ(timeout(), "60");
    // The user sets a time-out of their own; neither switch touches it again.
    ASSERT_TRUE(Platform::SetScreenSaverTimeout(900));
    info.InstallScreenSaver(true);
    EXPECT_EQ(installed(), launcher);
    // The second install replaces the entry instead of adding another line to the file.
    EXPECT_EQ(GlobalLogCapture::count(ReadAll(iniFile()), "SCRNSAVE.EXE"), 1u);
    EXPECT_EQ(timeout(), "900");

    info.InstallScreenSaver(false);
    // Empty rather than "(missing)": the entry stays and only its value is cleared.
    EXPECT_EQ(installed(), "");
    EXPECT_EQ(active(), "0");
    EXPECT_EQ(timeout(), "900");
}

TEST_F(ScreenSaverInstall, ATimeOutThatExistsBeforeTheFirstInstallStays)
{
    home.write(std::string("game/") + kLauncher);
    // Stored before the first install, so the 60 that fills a missing time-out must not replace
    // it.
    ASSERT_TRUE(Platform::SetScreenSaverTimeout(300));
    WorkingFolder current(dataFolder);
    info.InstallScreenSaver(true);
    EXPECT_EQ(active(), "1");
    EXPECT_EQ(timeout(), "300");
}

TEST_F(ScreenSaverInstall, WithoutALauncherFileThePathAndTheReasonAreLoggedAndNothingIsWritten)
{
    const struct
    {
        const char* name;
        bool folderOfThatName;
        const char* reason;
    } cases[] = {
        {"nothing there", false, "No such file or directory"},
        {"a folder of that name", true, "Not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = home / "game" + "/" + kLauncher;
        // Clears what an earlier case left under this name, be it a file or a folder.
        std::filesystem::remove_all(path);
        if (c.folderOfThatName)
            std::filesystem::create_directories(path);
        // From the data folder the launcher is looked for one level up, which is exactly the path
        // built above.
        WorkingFolder current(dataFolder);
        GlobalLogCapture log;

        info.InstallScreenSaver(true);
        const std::string logged = log.logged();
        // One line break for each of the two log lines, the path first and then the reason.
        EXPECT_EQ(GlobalLogCapture::count(logged, "<BR>"), 2u) << logged;
        const std::size_t pathAt = logged.find(path);
        const std::size_t reasonAt = logged.find(c.reason);
        ASSERT_NE(pathAt, std::string::npos) << logged;
        ASSERT_NE(reasonAt, std::string::npos) << logged;
        EXPECT_LT(pathAt, reasonAt);
        // Not even the settings files exist, so the launcher has to be checked before the first
        // write.
        EXPECT_FALSE(std::filesystem::exists(iniFile()));
        EXPECT_FALSE(std::filesystem::exists(Platform::Settings().keyFile(Platform::DesktopKey)));
    }
}

TEST_F(ScreenSaverInstall, DisablingNeedsNoLauncher)
{
    WorkingFolder current(dataFolder);
    info.InstallScreenSaver(false);
    EXPECT_EQ(installed(), "");
    EXPECT_EQ(active(), "0");
    // Only enabling fills in a missing time-out; disabling leaves it unset.
    EXPECT_EQ(timeout(), "(missing)");
}

// The option a script sets goes to the system first, then into the state.
class ScreenSaverScript : public FreshGame
{
protected:
    void SetUp() override
    {
        // The base class has to set up its game first; the settings are then pointed at the
        // scratch home before any script runs.
        FreshGame::SetUp();
        ASSERT_FALSE(home.path().empty());
        env.set("ORCHAVEL_HOME", home.path());
    }
    ScratchFolder home;
    EnvGuard env;
};

TEST_F(ScreenSaverScript, SetEnableSSInstallsThenStoresTheOption)
{
    const std::string launcher = home.write(std::string("game/") + kLauncher);
    // No install folder is recorded in this home, so the launcher is found above the current
    // folder.
    WorkingFolder current(home.mkdir("game/data"));
    const Platform::Settings store;
    std::string value;

    // An empty result means that the script printed no error.
    EXPECT_EQ(RunCapturingStderr("gameInfo:setEnableSS(true)"), "");
    ASSERT_TRUE(store.readString("system.ini\\boot", "SCRNSAVE.EXE", value));
    EXPECT_EQ(value, launcher);
    EXPECT_TRUE(info.enableScreenSaver());

    EXPECT_EQ(RunCapturingStderr("gameInfo:setEnableSS(false)"), "");
    // The read must still succeed after disabling, because the entry exists with an empty value. A
    // missing entry would leave the old launcher path in value.
    ASSERT_TRUE(store.readString("system.ini\\boot", "SCRNSAVE.EXE", value));
    EXPECT_EQ(value, "");
    EXPECT_FALSE(info.enableScreenSaver());
}

} // namespace
