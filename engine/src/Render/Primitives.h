#pragma once
// Free drawing functions over the render device: the bound texture as one
// quad in the current colour, lines and frames, the colour stack through
// which widgets tint and fade what they draw, and the gradient quad.
#include "math/Color.h"
#include "math/FPoint.h"
#include "math/FRect.h"
#include "math/IRect.h"
#include "math/Vector3.h"

namespace Render {

class Texture;

void DrawRect(const IRect& r);
void DrawRectXYWH(int x, int y, int width, int height, float uStart, float uEnd, float vStart, float vEnd);
void DrawRectUV(const IRect& r, float uStart, float uEnd, float vStart, float vEnd);
void DrawRectUVRect(const IRect& r, const FRect& uv);
void DrawRectScaled(const IRect& r, float sx, float sy);
void DrawRectRotated(const IRect& r, int kind);
void DrawFRect(const FRect& position, const FRect& uv);
void DrawFRectRotated(const FRect& position, const FRect& uv, int kind);
void DrawRectF(float x, float y, float width, float height);
void DrawRectFUV(float x, float y, float width, float height, const FRect& uv);
void DrawRectFScaled(float x, float y, float width, float height, float sx, float sy);
void DrawRectRotatedF(float x, float y, float width, float height, int kind);
void DrawRectFTwoUV(float x, float y, float width, float height, const FRect& uvA, const FRect& uvB);
void DrawFRectUVPoints(const math::Vector3& ll, const math::Vector3& lr, const math::Vector3& ul,
                       const math::Vector3& ur, float uStart, float uEnd, float vStart, float vEnd);

void DrawLine(const FPoint& a, const FPoint& b);
void DrawFrame(const IRect& r);

void PushColor(const Color& c);
void PopColor();
void PushAlpha(float alpha);
void PopAlpha();
// The stack's top: opaque white when empty.
Color TopColor();
bool ColorStackEmpty();

void DrawRectGradient(const math::Vector3& ll, const math::Vector3& lr, const math::Vector3& ul,
                      const math::Vector3& ur, Color cll, Color clr, Color cul, Color cur, float uStart,
                      float uEnd, float vStart, float vEnd);

// A glint band swept diagonally across the texture as columns x rows
// gradient cells; phase 0 upward moves it from the lower-left corner to the
// upper-right one. The band is added to what lies below and the blend mode
// left at 0; without `additive` it is blended normally and the blend mode
// is not touched. The texture stays bound.
void DrawTextureBlick(Texture& texture, int columns, int rows, float width, float phase, int maxAlpha,
                      unsigned char red, unsigned char green, unsigned char blue, bool drawPictureFirst,
                      bool additive = true);
// The texture revealed up to a fraction (0..1) of its width or height, from
// the left, right, bottom or top edge, followed by a soft edge of the given
// length; a piece of an atlas reveals its own part of the full picture.
void DrawTextureProgress(Texture& texture, float x, float y, float fraction, float softEdge);
void DrawTextureProgressReversed(Texture& texture, float x, float y, float fraction, float softEdge);
void DrawTextureProgressVertical(Texture& texture, float x, float y, float fraction, float softEdge);
void DrawTextureProgressVerticalReversed(Texture& texture, float x, float y, float fraction, float softEdge);

} // namespace Render
