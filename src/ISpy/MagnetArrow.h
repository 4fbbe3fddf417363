#pragma once
// The dotted arrow of the magnet tutorial: a row of arrow pieces from the
// mouse to the magnet's target that grows piece by piece, with a brighter
// piece running along it.
#include "math/IPoint.h"

namespace Render {
class Texture;
}

class MagnetArrow
{
public:
    MagnetArrow() = default;

    // target is a board point; the arrow runs in screen points.
    void Update(float dt, const IPoint& target);
    // Nothing before the first update.
    void Draw();

    // ---- state, in declaration order
    Render::Texture* texture = nullptr; // "M_Arrow", the resource manager's
    float segmentLength = 0.0f;         // the picture's height
    float segmentWidth = 0.0f;          // the picture's width
    float time = -0.01f;
    float grown = 0.0f; // pieces allowed so far
    int count = 0;      // pieces drawn
    int highlight = 0;  // the brighter piece
    IPoint from;        // the mouse
    IPoint to;          // the target

private:
    // The picture is taken at the first use: the board, and this arrow with
    // its desk, are built before the resources of the level's layer are.
    void takePicture();
};
