/*
 * Reads typed values one after another from bytes held in memory. The constructor or LoadFile
 * supplies the bytes; a read asks take() whether enough are left and then moves position_ on. The
 * first failed read sets failed_, after which reads give 0, false or an empty string, so a caller
 * need not test after each one.
 */
#include "Core/MemoryReader.h"

#include "Core/Log.h"
#include "Render/FileAccess.h"
#include "Render/PackedTextures.h"

#include <cstring>

namespace Core {

MemoryReader::MemoryReader(std::vector<unsigned char> data) : data_(std::move(data)) {}

bool MemoryReader::LoadFile(const std::string& path)
{
    // An archive's copy comes first, as for every other reader of data
    // files, so a file that FileExists finds in an archive is read from there.
    Render::PackedTextures& packed = Render::PackedTextures::Instance();
    const unsigned char* packedData = nullptr;
    std::size_t size = 0;
    if (packed.IsLoaded() && packed.Lookup(path, packedData, size)) {
        // An empty archive entry fails the load without trying the disk, and the earlier data
        // stays. The bytes are copied before ReleaseFile gives up the archive's buffer.
        if (size > 0) {
            data_.assign(packedData, packedData + size);
            failed_ = false;
        }
        packed.ReleaseFile(path);
        return size > 0;
    }
    const std::unique_ptr<unsigned char[]> buffer = Render::ReadWholeFile(path, size);
    if (!buffer)
        return false;
    data_.assign(buffer.get(), buffer.get() + size);
    failed_ = false;
    return true;
}

// Does not move the position. It compares n with the bytes left, so no sum can overflow: at
// position 8 of 10, 2 passes and 4 fails.
bool MemoryReader::take(std::size_t n)
{
    if (failed_)
        return false;
    if (position_ >= 0 && static_cast<std::size_t>(position_) <= data_.size() &&
        n <= data_.size() - static_cast<std::size_t>(position_))
        return true;
    failed_ = true;
    LogError("MemoryReader", "Read past the end of the data: " + std::to_string(n) + " bytes at position " +
                                 std::to_string(position_) + " of " + std::to_string(data_.size()));
    return false;
}

unsigned char MemoryReader::ReadByte()
{
    if (!take(1))
        return 0;
    return data_[static_cast<std::size_t>(position_++)];
}

int MemoryReader::ReadInt()
{
    if (!take(4))
        return 0;
    const unsigned char* p = &data_[static_cast<std::size_t>(position_)];
    // Lowest byte first, whatever the machine's own order: 44, 1, 0, 0 gives 44 + 256 = 300.
    const std::uint32_t v = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
                            (std::uint32_t(p[3]) << 24);
    position_ += 4;
    return static_cast<int>(v);
}

float MemoryReader::ReadFloat()
{
    const std::uint32_t bits = static_cast<std::uint32_t>(ReadInt());
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

bool MemoryReader::ReadBool()
{
    return ReadByte() != 0;
}

std::string MemoryReader::ReadString()
{
    const int length = ReadInt();
    if (failed_)
        return std::string();
    // A negative or oversized length is corrupt data: fail before allocating anything.
    if (length < 0) {
        failed_ = true;
        // ReadInt has already moved on, so 4 is taken off to name where the length began.
        LogError("MemoryReader", "Negative string length " + std::to_string(length) + " at position " +
                                     std::to_string(position_ - 4));
        return std::string();
    }
    if (!take(static_cast<std::size_t>(length)) || length == 0)
        return std::string();
    const char* begin = reinterpret_cast<const char*>(&data_[0]) + position_;
    // The text ends at the first zero byte, but the position passes the whole field: length 8
    // holding "abc" and zeros returns 3 characters and skips 8.
    const void* zero = std::memchr(begin, 0, static_cast<std::size_t>(length));
    const std::size_t n = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - begin)
                               : static_cast<std::size_t>(length);
    position_ += length;
    return std::string(begin, n);
}

} // namespace Core
