#pragma once
// A point or direction in 3D: three floats with the usual vector arithmetic;
// two vectors compare equal within 0.00001 per component.

namespace math {

class Matrix4;

class Vector3
{
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vector3() = default;
    explicit Vector3(float v) : x(v), y(v), z(v) {}
    Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    Vector3 operator-() const { return Vector3(-x, -y, -z); }
    Vector3 operator+(const Vector3& v) const { return Vector3(x + v.x, y + v.y, z + v.z); }
    Vector3 operator-(const Vector3& v) const { return Vector3(x - v.x, y - v.y, z - v.z); }
    Vector3& operator+=(const Vector3& v) { x += v.x; y += v.y; z += v.z; return *this; }
    Vector3& operator-=(const Vector3& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    Vector3 operator*(float f) const { return Vector3(x * f, y * f, z * f); }
    Vector3& operator*=(float f) { x *= f; y *= f; z *= f; return *this; }
    // Division multiplies by the reciprocal, as everywhere in the engine.
    Vector3 operator/(float f) const;
    Vector3& operator/=(float f);

    bool Equals(const Vector3& other, float eps) const;
    bool operator==(const Vector3& other) const { return Equals(other, 0.00001f); }
    bool operator!=(const Vector3& other) const { return !(*this == other); }

    float Length() const;
    float Distance(const Vector3& other) const;
    // Scales to unit length in place; a zero vector stays zero.
    Vector3& Normalize();

    // (x, y, z, 1) times m, keeping the first three results (no division by w).
    Vector3 TransformCoord(const Matrix4& m) const;
    // (x, y, z, 0) times m: only the upper 3 x 3 part acts.
    Vector3 TransformNormal(const Matrix4& m) const;
    static Vector3 TransformCoord(const Vector3& v, const Matrix4& m) { return v.TransformCoord(m); }
    static Vector3 TransformNormal(const Vector3& v, const Matrix4& m) { return v.TransformNormal(m); }

    // this + (other - this) t, not clamped.
    Vector3 Lerp(const Vector3& other, float t) const;
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a.Lerp(b, t); }
};

inline Vector3 operator*(float f, const Vector3& v) { return v * f; }

float Dot(const Vector3& a, const Vector3& b);
Vector3 Cross(const Vector3& a, const Vector3& b);
// Cubic Hermite curve from p0 to p1 with tangents m0 and m1, per component.
Vector3 Hermite(const Vector3& p0, const Vector3& p1, const Vector3& m0, const Vector3& m1, float t);
// Clamped interpolation: t <= 0 gives a, t >= 1 gives b.
Vector3 lerpVector3(const Vector3& a, const Vector3& b, float t);
// The counter-clockwise turn about +z from a to b, in [0, 2 pi); 0 when
// either vector has no length.
float AngleBetween(const Vector3& a, const Vector3& b);

} // namespace math
