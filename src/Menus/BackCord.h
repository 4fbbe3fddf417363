#pragma once
// A cord drawn behind the player signs: one quad whose lower corners move
// with the thing below and whose upper corners move with the thing above.
#include "math/FPoint.h"

namespace Render {
class Texture;
}

class BackCord
{
public:
    // The corners and texture coordinates from the picture's size, the
    // rest point being the cord's lower left corner.
    void SetUp(Render::Texture* texture, FPoint rest);
    void Draw(FPoint lower, FPoint upper) const;

    Render::Texture* texture = nullptr; // the resource manager's
    FPoint rest;
    // Lower left, lower right, upper left, upper right.
    FPoint corners[4];
    float uEnd = 0.0f, vEnd = 0.0f;
};
