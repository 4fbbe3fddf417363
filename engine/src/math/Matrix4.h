#pragma once
// A 4 x 4 float matrix for row vectors: a point is a row multiplied from the
// left, so a * b transforms by a, then by b, and the translation is the fourth
// row (elements 12, 13, 14). Stored row by row, which is also the column-major
// layout a column-vector shader expects.
#include "math/Vector3.h"

namespace math {

class Quaternion;

class Matrix4
{
public:
    float m[16];

    // The identity.
    Matrix4();
    // Sixteen values, row by row.
    Matrix4(float m00, float m01, float m02, float m03,
            float m10, float m11, float m12, float m13,
            float m20, float m21, float m22, float m23,
            float m30, float m31, float m32, float m33);

    static const Matrix4 Identity;

    void SetIdentity();

    float& operator()(int row, int column) { return m[row * 4 + column]; }
    float operator()(int row, int column) const { return m[row * 4 + column]; }
    const float* data() const { return m; }

    // result = a * b; result may be a or b.
    static void Multiply(const Matrix4& a, const Matrix4& b, Matrix4& result);
    friend Matrix4 operator*(const Matrix4& a, const Matrix4& b);
    Matrix4& operator*=(const Matrix4& other);
    friend Matrix4 operator-(const Matrix4& a, const Matrix4& b);
    Matrix4& operator+=(const Matrix4& other);
    Matrix4 operator*(float f) const;
    Matrix4& operator*=(float f);

    bool Equals(const Matrix4& other, float eps) const;
    bool operator==(const Matrix4& other) const { return Equals(other, 0.00001f); }
    bool operator!=(const Matrix4& other) const { return !Equals(other, 0.00001f); }

    // Element-wise this + t (other - this), not clamped.
    Matrix4 Lerp(const Matrix4& other, float t) const;
    static Matrix4 Lerp(const Matrix4& a, const Matrix4& b, float t) { return a.Lerp(b, t); }

    Vector3 GetTranslation() const { return Vector3(m[12], m[13], m[14]); }

    static Matrix4 RotationX(float angle);
    static Matrix4 RotationY(float angle);
    static Matrix4 RotationZ(float angle);
    // Yaw about y, pitch about x, roll about z, through the quaternion.
    static Matrix4 RotationYawPitchRoll(float yaw, float pitch, float roll);
    // angles.y is the yaw, angles.x the pitch, angles.z the roll.
    static Matrix4 Rotation(const Vector3& angles);
    static Matrix4 Scaling(float sx, float sy, float sz);
    static Matrix4 Scaling(const Vector3& scale);
    static Matrix4 Translation(float tx, float ty, float tz);
    static Matrix4 Translation(const Vector3& translation);
    // The right-handed off-centre perspective of the view volume whose near
    // plane spans left..right and bottom..top at distance zn, depth running
    // 0 at zn to 1 at zf.
    static Matrix4 PerspectiveOffCenterRH(float left, float right, float bottom, float top, float zn, float zf);

    // Splits into scale, rotation and translation such that Compose of the
    // three gives this matrix back (for matrices that are scale, rotation and
    // translation). A zero scale component leaves no rotation to recover: the
    // rotation is then the identity.
    void Decompose(Vector3& scale, Quaternion& rotation, Vector3& translation) const;
    static Matrix4 Compose(const Vector3& scale, const Quaternion& rotation, const Vector3& translation);
};

} // namespace math

// Most of the engine names the matrix without its namespace.
using math::Matrix4;
