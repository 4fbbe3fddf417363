/*
 * Takes the picture's bitmap rectangle, has the picture adjust the full 0 to 1 texture range to
 * it, and gives both to the grid.
 */
#include "ISpy/PictureGrid.h"

#include "Render/Texture.h"

void LayGridOverPicture(GUI::GridMesh& grid, const Render::Texture* picture)
{
    if (!picture)
        return;
    const IRect image = picture->GetBitmapRect();
    FRect position(image);
    FRect uv(0.0f, 1.0f, 0.0f, 1.0f);
    picture->ScaleUvRect(position, uv);
    grid.SetRect(image, uv.xStart, uv.xEnd, uv.yStart, uv.yEnd);
}
