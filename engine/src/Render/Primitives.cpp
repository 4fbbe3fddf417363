/*
 * Turns rectangles, rotations, tints and effects into quads for the render device. The plain
 * rectangle functions convert their arguments to edges and go through quad or rotatedQuad, which
 * read the device's current colour. PushColor and PopColor set that colour to the top of
 * colorStack, while DrawRectGradient takes its own corner colours and multiplies them by the stack
 * top itself. The glint band and the progress reveal bind their texture first and are built on
 * these helpers. Without a device nothing is drawn, yet the colour stack still changes.
 */
#include "Render/Primitives.h"

#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Render/Vertex.h"
#include "math/MathUtils.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace Render {

namespace {

// Each entry is already the product of the colours pushed up to it, so the top alone is the whole
// tint and a pop needs no division.
std::deque<Color> colorStack;
// Scratch corners overwritten by each DrawRectFTwoUV call; being shared, they must not be filled
// from two threads at once.
Vertex2Uv twoUvQuad[4];

// The four corners of a rotation kind, lower-left, lower-right, upper-left, upper-right.
bool rotatedUv(const FRect& uv, int kind, FPoint out[4])
{
    const float u0 = uv.xStart, u1 = uv.xEnd, v0 = uv.yStart, v1 = uv.yEnd;
    // With y and v pointing up, each kind turns the picture a further quarter turn clockwise: kind
    // 1 puts its lower-right corner at the lower left, kind 2 stands it on its head. Another kind
    // leaves the output unset and returns false.
    switch (kind) {
    case 0: out[0] = {u0, v0}; out[1] = {u1, v0}; out[2] = {u0, v1}; out[3] = {u1, v1}; return true;
    case 1: out[0] = {u1, v0}; out[1] = {u1, v1}; out[2] = {u0, v0}; out[3] = {u0, v1}; return true;
    case 2: out[0] = {u1, v1}; out[1] = {u0, v1}; out[2] = {u1, v0}; out[3] = {u0, v0}; return true;
    case 3: out[0] = {u0, v1}; out[1] = {u0, v0}; out[2] = {u1, v1}; out[3] = {u1, v0}; return true;
    default: return false;
    }
}

// One textured quad in the current colour; nothing when its alpha is 0.
void quad(float x0, float x1, float y0, float y1, const FRect& uv)
{
    if (!device)
        return;
    uint32_t c = device->GetColorArgb();
    // The top byte of the packed colour is alpha, so a fully faded widget costs no draw call.
    if ((c >> 24) == 0)
        return;
    device->DrawQuad(math::Vector3(x0, y0, 0), math::Vector3(x1, y0, 0), math::Vector3(x0, y1, 0),
                     math::Vector3(x1, y1, 0), c, c, c, c, uv.xStart, uv.xEnd, uv.yStart, uv.yEnd);
}

void rotatedQuad(float x0, float x1, float y0, float y1, const FRect& uv, int kind)
{
    if (!device)
        return;
    FPoint p[4];
    // An unknown kind draws nothing.
    if (!rotatedUv(uv, kind, p))
        return;
    // Unrotated, u follows x and v follows y, so two ranges are enough. The other kinds go on to
    // the call that takes a texture point per corner.
    if (kind == 0) {
        quad(x0, x1, y0, y1, uv);
        return;
    }
    uint32_t c = device->GetColorArgb();
    if ((c >> 24) == 0)
        return;
    device->DrawQuadUvPoints(math::Vector3(x0, y0, 0), math::Vector3(x1, y0, 0), math::Vector3(x0, y1, 0),
                             math::Vector3(x1, y1, 0), c, c, c, c, p[0], p[1], p[2], p[3]);
}

} // namespace

void DrawRect(const IRect& r) { quad(float(r.x), float(r.x + r.width), float(r.y), float(r.y + r.height), FRect(0, 1, 0, 1)); }

void DrawRectXYWH(int x, int y, int width, int height, float uStart, float uEnd, float vStart, float vEnd)
{
    quad(float(x), float(x + width), float(y), float(y + height), FRect(uStart, uEnd, vStart, vEnd));
}

