/*
 * Turns keys on three curves into a triangle strip and lights it by rewriting vertex colours.
 * AddKey calls come first, then Build, which samples the curves into pairs of vertices. SetReveal
 * and SetRevealAll afterwards change only the colours and the stored reveal, which Draw uses to
 * slide the texture and GetRevealPoint to find the band's front. Keys added later need another
 * Build before the strip shows them.
 */
#include "Interface/SplineRibbon.h"

#include <cmath>

#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/FPoint.h"

namespace {

// The device's matrix mode of texture stage 0.
constexpr int kTextureMatrixMode = 3;

} // namespace

void SplineRibbon::AddKey(float x, float y, float width)
{
    xCurve.addKey(x);
    yCurve.addKey(y);
    widthCurve.addKey(width);
}

void SplineRibbon::Build(int n, const Render::Texture* texture)
{
    xCurve.CalculateGradient(false);
    yCurve.CalculateGradient(false);
    widthCurve.CalculateGradient(false);
    std::vector<Render::Vertex>& vertices = strip.GetVertices();
    vertices.clear();
    if (n < 1)
        n = 0;
    // Four steps give 5 sections, 10 vertices and 8 triangles; n of 0 or less leaves a single
    // section and no triangles.
    vertices.reserve(std::size_t(2 * n + 2));
    float sideX = 0.0f, sideY = 0.0f;
    for (int i = 0; i <= n; ++i) {
        const float t = n > 0 ? float(i) / float(n) : 0.0f;
        const float gx = xCurve.getGlobalGradient(t);
        const float gy = yCurve.getGlobalGradient(t);
        const float px = xCurve.getGlobalFrame(t);
        const float py = yCurve.getGlobalFrame(t);
        // The side is the gradient turned a quarter clockwise: (g x z).
        const float length = std::sqrt(gx * gx + gy * gy);
        if (length > 0.0f) {
            sideX = gy / length;
            sideY = -gx / length;
        }
        const float half = widthCurve.getGlobalFrame(t);
        // A curve heading along +x with half width 10 at (100, 50) gives a at (100, 40) and b at
        // (100, 60).
        const float hx = sideX * half, hy = sideY * half;
        FPoint uvOut(t, 0.0f), uvIn(t, 1.0f);
        if (texture) {
            texture->ScaleUv(uvOut);
            texture->ScaleUv(uvIn);
        }
        Render::Vertex a, b;
        a.x = px + hx;
        a.y = py + hy;
        a.color = 0xFFFFFFFFu;
        a.u = uvOut.x;
        a.v = uvOut.y;
        b.x = px - hx;
        b.y = py - hy;
        b.color = 0xFFFFFFFFu;
        b.u = uvIn.x;
        b.v = uvIn.y;
        vertices.push_back(a);
        vertices.push_back(b);
    }
    primitiveCount = 2 * n;
    steps = n;
    // Replaces the white set above: at 0 the band lies before the strip, so the sections start
    // black.
    SetReveal(0.0f);
}

void SplineRibbon::SetVertexColor(int step, const Color& color)
{
    std::vector<Render::Vertex>& vertices = strip.GetVertices();
    if (step < 0 || step > steps || std::size_t(2 * step + 1) >= vertices.size())
        return;
    const uint32_t argb = color.ToARGB();
    vertices[std::size_t(2 * step)].color = argb;
    vertices[std::size_t(2 * step + 1)].color = argb;
}

void SplineRibbon::SetReveal(float value)
{
    reveal = value;
    // The band's middle runs from -band at 0 to 1 + band at 1.
    const float middle = (2.0f * band + 1.0f) * value - band;
    for (int i = 0; i <= steps; ++i) {
        // Over steps + 1: the last section stands short of 1.
        const float d = float(i) / float(steps + 1);
        // With band 0.25 and value 0.5 the middle is 0.5. Of 7 steps, section 4 stands at 4/8 and
        // gets 255, section 3 at 0.375 gets 127 and section 2 at 0.25 gets 0.
        float grey = 255.0f - std::fabs(middle - d) * 255.0f / band;
        // A band of no width lights nothing (and gives no NaN).
        if (!(grey > 0.0f))
            grey = 0.0f;
        const int level = int(std::fmin(grey, 255.0f));
        SetVertexColor(i, Color(level, level, level, 255));
    }
}

void SplineRibbon::SetRevealAll(float value, const Color& color)
{
    // Stored for the texture's slide and GetRevealPoint, though the colour here does not depend on
    // it.
    reveal = value;
    for (int i = 0; i <= steps; ++i)
        SetVertexColor(i, color);
}

math::Vector3 SplineRibbon::GetRevealPoint() const
{
    // The band's middle plus band: with band 0.25 the front passes the end once reveal exceeds
    // 2/3.
    const float a = (2.0f * band + 1.0f) * reveal;
    if (a < 0.0f)
        return math::Vector3(xCurve.getGlobalFrame(0.0f), yCurve.getGlobalFrame(0.0f), 0.0f);
    if (a > 1.0f)
        return math::Vector3(xCurve.getGlobalFrame(1.0f), yCurve.getGlobalFrame(1.0f), 1.0f);
    return math::Vector3(xCurve.getGlobalFrame(a), yCurve.getGlobalFrame(a), 0.0f);
}

void SplineRibbon::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    // Texture coordinates scaled first, then shifted: u' = repeat u - scroll reveal.
    device->SetMatrixMode(kTextureMatrixMode);
    // With the default scroll -16 and repeat 6, reveal 0.5 turns u 0.5 into 3 + 8 = 11.
    device->Translate(math::Vector3(-reveal * scroll, 0.0f, 0.0f));
    device->Scale(textureRepeat, 1.0f, 1.0f);
    device->SetMatrixMode(Render::RenderDeviceInterface::kWorldMatrixMode);
    device->DrawStrip(strip.GetVertices());
    device->SetMatrixMode(kTextureMatrixMode);
    // Clears the texture matrix so the slide neither adds up over frames nor reaches later
    // drawing.
    device->LoadIdentity();
    device->SetMatrixMode(Render::RenderDeviceInterface::kWorldMatrixMode);
}
