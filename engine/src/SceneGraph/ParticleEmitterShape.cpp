/*
 * Free functions that keep no state of their own. placeOnShape draws a point in the shape's
 * unturned frame and then rotates it, giving a base direction beside it; spreadDirection gives an
 * angle within a range. frameCell and scaledChannel turn a frame number and a colour value into
 * what a sprite is drawn with, clamping odd input instead of refusing it.
 */
#include "SceneGraph/ParticleEmitterShape.h"

#include <algorithm>
#include <cmath>

#include "math/Random.h"

namespace SceneGraph {

float particleRandom(float a, float b)
{
    // A draw of 16384 gives the midpoint. Equal bounds give that value, and a greater than b also
    // works, running downwards.
    return a + (b - a) * (static_cast<float>(math::Rand()) / 32768.0f);
}

ShapePlace placeOnShape(const EmitterShape& shape)
{
    ShapePlace place;
    float qx = 0.0f, qy = 0.0f;
    const float halfPi = ParticlePi / 2.0f;
    switch (shape.type)
    {
    case EmitterType::Point:
        // A point skips the rotation and keeps base 0, so the orientation has no effect on it.
        return place;
    case EmitterType::Line:
        qx = particleRandom(-shape.size1 / 2.0f, shape.size1 / 2.0f);
        place.base = shape.orientation + halfPi;
        break;
    case EmitterType::Rect:
        qx = particleRandom(-shape.size1 / 2.0f, shape.size1 / 2.0f);
        qy = particleRandom(-shape.size2 / 2.0f, shape.size2 / 2.0f);
        place.base = shape.orientation + halfPi;
        break;
    case EmitterType::Ellipse: {
        const float a = particleRandom(0.0f, 2.0f * ParticlePi);
        // size1 and size2 are radii, and size3 is the width of the ring centred on them: radius
        // 100 with thickness 20 draws from 90 to 110. The two radii are drawn independently of
        // each other.
        const float rh = particleRandom(shape.size1 - shape.size3 / 2.0f, shape.size1 + shape.size3 / 2.0f);
        const float rv = particleRandom(shape.size2 - shape.size3 / 2.0f, shape.size2 + shape.size3 / 2.0f);
        qx = std::cos(a) * rh;
        qy = std::sin(a) * rv;
        place.base = shape.orientation + a;
        break;
    }
    case EmitterType::Mask: {
        // Without a mask the particle is born at the centre, still with a base direction.
        if (shape.mask != nullptr)
        {
            const FPoint p = shape.mask->randomPoint(1.0f);
            qx = p.x;
            qy = p.y;
        }
        place.base = shape.orientation + halfPi;
        break;
    }
    }
    // Rotates about the emitter's centre: (10, 0) turned by half pi becomes (0, 10).
    const float c = std::cos(shape.orientation);
    const float s = std::sin(shape.orientation);
    place.offset = FPoint(qx * c - qy * s, qx * s + qy * c);
    return place;
}

float spreadDirection(float angle, float range, bool evenly, int index, int count)
{
    // Dividing by count, not count - 1, leaves out the far end, so a full circle gets no doubled
    // direction: 4 particles over 360 degrees around 0 take -180, -90, 0 and 90.
    if (evenly)
        return angle - range / 2.0f + range * static_cast<float>(index) / static_cast<float>(count > 0 ? count : 1);
    return particleRandom(angle - range / 2.0f, angle + range / 2.0f);
}

void frameCell(int frame, int frameWidth, int frameHeight, int width, int height, float& u1, float& u2,
               float& vBottom, float& vTop)
{
    const int fw = std::max(1, frameWidth);
    const int fh = std::max(1, frameHeight);
    const int w = std::max(1, width);
    const int h = std::max(1, height);
    // A frame wider than the picture still leaves one column.
    const int columns = std::max(1, w / fw);
    const int cell = std::max(0, frame);
    const int column = cell % columns;
    const int row = cell / columns;
    const auto unit = [](float v) { return std::min(1.0f, std::max(0.0f, v)); };
    // In a 128 by 64 picture with 32 by 32 frames, frame 5 is column 1, row 1: u runs from 0.25 to
    // 0.5 and v from 0 to 0.5. Rows count from the top but v from the bottom, hence the
    // subtraction. A frame below the last row is clamped to a cell of no height.
    u1 = unit(static_cast<float>(fw * column) / static_cast<float>(w));
    u2 = unit(static_cast<float>(fw * (column + 1)) / static_cast<float>(w));
    vBottom = unit(1.0f - static_cast<float>(fh * (row + 1)) / static_cast<float>(h));
    vTop = unit(1.0f - static_cast<float>(fh * row) / static_cast<float>(h));
}

int scaledChannel(float value, int channel, float multiplier)
{
    const float v = value * static_cast<float>(channel) / 255.0f * multiplier;
    // Written as a negation so that NaN also gives 0. Both limits are tested before the cast,
    // because converting a float outside the int range is undefined.
    if (!(v > 0.0f))
        return 0;
    if (v >= 255.0f)
        return 255;
    return static_cast<int>(v);
}

} // namespace SceneGraph