void DrawRectUV(const IRect& r, float uStart, float uEnd, float vStart, float vEnd)
{
    quad(float(r.x), float(r.x + r.width), float(r.y), float(r.y + r.height), FRect(uStart, uEnd, vStart, vEnd));
}

void DrawRectUVRect(const IRect& r, const FRect& uv)
{
    quad(float(r.x), float(r.x + r.width), float(r.y), float(r.y + r.height), uv);
}

void DrawRectScaled(const IRect& r, float sx, float sy)
{
    // Size and texture range grow by the same factor, so the picture is cropped instead of
    // squeezed: width 100 with sx 0.5 draws 50 units showing u from 0 to 0.5. The position is not
    // scaled.
    quad(float(r.x), r.x + r.width * sx, float(r.y), r.y + r.height * sy, FRect(0, sx, 0, sy));
}

void DrawRectRotated(const IRect& r, int kind)
{
    rotatedQuad(float(r.x), float(r.x + r.width), float(r.y), float(r.y + r.height), FRect(0, 1, 0, 1), kind);
}

void DrawFRect(const FRect& p, const FRect& uv) { quad(p.xStart, p.xEnd, p.yStart, p.yEnd, uv); }

void DrawFRectRotated(const FRect& p, const FRect& uv, int kind)
{
    rotatedQuad(p.xStart, p.xEnd, p.yStart, p.yEnd, uv, kind);
}

void DrawRectF(float x, float y, float width, float height) { quad(x, x + width, y, y + height, FRect(0, 1, 0, 1)); }

void DrawRectFUV(float x, float y, float width, float height, const FRect& uv)
{
    quad(x, x + width, y, y + height, uv);
}

void DrawRectFScaled(float x, float y, float width, float height, float sx, float sy)
{
    quad(x, x + width * sx, y, y + height * sy, FRect(0, sx, 0, sy));
}

void DrawRectRotatedF(float x, float y, float width, float height, int kind)
{
    rotatedQuad(x, x + width, y, y + height, FRect(0, 1, 0, 1), kind);
}

void DrawRectFTwoUV(float x, float y, float width, float height, const FRect& a, const FRect& b)
{
    if (!device)
        return;
    uint32_t c = device->GetColorArgb();
    if ((c >> 24) == 0)
        return;
    // The corners run lower-left, lower-right, upper-left, upper-right, the order a triangle strip
    // needs to cover the rectangle.
    const float xs[4] = {x, x + width, x, x + width};
    const float ys[4] = {y, y, y + height, y + height};
    const float ua[4] = {a.xStart, a.xEnd, a.xStart, a.xEnd}, va[4] = {a.yStart, a.yStart, a.yEnd, a.yEnd};
    const float ub[4] = {b.xStart, b.xEnd, b.xStart, b.xEnd}, vb[4] = {b.yStart, b.yStart, b.yEnd, b.yEnd};
    for (int k = 0; k < 4; ++k) {
        Vertex2Uv& v = twoUvQuad[k];
        v.x = xs[k];
        v.y = ys[k];
        v.z = 0;
        v.color = c;
        v.u = ua[k];
        v.v = va[k];
        v.u2 = ub[k];
        v.v2 = vb[k];
    }
    device->DrawQuadStripUv2(twoUvQuad);
}

void DrawFRectUVPoints(const math::Vector3& ll, const math::Vector3& lr, const math::Vector3& ul,
                       const math::Vector3& ur, float uStart, float uEnd, float vStart, float vEnd)
{
    if (!device)
        return;
    // The corners may form any quadrilateral, but they share the current colour, and the texture
    // range still maps lower-left to its start and upper-right to its end.
    uint32_t c = device->GetColorArgb();
    if ((c >> 24) == 0)
        return;
    device->DrawQuad(ll, lr, ul, ur, c, c, c, c, uStart, uEnd, vStart, vEnd);
}

void DrawLine(const FPoint& a, const FPoint& b)
{
    // Half a unit moves whole-number ends from the corner of a pixel to its centre.
    if (device)
        device->DrawLine(math::Vector3(a.x + 0.5f, a.y + 0.5f, 0), math::Vector3(b.x + 0.5f, b.y + 0.5f, 0));
}

