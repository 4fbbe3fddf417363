#pragma once
// The user data folder, chosen at start-up and ending with a separator: the
// log, the user's "GameInfo.xml" and the crash dumps live there.
#include <string>

extern std::string UserDataPath;

// The shell folder of that id (26 per-user, 35 all users) followed by
// "Velmora Entertainment/" and the game's folder: "Harrowmere CE/" for the
// collector's edition, unless the game state's "publisher" is "velmora",
// whose editions share "Harrowmere/". Ends with a separator.
std::string GetUserDataPath(int shellFolderId, bool premium);
