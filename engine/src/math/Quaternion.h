#pragma once
// A rotation as a quaternion {x, y, z, w}, w the scalar part; (0, 0, 0, 1)
// is no rotation.

namespace math {

class Matrix4;

class Quaternion
{
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    Quaternion() = default;
    Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    // Yaw turns about y, pitch about x, roll about z.
    static Quaternion FromEuler(float yaw, float pitch, float roll);
    // The rotation matrix for row vectors (fourth row and column of the identity).
    Matrix4 ToMatrix() const;
    // Spherical interpolation from this to other along the shorter arc; the
    // result is not renormalised.
    Quaternion Slerp(const Quaternion& other, float t) const;
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return a.Slerp(b, t); }
};

} // namespace math

// Most of the engine names the quaternion without its namespace.
using math::Quaternion;
