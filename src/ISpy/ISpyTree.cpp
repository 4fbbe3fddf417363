/*
 * Bends a picture by moving the vertices of a grid laid over it. Update works out the offsets anew
 * from the resting corners, so they do not add up over frames, and RowWeight shares them out by
 * row; DrawTexture then draws the grid with the texture bound.
 */
#include "ISpy/ISpyTree.h"

#include <cmath>

#include "ISpy/PictureGrid.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"

namespace {

const int kColumns = 2;
const int kRows = 5;
// The lower share of the picture that stays still.
const float kRootShare = 0.4f;

} // namespace

ISpyTree::ISpyTree(const Core::XmlNode* picture, ISpyField* board)
    : ISpyPurchase(picture, board), grid(kColumns, kRows, true), width(imageWidth()), height(imageHeight())
{
    LayGridOverPicture(grid, texture.get());
}

float ISpyTree::RowWeight(int row)
{
    // Rows 0 to 4 get 0, 0, 0.13, 0.5 and 1: for row 2, o is 0.6, f is 1/3 and the weight is 1 -
    // cos(30 degrees).
    const float o = float(row + 1) / float(kRows);
    const float f = o < kRootShare ? 0.0f : (o - kRootShare) / (1.0f - kRootShare);
    return 1.0f - std::cos(f * math::Pi / 2.0f);
}

void ISpyTree::Update(float dt)
{
    ISpyPurchase::Update(dt);
    sway += dt;
    // At most 3 degrees either way. The slower sine makes the sway swell and die down, and it is 0
    // at the start, so the tree begins at rest.
    const float degrees = std::sin(0.8f * sway + 0.3234f) * 3.0f * std::sin(0.34f * 0.8f * sway);
    const float a = degrees * math::Pi / 180.0f;
    const float w = float(width), h = float(height);
    const FPoint left = FPoint(0.0f, h) - FPoint(w / 2.0f, h / 2.0f);
    const FPoint right = FPoint(w, h) - FPoint(w / 2.0f, h / 2.0f);
    const FPoint leftMove = left.Rotated(a) - left;
    const FPoint rightMove = right.Rotated(a) - right;
    for (int r = 0; r < kRows; ++r) {
        const float s = RowWeight(r);
        grid.SetVertexOffset(0, r, leftMove.x * s, leftMove.y * s, 0);
        grid.SetVertexOffset(1, r, rightMove.x * s, rightMove.y * s, 0);
    }
}

void ISpyTree::DrawTexture()
{
    if (!texture)
        return;
    texture->Bind(0, 0);
    grid.Draw();
}
