#pragma once
// Where on the 1024-unit-wide scene a sound comes from: -0.7 at its left
// edge, 0 in the middle, 0.7 at its right edge.

namespace Scene {

inline float ScreenPan(float x)
{
    return (x - 512.0f) / 512.0f * 0.7f;
}

} // namespace Scene
