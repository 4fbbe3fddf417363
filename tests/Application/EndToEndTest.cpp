// Orchavel started headless in the game's small install folder (its
// Settings.xml names the data folder, whose start script stops the game after
// a few frames): the log shows the start and then the shut-down. And the
// demo itself, started the same way on a copy of the checkout's install
// folder and shown every screen of its key map: nothing it names is missing
// and no script fails; in developer mode its load screen finds the debug
// layer it puts over every screen. And on a screen: a quit request while
// the game's message box is up ends the game as OK and then the quit would.
// And a new player's road through the demo, played with the mouse: its log
// has no error and no line over and over.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>

#include "Core/TempFolder.h"
#include "Platform/Process.h"

namespace {

// A home for the user data and an install folder in it; the game is started
// headless there and its log read back.
class EndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(program)) << "build the Orchavel target first: " << program;
        setenv("ORCHAVEL_HOME", home.file("").c_str(), 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    void TearDown() override { unsetenv("ORCHAVEL_HOME"); }

    // The exit code; a hang would be a failure, not a stuck test run.
    int run(int seconds = 60) const
    {
        return Platform::RunProcess("timeout", {std::to_string(seconds), program}, game);
    }
    std::string log() const { return ReadAll(home.file("Velmora Entertainment/Harrowmere/log.htm")); }

    const std::string program = std::string(ORCHAVEL_BINARY_DIR) + "/Orchavel";
    TempFolder home;
    // The program writes its picture and particle lists into the folder it
    // runs in at exit: a copy keeps them out of the checkout, which other
    // builds may be testing at the same time.
    const std::string game = home.file("game");
};

TEST_F(EndToEndTest, ScriptStopsTheProgramAndTheLogShowsStartThenShutdown)
{
    std::filesystem::copy(std::string(ORCHAVEL_SOURCE_DIR) + "/tests/App/fixtures/install", game,
                          std::filesystem::copy_options::recursive);
    EXPECT_EQ(run(), 0);

    const std::string log = this->log();
    const std::size_t start = log.find("Application start!");
    const std::size_t shutdown = log.find("Application shutdown!");
    ASSERT_NE(start, std::string::npos) << log;
    ASSERT_NE(shutdown, std::string::npos) << log;
    EXPECT_LT(start, shutdown);
    EXPECT_EQ(log.find("LUA: Error"), std::string::npos) << log;
    EXPECT_NE(log.find("</Html>"), std::string::npos) << "a normal exit writes the footer";
}

// The checkout's install folder: its settings, the data and the splash
// folders beside it when the build made them.
void CopyInstall(const std::string& game)
{
    const std::filesystem::path top(ORCHAVEL_SOURCE_DIR);
    std::filesystem::create_directories(game);
    std::filesystem::copy(top / "Settings.xml", game + "/Settings.xml");
    for (const char* folder : {"data", "fsdata", "screenbranding"})
        if (std::filesystem::is_directory(top / folder))
            std::filesystem::copy(top / folder, game + "/" + folder, std::filesystem::copy_options::recursive);
}

TEST_F(EndToEndTest, TheDemoShowsEveryScreenWithoutAMissingFileOrAScriptError)
{
    CopyInstall(game);
    // After the start's own screen, each screen of the key map in turn, a
    // few frames each, a hint window over the last, then the end a script
    // asks for.
    std::ofstream(game + "/data/start.lua", std::ios::app)
        << "\nRunLuaThread(function()\n"
           "    for _, layer in ipairs({'WidgetKinds', 'Kit', 'Mult', 'MoviePlayer', 'Video', 'ISpyField', 'Garden', 'ISpyStatistic', 'BoneTestWidget', 'MainMenu'}) do\n"
           "        Thread():Wait(0.15)\n"
           "        Screen:fadeToLayer(layer, '', 0x080)\n"
           "        if layer == 'Garden' then ShowGarden() end\n"
           "    end\n"
           "    Thread():Wait(0.15)\n"
           "    ShowTrainWindow('TrainHintOk')\n"
           "    Thread():Wait(0.15)\n"
           "    StopApplication()\n"
           "end)\n";
    EXPECT_EQ(run(), 0);

    const std::string log = this->log();
    ASSERT_NE(log.find("Application shutdown!"), std::string::npos) << log;
    // The screens' own picture groups went up: each screen was shown (the
    // groups the start keeps went up before, the others as their screen came).
    for (const std::string group : {"MainMenu", "Menu", "Kit", "Mult", "Garden", "Statistic"})
        EXPECT_TRUE(log.find("Automatic upload group: " + group + "<") != std::string::npos ||
                    log.find("Upload group: " + group + "<") != std::string::npos)
            << group;
    EXPECT_EQ(log.find("not found"), std::string::npos) << log;
    EXPECT_EQ(log.find("LUA: Error"), std::string::npos) << log;
    EXPECT_EQ(log.find("nothing is shown"), std::string::npos) << "the hint window's layer is missing";
}

