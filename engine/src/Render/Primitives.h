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

} // namespace Render
