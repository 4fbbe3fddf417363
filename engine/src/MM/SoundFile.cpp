/*
 * Serves bytes either straight from stdio or, in whole-file mode, from a vector filled once at
 * opening. Reading, end test and rewind look at file_ first and otherwise use the vector and its
 * position.
 */
#include "MM/SoundFile.h"

#include <algorithm>
#include <cstring>

#include "Platform/Paths.h"

namespace MM {

bool SoundFile::Open(const std::string& path)
{
    Close();
    std::FILE* file = std::fopen(Platform::ResolveDataPath(path).c_str(), "rb");
    if (!file)
        return false;
    if (!wholeFile_) {
        file_ = file;
        return true;
    }
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    // An empty file fails to open here, while in disk mode it opens and simply yields no bytes.
    if (failed || bytes.empty())
        return false;
    data_ = std::move(bytes);
    inMemory_ = true;
    position_ = 0;
    return true;
}

void SoundFile::Close()
{
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
    inMemory_ = false;
    data_.clear();
    position_ = 0;
}

std::size_t SoundFile::Read(void* buffer, std::size_t n)
{
    if (n == 0)
        return 0;
    if (file_)
        return std::fread(buffer, 1, n, file_);
    if (!inMemory_ || position_ >= data_.size())
        return 0;
    const std::size_t take = std::min(n, data_.size() - position_);
    std::memcpy(buffer, data_.data() + position_, take);
    position_ += take;
    return take;
}

bool SoundFile::Eof() const
{
    // stdio sets this flag only after a read has run into the end; memory mode reports the end
    // once the last byte is taken.
    if (file_)
        return std::feof(file_) != 0;
    return !inMemory_ || position_ >= data_.size();
}

void SoundFile::Rewind()
{
    if (file_)
        std::rewind(file_);
    position_ = 0;
}

} // namespace MM
