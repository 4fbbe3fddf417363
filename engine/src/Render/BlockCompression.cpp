/*
 * Measures, flips and decodes pictures stored as 4 x 4 pixel blocks. BlockBytes chooses the layout
 * for the rest: a 16-byte block holds alpha in bytes 0 to 7 and colour in bytes 8 to 15, while
 * DXT1 has the 8 colour bytes alone. A colour part is two 16-bit end points followed by one index
 * byte per pixel row. Flipping therefore only moves rows of indices or explicit alpha and leaves
 * the end points alone, so it loses no quality; decoding builds the small tables of each block and
 * looks every pixel up in them.
 */
#include "Render/BlockCompression.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Render {

namespace {

// Rounds up, as a partly used block is stored whole: 5 pixels take 2 blocks, and 1 pixel takes 1.
int blocksAcross(int pixels) { return std::max(1, (pixels + 3) / 4); }

void reverseBytes(unsigned char* p, int count) { std::reverse(p, p + count); }

// The four 16-bit rows of DXT3's explicit alpha.
void flipExplicitAlpha(unsigned char* p)
{
    // A row is two bytes. The bytes of a pair keep their order, otherwise the pixels would also
    // change places within the row.
    std::swap(p[0], p[6]);
    std::swap(p[1], p[7]);
    std::swap(p[2], p[4]);
    std::swap(p[3], p[5]);
}

// The four 12-bit rows of DXT5's 3-bit alpha indices (48 bits, little-endian).
void flipInterpolatedAlpha(unsigned char* p)
{
    // Row borders fall inside bytes, so the rows are moved as bit groups of one 48-bit number: row
    // 1, bits 12 to 23, goes to bits 24 to 35.
    uint64_t bits = 0;
    for (int i = 0; i < 6; ++i)
        bits |= uint64_t(p[i]) << (8 * i);
    uint64_t flipped = 0;
    for (int row = 0; row < 4; ++row)
        flipped |= ((bits >> (12 * row)) & 0xFFFu) << (12 * (3 - row));
    for (int i = 0; i < 6; ++i)
        p[i] = static_cast<unsigned char>(flipped >> (8 * i));
}

void colour565(unsigned v, unsigned char* bgra)
{
    // Scales with rounding so that both ends of the range are exact: red 31 gives 255, and red 16
    // gives 4095 / 31 = 132.
    const unsigned r = (v >> 11) & 31u, g = (v >> 5) & 63u, b = v & 31u;
    bgra[0] = static_cast<unsigned char>((b * 255u + 15u) / 31u);
    bgra[1] = static_cast<unsigned char>((g * 255u + 31u) / 63u);
    bgra[2] = static_cast<unsigned char>((r * 255u + 15u) / 31u);
    bgra[3] = 255;
}

// The four colours of a colour block; DXT1 blocks whose first end point is
// not above the second have three colours and transparent black.
void colourTable(const unsigned char* block, bool dxt1, unsigned char table[4][4])
{
    const unsigned c0 = block[0] | (block[1] << 8), c1 = block[2] | (block[3] << 8);
    colour565(c0, table[0]);
    colour565(c1, table[1]);
    // The packed 16-bit values are compared, not the expanded colours. DXT3 and DXT5 use four
    // colours in either order because their alpha is stored apart.
    if (!dxt1 || c0 > c1) {
        for (int k = 0; k < 3; ++k) {
            // End points 255 and 0 give 170 and 85.
            table[2][k] = static_cast<unsigned char>((2 * table[0][k] + table[1][k] + 1) / 3);
            table[3][k] = static_cast<unsigned char>((table[0][k] + 2 * table[1][k] + 1) / 3);
        }
        table[2][3] = table[3][3] = 255;
    } else {
        for (int k = 0; k < 3; ++k)
            table[2][k] = static_cast<unsigned char>((table[0][k] + table[1][k]) / 2);
        table[2][3] = 255;
        std::memset(table[3], 0, 4);
    }
}

void alphaTable(const unsigned char* block, unsigned char table[8])
{
    const unsigned a0 = block[0], a1 = block[1];
    table[0] = static_cast<unsigned char>(a0);
    table[1] = static_cast<unsigned char>(a1);
    // The order of the end points selects the mode. 200 and 60 give six values between them, the
    // first 1263 / 7 = 180; 60 and 200 give four, the first 442 / 5 = 88, and leave two entries
    // for exactly 0 and 255.
    if (a0 > a1) {
        for (unsigned i = 1; i < 7; ++i)
            table[i + 1] = static_cast<unsigned char>(((7 - i) * a0 + i * a1 + 3) / 7);
    } else {
        for (unsigned i = 1; i < 5; ++i)
            table[i + 1] = static_cast<unsigned char>(((5 - i) * a0 + i * a1 + 2) / 5);
        table[6] = 0;
        table[7] = 255;
    }
}

} // namespace

