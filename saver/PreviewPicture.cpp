/*
 * Decodes a device-independent bitmap from memory into rows of RGB bytes and rescales such a
 * picture to a pane by blending neighbouring pixels. LoadPreviewPicture hands the built-in bytes
 * to ReadBitmap, and its result is what FitToPane takes. ReadBitmap fills a picture of its own and
 * moves it to the caller at the very end, so a refused bitmap leaves the caller's picture as it
 * was. Nothing is kept between calls.
 */
#include "PreviewPicture.h"

#include "PreviewBitmap.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Goes from the last byte down, so the result does not depend on the machine's byte order: the
// bytes 9B 00 give 155. More than four bytes would not fit.
std::uint32_t ReadLittleEndian(const unsigned char* at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | at[i];
    return value;
}

const std::size_t kInfoHeaderSize = 40;
// Bounds the sizes computed from the header: 16384 x 16384 x 3 is 805306368, which still fits in
// 32 bits.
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
    // The header size must not exceed the data, or the unsigned subtraction further down would
    // wrap round to a huge number.
    if (headerSize < kInfoHeaderSize || headerSize > size || planes != 1 || bitsPerPixel != 24 ||
        compression != 0 || paletteSize != 0)
        return false;
    // A negative height stores the rows top-down.
    const bool topDown = storedHeight < 0;
    // Widened before the sign is turned, since the lowest 32-bit number has no positive
    // counterpart in 32 bits.
    const std::int64_t height = topDown ? -static_cast<std::int64_t>(storedHeight) : storedHeight;
    if (width <= 0 || width > kLargestSide || height <= 0 || height > kLargestSide)
        return false;

    // Stored rows are padded to a multiple of four bytes: 155 pixels take 465 bytes, stored as
    // 468.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t(3);
    const std::size_t rows = static_cast<std::size_t>(height);
    // Whole rows are counted by division, so no product can overflow; extra bytes after the last
    // row are accepted.
    if ((size - headerSize) / rowBytes < rows)
        return false;

    PreviewPicture read;
    read.width = width;
    read.height = static_cast<int>(height);
    read.rgb.resize(static_cast<std::size_t>(width) * rows * 3);
    for (std::size_t y = 0; y < rows; ++y) {
        // A bottom-up bitmap of 115 rows gives its stored row 114 as the top row.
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

PreviewPicture FitToPane(const PreviewPicture& picture, int width, int height)
{
    PreviewPicture fitted;
    if (picture.width <= 0 || picture.height <= 0 || width <= 0 || height <= 0)
        return fitted;
    // The smaller ratio lets the whole picture fit: 155 x 115 in a pane of 310 x 345 gives min(2,
    // 3) = 2, so it covers 310 x 230 and `top` is 57.5.
    const double scale = std::min(static_cast<double>(width) / picture.width,
                                  static_cast<double>(height) / picture.height);
    // The picture's place in the pane, centred; a pixel of the pane samples
    // the picture at its own centre.
    const double left = (width - picture.width * scale) / 2.0;
    const double top = (height - picture.height * scale) / 2.0;
    fitted.width = width;
    fitted.height = height;
    fitted.rgb.resize(static_cast<std::size_t>(width) * height * 3);
    // Outside the picture the nearest edge pixel is taken, so the strips
    // carry on its edge colours.
    auto clamp = [](double value, int size) { return std::min(std::max(value, 0.0), size - 1.0); };
    for (int y = 0; y < height; ++y) {
        // With scale 2 and top 57.5, pane row 59 gives (59.5 - 57.5) / 2 - 0.5 = 0.5, halfway
        // between picture rows 0 and 1.
        const double v = clamp((y + 0.5 - top) / scale - 0.5, picture.height);
        const int y0 = static_cast<int>(v);
        // On the last row both neighbours are the same row, so nothing is read past the end.
        const int y1 = std::min(y0 + 1, picture.height - 1);
        const double fy = v - y0;
        for (int x = 0; x < width; ++x) {
            const double u = clamp((x + 0.5 - left) / scale - 0.5, picture.width);
            const int x0 = static_cast<int>(u);
            const int x1 = std::min(x0 + 1, picture.width - 1);
            const double fx = u - x0;
            std::uint8_t* out = &fitted.rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            for (int c = 0; c < 3; ++c) {
                const double upper = picture.PixelAt(x0, y0)[c] * (1 - fx) + picture.PixelAt(x1, y0)[c] * fx;
                const double lower = picture.PixelAt(x0, y1)[c] * (1 - fx) + picture.PixelAt(x1, y1)[c] * fx;
                out[c] = static_cast<std::uint8_t>(std::lround(upper * (1 - fy) + lower * fy));
            }
        }
    }
    return fitted;
}
