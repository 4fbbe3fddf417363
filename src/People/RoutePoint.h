#pragma once
// One point of the route a person walks: where it lies, the direction and
// speed of the segment that starts there, and that segment's length.
#include "math/IPoint.h"

struct RoutePoint
{
    // The point is shown at (position.x, position.y + h).
    int h = 0;
    IPoint position;
    // -1 for the last point.
    int arrow = -1;
    // Segment progress per second at walk speed factor 1.
    float speed = 0.0f;
    float length = 0.0f;

    // Where the point is shown and walked through.
    IPoint ScreenPoint() const { return IPoint(position.x, position.y + h); }
};
