#pragma once
// A file named for the player: by its path under the game's data folder
// (the working folder) or under the player's own data folder, never by the
// machine's whole path, which means nothing to him.
#include <string>

namespace Core {

// The player's data folder (saves, the log); the game sets it at start.
void SetPlayerFolder(const std::string& folder);

// "\"levels/Kitchen_2.xml\" in the game's data folder", "\"GameInfo.xml\" in
// your data folder"; a file elsewhere by its name as given, in quotes.
std::string ShownPath(const std::string& path);

} // namespace Core
