#include "Render/ZipArchive.h"

#include "Platform/Paths.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <stdexcept>

namespace Render {

namespace {

// Larger claims are taken as damage rather than allocated.
constexpr unsigned long long kMaxEntrySize = 1ull << 30;

// Letter case folded as the library's own case-blind comparison does: ASCII only.
std::string foldCase(std::string name)
{
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return name;
}

} // namespace

ZipArchive::ZipArchive(const std::string& path)
{
    open(path);
}

ZipArchive::~ZipArchive()
{
    close();
}

void ZipArchive::open(const std::string& path)
{
    close();
    handle_ = unzOpen64(Platform::ResolveDataPath(path).c_str());
    if (!handle_)
        throw std::runtime_error("cannot open file " + path);
    indexEntries();
}

void ZipArchive::indexEntries()
{
    // One walk of the directory when the archive opens: the library's own
    // lookup walks it from the start for every name, and a directory record
    // with a long extra field or comment takes long to step over.
    unzFile zip = static_cast<unzFile>(handle_);
    // A name's length is a 16-bit field: this holds any name whole.
    std::vector<char> name(65536);
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        unz_file_info64 info;
        unz64_file_pos position;
        if (unzGetCurrentFileInfo64(zip, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr,
                                    0) != UNZ_OK
            || unzGetFilePos64(zip, &position) != UNZ_OK)
            break;
        const std::size_t length = std::min<std::size_t>(info.size_filename, name.size());
        entries_.emplace(foldCase(std::string(name.data(), length)),
                         Position{position.pos_in_zip_directory, position.num_of_file, info.uncompressed_size});
    }
}

void ZipArchive::close()
{
    if (handle_) {
        unzClose(static_cast<unzFile>(handle_));
        handle_ = nullptr;
    }
    entries_.clear();
}

void ZipArchive::readFile(const std::string& name, std::vector<char>& out, std::size_t extra)
{
    unzFile zip = static_cast<unzFile>(handle_);
    if (!zip)
        throw std::runtime_error("archive is not opened");
    const auto entry = entries_.find(foldCase(name));
    unz64_file_pos position;
    if (entry != entries_.end()) {
        position.pos_in_zip_directory = entry->second.directoryOffset;
        position.num_of_file = entry->second.entryNumber;
    }
    if (entry == entries_.end() || unzGoToFilePos64(zip, &position) != UNZ_OK)
        throw std::runtime_error("cannot locate file " + name);
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        throw std::runtime_error("cannot open file " + name);

    // The size in the directory is only a claim: grow the vector with what
    // really inflates, and never beyond the claim, so a damaged or hostile
    // entry cannot make us allocate gigabytes up front.
    const unsigned long long claimed = entry->second.uncompressedSize;
    if (claimed > kMaxEntrySize) {
        unzCloseCurrentFile(zip);
        throw std::runtime_error("cannot read file " + name);
    }
    out.clear();
    std::size_t got = 0;
    bool failed = false;
    while (got < claimed) {
        const std::size_t chunk = static_cast<std::size_t>(std::min<unsigned long long>(claimed - got, 1u << 20));
        out.resize(got + chunk);
        const int n = unzReadCurrentFile(zip, out.data() + got, static_cast<unsigned>(chunk));
        if (n <= 0) {
            failed = true;
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    if (failed || got != claimed) {
        unzCloseCurrentFile(zip);
        out.clear();
        throw std::runtime_error("cannot read file " + name);
    }
    out.resize(got + extra, 0);
    if (unzCloseCurrentFile(zip) != UNZ_OK)
        throw std::runtime_error("cannot close file " + name);
}

} // namespace Render
