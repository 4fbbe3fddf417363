// Writes one text value into the game's settings store, as an installer
// records where it put the game: the play command names the build's
// launcher folder as the game key's "InstallPath" with it.
// Usage: write_setting <key> <value name> <text>
#include <iostream>

#include "Platform/Settings.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: write_setting KEY NAME TEXT\n";
        return 2;
    }
    if (!Platform::Settings().writeString(argv[1], argv[2], argv[3])) {
        std::cerr << "write_setting: cannot write " << argv[2] << " of " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
