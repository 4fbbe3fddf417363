#pragma once
// A place where the farmer talks with the dog: where each of them stands
// and faces, and whether the farmer sits down for it.
#include <string>

#include "math/IPoint.h"

struct TalkWithDogPoint
{
    IPoint posPeople;
    bool peopleSit = false;
    IPoint posDog;
    int arrowPeople = 0;
    int arrowDog = 0;
    std::string name;
};
