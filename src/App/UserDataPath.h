#pragma once
// The user data folder, chosen at start-up and ending with a separator: the
// log, the user's "GameInfo.xml" and the crash dumps live there.
#include <string>

extern std::string UserDataPath;
