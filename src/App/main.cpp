// Orchavel's entry: the crash handler first, so that a crash anywhere in the
// game leaves a dump (in "CRASHDUMP" of the current folder until the user
// data folder is known, there afterwards), then the game's start-up and run.
#include <string>
#include <vector>

#include "App/RunApplication.h"
#include "Platform/CrashHandler.h"

int main(int argc, char** argv)
{
    Platform::InstallCrashHandler();
    return RunApplication(std::vector<std::string>(argv + 1, argv + argc));
}
