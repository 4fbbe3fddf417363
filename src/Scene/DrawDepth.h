#pragma once
// The depth order the scenes draw their objects in: an object farther back
// (a larger y plus yBound) is drawn first, under the others.
#include "Scene/GardenObject.h"

// Objects past this yBound are a scene's background: two of them are ordered
// by the tops of their rectangles instead.
constexpr float kBackgroundYBound = 999.0f;

// Whether b is drawn before (under) a: the larger depth key first; of equal
// keys, with the tie rule, the larger y.
bool DrawsBefore(const GardenObject* b, const GardenObject* a, bool tieRule);
