#pragma once
// One of Tom's hen chases: where he walks and sneaks to, where the hen is
// sent, the two fall points with their directions, and the kind of chase
// between the falls with its number of laps.
#include <string>

#include "math/IPoint.h"

struct CatchChickenPoint
{
    std::string name;
    std::string nameFallPoint;
    std::string nameFallPoint2;
    std::string state;
    int numRound = 0;
    int arrowFall = 0;
    int arrowFall2 = 0;
    IPoint posWalk;
    IPoint posSlink;
    IPoint posChicken;
};
