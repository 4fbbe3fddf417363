#pragma once
// A place where Tom stands during the tutorial, with the arrow he faces.
#include "math/IPoint.h"

struct TrainPoint
{
    IPoint point;
    int arrow = 0;
};
