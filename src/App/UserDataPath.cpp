/*
 * Holds the chosen user data folder and builds such paths.
 */
#include "App/UserDataPath.h"

#include "App/GameInfo.h"
#include "Platform/Folders.h"

std::string UserDataPath;

std::string GetUserDataPath(int shellFolderId, bool premium)
{
    std::string path = Platform::SpecialFolder(shellFolderId) + "/Velmora Entertainment/";
    // The game state must exist before this call, since its publisher decides the folder.
    const bool ownPublisher = gameInfo->GetString("publisher") == "velmora";
    path += premium && !ownPublisher ? "Harrowmere CE/" : "Harrowmere/";
    return path;
}
