/*
 * Copies an unreadable file to a free name beside it, and remembers for the rest of the run the
 * files for which that failed. Keep adds to that set and MustStay asks it; both go by the resolved
 * path and take the same lock, so differently written paths to one file agree as far as
 * ResolveDataPath makes them equal. Code that writes such a file has to ask MustStay first, as
 * GameInfo::Save does.
 */
#include "App/DamagedFile.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>
#include <utility>

#include "Core/Log.h"
#include "Core/PlayerNotices.h"
#include "Core/ShownPath.h"
#include "Platform/AtomicFile.h"
#include "Platform/Paths.h"

namespace {

const char* const kLogTitle = "Damaged file";
const char* const kCopySuffix = ".damaged";
// More copies of one file than this means something else is wrong.
const int kMostCopies = 100;

// The files that could not be kept in this run.
std::set<std::string>& unkept()
{
    // Built on first use, so it is ready however early in the program a caller comes.
    static std::set<std::string> files;
    return files;
}

std::mutex& unkeptLock()
{
    static std::mutex lock;
    return lock;
}

std::string copyName(const std::string& file, int number)
{
    // Number 1 gives "GameInfo.xml.damaged", number 2 "GameInfo.xml.damaged.2".
    return file + kCopySuffix + (number > 1 ? "." + std::to_string(number) : std::string());
}

void report(const std::string& logged, const std::string& told)
{
    Core::LogError(kLogTitle, logged);
    Core::TellPlayer(told);
}

} // namespace

DamagedFile::DamagedFile(std::string path, std::string what, std::string outcome)
    : path_(std::move(path)), what_(std::move(what)), outcome_(std::move(outcome))
{
}

bool DamagedFile::MustStay(const std::string& path)
{
    std::lock_guard<std::mutex> guard(unkeptLock());
    return unkept().count(Platform::ResolveDataPath(path)) != 0;
}

bool DamagedFile::Keep(const std::string& reason)
{
    const std::string file = Platform::ResolveDataPath(path_);
    {
        // Held for the lookup alone, so other threads do not wait while the file is copied.
        std::lock_guard<std::mutex> guard(unkeptLock());
        if (unkept().count(file))
            return false;
    }
    int error = 0;
    for (int number = 1; number <= kMostCopies; ++number) {
        const std::string copy = copyName(file, number);
        if (Platform::CopyToNewFile(file, copy, &error)) {
            copy_ = copy;
            report(what_ + " could not be read (" + reason + "). A copy of it was kept as \"" + copy + "\". " +
                       outcome_,
                   what_ + " " + Core::ShownPath(file) + " is damaged and cannot be read. A copy of it is kept as " +
                       Core::ShownPath(copy) + ". " + outcome_);
            return true;
        }
        // EEXIST means that the name is taken, so the next number is tried; another error ends the
        // search. When all 100 names are taken, `error` is still EEXIST and the file counts as not
        // kept.
        if (error != EEXIST)
            break;
    }
    {
        std::lock_guard<std::mutex> guard(unkeptLock());
        unkept().insert(file);
    }
    const std::string left = " It is left as it is, and nothing is saved over it.";
    report(what_ + " could not be read (" + reason + "), and no copy of it could be made beside it (" +
               std::strerror(error) + ")." + left,
           what_ + " " + Core::ShownPath(file) + " is damaged and cannot be read, and no copy of it can be made (" +
               std::strerror(error) + ")." + left);
    return false;
}
