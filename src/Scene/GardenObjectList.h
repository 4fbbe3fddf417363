#pragma once
// A plain ordered list of scene objects that some owner keeps apart from its
// other objects (the big tree's branches), with the operations applied to
// the whole list. The list owns nothing.
#include <string>
#include <vector>

#include "Scene/GardenObject.h"

class GardenObjectList : public std::vector<GardenObject*>
{
public:
    void UpdateAll(float dt);
    void MouseMoveAll(const IPoint& point);
    void SetEnabledAll(bool on);
    // Every pointer, in order, to the end of the target.
    void AppendTo(std::vector<GardenObject*>& target) const;
};

// The branches of the first "state" of the description file, one MegaBranch
// per "Object", replace what the list holds (without deleting it). False for
// an unreadable file, which leaves the list as it is.
bool LoadObjectStateLists(GardenObjectList& list, const std::string& path);
