/*
 * Reads a DDS picture into one byte buffer and a list of levels that point into it by offset. Load
 * collects the file and hands it to Parse, which checks the header, settles kind and pixel format,
 * lays out the levels and finally widens 24-bit pixels. Levels are listed face by face, each face
 * from its largest level down. Offsets count from the start of the buffer, header included, so
 * levels_ and bytes_ must change together.
 */
#include "Render/DdsFile.h"

#include "Render/BlockCompression.h"
#include "Render/FileStream.h"

#include <algorithm>

namespace Render {

namespace {

constexpr std::size_t kHeaderBytes = 128;
constexpr unsigned kPixelFourCC = 0x4u;
constexpr unsigned kPixelRgb = 0x40u;
constexpr unsigned kPixelAlpha = 0x1u;
constexpr unsigned kCapsCubeMap = 0x200u;
constexpr unsigned kCapsAllFaces = 0xFC00u;
constexpr unsigned kCapsVolume = 0x200000u;
// Far above any texture a device takes; keeps the size sums below from overflowing.
constexpr unsigned kMaxSide = 16384;

// Reads four bytes without a bounds check; Parse calls it only after making sure that the full
// header is there. Building the value by shifts gives the same result on any machine byte order.
unsigned le32(const std::vector<unsigned char>& b, std::size_t at)
{
    return unsigned(b[at]) | (unsigned(b[at + 1]) << 8) | (unsigned(b[at + 2]) << 16) | (unsigned(b[at + 3]) << 24);
}

} // namespace

// Empties levels and bytes together, so no level is left pointing into a rejected file. The
// constant false lets callers report and return in one statement.
bool DdsFile::fail(const std::string& why)
{
    error_ = why;
    levels_.clear();
    bytes_.clear();
    return false;
}

bool DdsFile::Load(const std::string& path)
{
    FileStream stream(path);
    if (!stream.IsOpen())
        return fail("The file is missing.");
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    std::size_t got;
    while ((got = stream.Read(chunk, sizeof chunk)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    return Parse(std::move(bytes));
}

bool DdsFile::Parse(std::vector<unsigned char> bytes)
{
    bytes_ = std::move(bytes);
    levels_.clear();
    error_.clear();
    if (bytes_.size() < kHeaderBytes)
        return fail("The DDS header is incomplete.");
    if (le32(bytes_, 0) != 0x20534444u || le32(bytes_, 4) != 124)
        return fail("The file is not a DDS picture.");
    const unsigned height = le32(bytes_, 12), width = le32(bytes_, 16), depth = le32(bytes_, 24);
    const unsigned mips = le32(bytes_, 28), pixelFlags = le32(bytes_, 80), fourCC = le32(bytes_, 84);
    const unsigned bitCount = le32(bytes_, 88), alphaMask = le32(bytes_, 104), caps2 = le32(bytes_, 112);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        return fail("The DDS picture size is not usable.");

    kind_ = kPlain;
    depth_ = 1;
    if (caps2 & kCapsCubeMap) {
        // A cube with missing faces has nothing to show on those sides.
        if ((caps2 & kCapsAllFaces) != kCapsAllFaces || width != height)
            return fail("The DDS cube map does not have six square faces.");
        kind_ = kCube;
    } else if (caps2 & kCapsVolume) {
        if (depth == 0 || depth > kMaxSide)
            return fail("The DDS volume depth is not usable.");
        kind_ = kVolume;
        depth_ = int(depth);
    }

    int bytesPerPixel = 0; // of the stored pixels; 0 for blocks
    fourCC_ = 0;
    if (pixelFlags & kPixelFourCC) {
        if (BlockBytes(fourCC) == 0)
            return fail("Only DXT1, DXT3 and DXT5 pictures are supported.");
        fourCC_ = fourCC;
        // DXT3 and DXT5 blocks have their own alpha part. DXT1 has none, so its alpha counts only
        // if the header gives an alpha mask.
        alpha_ = fourCC != kFourCcDxt1 || alphaMask != 0;
    } else if ((pixelFlags & kPixelRgb) && (bitCount == 32 || bitCount == 24)) {
        // The masks must be the blue, green, red byte order the device takes.
        if (le32(bytes_, 92) != 0xFF0000u || le32(bytes_, 96) != 0xFF00u || le32(bytes_, 100) != 0xFFu)
            return fail("Only B8G8R8 pixel layouts are supported.");
        bytesPerPixel = int(bitCount / 8);
        alpha_ = bitCount == 32 && (pixelFlags & kPixelAlpha) && alphaMask == 0xFF000000u;
    } else {
        return fail("The DDS pixel format is not supported.");
    }

    const unsigned largest = std::max({width, height, unsigned(depth_)});
    unsigned maxLevels = 1;
    // Counts the halvings until the longest side reaches 1: 256 x 64 allows 9 levels. The file's
    // own count is limited to this, and a count of 0 means the single full-size level.
    while ((largest >> maxLevels) > 0)
        ++maxLevels;
    mipCount_ = int(std::min(std::max(mips, 1u), maxLevels));
    width_ = int(width);
    height_ = int(height);

    // Every level is checked against the file before one byte of it is used.
    std::size_t offset = kHeaderBytes;
    for (int face = 0; face < faceCount(); ++face)
        for (int k = 0; k < mipCount_; ++k) {
            Level l;
            // The shorter side reaches 1 first and stays there: level 7 of 256 x 64 is 2 x 1, as
            // 64 >> 7 would be 0.
            l.width = std::max(1, width_ >> k);
            l.height = std::max(1, height_ >> k);
            l.depth = std::max(1, depth_ >> k);
            const std::size_t slice = fourCC_ ? BlockLevelSize(l.width, l.height, fourCC_)
                                              : std::size_t(l.width) * l.height * bytesPerPixel;
            l.size = slice * std::size_t(l.depth);
            l.offset = offset;
            // offset never passes the end, because each earlier level was found to fit, so this
            // subtraction cannot wrap below zero.
            if (l.size > bytes_.size() - offset)
                return fail("The DDS data is incomplete.");
            offset += l.size;
            levels_.push_back(l);
        }

    if (bytesPerPixel == 3) {
        // Widen to four-byte pixels so every consumer sees one layout.
        std::vector<unsigned char> wide(kHeaderBytes);
        // The header is kept in front so that offsets still count from the same place.
        std::copy(bytes_.begin(), bytes_.begin() + kHeaderBytes, wide.begin());
        for (Level& l : levels_) {
            const std::size_t count = l.size / 3;
            const std::size_t at = wide.size();
            wide.resize(at + count * 4);
            for (std::size_t i = 0; i < count; ++i) {
                // l.offset still refers to the old buffer here; it may be replaced only after the
                // pixels of this level are copied. A 5 x 3 level grows from 45 to 60 bytes.
                std::copy_n(bytes_.begin() + l.offset + i * 3, 3, wide.begin() + at + i * 4);
                // The file has no alpha for these pixels, so they become opaque.
                wide[at + i * 4 + 3] = 255;
            }
            l.offset = at;
            l.size = count * 4;
        }
        bytes_.swap(wide);
    }
    return true;
}

} // namespace Render
