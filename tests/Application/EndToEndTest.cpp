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
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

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

// The game on a virtual screen of its own (without one it writes its
// messages to stderr and shows no box): the shell that xvfb-run starts
// writes the game's process id and the screen's address, then becomes the
// game. A person's mouse and keys reach it through the screen's test input.
class OnAScreen
{
public:
    OnAScreen(const std::string& program, const std::string& game, const std::string& infoFile)
    {
        // Screen numbers from a place of this test's own, so that tests
        // running side by side rarely try the same one.
        const std::string first = std::to_string(100 + ::getpid() % 800);
        started_ = Platform::StartProcess(
            "xvfb-run",
            {"-a", "-n", first, "-s", "-screen 0 1024x768x24", "sh", "-c",
             "printf '%s\\n%s\\n%s\\n' $$ \"$DISPLAY\" \"$XAUTHORITY\" > '" + infoFile + ".part' && mv '" + infoFile +
                 ".part' '" + infoFile + "' && exec env -u SDL_VIDEODRIVER '" + program + "'"},
            game, runner_);
        const auto deadline = after(30);
        while (started_ && !std::filesystem::exists(infoFile) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::istringstream info(ReadAll(infoFile));
        info >> pid_ >> display_ >> xauthority_;
    }
    ~OnAScreen()
    {
        // The game killed, xvfb-run ends and takes its screen down.
        if (runner_ > 0 && !ended_) {
            ::kill(pid_ > 0 ? pid_ : runner_, pid_ > 0 ? SIGKILL : SIGTERM);
            ::waitpid(runner_, nullptr, 0);
        }
    }

    bool isUp() const { return started_ && pid_ > 0 && !display_.empty(); }

    // Waits at most the seconds until the log has the text (from `from` on):
    // its place, npos when it did not come.
    template <typename ReadLog>
    std::size_t await(const ReadLog& log, const std::string& text, std::size_t from = 0, int seconds = 90) const
    {
        const auto deadline = after(seconds);
        std::size_t at = std::string::npos;
        while ((at = log().find(text, from)) == std::string::npos && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return at;
    }

    // The screen's mouse and keys (xdotool's words): 0 when they went.
    int input(const std::vector<std::string>& words) const
    {
        std::vector<std::string> arguments = {"DISPLAY=" + display_, "XAUTHORITY=" + xauthority_, "xdotool"};
        arguments.insert(arguments.end(), words.begin(), words.end());
        return Platform::RunProcess("env", arguments);
    }

    void signal(int number) const { ::kill(pid_, number); }

    // Waits at most a minute for the game to end: its wait status, -1 when
    // it did not.
    int waitForEnd()
    {
        const auto deadline = after(60);
        int status = 0;
        pid_t ended = 0;
        while ((ended = ::waitpid(runner_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ended_ = ended == runner_;
        return ended_ ? status : -1;
    }

private:
    static std::chrono::steady_clock::time_point after(int seconds)
    {
        return std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    }

    bool started_ = false;
    bool ended_ = false;
    Platform::ProcessId runner_ = 0;
    int pid_ = 0;
    std::string display_, xauthority_;
};

TEST_F(EndToEndTest, ASigtermWhileTheMessageBoxIsUpEndsTheGameAsOkAndQuitWouldOnAScreen)
{
    CopyInstall(game);
    // The shop's settings cut short: the player is told at the start.
    const std::string settings = game + "/data/Shop_Settings.xml";
    const std::string text = ReadAll(settings);
    std::ofstream(settings, std::ios::trunc) << text.substr(0, text.size() / 2);

    OnAScreen screen(program, game, home.file("screen.txt"));
    ASSERT_TRUE(screen.isUp()) << "xvfb-run and its screen (tools/install-deps installs them)";
    // The log tells of the box once it is on the screen, waiting for the
    // player.
    ASSERT_NE(screen.await([this] { return log(); }, "Told the player: The shop's settings"), std::string::npos)
        << log();
    screen.signal(SIGTERM);
    const int status = screen.waitForEnd();
    ASSERT_NE(status, -1) << "the game did not end while its box was up";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string logged = log();
    EXPECT_NE(logged.find("Application shutdown!"), std::string::npos) << logged;
    EXPECT_NE(ReadAll(home.file("Velmora Entertainment/Harrowmere/GameInfo.xml")).find("GameTime"), std::string::npos)
        << "saved at the exit";
}

// The shipped saved game of the install copy with a global option set
// (added, or its value replaced): a new player's game starts from it.
void SetShippedOption(const std::string& game, const std::string& name, const std::string& type,
                      const std::string& value)
{
    const std::string path = game + "/data/GameInfo.xml";
    const std::string element = "<DataElem name=\"" + name + "\" type=\"" + type + "\" value=\"" + value + "\" />";
    std::string text = ReadAll(path);
    const std::regex existing("<DataElem name=\"" + name + "\"[^>]*/>");
    if (std::regex_search(text, existing)) {
        text = std::regex_replace(text, existing, element);
    } else {
        const std::size_t end = text.find("</GameInfo>");
        ASSERT_NE(end, std::string::npos) << text;
        text.insert(end, "    " + element + "\n    ");
    }
    std::ofstream(path, std::ios::trunc) << text;
}

TEST_F(EndToEndTest, APurchaseThatBringsALittleGameIsStillBoughtAfterTheGameIsKilledDuringIt)
{
    CopyInstall(game);
    SetShippedOption(game, "DevMode", "bool", "1");
    const std::string start = ReadAll(game + "/data/start.lua");
    // A click on the load screen opens the main menu; the shop's developer
    // key buys the next purchase as a click would (the shop's own buy of the
    // hall's purchase); the fourth brings the barn's game of nails.
    std::ofstream(game + "/data/start.lua", std::ios::trunc)
        << start << "\nlocal input = package.loadlib('" TOUR_INPUT_MODULE "', 'luaopen_tourinput')()\n"
        << "local killEndLoad = EndLoadScreen\n"
           "local killLoaded = false\n"
           "EndLoadScreen = function() killEndLoad() killLoaded = true end\n"
           "RunLuaThread(function()\n"
           "    while not killLoaded do Thread():Wait(0.1) end\n"
           "    Thread():Wait(1)\n"
           "    input.move(512, 384) Thread():Wait(0.2) input.press(512, 384) Thread():Wait(0.1)\n"
           "    input.release(512, 384)\n"
           "    while ShopState() ~= 3 do Thread():Wait(0.2) end\n"
           "    TellShop('FromMainMenuToShop')\n"
           "    for purchase = 1, 4 do\n"
           "        while Changing() or ShopState() ~= 1 do Thread():Wait(0.2) end\n"
           "        Thread():Wait(0.5)\n"
           "        ShopWidget():AcceptMessage(Message('KeyPress', '43'))\n"
           "        Thread():Wait(0.5)\n"
           "    end\n"
           "    while ShopState() ~= 5 do Thread():Wait(0.2) end\n"
           "    Log_WriteMessage('kill test: the little game ' .. gameInfo:getLocalString('VevezISpy', ''))\n"
           "end)\n";

    Platform::ProcessId running = 0;
    ASSERT_TRUE(Platform::StartProcess(program, {}, game, running));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (log().find("kill test: the little game") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline && ::waitpid(running, nullptr, WNOHANG) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::string during = log();
    ::kill(running, SIGKILL);
    ::waitpid(running, nullptr, 0);
    ASSERT_NE(during.find("kill test: the little game Nails"), std::string::npos) << during;

    // The next start reads what was saved, says it and ends.
    std::ofstream(game + "/data/start.lua", std::ios::trunc)
        << start
        << "\nlocal killEndLoad = EndLoadScreen\n"
           "EndLoadScreen = function()\n"
           "    killEndLoad()\n"
           "    Log_WriteMessage('kill test: bought ' .. gameInfo:GetNumberOfPurchase())\n"
           "    StopApplication()\n"
           "end\n";
    EXPECT_EQ(run(), 0);
    const std::string after = log();
    EXPECT_NE(after.find("kill test: bought 4<"), std::string::npos) << after;
}

// A press on the game, the game's box coming up while the button is held,
// the release over the box, Enter for OK, and then a click on a button of
// the game: the game hears that click, its first after the box. The probe's
// screen lies over the demo's, once the start has loaded; a missing screen
// file, asked for as soon as the game sees the button held, brings the box.
TEST_F(EndToEndTest, TheFirstClickAfterTheMessageBoxReachesTheGame)
{
    CopyInstall(game);
    std::ofstream(game + "/data/layers/ClickProbe.xml")
        << "<Layers><Layer name=\"ClickProbe\">\n"
           "  <Resource><group><Menu/></group></Resource>\n"
           "  <Script>ClickProbeHandler</Script>\n"
           "  <Controls>\n"
           "    <SolidRect name=\"Ground\"><color r=\"40\" g=\"70\" b=\"50\" a=\"255\"/>\n"
           "      <rectangle x=\"0\" y=\"0\" width=\"1024\" height=\"768\"/></SolidRect>\n"
           "    <Button name=\"Probe\"><position x=\"60\" y=\"60\"/>\n"
           "      <state normal=\"ButtonPlay\" active=\"ButtonPlay\" pressed=\"ButtonQuit\"/></Button>\n"
           "  </Controls>\n"
           "</Layer></Layers>\n";
    std::ofstream(game + "/data/start.lua", std::ios::app)
        << "\nlocal probeEndLoad = EndLoadScreen\n"
           "local probeLoaded = false\n"
           "EndLoadScreen = function()\n"
           "    probeEndLoad()\n"
           "    probeLoaded = true\n"
           "end\n"
           "function ClickProbeHandler(message)\n"
           "    if message:is('Probe') then\n"
           "        Log_WriteMessage('probe: clicked')\n"
           "    elseif message:is('Enter') then\n"
           "        Log_WriteMessage('probe: Enter')\n"
           "    end\n"
           "end\n"
           "RunLuaThread(function()\n"
           "    while not probeLoaded do Thread():Wait(0.1) end\n"
           "    Thread():Wait(1)\n"
           "    GUI:LoadLayers('layers\\\\ClickProbe.xml')\n"
           "    Screen:pushLayer('ClickProbe')\n"
           "    Thread():Wait(0.5)\n"
           "    local centre = GUI:getLayer('ClickProbe'):getWidget('Probe'):GetCenterPosition()\n"
           "    Log_WriteMessage('probe: ready at ' .. centre.x .. ' ' .. centre.y)\n"
           "    while not IsMouseButtonDown() do Thread():Wait(0) end\n"
           "    Log_WriteMessage('probe: held')\n"
           "    GUI:LoadLayers('layers\\\\NoSuchScreens.xml')\n"
           "end)\n";

    OnAScreen screen(program, game, home.file("screen.txt"));
    ASSERT_TRUE(screen.isUp()) << "xvfb-run and its screen (tools/install-deps installs them)";
    const auto log = [this] { return this->log(); };
    std::size_t ready = screen.await(log, "probe: ready at ");
    ASSERT_NE(ready, std::string::npos) << this->log();
    int probeX = 0, probeY = 0;
    std::istringstream(this->log().substr(ready + 16)) >> probeX >> probeY;
    ASSERT_GT(probeX, 0);
    // The window fills the screen; its rows count from the top. The press
    // lands a little above the middle, where the box's panel will stand
    // above its button.
    const std::string x = std::to_string(probeX), y = std::to_string(767 - probeY);
    // A slow machine may map the window under the pointer after the first
    // press went: the press goes again, from a move onto the window, until
    // the game holds it.
    std::size_t held = std::string::npos;
    for (int attempt = 0; attempt < 10 && held == std::string::npos; ++attempt) {
        ASSERT_EQ(screen.input({"mousemove", "500", "300", "sleep", "0.1", "mousemove", "512", "367", "sleep", "0.1",
                                "mousedown", "1"}),
                  0);
        held = screen.await(log, "probe: held", ready, 5);
        if (held == std::string::npos) {
            ASSERT_EQ(screen.input({"mouseup", "1"}), 0);
        }
    }
    ASSERT_NE(held, std::string::npos) << this->log();
    ready = held;
    ASSERT_NE(screen.await(log, "Told the player: The screen file", ready), std::string::npos) << this->log();
    ASSERT_EQ(screen.input({"mousemove", "516", "364", "mouseup", "1", "key", "Return"}), 0);
    ASSERT_EQ(screen.input({"mousemove", x, y, "mousedown", "1", "sleep", "0.2", "mouseup", "1"}), 0);
    const std::size_t clicked = screen.await(log, "probe: clicked", ready, 15);
    screen.signal(SIGTERM);
    EXPECT_NE(screen.waitForEnd(), -1);
    EXPECT_NE(clicked, std::string::npos) << "the click after the box was lost: " << this->log();
    EXPECT_EQ(this->log().find("probe: Enter", ready), std::string::npos) << "the Enter for the box reached the game";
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

// A new player's whole road, played with the mouse: the first level's
// money and then every purchase of the catalogue (the shipped game's start
// money is raised for it, so that one level pays for the road), the four
// little games played to their ends by their items, MENU and PLAY during
// the first, the garden and back, and the credits at the twentieth. In
// developer mode too: its overlays and checks log no error on the road.
class EndToEndRoad : public EndToEndTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(EndToEndRoad, ANewPlayerReachesTheCreditsWithNoErrorNoLineOverAndOverAndNothingLostAfterARestart)
{
    CopyInstall(game);
    SetShippedOption(game, "StartCash", "int", "4000");
    if (GetParam())
        SetShippedOption(game, "DevMode", "bool", "1");
    const std::string start = ReadAll(game + "/data/start.lua");
    // The tour plays after the start's own loading, and stops the game.
    std::ofstream(game + "/data/start.lua", std::ios::trunc)
        << start << "\ntourInputModule = '" TOUR_INPUT_MODULE "'\n" << ReadAll(ORCHAVEL_TEST_DIR "/DemoTour.lua");
    EXPECT_EQ(run(1500), 0);

    const std::string log = this->log();
    ASSERT_NE(log.find("Application shutdown!"), std::string::npos) << log;
    EXPECT_EQ(log.find("tour: gave up"), std::string::npos) << log;
    // Every leg of the road, in its order.
    std::size_t at = 0;
    for (const char* leg :
         {"the main menu", "the greeting skipped", "the shop's hint read and the farm's day skipped",
          "a purchase bought", "the level won", "back in the main menu", "the letter read", "the newspaper read",
          "the little game Nails", "the main menu during the little game Nails", "back in the little game Nails",
          "the little game Nails played", "the garden", "back in the barn", "the little game Leafs played",
          "the little game Paint played", "the little game Moles played", "all twenty purchases bought",
          "the credits", "the barn after the credits", "the main menu after the credits", "done"}) {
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

    // The next start finds the whole road in the saved game.
    std::ofstream(game + "/data/start.lua", std::ios::trunc)
        << start
        << "\nlocal roadEndLoad = EndLoadScreen\n"
           "EndLoadScreen = function()\n"
           "    roadEndLoad()\n"
           "    Log_WriteMessage('restart: ' .. gameInfo:GetNumberOfPurchase() .. ' purchases, finished ' ..\n"
           "        tostring(gameInfo:getLocalBool('GameFinished', false)) .. ', little game ' ..\n"
           "        gameInfo:getLocalInt('ShowMinigameNow', 0))\n"
           "    StopApplication()\n"
           "end\n";
    EXPECT_EQ(run(), 0);
    const std::string after = this->log();
    EXPECT_NE(after.find("restart: 20 purchases, finished true, little game 0<"), std::string::npos) << after;
}

INSTANTIATE_TEST_SUITE_P(Modes, EndToEndRoad, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& mode) {
                             return mode.param ? "InDeveloperMode" : "ForAPlayer";
                         });

} // namespace
