#include "Screens/LSCloud.h"

#include <cmath>

#include "math/MathUtils.h"

LSCloud::LSCloud(const Core::XmlNode* element) : LSSprite(element)
{
    angularSpeed = Core::GetFloatAttrOr(element, "speed", 0.0f) / 1000.0f;
    center = FPoint(pos.x + float(width / 2), pos.y + float(height / 2));
    halfDiagonal = std::sqrt(float(width) * float(width) + float(height) * float(height)) / 2.0f;
    const float dx = center.x - kOrbitX;
    const float dy = center.y - kOrbitY;
    radius = std::sqrt(dx * dx + dy * dy);
    phase = std::atan2(dy, dx);
}

void LSCloud::Update(float dt)
{
    angle += angularSpeed * dt;
    const float a = angle + phase;
    center = FPoint(kOrbitX + std::cos(a) * radius, kOrbitY + std::sin(a) * radius);
    pos = FPoint(center.x - float(width / 2), center.y - float(height / 2));
    // Wholly past the edge it travels towards: the angle is mirrored about
    // the vertical through the orbit's centre, which puts the cloud just
    // beyond the opposite edge and mirrors its tilt.
    const bool goneLeft = angularSpeed > 0.0f && center.x < -halfDiagonal;
    const bool goneRight = angularSpeed < 0.0f && center.x > halfDiagonal + 1024.0f;
    if (goneLeft || goneRight)
        angle = math::Pi - angle - 2.0f * phase;
}