void DrawFrame(const IRect& r)
{
    // The far edges are the last column and row inside the rectangle: x 10 with width 5 gives
    // lines at 10 and 14, so the frame does not spill over.
    float x0 = float(r.x), y0 = float(r.y), x1 = float(r.x + r.width - 1), y1 = float(r.y + r.height - 1);
    DrawLine(FPoint(x0, y0), FPoint(x1, y0));
    DrawLine(FPoint(x1, y0), FPoint(x1, y1));
    DrawLine(FPoint(x1, y1), FPoint(x0, y1));
    DrawLine(FPoint(x0, y1), FPoint(x0, y0));
}

Color TopColor() { return colorStack.empty() ? Color() : colorStack.back(); }
bool ColorStackEmpty() { return colorStack.empty(); }

void PushColor(const Color& c)
{
    // An empty stack counts as opaque white, so the first push takes effect unchanged; nested
    // pushes multiply, two half alphas leaving about a quarter.
    Color product = TopColor();
    product *= c;
    if (device)
        device->SetColor(product);
    // Pushed even without a device, so that each push still has its matching pop.
    colorStack.push_back(product);
}

void PopColor()
{
    // Popping an empty stack is harmless: the device is then simply set to opaque white.
    if (!colorStack.empty())
        colorStack.pop_back();
    if (device)
        device->SetColor(TopColor());
}

// White leaves the tint alone and only alpha is scaled: 0.2 becomes 51. The value is not clamped
// here, so callers pass 0 to 1.
void PushAlpha(float alpha) { PushColor(Color(255, 255, 255, math::Round(alpha * 255.0f))); }

void PopAlpha() { PopColor(); }

void DrawRectGradient(const math::Vector3& ll, const math::Vector3& lr, const math::Vector3& ul,
                      const math::Vector3& ur, Color cll, Color clr, Color cul, Color cur, float uStart,
                      float uEnd, float vStart, float vEnd)
{
    if (!device)
        return;
    // The device takes these corner colours as given, without its current colour, so the tint has
    // to be applied here. They are by-value copies; the caller's colours stay unchanged.
    if (!colorStack.empty()) {
        const Color& top = colorStack.back();
        cll *= top;
        clr *= top;
        cul *= top;
        cur *= top;
    }
    device->DrawQuadUvPoints(ll, lr, ul, ur, cll.ToARGB(), clr.ToARGB(), cul.ToARGB(), cur.ToARGB(),
                             FPoint(uStart, vStart), FPoint(uEnd, vStart), FPoint(uStart, vEnd), FPoint(uEnd, vEnd));
}

// ------------------------------------------------------------ effect drawings

