#pragma once
// The engine's file functions: existence tests, the language-folder lookup,
// whole-file reads and the folder helpers. Paths are data paths ("\" or "/",
// any letter case); every access goes through Platform::ResolveDataPath.
#include <cstddef>
#include <memory>
#include <string>

namespace Render {

// True when the path names a file or folder on disk.
bool FileExistsOnDisk(const std::string& path);
// True when the packed archives hold the path (plain path only) or the disk has it.
bool FileExists(const std::string& path);
// Language folder + path when a language folder is set and that exists on
// disk; otherwise the path itself.
std::string ResolveFilePath(const std::string& path);

// The whole file at ResolveFilePath(path) in a new buffer of size + extra
// bytes, the extra bytes zero (ask for one to get a zero-terminated text).
// No buffer for a missing or empty file (size untouched) or a short read
// (size 0).
std::unique_ptr<unsigned char[]> ReadWholeFile(const std::string& path, std::size_t& size, std::size_t extra = 0);

bool SetCurrentFolder(const std::string& path);
// False when the target exists already or the copy fails.
bool CopyFileNoOverwrite(const std::string& from, const std::string& to);
bool DeleteFileByName(const std::string& path);
// One folder, for the current user (see Platform::CreateFolderForAllUsers);
// false when it cannot be made, also when it exists.
bool CreateDirectoryForAllUsers(const std::string& path);
// Every folder along the path; folders that exist already are no failure.
void CreateDirectoryPath(const std::string& path);

} // namespace Render
