#pragma once
// Starts the game program that ships beside the launcher in its screensaver
// mode and waits until it has ended.
#include <string>
#include <vector>

// How the game is started from the launcher at `launcherPath`.
struct GameStart
{
    std::string folder;                  // the launcher's folder, the game's current folder
    std::vector<std::string> arguments;  // the program's path first, then its switch
};

// The game beside the launcher at `launcherPath`; false when the path names
// no folder (empty, or no "/" in it).
bool GameStartBeside(const std::string& launcherPath, GameStart& start);

// The launcher's own program file, wherever it was started from (a start by
// name from the search path included); empty when it cannot be told.
std::string OwnProgramPath();

// Starts the game beside the launcher and returns when it has ended, or at
// once when it could not be started. Its exit code is not looked at.
void LaunchGame();
