/*
 * Works on one picture whose pixels lie in the shared decode buffer. Load fills the record and
 * leaves the pixels there; ConvertPixelFormat rewrites them in place, MakeHitMask reads their
 * alpha, and TakeFrameBuffer copies them into the record. These steps have to follow Load before
 * another decode overwrites the buffer. MakeHitMask needs four-byte pixels, so it comes before a
 * conversion to a smaller format. IsTransparent then works from the finished mask alone.
 */
#include "Render/Image.h"

#include "Render/DecodeBuffers.h"
#include "Render/FileAccess.h"
#include "Render/ImageLoader.h"

#include <algorithm>
#include <cstring>

namespace Render {

namespace {

void writeLe16(unsigned char* out, unsigned value)
{
    out[0] = static_cast<unsigned char>(value & 0xFF);
    out[1] = static_cast<unsigned char>(value >> 8);
}

} // namespace

Image Image::ImageFromFile(const std::string& fileName)
{
    Image image;
    image.Load(fileName);
    return image;
}

void Image::Load(const std::string& fileName)
{
    LoadImageFile(*this, fileName);
    // Set whether or not the decode worked, since LoadImageFile returns nothing to tell the two
    // apart.
    name = fileName;
}

void Image::ConvertPixelFormat(int requested)
{
    if (compressed != 0)
        return;
    const std::size_t count = static_cast<std::size_t>(width) * height;
    const std::size_t stride = static_cast<std::size_t>(bytesPerPixel);
    if (!DecodeBuffers::fits(count, stride ? stride : 1))
        return;
    auto lock = DecodeBuffers::Instance().lock();
    unsigned char* buffer = DecodeBuffers::Instance().main();
    // Formats 1 and 2 are four bytes a pixel as decoded.
    const bool fromFour = format == kFormat8888 || format == kFormat888;
    if (fromFour && !DecodeBuffers::fits(count, 4))
        return;

    switch (requested) {
    case kFormat4444:
    case kFormat5551:
        if (!fromFour)
            return;
        // Going upwards in place works because the output never overtakes the input: pixel i is
        // read at 4i and written at 2i. In 4444 the bytes FF 80 10 40 become 0xF814, stored as 14
        // F8.
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char* p = buffer + i * 4;
            const bool opaque = format == kFormat888;
            unsigned v;
            if (requested == kFormat4444)
                v = (p[0] >> 4) << 12 | (p[1] >> 4) << 8 | (p[2] >> 4) << 4 | (opaque ? 15u : p[3] >> 4);
            else
                v = (p[0] >> 3) << 11 | (p[1] >> 3) << 6 | (p[2] >> 3) << 1 | (opaque ? 1u : p[3] >> 7);
            writeLe16(buffer + i * 2, v);
        }
        break;
    case kFormat565:
        // Reads three colour bytes per pixel, so smaller pixels cannot serve.
        if (bytesPerPixel < 3)
            return;
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char* p = buffer + i * stride;
            writeLe16(buffer + i * 2, (p[0] >> 3) << 11 | (p[1] >> 2) << 5 | (p[2] >> 3));
        }
        break;
    case kFormatGray8:
        if (!fromFour)
            return;
        for (std::size_t i = 0; i < count; ++i)
            buffer[i] = buffer[i * 4];
        bytesPerPixel = 1;
        break;
    case kFormatAlpha:
        // Four-byte pixels keep just their fourth byte. Grey pixels are one byte each already, so
        // they are only relabelled as alpha.
        if (format == kFormat8888 && bytesPerPixel == 4) {
            for (std::size_t i = 0; i < count; ++i)
                buffer[i] = buffer[i * 4 + 3];
        } else if (format != kFormatGray8) {
            return;
        }
        bytesPerPixel = 1;
        break;
    default:
        return;
    }
    if (requested != kFormatGray8 && requested != kFormatAlpha)
        bytesPerPixel = 2;
    format = requested;
}

