#pragma once
// A float point {x, y}; angles are in radians, counter-clockwise with y up.
#include "math/IPoint.h"
#include "math/Vector3.h"

class FPoint
{
public:
    float x = 0.0f;
    float y = 0.0f;

    FPoint() = default;
    FPoint(float x_, float y_) : x(x_), y(y_) {}
    FPoint(const IPoint& p) : x(static_cast<float>(p.x)), y(static_cast<float>(p.y)) {}
    // Attributes "x" and "y" as floats; a missing attribute (or node) leaves 0.
    explicit FPoint(const rapidxml::xml_node<char>* node);

    // Each coordinate rounded halves away from zero.
    IPoint ToIPoint() const;
    void GetXY(float& outX, float& outY) const { outX = x; outY = y; }
    math::Vector3 ToVector3() const { return math::Vector3(x, y, 0.0f); }

    FPoint operator-() const { return FPoint(-x, -y); }
    FPoint operator+(const FPoint& p) const { return FPoint(x + p.x, y + p.y); }
    FPoint operator-(const FPoint& p) const { return FPoint(x - p.x, y - p.y); }
    FPoint& operator+=(const FPoint& p) { x += p.x; y += p.y; return *this; }
    FPoint& operator-=(const FPoint& p) { x -= p.x; y -= p.y; return *this; }
    FPoint operator*(float f) const { return FPoint(x * f, y * f); }
    FPoint operator/(float f) const { return FPoint(x / f, y / f); }
    bool operator==(const FPoint& p) const { return x == p.x && y == p.y; }
    bool operator!=(const FPoint& p) const { return !(*this == p); }
    FPoint Shifted(float dx, float dy) const { return FPoint(x + dx, y + dy); }
    FPoint Scaled(float sx, float sy) const { return FPoint(x * sx, y * sy); }

    float Length() const;
    float Distance(const FPoint& other) const;
    // atan2(y, x), in (-pi, pi].
    float Angle() const;
    // Turns about the origin by angle radians, counter-clockwise.
    FPoint& Rotate(float angle);
    FPoint Rotated(float angle) const;

    // Cubic Hermite curve from p0 to p1 with tangents m0 and m1, per coordinate.
    static FPoint Hermite(const FPoint& p0, const FPoint& p1, const FPoint& m0, const FPoint& m1, float t);
};

// Clamped interpolation: t <= 0 gives a, t >= 1 gives b.
FPoint LerpPoint(const FPoint& a, const FPoint& b, float t);
