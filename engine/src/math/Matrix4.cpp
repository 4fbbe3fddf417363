/*
 * Builds and combines row-vector matrices. Products go through Multiply, whichever operator asks
 * for them, while sums, differences and blends treat the sixteen elements alike and know nothing
 * of rotation or translation. Euler angles become a quaternion first and a matrix after. Compose
 * and Decompose are a pair: both hold the rotation transposed against what Quaternion::ToMatrix
 * gives, so a change of convention in one has to be made in the other.
 */
#include "math/Matrix4.h"

#include <cmath>

#include "math/MathUtils.h"
#include "math/Quaternion.h"

namespace math {

const Matrix4 Matrix4::Identity;

Matrix4::Matrix4()
    : m{1.0f, 0.0f, 0.0f, 0.0f,
        0.0f, 1.0f, 0.0f, 0.0f,
        0.0f, 0.0f, 1.0f, 0.0f,
        0.0f, 0.0f, 0.0f, 1.0f}
{
}

Matrix4::Matrix4(float m00, float m01, float m02, float m03,
                 float m10, float m11, float m12, float m13,
                 float m20, float m21, float m22, float m23,
                 float m30, float m31, float m32, float m33)
    : m{m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33}
{
}

void Matrix4::SetIdentity()
{
    *this = Identity;
}

void Matrix4::Multiply(const Matrix4& a, const Matrix4& b, Matrix4& result)
{
    // Computed apart and copied, so that result may be one of the operands.
    // Row by row (each row of the result a sum of b's rows), so that the
    // four columns are worked out side by side.
    float product[16];
    for (int i = 0; i < 4; ++i) {
        const float* r = a.m + i * 4;
        for (int j = 0; j < 4; ++j)
            product[i * 4 + j] = r[0] * b.m[j] + r[1] * b.m[4 + j] + r[2] * b.m[8 + j] + r[3] * b.m[12 + j];
    }
    for (int i = 0; i < 16; ++i)
        result.m[i] = product[i];
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b)
{
    Matrix4 result;
    Matrix4::Multiply(a, b, result);
    return result;
}

Matrix4& Matrix4::operator*=(const Matrix4& other)
{
    Multiply(*this, other, *this);
    return *this;
}

Matrix4 operator-(const Matrix4& a, const Matrix4& b)
{
    Matrix4 result;
    for (int i = 0; i < 16; ++i)
        result.m[i] = a.m[i] - b.m[i];
    return result;
}

Matrix4& Matrix4::operator+=(const Matrix4& other)
{
    for (int i = 0; i < 16; ++i)
        m[i] += other.m[i];
    return *this;
}

Matrix4 Matrix4::operator*(float f) const
{
    Matrix4 result = *this;
    return result *= f;
}

Matrix4& Matrix4::operator*=(float f)
{
    // Element 15 is scaled too, so Identity * 2 is not the same as Scaling(2, 2, 2), which leaves
    // that element at 1.
    for (float& e : m)
        e *= f;
    return *this;
}

bool Matrix4::Equals(const Matrix4& other, float eps) const
{
    for (int i = 0; i < 16; ++i) {
        if (!IsNear(m[i], other.m[i], eps))
            return false;
    }
    return true;
}

Matrix4 Matrix4::Lerp(const Matrix4& other, float t) const
{
    Matrix4 result;
    // Blending elements does not keep a rotation a rotation: halfway from the identity to a half
    // turn about z, elements 0 and 5 are both 0 and the x-y plane collapses.
    for (int i = 0; i < 16; ++i)
        result.m[i] = m[i] + t * (other.m[i] - m[i]);
    return result;
}

Matrix4 Matrix4::RotationX(float angle)
{
    const float c = Cos(angle);
    const float s = Sin(angle);
    return Matrix4(1, 0, 0, 0,
                   0, c, s, 0,
                   0, -s, c, 0,
                   0, 0, 0, 1);
}

Matrix4 Matrix4::RotationY(float angle)
{
    const float c = Cos(angle);
    const float s = Sin(angle);
    return Matrix4(c, 0, -s, 0,
                   0, 1, 0, 0,
                   s, 0, c, 0,
                   0, 0, 0, 1);
}

Matrix4 Matrix4::RotationZ(float angle)
{
    const float c = Cos(angle);
    const float s = Sin(angle);
    return Matrix4(c, s, 0, 0,
                   -s, c, 0, 0,
                   0, 0, 1, 0,
                   0, 0, 0, 1);
}

Matrix4 Matrix4::RotationYawPitchRoll(float yaw, float pitch, float roll)
{
    // The quaternion applies the roll first, then the pitch, then the yaw, so this equals
    // RotationZ(roll) * RotationX(pitch) * RotationY(yaw) up to rounding.
    return Quaternion::FromEuler(yaw, pitch, roll).ToMatrix();
}

Matrix4 Matrix4::Rotation(const Vector3& angles)
{
    return RotationYawPitchRoll(angles.y, angles.x, angles.z);
}

Matrix4 Matrix4::Scaling(float sx, float sy, float sz)
{
    Matrix4 result;
    result.m[0] = sx;
    result.m[5] = sy;
    result.m[10] = sz;
    return result;
}

Matrix4 Matrix4::Scaling(const Vector3& scale)
{
    return Scaling(scale.x, scale.y, scale.z);
}

Matrix4 Matrix4::Translation(float tx, float ty, float tz)
{
    Matrix4 result;
    result.m[12] = tx;
    result.m[13] = ty;
    result.m[14] = tz;
    return result;
}

Matrix4 Matrix4::Translation(const Vector3& translation)
{
    return Translation(translation.x, translation.y, translation.z);
}

Matrix4 Matrix4::PerspectiveOffCenterRH(float l, float r, float b, float t, float zn, float zf)
{
    // The -1 puts -z into w, so the view looks down negative z. With zn = 1 and zf = 3 both depth
    // terms are -1.5: z = -1 gives (1.5 - 1.5) / 1 = 0 and z = -3 gives (4.5 - 1.5) / 3 = 1. l and
    // r, b and t, zn and zf must differ, or a term divides by zero.
    return Matrix4(2 * zn / (r - l), 0, 0, 0,
                   0, 2 * zn / (t - b), 0, 0,
                   (l + r) / (r - l), (t + b) / (t - b), zf / (zn - zf), -1,
                   0, 0, zn * zf / (zn - zf), 0);
}

namespace {

// The unit quaternion q whose ToMatrix() has the upper 3 x 3 part r.
Quaternion quaternionFromRotation(const float r[3][3])
{
    Quaternion q;
    const float trace = r[0][0] + r[1][1] + r[2][2];
    // Each branch takes one component from the diagonal and divides by four times it for the
    // others, so the branch is chosen to keep s at 2 or more for a true rotation. The identity has
    // trace 3, giving s = 4 and w = 1. A half turn about x has the diagonal 1, -1, -1 and trace
    // -1: the first branch would divide by zero, the second gives s = 4, x = 1 and w = 0.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f; // 4w
        q.w = 0.25f * s;
        q.x = (r[1][2] - r[2][1]) / s;
        q.y = (r[2][0] - r[0][2]) / s;
        q.z = (r[0][1] - r[1][0]) / s;
    } else if (r[0][0] >= r[1][1] && r[0][0] >= r[2][2]) {
        const float s = std::sqrt(1.0f + r[0][0] - r[1][1] - r[2][2]) * 2.0f; // 4x
        q.x = 0.25f * s;
        q.w = (r[1][2] - r[2][1]) / s;
        q.y = (r[0][1] + r[1][0]) / s;
        q.z = (r[2][0] + r[0][2]) / s;
    } else if (r[1][1] >= r[2][2]) {
        const float s = std::sqrt(1.0f + r[1][1] - r[0][0] - r[2][2]) * 2.0f; // 4y
        q.y = 0.25f * s;
        q.w = (r[2][0] - r[0][2]) / s;
        q.x = (r[0][1] + r[1][0]) / s;
        q.z = (r[1][2] + r[2][1]) / s;
    } else {
        const float s = std::sqrt(1.0f + r[2][2] - r[0][0] - r[1][1]) * 2.0f; // 4z
        q.z = 0.25f * s;
        q.w = (r[0][1] - r[1][0]) / s;
        q.x = (r[2][0] + r[0][2]) / s;
        q.y = (r[1][2] + r[2][1]) / s;
    }
    return q;
}

} // namespace

