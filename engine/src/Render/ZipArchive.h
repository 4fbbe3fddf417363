#pragma once
// Reads entries of one zip archive (text tables, frame archives). Every
// failure is thrown as a std::runtime_error whose text names what failed.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Render {

class ZipArchive
{
public:
    ZipArchive() = default;
    // Opens the archive; the error of open() passes out.
    explicit ZipArchive(const std::string& path);
    virtual ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Closes any open archive and opens the zip file at that path (no
    // language folder, no packed archives), then indexes its entry names.
    void open(const std::string& path);
    void close();
    bool isOpen() const { return handle_ != nullptr; }
    // The uncompressed entry, found without regard to letter case, followed
    // by extra zero bytes.
    void readFile(const std::string& name, std::vector<char>& out, std::size_t extra = 0);

private:
    // Where an entry's directory record lies, and its size as the record
    // claims it: read once by the walk, so a read parses no record again.
    struct Position
    {
        std::uint64_t directoryOffset = 0;
        std::uint64_t entryNumber = 0;
        std::uint64_t uncompressedSize = 0;
    };
    void indexEntries();

    void* handle_ = nullptr; // the library's unzFile
    // Entry names folded to lower case; of two names that fold alike the
    // first in the directory wins.
    std::map<std::string, Position> entries_;
};

} // namespace Render
