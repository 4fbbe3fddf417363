#pragma once
// A cord drawn in front of the player signs: a strip of three pieces, an
// 8-pixel piece at each end that moves with the thing it is tied to and a
// middle that stretches between them.
#include "math/FPoint.h"

namespace Render {
class Texture;
}

class FrontCord
{
public:
    // The edges, levels and texture coordinates from the picture's sizes,
    // the rest point being the middle of the cord's lower end.
    void SetUp(Render::Texture* texture, FPoint rest);
    // The lower end moved by `lower`, the upper end by `upper`.
    void Draw(FPoint lower, FPoint upper) const;

    Render::Texture* texture = nullptr; // the resource manager's
    FPoint rest;
    float x0 = 0.0f, x1 = 0.0f;
    float y[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float uStart = 0.05f, uEnd = 0.0f;
    float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};

    // The length of each end piece.
    static constexpr float kEndPiece = 8.0f;
};
