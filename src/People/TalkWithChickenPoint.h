#pragma once
// A place where Tom talks with a hen: where each of them stands and faces.
#include <string>

#include "math/IPoint.h"

struct TalkWithChickenPoint
{
    std::string name;
    int arrowTom = 0;
    int arrowChicken = 0;
    IPoint posTom;
    IPoint posChicken;
};
