/*
 * Turns data paths into real ones and then calls the C, POSIX or std::filesystem operation on
 * them. Whole-file reads choose between the language folder and the plain path first; copying,
 * deleting and folder creation take the path as given. Failures come back as false or null, except
 * in CreateDirectoryPath, which reports nothing.
 */
#include "Render/FileAccess.h"

#include "Core/LocaleSettings.h"
#include "Platform/Folders.h"
#include "Platform/Paths.h"
#include "Render/PackedTextures.h"

#include <cstdio>
#include <filesystem>
#include <new>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Render {

bool FileExistsOnDisk(const std::string& path)
{
    return !path.empty() && Platform::PathExists(Platform::ResolveDataPath(path));
}

bool FileExists(const std::string& path)
{
    return PackedTextures::Instance().Exists(path) || FileExistsOnDisk(path);
}

std::string ResolveFilePath(const std::string& path)
{
    if (Core::localeSettings.isEnabled()) {
        const std::string localized = Core::localeSettings.getFolder() + path;
        if (FileExistsOnDisk(localized))
            return localized;
    }
    return path;
}

std::unique_ptr<unsigned char[]> ReadWholeFile(const std::string& path, std::size_t& size, std::size_t extra)
{
    std::FILE* f = std::fopen(Platform::ResolveDataPath(ResolveFilePath(path)).c_str(), "rb");
    if (!f)
        return nullptr;
    // Stays -1 when the seek fails, so the single test below covers a failed seek, a failed ftell
    // and an empty file.
    long length = -1;
    if (std::fseek(f, 0, SEEK_END) == 0)
        length = std::ftell(f);
    if (length <= 0) {
        std::fclose(f);
        return nullptr;
    }
    std::rewind(f);
    const std::size_t n = static_cast<std::size_t>(length);
    // With nothrow a failed allocation gives null and ends in the same branch as a short read.
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[n + extra]);
    if (!buffer || std::fread(buffer.get(), 1, n, f) != n) {
        std::fclose(f);
        size = 0;
        return nullptr;
    }
    std::fclose(f);
    // The new array is uninitialised, so the tail is cleared by hand: with n = 10 and extra = 1,
    // byte 10 becomes 0 and size is still 10.
    for (std::size_t i = 0; i < extra; ++i)
        buffer[n + i] = 0;
    size = n;
    return buffer;
}

bool SetCurrentFolder(const std::string& path)
{
    return ::chdir(Platform::ResolveDataPath(path).c_str()) == 0;
}

bool CopyFileNoOverwrite(const std::string& from, const std::string& to)
{
    std::error_code ec;
    // An existing target is an error under copy_options::none, and ec receives it in place of an
    // exception.
    return fs::copy_file(Platform::ResolveDataPath(from), Platform::ResolveDataPath(to),
                         fs::copy_options::none, ec)
        && !ec;
}

bool DeleteFileByName(const std::string& path)
{
    const std::string real = Platform::ResolveDataPath(path);
    // Only files: removing a folder is not what this is for.
    if (Platform::IsDirectory(real))
        return false;
    return std::remove(real.c_str()) == 0;
}

bool CreateDirectoryForAllUsers(const std::string& path)
{
    return Platform::CreateFolderForAllUsers(Platform::ResolveDataPath(path));
}

void CreateDirectoryPath(const std::string& path)
{
    Platform::CreateFolderPathForAllUsers(Platform::ResolveDataPath(path));
}

} // namespace Render