void Matrix4::Decompose(Vector3& scale, Quaternion& rotation, Vector3& translation) const
{
    const Matrix4& a = *this;
    // A pure diagonal keeps its signs, which lengths would lose: 2, -3, 1 gives the scale (2, -3,
    // 1) and no rotation. An exact half turn about z therefore comes back as the scale (-1, -1,
    // 1), which Compose turns into the same matrix.
    if (a(0, 1) == 0.0f && a(0, 2) == 0.0f && a(1, 0) == 0.0f &&
        a(1, 2) == 0.0f && a(2, 0) == 0.0f && a(2, 1) == 0.0f) {
        scale = Vector3(a(0, 0), a(1, 1), a(2, 2));
    } else {
        scale = Vector3(Vector3(a(0, 0), a(0, 1), a(0, 2)).Length(),
                        Vector3(a(1, 0), a(1, 1), a(1, 2)).Length(),
                        Vector3(a(2, 0), a(2, 1), a(2, 2)).Length());
    }
    translation = Vector3(a(3, 0), a(3, 1), a(3, 2));

    const float s[3] = {scale.x, scale.y, scale.z};
    if (s[0] == 0.0f || s[1] == 0.0f || s[2] == 0.0f) {
        rotation = Quaternion();
        return;
    }
    // Compose writes the rotation transposed into the rows, so the rotation
    // matrix sought is the transpose of the unscaled rows.
    float r[3][3];
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            r[column][row] = a(row, column) / s[row];
    }
    rotation = quaternionFromRotation(r);
}

Matrix4 Matrix4::Compose(const Vector3& scale, const Quaternion& rotation, const Vector3& translation)
{
    const Matrix4 r = rotation.ToMatrix();
    // A scale within 0.001 of 1 on all three axes counts as exactly 1: (1.0005, 1, 1) is dropped,
    // while (1.0005, 1, 2) is applied in full.
    const bool unscaled = IsNear(scale.x, 1.0f, 0.001f) && IsNear(scale.y, 1.0f, 0.001f) &&
                          IsNear(scale.z, 1.0f, 0.001f);
    const float s[3] = {scale.x, scale.y, scale.z};
    Matrix4 result;
    // Row and column are swapped when reading r, so for the same quaternion Compose turns the
    // opposite way to ToMatrix; Decompose swaps them back.
    for (int row = 0; row < 3; ++row) {
        const float factor = unscaled ? 1.0f : s[row];
        for (int column = 0; column < 3; ++column)
            result(row, column) = factor * r(column, row);
        result(row, 3) = 0.0f;
    }
    result(3, 0) = translation.x;
    result(3, 1) = translation.y;
    result(3, 2) = translation.z;
    result(3, 3) = 1.0f;
    return result;
}

} // namespace math
