#pragma once
// The launcher's work for one command line: the configure box, the game in
// screensaver mode, the preview, or nothing.
#include <string>

// `commandLine` is what follows the program's name. Always 0: every failure
// is silent.
int SaverMain(const std::string& commandLine);
