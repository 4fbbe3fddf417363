/*
 * Checks a data path, writes the edited text to the file behind it or, failing that, to a copy
 * under the user folder, and decides which of the two the next save reads. InDataFolder cleans the
 * path for reading, writing and naming the copy, so different spellings of one path lead to the
 * same file. CopiesInUse is the state the calls share: Write adds or removes the copy's path, and
 * SourcePath, through which ReadDocument picks its file, looks it up. An edit therefore runs
 * ReadDocument, change, WriteDocument, and the next one builds on whichever file was written last.
 */
#include "Editors/DataFileSave.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <system_error>
#include <vector>

#include <tinyxml.h>

#include "App/UserDataPath.h"
#include "Core/Log.h"
#include "Core/PlayerNotices.h"
#include "Core/XmlDocument.h"
#include "Platform/AtomicFile.h"
#include "Platform/Paths.h"
#include "Render/FileAccess.h"

namespace {

// Joined by plain concatenation in CopyPath, so the trailing slash is needed.
const char* const kCopyFolder = "DeveloperLevels/";

// The copies this run's saves wrote and no later save of their data file
// has made stale.
std::set<std::string>& CopiesInUse()
{
    // Kept in memory only: a copy left by an earlier run is not used as a source until Write
    // writes it or finds the same text in it.
    static std::set<std::string> copies;
    return copies;
}

// An error of 0 would read as a success message inside a failure report, so it is shown as an
// input/output error.
std::string Why(int error) { return std::strerror(error != 0 ? error : EIO); }

// A path as the author can find it from anywhere.
std::string Shown(const std::string& path)
{
    // The error_code overload does not throw on failure; the path is then shown as it was given.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

// Whether the real path's file holds exactly the text.
bool Holds(const std::string& path, const std::string& text)
{
    // Binary mode compares byte for byte; on Windows, text mode would turn CR LF into LF and
    // report a match that is not there.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    const std::string held((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A read that broke off is no match, so the caller goes on to write.
    return !in.bad() && held == text;
}

// The copy's folders are made as needed; false with the error when the copy
// cannot be written.
bool WriteCopy(const std::string& copy, const std::string& text, int& error)
{
    // The folder call's outcome is not looked at: if a folder could not be made, the write below
    // fails and supplies the error.
    const std::size_t slash = copy.rfind('/');
    if (slash != std::string::npos)
        Render::CreateDirectoryPath(copy.substr(0, slash));
    return Platform::WriteFileAtomically(copy, text, &error);
}

// The data path as a path inside the data folder: relative, "/" between its
// parts, without "." or ".." among them. False, with why, for a path that
// does not stay inside it.
bool InDataFolder(const std::string& dataPath, std::string& inside, std::string& why)
{
    std::string path = Platform::NormalizeSeparators(dataPath);
    if (path.empty()) {
        why = "names no file";
        return false;
    }
    // A colon anywhere is refused, so even a drive path that leads into the data folder does not
    // pass.
    if (path.find(':') != std::string::npos) {
        why = "names a drive, outside the data folder";
        return false;
    }
    if (path.front() == '/') {
        std::error_code error;
        const std::filesystem::path folder = std::filesystem::current_path(error).lexically_normal();
        // The comparison is by text and follows no symbolic links. With the folder /game,
        // "/game/levels/a.xml" becomes "levels/a.xml", while "/other/a.xml" becomes
        // "../other/a.xml" and is refused for its leading "..".
        const std::filesystem::path below = std::filesystem::path(path).lexically_normal().lexically_relative(folder);
        if (error || below.empty() || *below.begin() == "..") {
            why = "is an absolute path outside the data folder";
            return false;
        }
        path = below.generic_string();
    }
    std::vector<std::string> parts;
    // The parts act as a stack, so ".." may cancel only a folder named before it.
    // "levels/a/../b.xml" ends as levels, b.xml; in "levels/../../x.xml" the second ".." finds the
    // stack empty and the path is refused.
    for (const std::string& part : Platform::SplitPathComponents(path)) {
        if (part == "." || part.empty())
            continue;
        if (part != "..") {
            parts.push_back(part);
        } else if (parts.empty()) {
            why = "climbs out of the data folder";
            return false;
        } else {
            parts.pop_back();
        }
    }
    // Reached by paths such as "." or "levels/..", which cancel out to nothing.
    if (parts.empty()) {
        why = "names the data folder itself, not a file in it";
        return false;
    }
    // Set only on success; a refused path leaves the caller's string as it was.
    inside.clear();
    for (const std::string& part : parts)
        inside += (inside.empty() ? "" : "/") + part;
    return true;
}

} // namespace

bool IsInsideDataFolder(const std::string& path)
{
    std::string inside, why;
    return InDataFolder(path, inside, why);
}

std::string DataFileSave::TargetPath(const std::string& dataPath)
{
    // Nothing is checked here; Write passes the path InDataFolder has already cleaned.
    return Platform::ResolveDataPath(Render::ResolveFilePath(dataPath));
}

std::string DataFileSave::CopyPath(const std::string& dataPath)
{
    std::string inside, why;
    if (UserDataPath.empty() || !InDataFolder(dataPath, inside, why))
        return std::string();
    // Built from the cleaned path, so "levels/./a.xml" and "levels/a.xml" share one copy and one
    // entry in CopiesInUse.
    return UserDataPath + kCopyFolder + inside;
}

std::string DataFileSave::SourcePath(const std::string& dataPath)
{
    const std::string copy = CopyPath(dataPath);
    // The file test covers a copy deleted during the run: the save then starts from the data path
    // again.
    if (!copy.empty() && CopiesInUse().count(copy) && Platform::IsRegularFile(copy))
        return copy;
    return dataPath;
}

DataFileSave::Source DataFileSave::ReadDocument(const std::string& dataPath, Core::XmlDocument& document)
{
    Source source;
    // Cleared before any check, so a refused or unreadable path does not leave the previous
    // document behind.
    document.Clear();
    std::string inside, why;
    if (!InDataFolder(dataPath, inside, why)) {
        source.problem = "\"" + dataPath + "\" " + why;
        return source;
    }
    source.path = SourcePath(inside);
    // As a description file reads it: whole, from the disk.
    std::size_t size = 0;
    const std::unique_ptr<unsigned char[]> text = Render::ReadWholeFile(source.path, size, 0);
    if (!text) {
        // The read gives null both for an absent file and for one it cannot use; the disk is asked
        // again to tell them apart.
        source.missing = !Render::FileExistsOnDisk(Render::ResolveFilePath(source.path));
        source.problem = source.path + (source.missing ? " is not found" : " cannot be read or is empty");
        return source;
    }
    if (!document.ParseText(std::string(reinterpret_cast<const char*>(text.get()), size), source.path))
        source.problem = document.problem();
    else if (!document.RootElement())
        source.problem = source.path + " holds no element";
    return source;
}

DataFileSave::Result DataFileSave::Write(const std::string& dataPath, const std::string& text,
                                         const std::string& logTitle)
{
    Result result;
    std::string inside, outside;
    if (!InDataFolder(dataPath, inside, outside)) {
        Core::LogError(logTitle, "The target \"" + dataPath + "\" " + outside + ": nothing is written");
        return result;
    }
    const std::string target = TargetPath(inside);
    const std::string copy = CopyPath(dataPath);
    const std::string shown = Shown(target);
    // A file that holds the text already is not written again, so a save
    // that changes nothing needs no write access.
    const bool unchanged = Holds(target, text);
    int error = 0;
    if (unchanged || Platform::WriteFileAtomically(target, text, &error)) {
        // The data file is now the newest text. Were the copy left in the set, the next
        // ReadDocument would start from it and bring back an older edit.
        CopiesInUse().erase(copy);
        Core::LogMessage(logTitle + ": " + dataPath + " saved to " + shown +
                         (unchanged ? ", which held it already" : ""));
        result.outcome = Outcome::Saved;
        result.path = target;
        return result;
    }
    const std::string why = Why(error);
    if (!copy.empty() && Holds(copy, text)) {
        // The author was told when the copy was written (in this run or an
        // earlier one); the same text again is no news.
        Core::LogMessage(logTitle + ": cannot save " + shown + " (" + why + "); the edit of " + dataPath +
                         " is in " + copy + " already, which the game does not read");
        // A copy from an earlier run is not in the set yet; without this the next save would start
        // from the data file and lose the edit held here.
        CopiesInUse().insert(copy);
        result.outcome = Outcome::SavedToCopy;
        result.path = copy;
        return result;
    }
    // The data path passed its check above, so the copy's path is empty only when there is no user
    // folder.
    if (copy.empty()) {
        Core::LogError(logTitle, "Cannot save " + shown + " (" + why + ") and there is no copy of it in the user " +
                                     "folder: the edit of " + dataPath + " is not saved");
        Core::TellPlayer("The edit of " + dataPath + " could not be saved: " + shown + " cannot be written (" +
                         why + ").");
        return result;
    }
    int copyError = 0;
    // On failure CopiesInUse is left alone, so a copy written earlier in this run remains the
    // source.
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
    // Entered only after the copy is written, so SourcePath is not led to a text that never
    // reached the disk.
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
