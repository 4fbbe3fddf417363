/*
 * Cuts one cell out of a decoded picture and makes a texture of it. cellRect finds the cell, the
 * constructor copies its rows, and makeTexture needs only that copy and the picture's description,
 * so the source pixels may go once the cutter is built.
 */
#include "SceneGraph/MoviePlayerTextureCutter.h"

#include <cstring>

#include "Render/Image.h"
#include "Render/Texture.h"

bool MoviePlayerTextureCutter::cellRect(int n, int pictureWidth, int pictureHeight, int width, int height,
                                        IRect& rect)
{
    if (n < 0 || width <= 0 || height <= 0 || width > pictureWidth || height > pictureHeight)
        return false;
    // Only whole cells count, and the check above keeps both divisors and perRow above 0. In a 256
    // x 128 picture of 64 x 32 cells, cell 5 has row 1 and column 1, so x is 64 and y is 128 - 32
    // * 2 = 64.
    const int perRow = pictureWidth / width;
    const int rows = pictureHeight / height;
    const int row = n / perRow;
    const int column = n % perRow;
    if (row >= rows)
        return false;
    // Row 0 is the top row of cells, which the bottom-first pixels hold last.
    rect = IRect(width * column, pictureHeight - height * (row + 1), width, height);
    return true;
}

MoviePlayerTextureCutter::MoviePlayerTextureCutter(const unsigned char* pixels, int pictureWidth, int bytesPerPixel,
                                                   const IRect& cell)
    : width_(cell.width), height_(cell.height), bytesPerPixel_(bytesPerPixel)
{
    const std::size_t rowBytes = static_cast<std::size_t>(cell.width) * bytesPerPixel;
    const std::size_t stride = static_cast<std::size_t>(pictureWidth) * bytesPerPixel;
    pixels_.resize(rowBytes * cell.height);
    // Rows are copied in their stored order, so the cell stays bottom row first; the rectangle
    // must lie inside the picture.
    for (int r = 0; r < cell.height; ++r)
        std::memcpy(pixels_.data() + rowBytes * r,
                    pixels + stride * (cell.y + r) + static_cast<std::size_t>(cell.x) * bytesPerPixel, rowBytes);
}

std::unique_ptr<Render::Texture> MoviePlayerTextureCutter::makeTexture(const Render::Image& picture) const
{
    Render::Image cell;
    cell.width = static_cast<unsigned>(width_);
    cell.height = static_cast<unsigned>(height_);
    cell.bytesPerPixel = bytesPerPixel_;
    // Without the sheet's alpha the device would make opaque frames of
    // cells that have transparent parts.
    cell.hasAlpha = picture.hasAlpha;
    cell.format = picture.format;
    cell.name = picture.name;
    cell.pixels = pixels_;
    std::unique_ptr<Render::Texture> texture(new Render::Texture());
    // Frames of one sheet all carry the sheet's name.
    texture->path = picture.name;
    texture->SetImage(cell);
    texture->Upload(true);
    return texture;
}
