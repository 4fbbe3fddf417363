#pragma once
// A stretchable frame picture: cut into three columns and three rows by the
// widths of its border, each cell stretched over the same cell of a box, so
// that the corners keep their size and the edges and middle stretch. The
// tooltips, the help hint boxes, the dialog bubbles and the tutorial's
// dialog draw their frames this way.
#include "math/FRect.h"
#include "math/IPoint.h"
#include "math/IRect.h"

namespace Render {
class Texture;
}

// Left, right, low (bottom) and high (top) widths of a border or an inset.
struct BoxMargins
{
    int left = 0;
    int right = 0;
    int low = 0;
    int high = 0;
};

class NineCellFrame
{
public:
    // Cells of the picture's image (its first pixel rows go to the box's low
    // row) over a box of width x height in box coordinates.
    NineCellFrame(const Render::Texture& picture, const BoxMargins& margins, int width, int height);
    // The same with box borders of their own: a border band of the picture
    // may be squeezed or stretched into a narrower or wider box border.
    NineCellFrame(const Render::Texture& picture, const BoxMargins& pictureMargins, const BoxMargins& boxMargins,
                  int width, int height);
    // The same for a picture drawn as if its image were imageWidth x
    // imageHeight pixels, whatever size it has.
    NineCellFrame(const Render::Texture& picture, int imageWidth, int imageHeight, const BoxMargins& margins,
                  int width, int height);

    // Column 0..2 from the left, row 0..2 from the low side.
    IRect BoxCell(int column, int row) const;
    // The picture's part for that cell, in texture coordinates.
    FRect PictureCell(int column, int row) const;

    // One cell of the bound picture, the box's origin at `origin`. A cell
    // that the box leaves no room for (a box narrower or lower than the
    // border) is not drawn.
    void DrawCell(int column, int row, IPoint origin) const;
    // All nine, row by row from the low row, left to right.
    void DrawPlain(IPoint origin) const;
    // All nine in the same order, each through the picture's own drawing (a
    // piece of an atlas maps the coordinates into its sheet); the picture
    // may be another than the one the cells were measured on.
    void DrawWith(Render::Texture& picture, IPoint origin) const;

private:
    // Everything the public forms fix: the image size the cells are cut
    // from and the picture's and the box's borders.
    NineCellFrame(const Render::Texture& picture, int imageWidth, int imageHeight, const BoxMargins& pictureMargins,
                  const BoxMargins& boxMargins, int width, int height);

    int boxEdgesX[4];
    int boxEdgesY[4];
    float pictureEdgesU[4];
    float pictureEdgesV[4];
};
