#pragma once
// One wing of the small 3D creatures: its picture hinged on the body axis
// (the picture's left edge, its vertical middle on the axis), raised by an
// angle about that axis, and for the other side mirrored across it. Drawn
// in the current transform, which places the body.
namespace Render {
class Texture;
}

namespace Scene {

// halfHeight puts the picture's middle on the axis; degrees about the y axis.
void DrawHingedWing(Render::Texture& wing, float degrees, bool mirrored, float halfHeight);

} // namespace Scene
