/*
 * Reads float points from XML and provides their length, rotation and curve maths. Distance builds
 * on Length, Rotated turns a copy through Rotate, and Hermite borrows the 3D version with z at 0.
 */
#include "math/FPoint.h"

#include <cmath>

#include <rapidxml.hpp>

#include "Core/StringUtils.h"
#include "math/MathUtils.h"

FPoint::FPoint(const rapidxml::xml_node<char>* node)
{
    if (!node)
        return;
    if (const auto* attribute = node->first_attribute("x"))
        x = Core::StrToFloat(attribute->value());
    if (const auto* attribute = node->first_attribute("y"))
        y = Core::StrToFloat(attribute->value());
}

IPoint FPoint::ToIPoint() const
{
    return IPoint(math::Round(x), math::Round(y));
}

float FPoint::Length() const
{
    return std::sqrt(x * x + y * y);
}

float FPoint::Distance(const FPoint& other) const
{
    return (*this - other).Length();
}

float FPoint::Angle() const
{
    return std::atan2(y, x);
}

FPoint& FPoint::Rotate(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Both results are computed before x is overwritten, since ry needs the old x; a quarter turn
    // takes (1, 0) to about (0, 1).
    const float rx = x * c - y * s;
    const float ry = x * s + y * c;
    x = rx;
    y = ry;
    return *this;
}

FPoint FPoint::Rotated(float angle) const
{
    FPoint copy = *this;
    return copy.Rotate(angle);
}

FPoint FPoint::Hermite(const FPoint& p0, const FPoint& p1, const FPoint& m0, const FPoint& m1, float t)
{
    const math::Vector3 v = math::Hermite(p0.ToVector3(), p1.ToVector3(), m0.ToVector3(), m1.ToVector3(), t);
    return FPoint(v.x, v.y);
}

FPoint LerpPoint(const FPoint& a, const FPoint& b, float t)
{
    if (t <= 0.0f)
        return a;
    // Returning b itself avoids the rounding of a + (b - a).
    if (t >= 1.0f)
        return b;
    return FPoint(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
}
