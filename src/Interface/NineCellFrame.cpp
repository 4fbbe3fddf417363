#include "Interface/NineCellFrame.h"

#include "Render/Primitives.h"
#include "Render/Texture.h"

NineCellFrame::NineCellFrame(const Render::Texture& picture, const BoxMargins& m, int width, int height)
    : NineCellFrame(picture, picture.GetBitmapRect().width, picture.GetBitmapRect().height, m, width, height)
{
}

NineCellFrame::NineCellFrame(const Render::Texture& picture, int imageWidth, int imageHeight, const BoxMargins& m,
                             int width, int height)
{
    const IRect image(0, 0, imageWidth, imageHeight);
    const IRect texture = picture.GetTextureRect();
    const float tw = texture.width > 0 ? float(texture.width) : 1.0f;
    const float th = texture.height > 0 ? float(texture.height) : 1.0f;
    const int imageX[4] = {0, m.left, image.width - m.right, image.width};
    const int imageY[4] = {0, m.low, image.height - m.high, image.height};
    const int boxX[4] = {0, m.left, width - m.right, width};
    const int boxY[4] = {0, m.low, height - m.high, height};
    for (int i = 0; i < 4; ++i) {
        boxEdgesX[i] = boxX[i];
        boxEdgesY[i] = boxY[i];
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