int BlockBytes(unsigned fourCC)
{
    if (fourCC == kFourCcDxt1)
        return 8;
    if (fourCC == kFourCcDxt3 || fourCC == kFourCcDxt5)
        return 16;
    return 0;
}

std::size_t BlockLevelSize(int width, int height, unsigned fourCC)
{
    // A 10 x 5 DXT1 level is 3 x 2 blocks, 48 bytes.
    return std::size_t(blocksAcross(width)) * std::size_t(blocksAcross(height)) * std::size_t(BlockBytes(fourCC));
}

void FlipBlockLevel(unsigned char* data, int width, int height, unsigned fourCC)
{
    const int b = BlockBytes(fourCC);
    if (!data || b == 0 || width <= 0 || height <= 0)
        return;
    const int across = blocksAcross(width), rows = blocksAcross(height);
    const std::size_t rowBytes = std::size_t(across) * std::size_t(b);
    // With an odd number of block rows the middle one stays in place, but its blocks are still
    // reversed inside by the loop below.
    for (int r = 0; r < rows / 2; ++r)
        std::swap_ranges(data + std::size_t(r) * rowBytes, data + std::size_t(r + 1) * rowBytes,
                         data + std::size_t(rows - 1 - r) * rowBytes);
    if (height < 4)
        return;
    const std::size_t count = std::size_t(across) * std::size_t(rows);
    for (std::size_t i = 0; i < count; ++i) {
        unsigned char* block = data + i * std::size_t(b);
        if (fourCC == kFourCcDxt1) {
            reverseBytes(block + 4, 4);
        } else if (fourCC == kFourCcDxt3) {
            flipExplicitAlpha(block);
            reverseBytes(block + 12, 4);
        } else {
            // Bytes 0 and 1 are the alpha end points; the indices start at byte 2.
            flipInterpolatedAlpha(block + 2);
            reverseBytes(block + 12, 4);
        }
    }
}

bool DecodeBlocks(const unsigned char* data, std::size_t size, int width, int height, unsigned fourCC,
                  std::vector<unsigned char>& bgra)
{
    const int b = BlockBytes(fourCC);
    // The size of the whole level is checked here, so the loops read blocks without further tests.
    // On failure bgra keeps its old contents.
    if (!data || b == 0 || width <= 0 || height <= 0 || size < BlockLevelSize(width, height, fourCC))
        return false;
    bgra.assign(std::size_t(width) * std::size_t(height) * 4, 0);
    const int across = blocksAcross(width), rows = blocksAcross(height);
    for (int by = 0; by < rows; ++by)
        for (int bx = 0; bx < across; ++bx) {
            const unsigned char* block = data + (std::size_t(by) * across + bx) * std::size_t(b);
            const unsigned char* colourBlock = b == 16 ? block + 8 : block;
            unsigned char colours[4][4];
            colourTable(colourBlock, fourCC == kFourCcDxt1, colours);
            unsigned char alphas[8];
            uint64_t alphaBits = 0;
            if (fourCC == kFourCcDxt5) {
                alphaTable(block, alphas);
                for (int i = 0; i < 6; ++i)
                    alphaBits |= uint64_t(block[2 + i]) << (8 * i);
            }
            for (int py = 0; py < 4; ++py) {
                const int y = by * 4 + py;
                if (y >= height)
                    break;
                const unsigned indices = colourBlock[4 + py];
                for (int px = 0; px < 4; ++px) {
                    const int x = bx * 4 + px;
                    // Edge blocks reach past the picture: at width 10 the third block covers x 8
                    // to 11, and its last two columns are dropped.
                    if (x >= width)
                        break;
                    unsigned char* out = &bgra[(std::size_t(y) * width + x) * 4];
                    // The lowest two bits belong to the leftmost pixel. An index byte of 0xE4
                    // picks colours 0, 1, 2, 3 from left to right.
                    std::memcpy(out, colours[(indices >> (2 * px)) & 3u], 4);
                    const int pixel = py * 4 + px;
                    if (fourCC == kFourCcDxt3) {
                        // The even pixel of a pair is in the low half of the byte; times 17
                        // spreads 0 to 15 over 0 to 255, so 8 becomes 136.
                        const unsigned nibble = (block[pixel / 2] >> (4 * (pixel % 2))) & 15u;
                        out[3] = static_cast<unsigned char>(nibble * 17u);
                    } else if (fourCC == kFourCcDxt5) {
                        // Three bits per pixel: pixel 5 reads bits 15 to 17.
                        out[3] = alphas[(alphaBits >> (3 * pixel)) & 7u];
                    }
                }
            }
        }
    return true;
}

} // namespace Render
