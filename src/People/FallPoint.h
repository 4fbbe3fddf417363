#pragma once
// Where Tom falls: he runs to the first point, then to the second, and falls
// toward his arrow (1, 2 or 3), sliding to the third point when it is given
// and by a fixed step toward the arrow when it is (-1, -1).
#include <string>

#include "math/IPoint.h"

struct FallPoint
{
    std::string name;
    int arrow = 0;
    IPoint pos1;
    IPoint pos2;
    IPoint pos3 = IPoint(-1, -1);
};
