#pragma once
// One small leaf of a lawn that is being bought: it waits, then flies from
// a random spot near its place on the lawn's picture onto it, fading in,
// passing a little above its place halfway and spinning as it lands.
#include "SceneGraph/SplinePath.h"
#include "math/Color.h"

namespace Render {
class Texture;
}

struct GazoneLeaf
{
    // A leaf landing on the point (px, py) of the lawn's picture, with its
    // delay, speed, size and flight drawn from the engine's generator.
    GazoneLeaf(float px, float py);

    // Waits out the delay, then moves on along the flight, up to its end.
    void Update(float dt);
    // Relative to the lawn's position, in the lawn's frame.
    void Draw() const;
    bool HasLanded() const { return t >= 1.0f; }

    // Belongs to the resource manager.
    Render::Texture* picture = nullptr;
    SceneGraph::SplinePath<float> xPath;
    SceneGraph::SplinePath<float> yPath;
    SceneGraph::SplinePath<float> alphaPath;
    // Degrees.
    SceneGraph::SplinePath<float> anglePath;
    // Position along the paths, 0 to 1.
    float t = 0.0f;
    float delay = 0.0f;
    float speed = 1.0f;
    Color colour = Color(255, 255, 255, 255);
    float scale = 1.0f;
};
