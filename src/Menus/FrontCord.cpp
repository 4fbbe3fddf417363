#include "Menus/FrontCord.h"

#include "Render/Primitives.h"
#include "Render/Texture.h"
#include "math/Vector3.h"

void FrontCord::SetUp(Render::Texture* texture_, FPoint rest_)
{
    texture = texture_;
    rest = rest_;
    if (!texture)
        return;
    const float w = float(texture->GetBitmapRect().width), h = float(texture->GetBitmapRect().height);
    const float tw = float(texture->GetTextureRect().width), th = float(texture->GetTextureRect().height);
    x0 = rest.x - w / 2.0f;
    x1 = rest.x + w / 2.0f;
    y[0] = rest.y;
    y[1] = rest.y + kEndPiece;
    y[2] = rest.y + h - kEndPiece;
    y[3] = rest.y + h;
    uStart = 0.05f;
    uEnd = tw > 0.0f ? (w - 0.5f) / tw : 0.0f;
    v[0] = 0.0f;
    v[1] = th > 0.0f ? kEndPiece / th : 0.0f;
    v[2] = th > 0.0f ? (h - kEndPiece) / th : 0.0f;
    v[3] = th > 0.0f ? h / th : 0.0f;
}

void FrontCord::Draw(FPoint lower, FPoint upper) const
{
    if (!texture)
        return;
    texture->Bind(0, 0);
    // Piece k runs from level k to level k + 1; its lower edge moves with
    // the lower end unless it is the top piece, its upper edge with the
    // upper end unless it is the bottom piece.
    for (int k = 0; k < 3; ++k) {
        const FPoint& below = k < 2 ? lower : upper;
        const FPoint& above = k < 1 ? lower : upper;
        FPoint uv0(uStart, v[k]), uv1(uEnd, v[k + 1]);
        texture->ScaleUv(uv0);
        texture->ScaleUv(uv1);
        Render::DrawFRectUVPoints(math::Vector3(x0 + below.x, y[k] + below.y, 0.0f),
                                  math::Vector3(x1 + below.x, y[k] + below.y, 0.0f),
                                  math::Vector3(x0 + above.x, y[k + 1] + above.y, 0.0f),
                                  math::Vector3(x1 + above.x, y[k + 1] + above.y, 0.0f), uv0.x, uv1.x, uv0.y,
                                  uv1.y);
    }
}
