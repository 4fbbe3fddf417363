#pragma once
// The block-compressed picture formats of DDS files (DXT1, DXT3, DXT5):
// level sizes, turning a level upside down block by block, and decoding
// blocks to four-byte pixels for devices and textures that cannot take
// the blocks themselves.
#include <cstddef>
#include <vector>

namespace Render {

constexpr unsigned kFourCcDxt1 = 0x31545844u; // "DXT1"
constexpr unsigned kFourCcDxt3 = 0x33545844u; // "DXT3"
constexpr unsigned kFourCcDxt5 = 0x35545844u; // "DXT5"

// Bytes of one 4 x 4 block: 8 for DXT1, 16 for DXT3 and DXT5, 0 for any
// other FourCC.
int BlockBytes(unsigned fourCC);
// Bytes of one level of the given size (0 for an unknown FourCC).
std::size_t BlockLevelSize(int width, int height, unsigned fourCC);
// Turns one level (BlockLevelSize bytes at data) upside down: whole block
// rows are swapped, and inside every block the four pixel rows are reversed
// when the level is at least four pixels high (a shorter level has a single
// block row whose unused rows must stay where they are).
void FlipBlockLevel(unsigned char* data, int width, int height, unsigned fourCC);
// Decodes one level to width x height pixels blue, green, red, alpha, rows
// in the order the blocks store them. False when size is short or the
// FourCC is unknown.
bool DecodeBlocks(const unsigned char* data, std::size_t size, int width, int height, unsigned fourCC,
                  std::vector<unsigned char>& bgra);

} // namespace Render
