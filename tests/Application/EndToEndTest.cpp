// Orchavel started headless in the game's small install folder (its
// Settings.xml names the data folder, whose start script stops the game after
// a few frames): the log shows the start and then the shut-down.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Core/TempFolder.h"
#include "Platform/Process.h"

namespace {

TEST(EndToEndTest, ScriptStopsTheProgramAndTheLogShowsStartThenShutdown)
{
    const std::string program = std::string(ORCHAVEL_BINARY_DIR) + "/Orchavel";
    ASSERT_TRUE(std::filesystem::exists(program)) << "build the Orchavel target first: " << program;

    TempFolder home;
    setenv("ORCHAVEL_HOME", home.file("").c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The program writes its picture and particle lists into the folder it
    // runs in at exit: a copy of the fixture keeps them out of the checkout,
    // which other builds may be testing at the same time.
    const std::string game = home.file("game");
    std::filesystem::copy(std::string(ORCHAVEL_SOURCE_DIR) + "/tests/App/fixtures/install", game,
                          std::filesystem::copy_options::recursive);
    // A hang would be a failure, not a stuck test run.
    const int code = Platform::RunProcess("timeout", {"60", program}, game);
    unsetenv("ORCHAVEL_HOME");
    EXPECT_EQ(code, 0);

    const std::string log = ReadAll(home.file("Velmora Entertainment/Harrowmere/log.htm"));
    const std::size_t start = log.find("Application start!");
    const std::size_t shutdown = log.find("Application shutdown!");
    ASSERT_NE(start, std::string::npos) << log;
    ASSERT_NE(shutdown, std::string::npos) << log;
    EXPECT_LT(start, shutdown);
    EXPECT_EQ(log.find("LUA: Error"), std::string::npos) << log;
    EXPECT_NE(log.find("</Html>"), std::string::npos) << "a normal exit writes the footer";
}

} // namespace
