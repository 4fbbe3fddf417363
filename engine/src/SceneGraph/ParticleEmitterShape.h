#pragma once
// Birth places on the emitter shapes of the version 1 and 2 particle
// systems, and what all three versions share of spawning and drawing: the
// random draw their formulas are written in, the spread of directions, the
// sprite-sheet cell of a frame and the colour channel of a sprite.
#include "SceneGraph/ParticleSystemVer3.h"
#include "math/FPoint.h"

namespace SceneGraph {

// random(a, b) of the particle code: a + (b - a) x math::Rand() / 32768, in [a, b).
float particleRandom(float a, float b);

struct EmitterShape
{
    EmitterType type = EmitterType::Point;
    float size1 = 1.0f;
    float size2 = 1.0f;
    float size3 = 0.0f;
    float orientation = 0.0f; // radians
    const EmitterMask* mask = nullptr;
};

// A birth point on the shape, turned by the orientation (a line lies along
// the emitter's x axis), and the part of the direction the shape gives.
struct ShapePlace
{
    FPoint offset;
    float base = 0.0f;
};

ShapePlace placeOnShape(const EmitterShape& shape);

// The direction of particle i of n: spread evenly over the range, or at random.
float spreadDirection(float angle, float range, bool evenly, int index, int count);

// The sprite-sheet cell of a frame as (u1, u2, vBottom, vTop), frame 0 the
// top left cell; sizes below 1 count as 1.
void frameCell(int frame, int frameWidth, int frameHeight, int width, int height, float& u1, float& u2,
               float& vBottom, float& vTop);

// An 8-bit channel: a 0..255 value times a 0..255 device channel / 255, times
// a multiplier, in that order of operations, cut toward zero and clamped.
int scaledChannel(float value, int channel, float multiplier = 1.0f);

} // namespace SceneGraph
