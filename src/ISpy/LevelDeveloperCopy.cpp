/*
 * Chooses between a level's own file and its developer copy. LevelFileToRead asks
 * DeveloperCopyPath for the copy's place, which first has IsInsideDataFolder check the level path;
 * an empty result means there is no copy to look for.
 */
#include "ISpy/LevelDeveloperCopy.h"

#include "App/GameInfo.h"
#include "App/UserDataPath.h"
#include "Platform/Paths.h"
#include "Render/FileAccess.h"

bool IsInsideDataFolder(const std::string& path)
{
    const std::string normal = Platform::NormalizeSeparators(path);
    // The colon test turns away drive letters such as "C:".
    if (normal.empty() || normal.front() == '/' || normal.find(':') != std::string::npos)
        return false;
    // Whole parts are compared, so "levels/../x.xml" is refused while "levels/a..b.xml" passes.
    for (const std::string& part : Platform::SplitPathComponents(normal))
        if (part == "..")
            return false;
    return true;
}

std::string DeveloperCopyPath(const std::string& levelPath)
{
    if (!IsInsideDataFolder(levelPath))
        return std::string();
    return UserDataPath + "DeveloperLevels/" + Platform::NormalizeSeparators(levelPath);
}

std::string LevelFileToRead(const std::string& levelPath)
{
    if (!gameInfo || !gameInfo->getBool("DevMode"))
        return levelPath;
    const std::string copy = DeveloperCopyPath(levelPath);
    return !copy.empty() && Render::FileExistsOnDisk(copy) ? copy : levelPath;
}
