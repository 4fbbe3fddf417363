/*
 * Reads a file through one interface from either of two sources: a byte range in memory, walked by
 * position_, or a C FILE that keeps its own position. The memory is a private whole-file copy or
 * an archive view, and a view has to be handed back by name on closing. Opening closes the
 * previous file first, so at most one source is set.
 */
#include "Render/FileStream.h"

#include "Platform/Paths.h"
#include "Render/FileAccess.h"
#include "Render/PackedTextures.h"

#include <cstring>
#include <utility>

namespace Render {

FileStream::FileStream(bool wholeFile) : wholeFile_(wholeFile) {}

FileStream::FileStream(const std::string& path, bool wholeFile) : wholeFile_(wholeFile)
{
    Open(path);
}

FileStream FileStream::FileStreamFileOnly(const std::string& path)
{
    FileStream stream;
    stream.openFileOnly(path);
    return stream;
}

// Exchanging the pointers for null keeps the source's destructor from closing the file or
// releasing the archive entry that now belongs to this stream.
FileStream::FileStream(FileStream&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      memory_(std::exchange(other.memory_, nullptr)),
      memorySize_(std::exchange(other.memorySize_, 0)),
      position_(std::exchange(other.position_, 0)),
      owned_(std::move(other.owned_)),
      packEntry_(std::move(other.packEntry_)),
      wholeFile_(other.wholeFile_)
{
}

FileStream& FileStream::operator=(FileStream&& other) noexcept
{
    if (this != &other) {
        Close();
        file_ = std::exchange(other.file_, nullptr);
        memory_ = std::exchange(other.memory_, nullptr);
        memorySize_ = std::exchange(other.memorySize_, 0);
        position_ = std::exchange(other.position_, 0);
        owned_ = std::move(other.owned_);
        packEntry_ = std::move(other.packEntry_);
        wholeFile_ = other.wholeFile_;
    }
    return *this;
}

FileStream::~FileStream() { Close(); }

bool FileStream::openFileOnly(const std::string& path)
{
    Close();
    file_ = std::fopen(Platform::ResolveDataPath(ResolveFilePath(path)).c_str(), "rb");
    return file_ != nullptr;
}

bool FileStream::Open(const std::string& path)
{
    Close();
    if (wholeFile_) {
        std::size_t size = 0;
        // ReadWholeFile gives no buffer for an empty file, so in this mode an empty file does not
        // count as open.
        owned_ = ReadWholeFile(path, size);
        if (owned_) {
            memory_ = owned_.get();
            memorySize_ = size;
        }
        return IsOpen();
    }
    PackedTextures& packed = PackedTextures::Instance();
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    if (packed.IsLoaded() && packed.Lookup(path, data, size)) {
        // An empty member still counts as open, with nothing to read.
        static const unsigned char kEmpty = 0;
        memory_ = data ? data : &kEmpty;
        memorySize_ = size;
        // Kept because Close needs the name to release the entry.
        packEntry_ = path;
        return true;
    }
    return openFileOnly(path);
}

std::size_t FileStream::Read(void* buffer, std::size_t n)
{
    if (n == 0)
        return 0;
    if (memory_) {
        if (position_ >= memorySize_)
            return 0;
        // With 10 bytes held, position_ 8 and n = 4, this gives 2, and the next call returns 0.
        const std::size_t count = std::min(n, memorySize_ - position_);
        std::memcpy(buffer, memory_ + position_, count);
        position_ += count;
        return count;
    }
    if (file_)
        return std::fread(buffer, 1, n, file_);
    return 0;
}

std::size_t FileStream::FileSize()
{
    if (memory_)
        return memorySize_;
    if (!file_)
        return 0;
    // The position is put back after measuring, so a following Read goes on where the last one
    // stopped.
    const long here = std::ftell(file_);
    std::fseek(file_, 0, SEEK_END);
    const long end = std::ftell(file_);
    std::fseek(file_, here < 0 ? 0 : here, SEEK_SET);
    return end < 0 ? 0 : static_cast<std::size_t>(end);
}

bool FileStream::Eof() const
{
    // Memory is at its end once the last byte is taken; a FILE reports it only after a read has
    // tried to go past that byte.
    if (memory_)
        return position_ >= memorySize_;
    if (file_)
        return std::feof(file_) != 0;
    return true;
}

void FileStream::Rewind()
{
    if (memory_)
        position_ = 0;
    else if (file_)
        std::rewind(file_);
}

std::string FileStream::ReadLine()
{
    std::string line;
    if (memory_) {
        // For "a\r\n\r\nb" the first call returns "a" and takes all four break characters, so the
        // next returns "b".
        while (position_ < memorySize_ && memory_[position_] != '\n' && memory_[position_] != '\r')
            line += static_cast<char>(memory_[position_++]);
        while (position_ < memorySize_ && (memory_[position_] == '\n' || memory_[position_] == '\r'))
            ++position_;
        return line;
    }
    if (!file_)
        return line;
    // The loop below consumes just the one character that ends a line, so after "a\r\n" the "\n"
    // is still waiting and has to be skipped here.
    int c = std::fgetc(file_);
    while (c == '\n' || c == '\r')
        c = std::fgetc(file_);
    while (c != EOF && c != '\n' && c != '\r') {
        line += static_cast<char>(c);
        c = std::fgetc(file_);
    }
    return line;
}

void FileStream::Close()
{
    // Memory without owned_ is an archive view; its entry is released before the name is cleared.
    if (memory_ && !owned_ && !packEntry_.empty())
        PackedTextures::Instance().ReleaseFile(packEntry_);
    owned_.reset();
    memory_ = nullptr;
    memorySize_ = 0;
    position_ = 0;
    packEntry_.clear();
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

} // namespace Render
