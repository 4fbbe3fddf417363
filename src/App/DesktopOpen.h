#pragma once
// Handing a link, file or folder to the desktop for the player. When the
// desktop cannot open it (no opener on the machine, or the opener fails),
// the log says why and the player is told in one line where the thing is,
// so that he can open it himself.
#include <string>

// Opens the target (a web address, or a file or folder, data paths
// resolved); false when the opener cannot even be started. A failure the
// opener reports later, on a thread of its own, is logged and told then,
// unless the program has shut down by then.
bool OpenWithDesktop(const std::string& title, const std::string& target);

// The line the player is told: where the page, folder or file is (a folder
// or file by its place under the game's or the player's data folder).
std::string WhereItIsText(const std::string& target);
