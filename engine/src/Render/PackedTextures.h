#pragma once
// The index of the "*.tar" archives of the working folder: each archive is
// mapped read-only and its members are looked up by lower-cased path, so
// files are read straight from the mapped bytes.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Render {

class PackedTextures
{
public:
    // The one instance, indexing the working folder's archives on the first call.
    static PackedTextures& Instance();
    // Drops the instance so the next Instance() indexes the current working
    // folder again. Only for programs that change folders before any file is
    // read (tests); pointers handed out before become invalid.
    static void ResetInstance();

    // Indexes the given archive files, in this order (language folder first
    // for each, as every file read does).
    explicit PackedTextures(const std::vector<std::string>& archivePaths);
    ~PackedTextures();
    PackedTextures(const PackedTextures&) = delete;
    PackedTextures& operator=(const PackedTextures&) = delete;

    bool IsLoaded() const { return loaded_; }
    // Some archive holds the normalised path (no language folder).
    bool Exists(const std::string& path) const;
    // Looks the path up (language folder first, archive by archive) and makes
    // it the current file.
    bool Find(const std::string& path);
    // Find without touching the current file, safe to call from any thread.
    bool Lookup(const std::string& path, const unsigned char*& data, std::size_t& size) const;
    const unsigned char* GetFileData() const { return data_; }
    std::size_t GetFileSize() const { return size_; }
    // The data stays mapped for the whole run; nothing to free.
    bool ReleaseFile(const std::string&) { return true; }
    // Entry names matching a wildcard pattern, archive by archive, in name order.
    std::vector<std::string> ListFiles(const std::string& pattern) const;

    // Lower-cased, "\" as "/", no doubled "/".
    static std::string NormalizeName(const std::string& path);

private:
    struct Archive;
    bool indexArchive(const std::string& path);

    std::vector<std::unique_ptr<Archive>> archives_;
    bool loaded_ = false;
    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace Render
