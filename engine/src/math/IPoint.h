#pragma once
// An integer point {x, y} in virtual-screen or pixel coordinates.
#include "math/XmlForward.h"

namespace math {
class Vector3;
}

class IPoint
{
public:
    int x = 0;
    int y = 0;

    IPoint() = default;
    IPoint(int x_, int y_) : x(x_), y(y_) {}
    // Attributes "x" and "y" as ints; a missing attribute (or element) leaves 0.
    explicit IPoint(const TiXmlElement* element);
    explicit IPoint(const rapidxml::xml_node<char>* node);

    IPoint operator-() const { return IPoint(-x, -y); }
    IPoint& Add(const IPoint& p) { x += p.x; y += p.y; return *this; }
    IPoint operator+(const IPoint& p) const { return IPoint(x + p.x, y + p.y); }
    IPoint operator-(const IPoint& p) const { return IPoint(x - p.x, y - p.y); }
    IPoint& operator+=(const IPoint& p) { return Add(p); }
    IPoint& operator-=(const IPoint& p) { x -= p.x; y -= p.y; return *this; }
    IPoint operator*(int f) const { return IPoint(x * f, y * f); }
    bool operator==(const IPoint& p) const { return x == p.x && y == p.y; }
    bool operator!=(const IPoint& p) const { return x != p.x || y != p.y; }

    // (x, y, 0).
    math::Vector3 ToVector3() const;
};
