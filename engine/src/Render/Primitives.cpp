#include "Render/Primitives.h"

#include "Render/RenderDeviceInterface.h"
#include "Render/Vertex.h"
#include "math/MathUtils.h"

#include <deque>

namespace Render {

namespace {

std::deque<Color> colorStack;
Vertex2Uv twoUvQuad[4];

// The four corners of a rotation kind, lower-left, lower-right, upper-left, upper-right.
bool rotatedUv(const FRect& uv, int kind, FPoint out[4])
{
    const float u0 = uv.xStart, u1 = uv.xEnd, v0 = uv.yStart, v1 = uv.yEnd;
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
    if (!rotatedUv(uv, kind, p))
        return;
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
    uint32_t c = device->GetColorArgb();
    if ((c >> 24) == 0)
        return;
    device->DrawQuad(ll, lr, ul, ur, c, c, c, c, uStart, uEnd, vStart, vEnd);
}

void DrawLine(const FPoint& a, const FPoint& b)
{
    if (device)
        device->DrawLine(math::Vector3(a.x + 0.5f, a.y + 0.5f, 0), math::Vector3(b.x + 0.5f, b.y + 0.5f, 0));
}

void DrawFrame(const IRect& r)
{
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
    Color product = TopColor();
    product *= c;
    if (device)
        device->SetColor(product);
    colorStack.push_back(product);
}

void PopColor()
{
    if (!colorStack.empty())
        colorStack.pop_back();
    if (device)
        device->SetColor(TopColor());
}

void PushAlpha(float alpha) { PushColor(Color(255, 255, 255, math::Round(alpha * 255.0f))); }

void PopAlpha() { PopColor(); }

void DrawRectGradient(const math::Vector3& ll, const math::Vector3& lr, const math::Vector3& ul,
                      const math::Vector3& ur, Color cll, Color clr, Color cul, Color cur, float uStart,
                      float uEnd, float vStart, float vEnd)
{
    if (!device)
        return;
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

} // namespace Render
