#pragma once
// A named place of the hall the people walk to: for each look of the
// purchase of the same name, named sets of points, each point with the
// facing a person takes on arrival.
#include <string>
#include <vector>

#include "math/IPoint.h"

struct HallPoint
{
    IPoint position;
    // -1 when the file gives none.
    int arrow = -1;
};

struct NamedPoints
{
    std::string name;
    std::vector<HallPoint> points;
};

struct HallPositionVariant
{
    int progress = 0;
    std::vector<NamedPoints> pointSets;
};

struct HallPosition
{
    std::string name;
    // Entry v serves the purchase's chosen variant v.
    std::vector<HallPositionVariant> variants;
};
