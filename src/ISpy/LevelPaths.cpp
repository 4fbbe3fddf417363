#include "ISpy/LevelPaths.h"

namespace {

// From the first "/" on; a path without one is taken as a file of the folder.
std::string FromFirstSlash(const std::string& levelPath)
{
    const std::size_t slash = levelPath.find('/');
    return slash == std::string::npos ? "/" + levelPath : levelPath.substr(slash);
}

} // namespace

std::string ComplexityFilePath(const std::string& levelPath)
{
    std::string tail = FromFirstSlash(levelPath);
    // The extension's four characters (".xml") give way to the suffix.
    if (tail.size() >= 5)
        tail.erase(tail.size() - 4);
    return "levels/complex" + tail + "_complex.xml";
}

std::string LevelFileName(const std::string& levelPath)
{
    const std::string tail = FromFirstSlash(levelPath).substr(1);
    return tail.substr(0, tail.find('.'));
}

std::string AtlasGroupName(const std::string& levelPath) { return "HO_" + LevelFileName(levelPath); }
