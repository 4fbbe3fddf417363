#pragma once
// The byte source the Ogg decoder reads from: a file on disk, or the whole file
// held in memory so that replaying it needs no file access.
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace MM {

// What the decoder needs of a read stream; any file reader can stand behind it.
class ReadStream
{
public:
    virtual ~ReadStream() = default;
    virtual bool IsOpen() const = 0;
    // Up to n bytes; fewer at the end, 0 at the end or when nothing is open.
    virtual std::size_t Read(void* buffer, std::size_t n) = 0;
    // True at the end of the data, and when nothing is open.
    virtual bool Eof() const = 0;
    virtual void Rewind() = 0;
};

// A sound file on disk (data paths in any case and with either separator), or
// in whole-file mode its bytes in memory.
class SoundFile : public ReadStream
{
public:
    explicit SoundFile(bool wholeFile = false) : wholeFile_(wholeFile) {}
    ~SoundFile() override { Close(); }
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    // Closes what is open, then opens the path; false when it cannot be read.
    bool Open(const std::string& path);
    void Close();

    bool IsOpen() const override { return file_ != nullptr || inMemory_; }
    std::size_t Read(void* buffer, std::size_t n) override;
    bool Eof() const override;
    void Rewind() override;
    // Bytes held in memory (whole-file mode), else 0.
    std::size_t MemorySize() const { return inMemory_ ? data_.size() : 0; }

private:
    bool wholeFile_;
    std::FILE* file_ = nullptr;
    bool inMemory_ = false;
    std::vector<unsigned char> data_;
    std::size_t position_ = 0;
};

} // namespace MM
