#pragma once
// One place where a bird or a butterfly may fly to, sit or walk: a straight
// segment in scene space; a creature picks a position along it.
#include <string>

#include "Core/XmlUtils.h"
#include "math/Vector3.h"

class TiXmlElement;

class PointSegment
{
public:
    PointSegment() = default;
    PointSegment(const math::Vector3& start, const math::Vector3& end);

    // "x", "y", "z", "x2", "y2", "z2" and "name" ("noName" when absent); a
    // missing coordinate is logged and reads as 0.
    void Load(const Core::XmlNode* node);
    // "name" only when it is not "noName", then the six coordinates.
    void Save(TiXmlElement* element) const;

    // A position at a uniform fraction in [0, 1) of the way.
    math::Vector3 RandomPosition() const;
    // The same with the fraction in [low, high).
    math::Vector3 RandomPositionBetween(float low, float high) const;
    // The length in x and y only.
    float Length2D() const;

    math::Vector3 start;
    math::Vector3 end;
    // Empty for a segment added by the editor, which is not "noName".
    std::string name;
};
