#pragma once
// A place where the farmer greets the player: who takes part, the tree and
// the first web node of the way there, and where the farmer, the dog and
// Tom stand, each with the arrow it faces.
#include <string>

#include "math/IPoint.h"

struct StayPoint
{
    std::string name;
    std::string person;
    std::string tree;
    int firstVertex = 0;
    IPoint posRadur;
    int arrowRadur = 0;
    IPoint posDog;
    int arrowDog = 0;
    IPoint posTom;
    int arrowTom = 0;
};
