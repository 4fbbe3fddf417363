/*
 * Appends each value to one growing byte buffer and hands the whole buffer to the file write at
 * the end, so nothing reaches the disk before SaveToFile.
 */
#include "Core/MemoryWriter.h"

#include "Platform/AtomicFile.h"
#include "Platform/Paths.h"

#include <cstdint>
#include <cstring>

namespace Core {

MemoryWriter::MemoryWriter()
{
    data_.reserve(102400);
}

void MemoryWriter::WriteByte(unsigned char b)
{
    data_.push_back(b);
}

void MemoryWriter::WriteInt(int i)
{
    // Unsigned, so the shifts are well defined for negative numbers too: -2 is written as FE FF FF
    // FF.
    const std::uint32_t v = static_cast<std::uint32_t>(i);
    data_.push_back(static_cast<unsigned char>(v & 0xFF));
    data_.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
    data_.push_back(static_cast<unsigned char>((v >> 16) & 0xFF));
    data_.push_back(static_cast<unsigned char>((v >> 24) & 0xFF));
}

void MemoryWriter::WriteFloat(float f)
{
    std::int32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    WriteInt(bits);
}

void MemoryWriter::WriteBool(bool b)
{
    data_.push_back(b ? 1 : 0);
}

void MemoryWriter::WriteString(const std::string& s)
{
    WriteInt(static_cast<int>(s.size()));
    // Once set, the flag stays set: a, zero, b goes out as length 3, then 61 00 00, so the length
    // still matches the byte count.
    bool zeroSeen = false;
    for (const char c : s) {
        zeroSeen = zeroSeen || c == '\0';
        data_.push_back(zeroSeen ? 0 : static_cast<unsigned char>(c));
    }
}

bool MemoryWriter::SaveToFile(const std::string& path) const
{
    // Replaced in one step, so a crash never leaves a half-written file.
    return Platform::WriteFileAtomically(Platform::ResolveDataPath(path), data_.data(), data_.size());
}

} // namespace Core
