#include "Core/MemoryWriter.h"

#include "Platform/Paths.h"

#include <cstdint>
#include <cstdio>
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
    bool zeroSeen = false;
    for (const char c : s) {
        zeroSeen = zeroSeen || c == '\0';
        data_.push_back(zeroSeen ? 0 : static_cast<unsigned char>(c));
    }
}

bool MemoryWriter::SaveToFile(const std::string& path) const
{
    // Written beside the target and renamed over it, so a crash never leaves a half-written file.
    const std::string target = Platform::ResolveDataPath(path);
    const std::string temporary = target + ".tmp";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f)
        return false;
    bool ok = data_.empty() || std::fwrite(data_.data(), 1, data_.size(), f) == data_.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace Core
