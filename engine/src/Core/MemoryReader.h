#pragma once
// Reads the program's binary files item by item: bytes, one-byte bools,
// little-endian 32-bit ints and floats, and length-prefixed strings.
// A read that runs past the end of the data marks the reader failed: that read
// and every later one give zero or an empty string, and one error is logged.
#include <cstdint>
#include <string>
#include <vector>

namespace Core {

class MemoryReader
{
public:
    MemoryReader() = default;
    explicit MemoryReader(std::vector<unsigned char> data);

    // Replaces the data by the whole file, an archive's copy before the disk's (language folder first);
    // false with the data unchanged when the file is missing or empty. The position is kept.
    bool LoadFile(const std::string& path);

    unsigned char ReadByte();
    int ReadInt();
    float ReadFloat();
    bool ReadBool();
    // An int length n, then n bytes; the string ends at the first zero among them.
    std::string ReadString();

    bool failed() const { return failed_; }
    int position() const { return position_; }
    std::size_t size() const { return data_.size(); }
    const std::vector<unsigned char>& data() const { return data_; }

private:
    // True when n more bytes are there; otherwise marks the reader failed.
    bool take(std::size_t n);

    std::vector<unsigned char> data_;
    int position_ = 0;
    bool failed_ = false;
};

} // namespace Core
