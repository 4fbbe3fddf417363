#pragma once
// A textured strip laid along a curve: three curves give the middle line's
// x and y and the strip's half width over one parameter; the strip is cut
// into equal steps, kept as one triangle strip and drawn in one call. A
// light band can sweep along it (the reveal), lighting the strip around its
// middle and leaving the rest black while the texture slides along.
#include "Render/VertexBuffer.h"
#include "SceneGraph/SplinePath.h"
#include "math/Color.h"
#include "math/Vector3.h"

namespace Render {
class Texture;
}

class SplineRibbon
{
public:
    SplineRibbon() = default;
    SplineRibbon(const SplineRibbon&) = delete;
    SplineRibbon& operator=(const SplineRibbon&) = delete;

    // One key on each of the three curves.
    void AddKey(float x, float y, float width);
    // 2 x steps + 2 vertices, two for each of the steps + 1 cross sections,
    // their texture coordinates fitted to the texture's picture; then the
    // band is put at the start. A section where the curve stands still takes
    // the side of the section before it.
    void Build(int steps, const Render::Texture* texture);
    void Build(int steps, const Render::Texture& texture) { Build(steps, &texture); }
    // Both vertices of a cross section, 0 to steps; other indices do nothing.
    void SetVertexColor(int step, const Color& color);
    // Moves the light band: 0 puts it before the strip, 1 past its end.
    void SetReveal(float value);
    void SetRevealAll(float value, const Color& color);
    void SetScroll(float value) { scroll = value; }
    void SetTextureRepeat(float value) { textureRepeat = value; }
    void SetBand(float value) { band = value; }
    // Where the band's leading edge stands on the curve; z is 1 once it has
    // passed the end.
    math::Vector3 GetRevealPoint() const;
    // With the texture (and its blend mode) bound by the owner.
    void Draw();

    int GetPrimitiveCount() const { return primitiveCount; }

    SceneGraph::SplinePath<float> xCurve;
    SceneGraph::SplinePath<float> yCurve;
    SceneGraph::SplinePath<float> widthCurve;
    Render::VertexBuffer strip;
    float reveal = 0.0f;
    float scroll = -16.0f;
    float textureRepeat = 6.0f;
    float band = 0.25f;
    int steps = 0;

private:
    int primitiveCount = 0;
};
