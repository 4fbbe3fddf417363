#pragma once
// Builds the program's binary files item by item in the encoding MemoryReader reads.
#include <string>
#include <vector>

namespace Core {

class MemoryWriter
{
public:
    MemoryWriter(); // reserves 102400 bytes

    void WriteByte(unsigned char b);
    void WriteInt(int i);
    void WriteFloat(float f); // the float's four bytes, as WriteInt writes them
    void WriteBool(bool b);
    // The length in bytes, then the bytes; bytes after a zero inside s are written as zeros.
    void WriteString(const std::string& s);

    bool isEmpty() const { return data_.empty(); }
    const std::vector<unsigned char>& data() const { return data_; }

    // Writes every byte to exactly that path (created or truncated); false when it cannot be opened.
    bool SaveToFile(const std::string& path) const;

private:
    std::vector<unsigned char> data_;
};

} // namespace Core
