/*
 * Serves files straight out of tar archives mapped into memory. Building the instance walks the
 * headers of each archive once and keeps a sorted table of names, offsets and sizes; lookups then
 * search these tables by binary search and return pointers into the mapping, without copying file
 * data. Names are lowercased when indexed and queries go through NormalizeName, so both sides must
 * keep the same form to match. Archives are searched in the order they were given, and the first
 * hit wins.
 */
#include "Render/PackedTextures.h"

#include "Core/FileSearch.h"
#include "Core/LocaleSettings.h"
#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "Core/Wildcard.h"
#include "Platform/Paths.h"
#include "Render/FileAccess.h"

#include <boost/interprocess/exceptions.hpp>
#include <boost/interprocess/file_mapping.hpp>
#include <boost/interprocess/mapped_region.hpp>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace bip = boost::interprocess;

namespace Render {

namespace {

// A tar header fills one block, and member data is padded to whole blocks.
constexpr std::size_t kBlock = 512;
constexpr std::size_t kNameSize = 100;
constexpr std::size_t kSizeOffset = 124;
constexpr std::size_t kSizeDigits = 11;

// A function-local static exists from its first use, so the instance can be requested even while
// other globals are being constructed.
std::unique_ptr<PackedTextures>& instanceSlot()
{
    static std::unique_ptr<PackedTextures> instance;
    return instance;
}

std::mutex& instanceMutex()
{
    static std::mutex m;
    return m;
}

// The size field: octal digits (blanks as 0) up to the first zero byte, at
// most 11 characters. False for anything else, or for a size beyond what an
// int holds, so a damaged header cannot send the walk anywhere.
bool readSizeField(const unsigned char* header, std::size_t& size)
{
    std::string digits;
    int significant = 0;
    for (std::size_t i = 0; i < kSizeDigits; ++i) {
        const char c = static_cast<char>(header[kSizeOffset + i]);
        if (c == '\0')
            break;
        if (c != ' ' && (c < '0' || c > '7'))
            return false;
        // Leading blanks and zeros don't count, so "00000001750" has four significant digits
        // although it fills the whole field.
        if (significant > 0 || (c != ' ' && c != '0'))
            ++significant;
        digits += c;
    }
    // Ten octal digits reach at most 1073741823, which fits an int; eleven could overflow it.
    // Members of 1 GiB or more are therefore refused.
    if (significant > 10)
        return false;
    const int value = Core::OctalToInt(digits);
    if (value < 0)
        return false;
    size = static_cast<std::size_t>(value);
    return true;
}

} // namespace

// Owns the mapping that its entries point into by offset. Pointers handed out by lookups stay
// valid only as long as this object lives.
struct PackedTextures::Archive
{
    struct Entry
    {
        std::string name;
        std::size_t offset;
        std::size_t size;
    };

    std::string path;
    bip::file_mapping file;
    bip::mapped_region region;
    std::vector<Entry> entries; // sorted by name

    const unsigned char* base() const { return static_cast<const unsigned char*>(region.get_address()); }

