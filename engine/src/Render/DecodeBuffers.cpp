/*
 * Allocates both work buffers as one zeroed block and tells by division whether a picture fits
 * into one of them.
 */
#include "Render/DecodeBuffers.h"

namespace Render {

DecodeBuffers& DecodeBuffers::Instance()
{
    static DecodeBuffers buffers;
    return buffers;
}

DecodeBuffers::DecodeBuffers() : storage_(new unsigned char[2 * kBufferSize]()) {}

bool DecodeBuffers::fits(std::size_t count, std::size_t elementSize)
{
    if (elementSize == 0)
        return true;
    return count <= kBufferSize / elementSize;
}

bool DecodeBuffers::fits(std::size_t width, std::size_t height, std::size_t bytesPerPixel)
{
    if (width == 0 || height == 0)
        return true;
    // Bounding each side first keeps width * height within a 64-bit size_t.
    if (width > kBufferSize || height > kBufferSize)
        return false;
    return fits(width * height, bytesPerPixel);
}

} // namespace Render
