#pragma once
// Where the board editor keeps the levels it saves: a developer copy of each
// level file in the user's folder, which later loads of that level read in
// developer mode, so the game's own data is never written over.
#include <string>

// A path from the level list that stays inside the data folder: relative,
// with no ".." among its parts.
bool IsInsideDataFolder(const std::string& path);

// The user's folder + "DeveloperLevels/" + the level path ("/" separators);
// empty for a path that leaves the data folder.
std::string DeveloperCopyPath(const std::string& levelPath);

// The file a load of the level reads: in developer mode its developer copy
// when there is one, else the level path itself.
std::string LevelFileToRead(const std::string& levelPath);
