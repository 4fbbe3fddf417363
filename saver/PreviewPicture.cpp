#include "PreviewPicture.h"

#include "PreviewBitmap.h"

#include <utility>

namespace {

std::uint32_t ReadLittleEndian(const unsigned char* at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | at[i];
    return value;
}

const std::size_t kInfoHeaderSize = 40;
const int kLargestSide = 1 << 14;

} // namespace

bool ReadBitmap(const unsigned char* data, std::size_t size, PreviewPicture& picture)
{
    if (size < kInfoHeaderSize)
        return false;
    const std::uint32_t headerSize = ReadLittleEndian(data, 4);
    const auto width = static_cast<std::int32_t>(ReadLittleEndian(data + 4, 4));
    const auto storedHeight = static_cast<std::int32_t>(ReadLittleEndian(data + 8, 4));
    const std::uint32_t planes = ReadLittleEndian(data + 12, 2);
    const std::uint32_t bitsPerPixel = ReadLittleEndian(data + 14, 2);
    const std::uint32_t compression = ReadLittleEndian(data + 16, 4);
    const std::uint32_t paletteSize = ReadLittleEndian(data + 32, 4);
    if (headerSize < kInfoHeaderSize || headerSize > size || planes != 1 || bitsPerPixel != 24 ||
        compression != 0 || paletteSize != 0)
        return false;
    // A negative height stores the rows top-down.
    const bool topDown = storedHeight < 0;
    const std::int64_t height = topDown ? -static_cast<std::int64_t>(storedHeight) : storedHeight;
    if (width <= 0 || width > kLargestSide || height <= 0 || height > kLargestSide)
        return false;

    const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t(3);
    const std::size_t rows = static_cast<std::size_t>(height);
    if ((size - headerSize) / rowBytes < rows)
        return false;

    PreviewPicture read;
    read.width = width;
    read.height = static_cast<int>(height);
    read.rgb.resize(static_cast<std::size_t>(width) * rows * 3);
    for (std::size_t y = 0; y < rows; ++y) {
        const unsigned char* row = data + headerSize + (topDown ? y : rows - 1 - y) * rowBytes;
        std::uint8_t* out = &read.rgb[y * static_cast<std::size_t>(width) * 3];
        for (std::int32_t x = 0; x < width; ++x, row += 3, out += 3) {
            out[0] = row[2];
            out[1] = row[1];
            out[2] = row[0];
        }
    }
    picture = std::move(read);
    return true;
}

bool LoadPreviewPicture(PreviewPicture& picture)
{
    return ReadBitmap(kPreviewBitmap, kPreviewBitmapSize, picture);
}
