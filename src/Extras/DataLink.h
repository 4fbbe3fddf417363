#pragma once
// Opening a link of a settings file with the desktop: a web address, or a
// file or folder inside the game's data folder (the working folder) or the
// player's data folder. Anything else is refused and logged, so a settings
// file cannot send the desktop elsewhere.
#include <string>

// Whether the path lies inside one of the two folders, after "..", links
// and the data path's letter case are resolved.
bool IsInsideGameFolders(const std::string& path);

// Opens an accepted link; false (logged under the title) when it is refused
// or the desktop cannot be asked. The desktop's own failure to open it is
// logged and told to the player when it comes.
bool OpenDataLink(const std::string& title, const std::string& link);
