#pragma once
// An object a person can carry (a broom, a basket): its pictures, where it
// is drawn over the person's walk and stay frames, and where it lies while
// nobody carries it.
#include <vector>

#include "math/FPoint.h"
#include "math/IPoint.h"

class GardenObject;

namespace Render {
class Texture;
}

struct PeopleObject
{
    // Where a carried object goes when it is put back at its place.
    static constexpr int kAtPlace = 7;

    // Pictures belong to the resource manager.
    std::vector<Render::Texture*> projectTextures;
    std::vector<Render::Texture*> inHandTextures;
    // By drawn arrow, the offset over each walk frame.
    std::vector<std::vector<FPoint>> walkOffsets;
    std::vector<FPoint> stayOffsets;
    IPoint position;
    int placement = kAtPlace;
    int depth = 0;
    // The scene object showing it, linked by the person; may be null.
    GardenObject* sceneObject = nullptr;
};
