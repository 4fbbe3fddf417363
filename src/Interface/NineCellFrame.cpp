/*
 * Cuts a picture and a box into matching grids of three by three cells and stretches each picture
 * cell over its box cell. Every constructor ends in the private one, which fills four edges per
 * axis; cell n lies between edges n and n + 1, and drawing only reads these edges. An object
 * therefore fits one box size, and another size needs a new object.
 */
#include "Interface/NineCellFrame.h"

#include "Render/Primitives.h"
#include "Render/Texture.h"

NineCellFrame::NineCellFrame(const Render::Texture& picture, const BoxMargins& m, int width, int height)
    : NineCellFrame(picture, picture.GetBitmapRect().width, picture.GetBitmapRect().height, m, m, width, height)
{
}

NineCellFrame::NineCellFrame(const Render::Texture& picture, const BoxMargins& m, const BoxMargins& box, int width,
                             int height)
    : NineCellFrame(picture, picture.GetBitmapRect().width, picture.GetBitmapRect().height, m, box, width, height)
{
}

NineCellFrame::NineCellFrame(const Render::Texture& picture, int imageWidth, int imageHeight, const BoxMargins& m,
                             int width, int height)
    : NineCellFrame(picture, imageWidth, imageHeight, m, m, width, height)
{
}

NineCellFrame::NineCellFrame(const Render::Texture& picture, int imageWidth, int imageHeight, const BoxMargins& m,
                             const BoxMargins& box, int width, int height)
{
    const IRect texture = picture.GetTextureRect();
    // A texture without size counts as one pixel, which keeps the divisions below defined.
    const float tw = texture.width > 0 ? float(texture.width) : 1.0f;
    const float th = texture.height > 0 ? float(texture.height) : 1.0f;
    // An image 64 wide with borders 28 and 30 is cut at 0, 28, 34 and 64; a box 200 wide with the
    // same borders at 0, 28, 170 and 200, so 6 pixels stretch over 142.
    const int imageX[4] = {0, m.left, imageWidth - m.right, imageWidth};
    const int imageY[4] = {0, m.low, imageHeight - m.high, imageHeight};
    const int boxX[4] = {0, box.left, width - box.right, width};
    const int boxY[4] = {0, box.low, height - box.high, height};
    for (int i = 0; i < 4; ++i) {
        boxEdgesX[i] = boxX[i];
        boxEdgesY[i] = boxY[i];
        // Divided by the texture's size, not the image's: an image 64 wide in a texture 128 wide
        // ends at 0.5.
        pictureEdgesU[i] = float(imageX[i]) / tw;
        pictureEdgesV[i] = float(imageY[i]) / th;
    }
}

IRect NineCellFrame::BoxCell(int column, int row) const
{
    return IRect(boxEdgesX[column], boxEdgesY[row], boxEdgesX[column + 1] - boxEdgesX[column],
                 boxEdgesY[row + 1] - boxEdgesY[row]);
}

FRect NineCellFrame::PictureCell(int column, int row) const
{
    return FRect(pictureEdgesU[column], pictureEdgesU[column + 1], pictureEdgesV[row], pictureEdgesV[row + 1]);
}

void NineCellFrame::DrawCell(int column, int row, IPoint origin) const
{
    const IRect cell = BoxCell(column, row);
    // A box 50 wide with borders 28 and 30 has its inner edges at 28 and 20, a middle cell of
    // width -8.
    if (cell.width <= 0 || cell.height <= 0)
        return;
    Render::DrawRectUVRect(cell.MovedBy(origin.x, origin.y), PictureCell(column, row));
}

void NineCellFrame::DrawPlain(IPoint origin) const
{
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            DrawCell(column, row, origin);
}

void NineCellFrame::DrawWith(Render::Texture& picture, IPoint origin) const
{
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const IRect cell = BoxCell(column, row);
            if (cell.width <= 0 || cell.height <= 0)
                continue;
            const FRect uv = PictureCell(column, row);
            picture.DrawRectUV(cell.MovedBy(origin.x, origin.y), uv.xStart, uv.xEnd, uv.yStart, uv.yEnd);
        }
}
