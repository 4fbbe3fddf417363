#pragma once
// Foliage that never keeps still: one picture laid over a grid of vertices
// that drift on two sine waves, whose amplitude and speed themselves breathe
// between bounds; with shading on, a vertex darkens the farther it has
// moved. The owner translates to where the picture stands and draws it.
#include <memory>

#include "Core/XmlUtils.h"
#include "GUI/GridMesh.h"

namespace Render {
class Texture;
}

class LeafAnimation
{
public:
    // The element's "textureId", "minShift", "maxShift", "minSpeed",
    // "maxSpeed", "useColor" (on when exactly "true"), "countCols" and
    // "countRows". Each is required: a missing one is logged and read as 0
    // (or no picture, or no shading).
    void Load(const Core::XmlNode* element);
    // The same set-up from values: the grid laid over the picture and a
    // random starting phase. A count below 2 or no picture is logged and
    // leaves no grid: the leaf then neither moves nor draws.
    void Init(int cols, int rows, float minShift, float maxShift, float minSpeed, float maxSpeed,
              Render::Texture* texture, bool useColor);

    // Advances the waves by dt seconds and moves (and shades) every vertex.
    void Update(float dt);
    // The picture on its grid, in the current transform.
    void Draw();

    std::unique_ptr<GUI::GridMesh> mesh;
    float phase = 0.0f;
    float minShift = 0.0f, maxShift = 0.0f;
    float minSpeed = 0.0f, maxSpeed = 0.0f;
    Render::Texture* texture = nullptr; // the resource manager's
    bool useColor = false;
};
