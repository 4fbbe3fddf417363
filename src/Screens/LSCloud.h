#pragma once
// A cloud of the load screen: it drifts across the sky on a large circle
// about a point far below the screen, so that it rises a little towards the
// middle and sinks towards the edges, its picture turning with its travel.
// Once it has left the screen it comes back at the mirrored point beyond the
// other edge, at the same height.
#include "Screens/LSSprite.h"

class LSCloud : public LSSprite
{
public:
    // The circle's centre: the middle of the screen, 2000 below its bottom.
    static constexpr float kOrbitX = 512.0f;
    static constexpr float kOrbitY = -2000.0f;

    // The sprite's keys and "speed", the turn in thousandths of a radian per
    // second (positive: counter-clockwise, leftwards over the top).
    explicit LSCloud(const Core::XmlNode* element);

    void Update(float dt) override;

    FPoint center;
    float angularSpeed = 0.0f;
    float halfDiagonal = 0.0f;
    float radius = 0.0f;
    float phase = 0.0f;
};
