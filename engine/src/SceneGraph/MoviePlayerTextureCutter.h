#pragma once
// The pixels of one cell cut out of a picture of equal cells, and the
// texture made of them. Pictures lie bottom row first; cells are numbered
// from the top-left cell along the rows.
#include <memory>
#include <vector>

#include "math/IRect.h"

namespace Render {
class Image;
class Texture;
}

class MoviePlayerTextureCutter
{
public:
    // Where cell n of width x height cells lies in a picture, as rows and
    // columns of the bottom-first pixels; false when the picture has no such
    // cell (a size of 0, a cell wider or taller than the picture, n beyond
    // the last whole cell or negative).
    static bool cellRect(int n, int pictureWidth, int pictureHeight, int width, int height, IRect& rect);

    // Copies the cell out of the picture's pixels, which must hold
    // pictureWidth x pictureHeight pixels of bytesPerPixel bytes.
    MoviePlayerTextureCutter(const unsigned char* pixels, int pictureWidth, int bytesPerPixel, const IRect& cell);

    // A texture of the cell's pixels, uploaded with its pixels freed; the
    // cell keeps the picture's alpha and pixel format.
    std::unique_ptr<Render::Texture> makeTexture(const Render::Image& picture) const;

    const std::vector<unsigned char>& pixels() const { return pixels_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int bytesPerPixel() const { return bytesPerPixel_; }

private:
    std::vector<unsigned char> pixels_;
    int width_ = 0;
    int height_ = 0;
    int bytesPerPixel_ = 0;
};
