// Harrowmere Screensaver: the screensaver program that starts the game in
// its screensaver mode, shows its preview and answers a request to configure.
#include "SaverMain.h"

#include <string>

int main(int argc, char** argv)
{
    // The switches are read from one line, the arguments joined by blanks, as
    // the system hands them to a screensaver.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    return SaverMain(commandLine);
}
