// GoogleTest comes before the X headers, whose macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include "LaunchGame.h"
#include "SaverProcesses.h"

#include "Platform/ScratchFolder.h"


#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using savertest::LauncherRun;
using testsupport::EnvGuard;
using testsupport::readFile;
using testsupport::ScratchFolder;

const char* const kLauncherName = "Harrowmere Screensaver.scr";

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// An installed launcher: a copy of it in `folder`, with `game` (if any) as
// the "Orchavel.dat" beside it.
std::string Install(const std::string& folder, const std::string& game)
{
    fs::create_directories(folder);
    const std::string launcher = folder + "/" + kLauncherName;
    fs::copy_file(SAVER_PROGRAM, launcher);
    if (!game.empty())
        fs::copy_file(game, folder + "/Orchavel.dat");
    return launcher;
}

TEST(LaunchGame, TheGameBesideTheLauncher)
{
    const struct
    {
        std::string launcher;
        bool found;
        std::string folder;
        std::string game;
    } cases[] = {
        {"/opt/My \"Games\"/Harrowmere Screensaver.scr", true, "/opt/My \"Games\"", "/opt/My \"Games\"/Orchavel.dat"},
        {"/a/b/", true, "/a/b", "/a/b/Orchavel.dat"},
        {"/Harrowmere Screensaver.scr", true, "/", "/Orchavel.dat"},
        {"Harrowmere Screensaver.scr", false, "", ""},
        {"", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.launcher);
        GameStart start{"untouched", {}};
        ASSERT_EQ(GameStartBeside(c.launcher, start), c.found);
        if (c.found) {
            EXPECT_EQ(start.folder, c.folder);
            EXPECT_EQ(start.arguments, (std::vector<std::string>{c.game, "/screensaver"}));
        } else {
            EXPECT_EQ(start.folder, "untouched");
        }
    }
}

TEST(LaunchGame, OwnProgramPathIsTheRunningProgram)
{
    EXPECT_EQ(fs::path(OwnProgramPath()), fs::canonical("/proc/self/exe"));
}

TEST(LaunchGame, StartsTheGameBesideItInItsFolderAndWaitsForItsEnd)
{
    // Started by its path and by its name from the search path, from another
    // folder: the game is the one beside the launcher either way.
    for (const bool byName : {false, true}) {
        SCOPED_TRACE(byName ? "by name" : "by path");
        ScratchFolder root;
        const std::string folder = root / "Games \"and\" more";
        const std::string launcher = Install(folder, SAVER_STANDIN_GAME);
        const std::string record = root / "record.txt";
        EnvGuard env;
        if (byName)
            env.set("PATH", folder + ":/usr/bin:/bin");

        LauncherRun run({"/s"}, {{"SAVER_STANDIN_RECORD", record}, {"SAVER_STANDIN_MARK", "passed on"}},
                        byName ? kLauncherName : launcher);
        ASSERT_TRUE(run.started());
        // The stand-in ends with 3; the launcher says 0 all the same.
        EXPECT_EQ(run.WaitForExit(), 0);

        // "ended" is the stand-in's last act, a second after it started: the
        // launcher returned only after the game had ended.
        EXPECT_EQ(Lines(readFile(record)),
                  (std::vector<std::string>{"arguments 2", folder + "/Orchavel.dat", "/screensaver", folder,
                                            "passed on", "ended"}));
    }
}

TEST(LaunchGame, WithoutAGameToStartItEndsWithZero)
{
    ScratchFolder root;
    const struct
    {
        const char* what;
        std::string launcher;
    } cases[] = {
        {"no game beside it", Install(root / "alone", "")},
        {"a game that is no program", Install(root / "text", root.write("plain.txt", "not a program"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LauncherRun run({"/s"}, {}, c.launcher);
        ASSERT_TRUE(run.started());
        EXPECT_EQ(run.WaitForExit(), 0);
    }
}

TEST(LaunchGame, OtherSwitchesStartNoGame)
{
    ScratchFolder root;
    const std::string launcher = Install(root / "game", SAVER_STANDIN_GAME);
    const std::string record = root / "record.txt";
    for (const char* commandLine : {"/s ", "/sx", "/a 12", "x"}) {
        SCOPED_TRACE(commandLine);
        LauncherRun run({commandLine}, {{"SAVER_STANDIN_RECORD", record}}, launcher);
        EXPECT_EQ(run.WaitForExit(), 0);
        EXPECT_FALSE(fs::exists(record));
    }
}

} // namespace
