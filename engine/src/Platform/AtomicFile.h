#pragma once
// Saving a file so that a crash or a full disk never leaves it half written:
// the data goes to a temporary file beside the target, is flushed to the disk
// and then renamed over the target in one step.
#include <cstddef>
#include <cstdio>
#include <string>

namespace Platform {

// One pending replacement of a file. open() gives a stream to write to;
// commit() makes it the target; dropping it uncommitted leaves the target as
// it was and removes the temporary file. The path is a real path (resolve data
// paths first); its folder must exist.
class AtomicFile
{
public:
    explicit AtomicFile(std::string targetPath);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // The stream of the temporary file, or null when it cannot be made.
    std::FILE* open();
    // Flushes, syncs and renames over the target; false (target untouched)
    // when anything fails, including a write error on the stream.
    bool commit();
    // Throws the temporary file away.
    void discard();

    const std::string& targetPath() const { return target_; }
    // The system's error number of the first step that failed; 0 while none has.
    int error() const { return error_; }
    // Notes a failure of the caller's own writes to the stream (EIO for 0),
    // unless an earlier one is noted.
    void fail(int error);

private:
    std::string target_;
    std::string temp_;
    std::FILE* file_ = nullptr;
    int error_ = 0;
};

// Removes the temporary files that replacements of this target left behind
// when the process died before committing: regular files in the target's
// folder named after the target followed by the temporary suffix, nothing
// else. Returns how many were removed. Call it only where no replacement of
// the target can be under way.
int RemoveStaleTemporaries(const std::string& targetPath);

// The whole content at once. error, when given, receives the system's error
// number of a failure (0 on success).
bool WriteFileAtomically(const std::string& path, const std::string& data, int* error = nullptr);
bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size, int* error = nullptr);

// Whether a replacement of the target could be written now: a temporary
// file beside it is made, written and thrown away; the target is not touched.
bool CanReplace(const std::string& targetPath, int* error = nullptr);

// Copies a file byte for byte to a new file of that path, which must not
// exist yet, synced to the disk before it answers; a copy that fails leaves
// nothing behind and never touches a file that was there.
bool CopyToNewFile(const std::string& from, const std::string& to, int* error = nullptr);

} // namespace Platform
