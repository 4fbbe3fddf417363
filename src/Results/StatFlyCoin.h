#pragma once
// One coin of a results coin stream: after a short random delay it runs
// along the stream's path at its own speed, wobbling about the path and
// turning from its start angle to its end angle.
#include "math/IPoint.h"

class StatFlyCoin
{
public:
    // Draws its random delay, speed, wobble, angles and offset, in that order.
    StatFlyCoin();

    // d is the stream's scaled time: the delay runs out first, then the flight.
    void Advance(float d);
    // The wobble about the path, in pixels.
    float OffsetX() const;
    float OffsetY() const;
    // Degrees: 0 while waiting, then turning to endAngle.
    float Angle() const;
    // Along the path: 0 while waiting, at most 1.
    float Progress() const;
    bool IsArrived() const { return progress >= 1.0f; }

    float delay;
    float progress = 0.0f;
    float speed;
    float amplitude;
    float startAngle;
    float endAngle;
    IPoint offset;
};
