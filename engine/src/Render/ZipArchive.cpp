#include "Render/ZipArchive.h"

#include "Platform/Paths.h"

#include <minizip/unzip.h>

#include <stdexcept>

namespace Render {

namespace {

// The library's own letter-case-blind name comparison.
constexpr int kCaseInsensitive = 2;
// Larger claims are taken as damage rather than allocated.
constexpr unsigned long long kMaxEntrySize = 1ull << 30;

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
}

void ZipArchive::close()
{
    if (handle_) {
        unzClose(static_cast<unzFile>(handle_));
        handle_ = nullptr;
    }
}

void ZipArchive::readFile(const std::string& name, std::vector<char>& out, std::size_t extra)
{
    unzFile zip = static_cast<unzFile>(handle_);
    if (!zip)
        throw std::runtime_error("archive is not opened");
    if (unzLocateFile(zip, name.c_str(), kCaseInsensitive) != UNZ_OK)
        throw std::runtime_error("cannot locate file " + name);
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        throw std::runtime_error("cannot get info for file " + name);
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        throw std::runtime_error("cannot open file " + name);

    // The size in the directory is only a claim: grow the vector with what
    // really inflates, and never beyond the claim, so a damaged or hostile
    // entry cannot make us allocate gigabytes up front.
    const unsigned long long claimed = info.uncompressed_size;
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
