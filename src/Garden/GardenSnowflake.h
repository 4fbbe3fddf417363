#pragma once
// One falling snowflake of the finished garden: it falls along a random
// curve from above the top edge to below the bottom one, then starts again
// on a new curve. About one flake in fifty is a big one that turns as it
// falls.
#include "SceneGraph/SplinePath.h"
#include "math/FPoint.h"

namespace Render {
class Texture;
}

class GardenSnowflake
{
public:
    static constexpr int kBigPictures = 3;

    // A small flake on its first curve.
    GardenSnowflake();

    // A new curve from the top, and now and then a change of size.
    void Reset();
    // Along the curve; a flake at its end holds there one frame, then starts
    // again.
    void Update(float dt);
    // The picture at the flake's place, turned about its centre.
    void Draw() const;

    // The resource manager's pictures.
    Render::Texture* picture = nullptr;
    Render::Texture* bigPictures[kBigPictures] = {};
    bool big = false;
    // The fall curve: its points and their tangents.
    SceneGraph::SplinePath<FPoint> path;
    FPoint position;
    // 0 to 1 along the whole curve, at speed a second.
    float progress = 0.0f;
    float speed = 0.0f;
    float scale = 1.0f;
    float alpha = 1.0f;
    // Degrees, and degrees a second (0 for a small flake).
    float angle = 0.0f;
    float angleSpeed = 0.0f;

private:
    void MakeSmall();
};

// The point of the curve at the parameter t, 0 to 1 over all its segments:
// the last point from the end on.
FPoint PointAtParameter(const SceneGraph::SplinePath<FPoint>& path, float t);