    const Entry* find(const std::string& key) const
    {
        // Needs entries sorted by name. lower_bound stops at the first name not less than the key,
        // so equality must still be checked.
        auto it = std::lower_bound(entries.begin(), entries.end(), key,
                                   [](const Entry& e, const std::string& k) { return e.name < k; });
        if (it != entries.end() && it->name == key)
            return &*it;
        return nullptr;
    }
};

PackedTextures& PackedTextures::Instance()
{
    // The lock covers creation and reset only, not the use of the returned reference.
    std::lock_guard<std::mutex> guard(instanceMutex());
    std::unique_ptr<PackedTextures>& slot = instanceSlot();
    if (!slot)
        slot.reset(new PackedTextures(Core::FindFilesOnDisk("*.tar")));
    return *slot;
}

// Unmaps the archives, so references from Instance and data pointers from lookups must no longer
// be used. The next Instance call searches the disk for archives again.
void PackedTextures::ResetInstance()
{
    std::lock_guard<std::mutex> guard(instanceMutex());
    instanceSlot().reset();
}

PackedTextures::PackedTextures(const std::vector<std::string>& archivePaths)
{
    // One archive that can be mapped is enough to set loaded_; those that fail are skipped.
    for (const std::string& path : archivePaths)
        if (indexArchive(path))
            loaded_ = true;
}

PackedTextures::~PackedTextures() = default;

std::string PackedTextures::NormalizeName(const std::string& path)
{
    return Core::NormalizePath(Core::Utf8ToLower(path));
}

bool PackedTextures::indexArchive(const std::string& archivePath)
{
    std::unique_ptr<Archive> archive(new Archive);
    archive->path = Platform::ResolveDataPath(ResolveFilePath(archivePath));
    try {
        // Both objects are built as locals and swapped in once mapping has succeeded. If either
        // constructor throws, the archive is dropped and archives_ stays unchanged.
        bip::file_mapping file(archive->path.c_str(), bip::read_only);
        // Copy-on-write keeps any write to the mapped bytes private to this process; the archive
        // file is not altered.
        bip::mapped_region region(file, bip::copy_on_write);
        archive->file.swap(file);
        archive->region.swap(region);
    } catch (const bip::interprocess_exception& e) {
        Core::LogError(archivePath + ": " + e.what());
        return false;
    }

    const unsigned char* base = archive->base();
    const std::size_t total = archive->region.get_size();
    std::size_t offset = 0;
    // A complete header must lie inside the file; an archive without its
    // closing zero blocks ends at its last whole header.
    while (offset + kBlock <= total) {
        const unsigned char* header = base + offset;
        std::size_t size = 0;
        const bool sizeOk = readSizeField(header, size);
        // A name may fill all 100 bytes with no closing zero, so its length has to be bounded.
        const std::string raw(reinterpret_cast<const char*>(header),
                              strnlen(reinterpret_cast<const char*>(header), kNameSize));
        std::string name = Core::Utf8ToLower(raw);
        // A zero block marks the end of the archive. Testing the name before the size lets that
        // block end the walk without an error being logged.
        if (name.empty())
            break;
        if (!sizeOk) {
            Core::LogError(archivePath + ": bad size field of the member " + raw);
            break;
        }
        const std::size_t dataOffset = offset + kBlock;
        // The loop condition guarantees dataOffset <= total, so the subtraction cannot wrap,
        // whereas adding size to the offset might. Members indexed before a damaged one remain
        // usable.
        if (size > total - dataOffset) {
            Core::LogError(archivePath + ": the member " + raw + " runs past the end of the archive");
            break;
        }
        if (name.compare(0, 2, "./") == 0)
            name.erase(0, 2);
        // Directory members, and a bare "./" left empty by the erase, get no entry, but the walk
        // must still step over them.
        if (!name.empty() && name.back() != '/')
            archive->entries.push_back(Archive::Entry{name, dataOffset, size});
        // Rounds the data up to whole blocks: 513 bytes advance by 1024, 512 by 512 and 0 by
        // nothing.
        offset = dataOffset + (size + kBlock - 1) / kBlock * kBlock;
    }

    // Of two members with one name the first in the archive is found.
    std::stable_sort(archive->entries.begin(), archive->entries.end(),
                     [](const Archive::Entry& a, const Archive::Entry& b) { return a.name < b.name; });
    archives_.push_back(std::move(archive));
    return true;
}

bool PackedTextures::Exists(const std::string& path) const
{
    const std::string key = NormalizeName(path);
    for (const auto& archive : archives_)
        if (archive->find(key))
            return true;
    return false;
}

// On a miss data and size are left untouched.
bool PackedTextures::Lookup(const std::string& path, const unsigned char*& data, std::size_t& size) const
{
    if (archives_.empty())
        return false;
    const std::string key = NormalizeName(path);
    const bool localized = Core::localeSettings.isEnabled();
    const std::string languageKey = localized ? Core::localeSettings.getFolder() + key : std::string();
    for (const auto& archive : archives_) {
        // Within each archive the language folder's file is preferred to the plain one. The
        // archive order still comes first: a plain file in an earlier archive beats a localized
        // one in a later archive.
        const Archive::Entry* entry = localized ? archive->find(languageKey) : nullptr;
        if (!entry)
            entry = archive->find(key);
        if (entry) {
            data = archive->base() + entry->offset;
            size = entry->size;
            return true;
        }
    }
    return false;
}

// Remembers the hit in data_ and size_, which the next successful Find replaces. A miss keeps the
// previous values, so check the result before using them.
bool PackedTextures::Find(const std::string& path)
{
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    if (!Lookup(path, data, size))
        return false;
    data_ = data;
    size_ = size;
    return true;
}

// Names come out sorted within each archive, not across archives, and a name held by two archives
// is listed twice.
std::vector<std::string> PackedTextures::ListFiles(const std::string& pattern) const
{
    const std::string key = NormalizeName(pattern);
    std::vector<std::string> names;
    for (const auto& archive : archives_)
        for (const auto& entry : archive->entries)
            if (Core::WildcardMatch(key, entry.name))
                names.push_back(entry.name);
    return names;
}

} // namespace Render
