#pragma once
// A portrait's eyes: the whites and two pupils that wander on their own or
// look towards a point, always a short way from their centres.
#include "math/IPoint.h"
#include "math/Vector3.h"

namespace Render {
class Texture;
}

class PortraitEyes
{
public:
    void Wander(float dt);
    // v is the point seen from the eyes' reference point.
    void LookAt(IPoint v);
    void Draw();

    Render::Texture* texEye = nullptr;
    Render::Texture* texLeft = nullptr;
    Render::Texture* texRight = nullptr;
    IPoint posLeft;
    IPoint posRight;
    math::Vector3 look = math::Vector3(0.0f, 0.0f, 500.0f);
    math::Vector3 lookFrom = math::Vector3(0.0f, 0.0f, 500.0f);
    math::Vector3 lookTo = math::Vector3(0.0f, 0.0f, 500.0f);
    float lookTimer = 0.0f;
    float lookTime = 2.0f;
};
