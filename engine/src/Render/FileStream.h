#pragma once
// A read stream over one file, served from the packed archives (a view into
// the mapped bytes), from a whole-file copy in memory, or from the disk.
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

namespace Render {

class FileStream
{
public:
    // Nothing open; in whole-file mode every Open reads the file into memory.
    explicit FileStream(bool wholeFile = false);
    // Constructs and opens the path.
    explicit FileStream(const std::string& path, bool wholeFile = false);
    // Without it a literal path would pick the bool constructor.
    explicit FileStream(const char* path, bool wholeFile = false) : FileStream(std::string(path), wholeFile) {}
    // Opens ResolveFilePath(path) from the disk only.
    static FileStream FileStreamFileOnly(const std::string& path);
    FileStream(FileStream&& other) noexcept;
    FileStream& operator=(FileStream&& other) noexcept;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;
    ~FileStream();

    // Whole-file mode: the file in memory. Otherwise the packed archives
    // (language folder first), then the disk. False when nothing opened.
    bool Open(const std::string& path);
    bool IsOpen() const { return memory_ != nullptr || file_ != nullptr; }
    // Up to n bytes; fewer at the end, 0 at the end or when nothing is open.
    std::size_t Read(void* buffer, std::size_t n);
    std::size_t FileSize();
    bool Eof() const;
    void Rewind();
    // The next line without its line break. From memory a leading break
    // gives one empty line and later empty lines are skipped; from a file
    // empty lines are skipped before the line.
    std::string ReadLine();
    void Close();

    // The path under which the archive view was found ("" otherwise).
    const std::string& packEntryName() const { return packEntry_; }

private:
    bool openFileOnly(const std::string& path);

    std::FILE* file_ = nullptr;
    const unsigned char* memory_ = nullptr;
    std::size_t memorySize_ = 0;
    std::size_t position_ = 0;
    std::unique_ptr<unsigned char[]> owned_; // whole-file copy; null for an archive view
    std::string packEntry_;
    bool wholeFile_ = false;
};

} // namespace Render