TEST_F(EndToEndTest, TheCollectorsEditionStartsAndShowsItsExtrasMenuWithoutALoggedError)
{
    CopyInstall(game);
    std::string settings = ReadAll(game + "/Settings.xml");
    const std::size_t path = settings.find("path=\"data\"");
    ASSERT_NE(path, std::string::npos);
    settings.insert(path, "premium=\"true\" ");
    std::ofstream(game + "/Settings.xml", std::ios::trunc) << settings;
    // The main menu's way to the extras, a while there, then the end.
    std::ofstream(game + "/data/start.lua", std::ios::app)
        << "\nRunLuaThread(function()\n"
           "    Thread():Wait(0.3)\n"
           "    ChangeScreen('Extras')\n"
           "    Thread():Wait(2)\n"
           "    StopApplication()\n"
           "end)\n";
    EXPECT_EQ(run(), 0);

    const std::string log = this->log();
    ASSERT_NE(log.find("Application shutdown!"), std::string::npos) << log;
    EXPECT_TRUE(log.find("Automatic upload group: Extras<") != std::string::npos ||
                log.find("Upload group: Extras<") != std::string::npos)
        << "the extras menu came up";
    EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
    EXPECT_EQ(log.find("not found"), std::string::npos) << log;
    EXPECT_EQ(log.find("LUA: Error"), std::string::npos) << log;
}

