/*
 * Turns a texture and a rest point into one quad, then draws it with its two lower corners shifted
 * by one offset and its two upper corners by another. SetUp must come before Draw, which reads the
 * stored corners and texture ends and draws nothing without a texture.
 */
#include "Menus/BackCord.h"

#include "Render/Primitives.h"
#include "Render/Texture.h"
#include "math/Vector3.h"

void BackCord::SetUp(Render::Texture* texture_, FPoint rest_)
{
    texture = texture_;
    rest = rest_;
    if (!texture)
        return;
    const float w = float(texture->GetBitmapRect().width), h = float(texture->GetBitmapRect().height);
    const float tw = float(texture->GetTextureRect().width), th = float(texture->GetTextureRect().height);
    corners[0] = rest;
    corners[1] = FPoint(rest.x + w, rest.y);
    corners[2] = FPoint(rest.x, rest.y + h);
    corners[3] = FPoint(rest.x + w, rest.y + h);
    // The picture may fill only part of its texture: 100 pixels of 128 end at 0.78125. A zero
    // texture size gives 0 rather than a division by zero.
    uEnd = tw > 0.0f ? w / tw : 0.0f;
    vEnd = th > 0.0f ? h / th : 0.0f;
}

void BackCord::Draw(FPoint lower, FPoint upper) const
{
    if (!texture)
        return;
    texture->Bind(0, 0);
    FPoint uv0(0.0f, 0.0f), uv1(uEnd, vEnd);
    texture->ScaleUv(uv0);
    texture->ScaleUv(uv1);
    auto at = [](const FPoint& corner, const FPoint& by) {
        return math::Vector3(corner.x + by.x, corner.y + by.y, 0.0f);
    };
    Render::DrawFRectUVPoints(at(corners[0], lower), at(corners[1], lower), at(corners[2], upper),
                              at(corners[3], upper), uv0.x, uv1.x, uv0.y, uv1.y);
}
