#pragma once
// The program's two picture work buffers: every decoder writes its pixels into
// the main buffer, the scratch buffer (directly after it) serves to combine
// picture pairs. One lock keeps two decodes, or a decode and the copy-out of
// the previous picture, from overlapping.
#include <cstddef>
#include <memory>
#include <mutex>

namespace Render {

class DecodeBuffers
{
public:
    // 16 MiB + 256 bytes each.
    static constexpr std::size_t kBufferSize = 16777472;

    // The program-wide pair, allocated on first use.
    static DecodeBuffers& Instance();

    DecodeBuffers();
    DecodeBuffers(const DecodeBuffers&) = delete;
    DecodeBuffers& operator=(const DecodeBuffers&) = delete;

    unsigned char* main() { return storage_.get(); }
    unsigned char* scratch() { return storage_.get() + kBufferSize; }

    // True when count elements of elementSize bytes fit into one buffer
    // (checked without overflow; header sizes come from untrusted files).
    static bool fits(std::size_t count, std::size_t elementSize);
    static bool fits(std::size_t width, std::size_t height, std::size_t bytesPerPixel);

    // Held by every decoder for its work; recursive, so a caller that decodes
    // and then copies the pixels out can hold it across both.
    std::unique_lock<std::recursive_mutex> lock() { return std::unique_lock<std::recursive_mutex>(mutex_); }

private:
    std::unique_ptr<unsigned char[]> storage_;
    std::recursive_mutex mutex_;
};

} // namespace Render
