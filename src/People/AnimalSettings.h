#pragma once
// "Animal_Settings.xml", the settings file the dog and the hens share: one
// reader for the element of an animal ("Dog" or "Chicken") under the root,
// with the gaits' rates, the walk and stay animations, the draw offsets,
// and the parts only the dog reads (its objects, purchase out-points and
// ball points) or only the hens read (their roost, landing and run points).
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "People/DropPoint.h"
#include "People/PeopleObject.h"
#include "People/PeopleParent.h"
#include "math/FPoint.h"
#include "math/IPoint.h"
#include "math/Vector3.h"

struct AnimalSettings
{
    static const char* const kFile;

    // Reads the root's first child element of that name; false, with
    // everything left empty, when the file or the element is missing (the
    // element's absence is logged).
    bool Read(const std::string& animal);

    std::vector<float> walkRates;
    std::vector<float> runRates;
    PeopleParent::AnimationMap walkAnims;
    PeopleParent::AnimationMap stayAnims;
    // By animation name: the draw offset, plain and mirrored; the first of
    // a name kept.
    std::map<std::string, std::pair<IPoint, IPoint>> animOffsets;

    // Where the dog's objects lie, before he first drops one, he faces them
    // from the side of arrow 1: the linked ball is placed before the mouth of
    // a dog facing that way.
    static constexpr int kDogObjectArrow = 1;

    // The dog's, each with placement kDogObjectArrow.
    std::map<std::string, PeopleObject> objects;
    std::map<std::string, std::vector<DropPoint>> outPurchasePoints;
    // "yBound" is 0 where a point has none.
    std::vector<DropPoint> ballPoints;

    // The hens'.
    std::vector<FPoint> roostPoints;
    std::vector<FPoint> landPoints;
    std::vector<math::Vector3> runPoints;
};
