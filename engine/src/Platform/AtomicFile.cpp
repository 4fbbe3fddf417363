/*
 * Replaces files by way of a temporary sibling: open() creates it, the caller writes to the
 * stream, and commit() flushes, syncs, closes and renames it over the target. Whatever is not
 * committed is removed by discard(), which the destructor also runs. The free functions wrap this
 * sequence and pass on the first error noted. The cleanup of leftovers relies on the same name
 * suffix, while copying to a new file uses exclusive creation instead of a temporary.
 */
#include "Platform/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Platform {

namespace {

// mkostemp puts six letters or digits where the X stand.
const char* const kTempSuffix = ".tmp-XXXXXX";
// Must equal the number of X in the suffix, since the cleanup cuts that many characters off to get
// the fixed part.
const std::size_t kTempLetters = 6;

bool isTempLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// "saves/a.cfg" gives "saves", "/a.cfg" gives "/", and a bare "a.cfg" gives the current folder.
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// After the rename the folder entry itself must reach the disk too.
void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

AtomicFile::AtomicFile(std::string targetPath) : target_(std::move(targetPath)) {}

AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::fail(int error)
{
    // The first failure is the cause, later ones often just follow from it. Zero becomes EIO so
    // that error() cannot look like success.
    if (error_ == 0)
        error_ = error != 0 ? error : EIO;
}

std::FILE* AtomicFile::open()
{
    if (file_)
        return file_;
    if (target_.empty()) {
        fail(ENOENT);
        return nullptr;
    }
    // mkostemp writes the chosen name back into its argument, so it needs a writable,
    // zero-terminated copy. Extending the target path keeps the file in the same folder, as rename
    // cannot cross file systems.
    std::vector<char> name(target_.begin(), target_.end());
    const std::string suffix = kTempSuffix;
    name.insert(name.end(), suffix.begin(), suffix.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        fail(errno);
        return nullptr;
    }
    // mkostemp makes the file private; a replaced file keeps the mode it had.
    struct stat existing;
    ::fchmod(fd, ::stat(target_.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644);
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        fail(errno);
        ::close(fd);
        ::unlink(name.data());
        return nullptr;
    }
    // Set only once the stream exists, so a non-empty temp_ means there is a file to remove.
    temp_ = name.data();
    return file_;
}

bool AtomicFile::commit()
{
    if (!file_) {
        fail(EBADF);
        return false;
    }
    // The first step that fails names the reason; errno of a stream error
    // that happened earlier is lost, so a full disk reads as EIO then.
    bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
    if (!ok)
        fail(errno);
    // The content must reach the disk before the rename, or a crash could leave the target's name
    // on incomplete data.
    if (ok && ::fsync(::fileno(file_)) != 0) {
        fail(errno);
        ok = false;
    }
    // fclose comes first in the condition so that the stream is closed even when an earlier step
    // failed.
    if (std::fclose(file_) != 0 && ok) {
        fail(errno);
        ok = false;
    }
    file_ = nullptr;
    if (ok && ::rename(temp_.c_str(), target_.c_str()) != 0) {
        fail(errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp_.c_str());
        temp_.clear();
        return false;
    }
    // The temporary name is gone after the rename; clearing it leaves the destructor's discard()
    // nothing to unlink.
    temp_.clear();
    syncFolder(folderOf(target_));
    return true;
}

void AtomicFile::discard()
{
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

int RemoveStaleTemporaries(const std::string& targetPath)
{
    const std::size_t slash = targetPath.find_last_of('/');
    const std::string base = slash == std::string::npos ? targetPath : targetPath.substr(slash + 1);
    if (base.empty())
        return 0;
    // For the target "game.cfg" this is "game.cfg.tmp-", 13 characters, so only names of 19
    // characters ending in six letters or digits match below.
    const std::string prefix = base + std::string(kTempSuffix, std::strlen(kTempSuffix) - kTempLetters);
    std::error_code error;
    std::filesystem::directory_iterator entry(folderOf(targetPath), error), end;
    int removed = 0;
    for (; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.size() != prefix.size() + kTempLetters || name.compare(0, prefix.size(), prefix) != 0
            || !std::all_of(name.begin() + std::ptrdiff_t(prefix.size()), name.end(), isTempLetter))
            continue;
        // A link or a folder of that name is not one of ours.
        std::error_code statusError;
        if (!std::filesystem::is_regular_file(entry->symlink_status(statusError)) || statusError)
            continue;
        if (::unlink(entry->path().c_str()) == 0)
            ++removed;
    }
    return removed;
}

bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size, int* error)
{
    AtomicFile file(path);
    bool ok = false;
    if (std::FILE* stream = file.open()) {
        // Cleared so that a short write that sets no errno is noted as EIO and not as some older
        // error.
        errno = 0;
        // Empty content skips fwrite, so data may be null then, and still commits an empty file.
        if (size == 0 || std::fwrite(data, 1, size, stream) == size)
            ok = file.commit();
        else
            file.fail(errno);
    }
    if (error)
        *error = ok ? 0 : file.error();
    return ok;
}

bool WriteFileAtomically(const std::string& path, const std::string& data, int* error)
{
    return WriteFileAtomically(path, data.data(), data.size(), error);
}

bool CanReplace(const std::string& targetPath, int* error)
{
    // Never committed, so the destructor removes the trial file on every return.
    AtomicFile file(targetPath);
    bool ok = false;
    if (std::FILE* stream = file.open()) {
        // A byte through to the disk: a full disk refuses it, where making
        // the empty file alone would still work.
        errno = 0;
        ok = std::fputc('\n', stream) != EOF && std::fflush(stream) == 0 && ::fsync(::fileno(stream)) == 0;
        if (!ok)
            file.fail(errno);
    }
    if (error)
        *error = ok ? 0 : file.error();
    return ok;
}

bool CopyToNewFile(const std::string& from, const std::string& to, int* error)
{
    int failure = 0;
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    // O_EXCL makes an existing target an error. This open is skipped when the first one fails, so
    // errno below belongs to the call that failed.
    const int out = in < 0 ? -1 : ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (in < 0 || out < 0)
        failure = errno;
    char chunk[65536];
    while (failure == 0) {
        const ssize_t got = ::read(in, chunk, sizeof chunk);
        if (got < 0) {
            if (errno != EINTR)
                failure = errno;
            continue;
        }
        if (got == 0)
            break;
        // write may take less than asked: if 40000 of 65536 bytes go out, the next round sends the
        // remaining 25536 from chunk + 40000. An interrupted call advances nothing and is
        // repeated.
        for (ssize_t written = 0; written < got && failure == 0;) {
            const ssize_t n = ::write(out, chunk + written, std::size_t(got - written));
            if (n < 0 && errno != EINTR)
                failure = errno;
            else if (n > 0)
                written += n;
        }
    }
    if (failure == 0 && ::fsync(out) != 0)
        failure = errno;
    // The close comes before the failure test so that the descriptor is released after an earlier
    // error too, without replacing that error.
    if (out >= 0 && ::close(out) != 0 && failure == 0)
        failure = errno;
    if (in >= 0)
        ::close(in);
    // Only a file this call made goes again; one that was there stays.
    if (failure != 0 && out >= 0)
        ::unlink(to.c_str());
    if (failure == 0)
        syncFolder(folderOf(to));
    if (error)
        *error = failure;
    return failure == 0;
}

} // namespace Platform