void Image::TakeFrameBuffer()
{
    // Block-compressed data has no bytes per pixel, so its size comes from dataSize. Negative
    // values count as 0.
    const std::size_t size = compressed != 0
        ? static_cast<std::size_t>(std::max(dataSize, 0))
        : static_cast<std::size_t>(std::max(bytesPerPixel, 0)) * width * height;
    // Cleared before the size check, so a picture that does not fit ends with no pixels instead of
    // an earlier copy.
    pixels.clear();
    if (!DecodeBuffers::fits(size, 1))
        return;
    auto lock = DecodeBuffers::Instance().lock();
    const unsigned char* buffer = DecodeBuffers::Instance().main();
    pixels.assign(buffer, buffer + size);
}

void Image::MakeHitMask(int alphaLimit, unsigned maskSourceWidth, unsigned maskSourceHeight, float scaleX,
                        float scaleY)
{
    // Dropped first, so a picture without four-byte alpha pixels ends with no mask and
    // IsTransparent answers false for it.
    hasHitMask = false;
    hitMask.clear();
    if (compressed != 0 || bytesPerPixel != 4 || !hasAlpha)
        return;
    hitMaskWidth = static_cast<unsigned>(maskSourceWidth * scaleX);
    hitMaskHeight = static_cast<unsigned>(maskSourceHeight * scaleY);
    const unsigned stride = hitMaskStride();
    hitMask.assign(static_cast<std::size_t>(hitMaskHeight) * stride, 0);
    const float inverseX = 1.0f / scaleX;
    const float inverseY = 1.0f / scaleY;
    const bool scaled = inverseX != 1.0f || inverseY != 1.0f;

    auto lock = DecodeBuffers::Instance().lock();
    const unsigned char* buffer = DecodeBuffers::Instance().main();
    for (unsigned y = 0; y < hitMaskHeight; ++y) {
        for (unsigned x = 0; x < hitMaskWidth; ++x) {
            unsigned sx = x, sy = y;
            if (scaled) {
                // Each mask pixel finds its source through the inverse scale: with scaleX 0.5,
                // mask column 3 reads picture column 6.
                sx = static_cast<unsigned>(inverseX * x);
                sy = static_cast<unsigned>(inverseY * y);
            }
            // The mask may be asked for larger than the picture: no pixel there.
            if (sx >= width || sy >= height)
                continue;
            const std::size_t offset = (static_cast<std::size_t>(sy) * width + sx) * 4 + 3;
            // The lowest bit is the leftmost pixel: column 9 sets bit 1 of its row's second byte.
            if (offset < DecodeBuffers::kBufferSize && buffer[offset] >= alphaLimit)
                hitMask[static_cast<std::size_t>(y) * stride + x / 8] |= static_cast<unsigned char>(1u << (x % 8));
        }
    }
    hasHitMask = true;
}

void Image::LoadHitMask(const std::string& maskFile, unsigned maskSourceWidth, unsigned maskSourceHeight,
                        float scaleX, float scaleY)
{
    hitMaskWidth = static_cast<unsigned>(maskSourceWidth * scaleX);
    hitMaskHeight = static_cast<unsigned>(maskSourceHeight * scaleY);
    hitMask.assign(static_cast<std::size_t>(hitMaskHeight) * hitMaskStride(), 0);
    std::size_t size = 0;
    std::unique_ptr<unsigned char[]> data = ReadWholeFile(maskFile, size);
    if (data && hitMaskWidth == maskSourceWidth && hitMaskHeight == maskSourceHeight)
        std::memcpy(hitMask.data(), data.get(), std::min(size, hitMask.size()));
    // Set even when nothing was copied: the mask is then all clear and IsTransparent answers true
    // everywhere.
    hasHitMask = true;
}

bool Image::IsTransparent(int x, int y) const
{
    if (!hasHitMask)
        return false;
    // Negative coordinates are caught before the casts, which would turn -1 into a huge column.
    if (x < 0 || y < 0 || static_cast<unsigned>(x) >= hitMaskWidth || static_cast<unsigned>(y) >= hitMaskHeight)
        return true;
    const std::size_t index = static_cast<std::size_t>(y) * hitMaskStride() + static_cast<unsigned>(x) / 8;
    return index >= hitMask.size() || (hitMask[index] & (1u << (x % 8))) == 0;
}

} // namespace Render