void DrawTextureBlick(Texture& texture, int columns, int rows, float width, float phase, int maxAlpha,
                      unsigned char red, unsigned char green, unsigned char blue, bool drawPictureFirst,
                      bool additive)
{
    if (!device)
        return;
    // The picture has to come before the second Bind and the blend mode, which are meant for the
    // band alone.
    if (drawPictureFirst) {
        texture.Bind(0, 0);
        texture.DrawAt(IPoint(0, 0));
    }
    texture.Bind(0, 514);
    if (additive)
        device->SetBlendMode(2);
    FRect position(texture.GetBitmapRect());
    FRect uv(0, 1, 0, 1);
    // The cells below are interpolated from both rectangles as this call leaves them, so it must
    // come before the loop.
    texture.ScaleUvRect(position, uv);
    const float half = width * 0.5f;
    const double centre = double(width) * double(phase);
    const float total = float(columns + rows);
    const float pi = 3.1415927f;
    // Alpha of a corner on diagonal d + n, following half a sine wave. With width 4 and phase
    // 0.25, centre is 1 and half is 2: k is 1 at the lower-left corner (alpha 0), 0.5 a quarter of
    // the way (the peak) and 0 from halfway on. A larger width thus gives a narrower band, and the
    // band has left the texture once phase reaches 0.5 + 1 / width.
    auto cornerAlpha = [&](int d, int n) {
        double k = centre - double(float(d + n) / total * half);
        k = std::min(std::max(k, 0.0), 1.0);
        const float s = std::sin(pi * float(k));
        // The float pi lies slightly above the real one, so k = 1 gives a tiny negative sine; it
        // is caught here as 0.
        if (s <= 0.0f)
            return 0;
        if (s >= 1.0f)
            return maxAlpha;
        return int(float(maxAlpha) * s);
    };
    for (int i = 0; i < columns; ++i) {
        // A cell's far edge uses the same quotient as the next cell's near edge, so neighbours
        // meet without gaps.
        const float fx0 = float(i) / float(columns), fx1 = float(i + 1) / float(columns);
        const float x0 = Lerp(position.xStart, position.xEnd, fx0), x1 = Lerp(position.xStart, position.xEnd, fx1);
        const float u0 = Lerp(uv.xStart, uv.xEnd, fx0), u1 = Lerp(uv.xStart, uv.xEnd, fx1);
        for (int j = 0; j < rows; ++j) {
            const float fy0 = float(j) / float(rows), fy1 = float(j + 1) / float(rows);
            const float y0 = Lerp(position.yStart, position.yEnd, fy0);
            const float y1 = Lerp(position.yStart, position.yEnd, fy1);
            const float v0 = Lerp(uv.yStart, uv.yEnd, fy0), v1 = Lerp(uv.yStart, uv.yEnd, fy1);
            // Neighbouring cells compute equal alpha for the corners they share, which hides the
            // grid. The last cell's far corner has d + 2 = columns + rows, the full diagonal.
            const int d = i + j;
            const Color c0(red, green, blue, cornerAlpha(d, 0));
            const Color c1(red, green, blue, cornerAlpha(d, 1));
            const Color c2(red, green, blue, cornerAlpha(d, 2));
            // The lower-right and upper-left corners lie on one diagonal and share c1. The stack's
            // tint is applied inside, so the glint fades with its widget.
            DrawRectGradient(math::Vector3(x0, y0, 0), math::Vector3(x1, y0, 0), math::Vector3(x0, y1, 0),
                             math::Vector3(x1, y1, 0), c0, c1, c1, c2, u0, u1, v0, v1);
        }
    }
    if (additive)
        device->SetBlendMode(0);
}

