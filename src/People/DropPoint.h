#pragma once
// A place where a person stands or puts something down: the point, the
// arrow it faces there and the depth of what it puts down (-1: the object
// keeps its own).
#include "math/IPoint.h"

struct DropPoint
{
    IPoint position;
    int arrow = 0;
    int yBound = -1;
};
