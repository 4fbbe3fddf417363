#pragma once
// The record of one picture: size, pixel layout, its own copy of the pixels,
// the file it came from and an optional hit mask (one bit per pixel, set
// where the picture is opaque). Decoding leaves the pixels in the shared
// decode buffer; the operations here convert, copy and measure them there.
#include <string>
#include <vector>

namespace Render {

// Pixel format numbers (also the texture pixel types).
enum PixelFormat {
    kFormatDefault = 0,
    kFormat8888 = 1,
    kFormat888 = 2, // as decoded: four bytes, the fourth 255
    kFormat4444 = 3,
    kFormat5551 = 4,
    kFormat565 = 5,
    kFormatGray8 = 6,
    kFormatAlpha = 7,
    kFormatCompressed = 8,
};

class Image
{
public:
    Image() = default;
    // An image loaded from the file (see Load).
    static Image ImageFromFile(const std::string& fileName);

    // Finds and decodes the picture; its pixels stay in the decode buffer
    // until TakeFrameBuffer. Hold DecodeBuffers::Instance().lock() across
    // Load and the use of the buffer when other threads decode too.
    void Load(const std::string& fileName);
    // Converts the pixels in the decode buffer in place (16-bit results low
    // byte first); unsupported combinations change nothing.
    void ConvertPixelFormat(int format);
    // Copies the picture out of the decode buffer into pixels.
    void TakeFrameBuffer();
    // Builds the hit mask from the alpha of the pixels in the decode buffer.
    void MakeHitMask(int alphaLimit, unsigned width, unsigned height, float scaleX, float scaleY);
    // Reads a precomputed mask file; it is used only when no scaling applies,
    // otherwise the mask stays clear. A short file fills only what it holds.
    void LoadHitMask(const std::string& maskFile, unsigned width, unsigned height, float scaleX, float scaleY);
    // False without a hit mask; true outside the mask or where its bit is clear.
    bool IsTransparent(int x, int y) const;

    // Bytes of one hit-mask row.
    unsigned hitMaskStride() const { return (hitMaskWidth + 7) / 8; }

    unsigned width = 0;
    unsigned height = 0;
    int bytesPerPixel = 0;
    int dataSize = 0;        // bytes of block-compressed data
    unsigned compressed = 0; // the block format's FourCC, 0 for plain pixels
    int mipmapCount = 0;
    std::vector<unsigned char> pixels; // own copy; empty until taken
    int format = kFormatDefault;
    bool hasAlpha = false;
    std::string name;
    bool hasHitMask = false;
    std::vector<unsigned char> hitMask;
    unsigned hitMaskWidth = 0;
    unsigned hitMaskHeight = 0;
};

} // namespace Render