namespace {

// The four progress drawings in one: along x or y, from the near edge or
// (reversed) from the far one. "Along" values are on the revealing axis,
// "across" values on the other.
void drawProgress(Texture& texture, float x, float y, float fraction, float softEdge, bool vertical,
                  bool reversed)
{
    if (!device)
        return;
    texture.Bind(0, 0);
    const FRect full(texture.GetBitmapRect());
    FRect cropped = full;
    FRect uv(0, 1, 0, 1);
    texture.ScaleUvRect(cropped, uv);
    // The fraction refers to the whole picture, so its full length is the divisor even when only a
    // piece is drawn.
    const float fullLength = vertical ? full.yEnd - full.yStart : full.xEnd - full.xStart;
    const float a0 = vertical ? cropped.yStart : cropped.xStart;
    const float a1 = vertical ? cropped.yEnd : cropped.xEnd;
    const float c0 = vertical ? cropped.xStart : cropped.yStart;
    const float across = vertical ? cropped.xEnd - cropped.xStart : cropped.yEnd - cropped.yStart;
    const float ua0 = vertical ? uv.yStart : uv.xStart, ua1 = vertical ? uv.yEnd : uv.xEnd;
    const float uc0 = vertical ? uv.xStart : uv.yStart, uc1 = vertical ? uv.xEnd : uv.yEnd;
    const float length = a1 - a0;
    // An empty picture or a piece with nothing of the picture has no extent to reveal.
    if (fullLength <= 0.0f || length <= 0.0f)
        return;
    // The piece's share of the picture, measured from 0. A piece from 50 to 150 of a 200 long
    // picture has start 0.25 and end 0.75; fraction 0.4 then reveals f = 0.3 of it, or 30 units.
    // Reversed, the same limits are mirrored to 1 - end and 1 - start. The positive length checked
    // above keeps the divisor from being 0.
    const float start = a0 / fullLength, end = a1 / fullLength;
    float f;
    if (!reversed)
        f = start > fraction ? 0.0f : fraction > end ? 1.0f : (fraction - start) / (end - start);
    else
        f = fraction < 1.0f - end ? 0.0f
            : fraction > 1.0f - start ? 1.0f
                                      : (fraction - (1.0f - end)) / (end - start);
    const float solid = length * f;
    float s0, s1, t0, t1; // solid span and its texture coordinates along the axis
    // In that example the forward span is 50 to 80 and the reversed one 120 to 150. The texture
    // range is cut by the same f, so the picture is uncovered and not stretched.
    if (!reversed) {
        s0 = a0;
        s1 = a0 + solid;
        t0 = ua0;
        t1 = ua0 + (ua1 - ua0) * f;
    } else {
        s0 = a1 - solid;
        s1 = a1;
        t0 = ua0 + (ua1 - ua0) * (1.0f - f);
        t1 = ua1;
    }
    if (vertical)
        DrawRectFUV(x + c0, y + s0, across, s1 - s0, FRect(uc0, uc1, t0, t1));
    else
        DrawRectFUV(x + s0, y + c0, s1 - s0, across, FRect(t0, t1, uc0, uc1));

    // The soft edge gets at most what is left of the piece: with length 100 and 95 solid, an edge
    // of 20 shrinks to 5. It vanishes when the piece is complete, and is skipped while f is 0 so
    // that an unreached piece shows nothing.
    const float soft = std::min(softEdge, length - solid);
    if (!(soft > 0.0f && f > 0.0f))
        return;
    float e0, e1, w0, w1; // soft span and its texture coordinates
    if (!reversed) {
        e0 = s1;
        e1 = s1 + soft;
        w0 = t1;
        // Continues the texture at the solid part's scale: f 0.3 and a soft edge of 10 in 100 end
        // at 0.4 of the range. The limit of 1 stops rounding from running past the texture.
        w1 = std::min(ua0 + (soft / length + f) * (ua1 - ua0), 1.0f);
    } else {
        e0 = s0 - soft;
        e1 = s0;
        w0 = std::max(ua1 - (soft / length + f) * (ua1 - ua0), 0.0f);
        w1 = t0;
    }
    // DrawRectGradient multiplies these by the stack top, whereas the solid part used the device's
    // current colour. The two join without a step while that colour is the stack top, as PushColor
    // and PopColor leave it.
    const Color opaque(255, 255, 255, 255), clear(255, 255, 255, 0);
    // Opaque on the side that touches the solid part.
    const Color nearSide = reversed ? clear : opaque, farSide = reversed ? opaque : clear;
    // The near side is the one with smaller coordinates: the two lower corners here, the two left
    // corners in the horizontal case.
    if (vertical) {
        const float px0 = x + c0, px1 = x + c0 + across, py0 = y + e0, py1 = y + e1;
        DrawRectGradient(math::Vector3(px0, py0, 0), math::Vector3(px1, py0, 0), math::Vector3(px0, py1, 0),
                         math::Vector3(px1, py1, 0), nearSide, nearSide, farSide, farSide, uc0, uc1, w0, w1);
    } else {
        const float px0 = x + e0, px1 = x + e1, py0 = y + c0, py1 = y + c0 + across;
        DrawRectGradient(math::Vector3(px0, py0, 0), math::Vector3(px1, py0, 0), math::Vector3(px0, py1, 0),
                         math::Vector3(px1, py1, 0), nearSide, farSide, nearSide, farSide, w0, w1, uc0, uc1);
    }
}

} // namespace

void DrawTextureProgress(Texture& texture, float x, float y, float fraction, float softEdge)
{
    drawProgress(texture, x, y, fraction, softEdge, false, false);
}

// A fraction of 0.25 shows the right quarter, with the soft edge fading out to its left.
void DrawTextureProgressReversed(Texture& texture, float x, float y, float fraction, float softEdge)
{
    drawProgress(texture, x, y, fraction, softEdge, false, true);
}

void DrawTextureProgressVertical(Texture& texture, float x, float y, float fraction, float softEdge)
{
    drawProgress(texture, x, y, fraction, softEdge, true, false);
}

// Grows downward from the top, the soft edge lying below the solid part.
void DrawTextureProgressVerticalReversed(Texture& texture, float x, float y, float fraction, float softEdge)
{
    drawProgress(texture, x, y, fraction, softEdge, true, true);
}

} // namespace Render
