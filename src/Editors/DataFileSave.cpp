#include "Editors/DataFileSave.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include <tinyxml.h>

#include "App/UserDataPath.h"
#include "Core/Log.h"
#include "Core/PlayerNotices.h"
#include "Platform/AtomicFile.h"
#include "Platform/Paths.h"
#include "Render/FileAccess.h"

namespace {

const char* const kCopyFolder = "DeveloperLevels/";

// The copies this run's saves wrote and no later save of their data file
// has made stale.
std::set<std::string>& CopiesInUse()
{
    static std::set<std::string> copies;
    return copies;
}

std::string Why(int error) { return std::strerror(error != 0 ? error : EIO); }

// A path as the author can find it from anywhere.
std::string Shown(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

// The copy's folders are made as needed; false with the error when the copy
// cannot be written.
bool WriteCopy(const std::string& copy, const std::string& text, int& error)
{
    const std::size_t slash = copy.rfind('/');
    if (slash != std::string::npos)
        Render::CreateDirectoryPath(copy.substr(0, slash));
    return Platform::WriteFileAtomically(copy, text, &error);
}

} // namespace

bool IsInsideDataFolder(const std::string& path)
{
    const std::string normal = Platform::NormalizeSeparators(path);
    if (normal.empty() || normal.front() == '/' || normal.find(':') != std::string::npos)
        return false;
    for (const std::string& part : Platform::SplitPathComponents(normal))
        if (part == "..")
            return false;
    return true;
}

std::string DataFileSave::TargetPath(const std::string& dataPath)
{
    return Platform::ResolveDataPath(Render::ResolveFilePath(dataPath));
}

std::string DataFileSave::CopyPath(const std::string& dataPath)
{
    if (UserDataPath.empty() || !IsInsideDataFolder(dataPath))
        return std::string();
    return UserDataPath + kCopyFolder + Platform::NormalizeSeparators(dataPath);
}

std::string DataFileSave::SourcePath(const std::string& dataPath)
{
    const std::string copy = CopyPath(dataPath);
    if (!copy.empty() && CopiesInUse().count(copy) && Platform::IsRegularFile(copy))
        return copy;
    return dataPath;
}

DataFileSave::Result DataFileSave::Write(const std::string& dataPath, const std::string& text,
                                         const std::string& logTitle)
{
    Result result;
    const std::string target = TargetPath(dataPath);
    const std::string copy = CopyPath(dataPath);
    const std::string shown = Shown(target);
    int error = 0;
    if (Platform::WriteFileAtomically(target, text, &error)) {
        CopiesInUse().erase(copy);
        Core::LogMessage(logTitle + ": " + dataPath + " saved to " + shown);
        result.outcome = Outcome::Saved;
        result.path = target;
        return result;
    }
    const std::string why = Why(error);
    if (copy.empty()) {
        Core::LogError(logTitle, "Cannot save " + shown + " (" + why + ") and there is no copy of it in the user " +
                                     "folder: the edit of " + dataPath + " is not saved");
        Core::TellPlayer("The edit of " + dataPath + " could not be saved: " + shown + " cannot be written (" +
                         why + ").");
        return result;
    }
    int copyError = 0;
    if (!WriteCopy(copy, text, copyError)) {
        const std::string copyWhy = Why(copyError);
        Core::LogError(logTitle, "Cannot save " + shown + " (" + why + ") nor its copy " + copy + " (" + copyWhy +
                                     "): the edit of " + dataPath + " is not saved");
        Core::TellPlayer("The edit of " + dataPath + " could not be saved: neither " + shown + " (" + why +
                         ") nor " + copy + " (" + copyWhy + ") can be written.");
        return result;
    }
    Core::LogError(logTitle, "Cannot save " + shown + " (" + why + "): the edit of " + dataPath + " is saved to " +
                                 copy + " instead, which the game does not read");
    Core::TellPlayer("The edit of " + dataPath + " could not be saved where the game reads it, " + shown + " (" +
                     why + "). It is saved to " + copy + " instead; the game does not read that copy.");
    CopiesInUse().insert(copy);
    result.outcome = Outcome::SavedToCopy;
    result.path = copy;
    return result;
}

DataFileSave::Result DataFileSave::WriteDocument(const std::string& dataPath, const TiXmlDocument& document,
                                                 const std::string& logTitle)
{
    TiXmlPrinter printer;
    document.Accept(&printer);
    return Write(dataPath, std::string(printer.CStr(), printer.Size()), logTitle);
}
