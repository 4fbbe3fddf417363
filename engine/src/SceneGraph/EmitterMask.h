#pragma once
// Birth points taken from the visible pixels of a picture: the pixels are
// grouped by quantised opacity, and a point is picked more often the more
// opaque its pixel is.
#include <cstdint>
#include <vector>

#include "math/FPoint.h"

namespace Render {
class Texture;
}

namespace SceneGraph {

struct EmitterMaskPoint
{
    int16_t x = 0;
    int16_t y = 0;
};

struct EmitterMaskLevel
{
    // The quantised alpha while building; afterwards the level's weight
    // (value x number of points).
    float value = 0.0f;
    std::vector<EmitterMaskPoint> points;
};

class EmitterMask
{
public:
    // From a texture just made from the mask picture: its own pixels when it
    // kept them, else the pixels still waiting in the decode buffer. Pictures
    // without four-byte pixels give no level (logged).
    void build(const Render::Texture& picture);
    // From pixels of 4 bytes (alpha fourth), rows of textureWidth pixels one
    // after another; only the picture's part (pictureWidth x pictureHeight)
    // counts. Points are relative to the picture's centre.
    void build(const unsigned char* pixels, int textureWidth, int textureHeight, int pictureWidth,
               int pictureHeight);
    // A birth point: a random pixel by weight plus a random fraction of a
    // pixel, scaled; (0, 0) without levels.
    FPoint randomPoint(float scale) const;

    // The smallest step i x 255 / levelCount (i = 1..levelCount) not below alpha.
    int quantiseAlpha(int alpha) const;
    // The level of that value, made (in ascending order) when missing.
    EmitterMaskLevel& levelFor(float value);
    void clear();

    // A negative scale becomes 0.
    void setScaleX(float s) { scaleX = s < 0.0f ? 0.0f : s; }
    void setScaleY(float s) { scaleY = s < 0.0f ? 0.0f : s; }

    std::vector<EmitterMaskLevel> levels; // ascending by value
    uint8_t levelCount = 10;
    float totalWeight = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    uint8_t alphaMin = 1;
    uint8_t alphaMax = 255;
};

} // namespace SceneGraph
