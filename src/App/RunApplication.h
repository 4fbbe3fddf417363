#pragma once
// The game program from its start to its end: one instance only, the
// install's settings, the user data folder with a usable saved state, the
// log, screensaver mode, the graphics check, then the application built,
// started, run and taken down.
#include <string>
#include <vector>

#include "App/GameSettings.h"

// What the start-up has decided by the time the application is built.
struct GameStart
{
    GameSettings settings;
    bool fullScreen = false;
};

// The name that marks the running game, and its window's class and title.
extern const char* const kGameMutexName;
extern const char* const kGameWindowClass;
extern const char* const kGameWindowTitle;

// Everything between the single-instance check and the graphics check, in
// the fixed start-up order: the mode from the arguments joined by blanks,
// the settings, the data folder made current, the user data folder (and the
// crash dumps moved there), the user's saved state, the log, and the
// settings handed to the locale and the game state; screensaver mode when
// the first argument is exactly "-screensaver" or "/screensaver". False when
// the program cannot start: no "Settings.xml" (a message box says so).
bool PrepareGameStart(const std::vector<std::string>& arguments, GameStart& start);

// The graphics check: true when this machine gives an OpenGL 3.3 core
// context; otherwise an error entry "OpenGL Version:" in the log and false.
bool CheckDirectXVersion();

// The whole program, arguments without the program's own name. 0 at a
// normal end and when another instance is running (it is brought to the
// front); 1 when the game cannot start (a message box says why).
int RunApplication(const std::vector<std::string>& arguments);