TEST_F(EndToEndTest, ASigtermWhileTheMessageBoxIsUpEndsTheGameAsOkAndQuitWouldOnAScreen)
{
    // A virtual screen of its own: without one the game writes its
    // messages to stderr and shows no box.
    if (Platform::RunProcess("sh", {"-c", "command -v xvfb-run >/dev/null"}) != 0)
        GTEST_SKIP() << "no xvfb-run";
    CopyInstall(game);
    // The shop's settings cut short: the player is told at the start.
    const std::string settings = game + "/data/Shop_Settings.xml";
    const std::string text = ReadAll(settings);
    std::ofstream(settings, std::ios::trunc) << text.substr(0, text.size() / 2);

    const std::string pidFile = home.file("game.pid");
    Platform::ProcessId runner = 0;
    // The game's own process id, for the signal: the shell writes its own
    // and becomes the game.
    ASSERT_TRUE(Platform::StartProcess(
        "xvfb-run",
        {"-a", "-s", "-screen 0 1024x768x24", "sh", "-c",
         "echo $$ > '" + pidFile + "'; exec env -u SDL_VIDEODRIVER '" + program + "'"},
        game, runner));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (log().find("Told the player: The shop's settings") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_NE(log().find("Told the player: The shop's settings"), std::string::npos) << log();
    // The box is up: its frame has been drawn, and it waits for the player.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const int pid = std::atoi(ReadAll(pidFile).c_str());
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, SIGTERM), 0);

    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(runner, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (ended == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(runner, &status, 0);
        FAIL() << "the game did not end while its box was up";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string logged = log();
    EXPECT_NE(logged.find("Application shutdown!"), std::string::npos) << logged;
    EXPECT_NE(ReadAll(home.file("Velmora Entertainment/Harrowmere/GameInfo.xml")).find("GameTime"), std::string::npos)
        << "saved at the exit";
}

TEST_F(EndToEndTest, ADeveloperModeStartFindsTheDebugLayerItsLoadScreenAsksFor)
{
    CopyInstall(game);
    // The player's saved state with the developers' option switched on.
    std::string state = ReadAll(game + "/data/GameInfo.xml");
    const std::size_t options = state.find("</GameInfo>");
    ASSERT_NE(options, std::string::npos);
    state.insert(options, "<DataElem name=\"DevMode\" type=\"bool\" value=\"1\" />");
    std::filesystem::create_directories(home.file("Velmora Entertainment/Harrowmere"));
    std::ofstream(home.file("Velmora Entertainment/Harrowmere/GameInfo.xml")) << state;
    std::ofstream(game + "/data/start.lua", std::ios::app) << "\nRunLuaThread(function()\n"
                                                             "    Thread():Wait(3)\n"
                                                             "    StopApplication()\n"
                                                             "end)\n";
    EXPECT_EQ(run(), 0);

    const std::string log = this->log();
    ASSERT_NE(log.find("Application shutdown!"), std::string::npos) << log;
    ASSERT_NE(log.find("END LOAD!"), std::string::npos) << "the load screen was told the game had loaded";
    EXPECT_EQ(log.find("Layer DebugLayer not found!"), std::string::npos) << log;
}

// The log's entries, each as its text without the markup and its time, and
// whether it was written in red (an error, a failed check, a script's).
struct LogEntry
{
    std::string text;
    bool red;
};

std::vector<LogEntry> LogEntries(const std::string& log)
{
    const std::regex stamp("<B><Font Size = 1 Color = DarkGreen Face = Verdana><[0-9.]+ - [0-9:]+> </Font></B>");
    const std::regex markup("<[^>]*>");
    std::vector<LogEntry> entries;
    std::sregex_token_iterator part(log.begin(), log.end(), stamp, -1), end;
    if (part != end)
        ++part; // the header
    for (; part != end; ++part) {
        const std::string html = *part;
        entries.push_back({std::regex_replace(html, markup, ""), html.find("Color = Red") != std::string::npos});
    }
    return entries;
}

TEST_F(EndToEndTest, ANewPlayersRoadThroughTheDemoLogsNoErrorAndNoLineOverAndOver)
{
    CopyInstall(game);
    // The tour plays after the start's own loading, and stops the game.
    std::ofstream(game + "/data/start.lua", std::ios::app)
        << "\ntourInputModule = '" TOUR_INPUT_MODULE "'\n" << ReadAll(ORCHAVEL_TEST_DIR "/DemoTour.lua");
    EXPECT_EQ(run(540), 0);

    const std::string log = this->log();
    ASSERT_NE(log.find("Application shutdown!"), std::string::npos) << log;
    EXPECT_EQ(log.find("tour: gave up"), std::string::npos) << log;
    // Every leg of the road, in its order.
    std::size_t at = 0;
    for (const char* leg : {"the main menu", "the greeting skipped", "the shop's hint read and the farm's day skipped",
                            "a purchase bought", "the level won", "back in the main menu", "the letter read",
                            "the newspaper read", "the little game played", "the garden", "back in the barn",
                            "done"}) {
        const std::size_t found = log.find(std::string("tour: ") + leg + "<", at);
        EXPECT_NE(found, std::string::npos) << leg;
        if (found != std::string::npos)
            at = found;
    }

    const std::vector<LogEntry> entries = LogEntries(log);
    ASSERT_GT(entries.size(), 20u);
    std::map<std::string, int> times;
    for (const LogEntry& entry : entries) {
        EXPECT_FALSE(entry.red) << entry.text;
        // A script's failure is written in black, with its stack after it.
        const bool scriptFailed = entry.text.rfind("LUA", 0) == 0;
        EXPECT_FALSE(scriptFailed) << entry.text;
        ++times[entry.text];
    }
    for (const auto& [text, n] : times)
        EXPECT_LE(n, 3) << "written " << n << " times: " << text;
}

} // namespace
