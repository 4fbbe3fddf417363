/*
 * Does the vector arithmetic that the header leaves out. The transforms treat the vector as a row
 * multiplied from the left, to match the layout of Matrix4. Normalize and operator/= change the
 * vector they are called on; the other functions return new values.
 */
#include "math/Vector3.h"

#include "math/MathUtils.h"
#include "math/Matrix4.h"

namespace math {

Vector3 Vector3::operator/(float f) const
{
    return *this * Reciprocal(f);
}

Vector3& Vector3::operator/=(float f)
{
    return *this *= Reciprocal(f);
}

bool Vector3::Equals(const Vector3& other, float eps) const
{
    return IsNear(x, other.x, eps) && IsNear(y, other.y, eps) && IsNear(z, other.z, eps);
}

float Vector3::Length() const
{
    return Sqrt(x * x + y * y + z * z);
}

float Vector3::Distance(const Vector3& other) const
{
    return (*this - other).Length();
}

Vector3& Vector3::Normalize()
{
    const float squared = x * x + y * y + z * z;
    // A zero vector has no direction; leave it as it is rather than fill it with NaN.
    if (squared > 0.0f)
        *this *= InvSqrt(squared);
    return *this;
}

Vector3 Vector3::TransformCoord(const Matrix4& m) const
{
    const float* e = m.m;
    return Vector3(x * e[0] + y * e[4] + z * e[8] + e[12],
                   x * e[1] + y * e[5] + z * e[9] + e[13],
                   x * e[2] + y * e[6] + z * e[10] + e[14]);
}

Vector3 Vector3::TransformNormal(const Matrix4& m) const
{
    const float* e = m.m;
    return Vector3(x * e[0] + y * e[4] + z * e[8],
                   x * e[1] + y * e[5] + z * e[9],
                   x * e[2] + y * e[6] + z * e[10]);
}

Vector3 Vector3::Lerp(const Vector3& other, float t) const
{
    return *this + (other - *this) * t;
}

float Dot(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector3 Cross(const Vector3& a, const Vector3& b)
{
    return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

Vector3 Hermite(const Vector3& p0, const Vector3& p1, const Vector3& m0, const Vector3& m1, float t)
{
    const float t2 = t * t;
    const float t3 = t2 * t;
    // At t = 0 only h00 is 1 and at t = 1 only h01, the other weights being 0, so the curve meets
    // p0 and p1. At t = 0.5, h00 and h01 are 0.5, h10 is 0.125 and h11 is -0.125.
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    return p0 * h00 + m0 * h10 + p1 * h01 + m1 * h11;
}

Vector3 lerpVector3(const Vector3& a, const Vector3& b, float t)
{
    // Returning the end itself avoids the rounding of a + (b - a).
    if (t <= 0.0f)
        return a;
    if (t >= 1.0f)
        return b;
    return a + (b - a) * t;
}

float AngleBetween(const Vector3& a, const Vector3& b)
{
    if (Dot(a, a) <= 0.0f || Dot(b, b) <= 0.0f)
        return 0.0f;
    Vector3 na = a;
    Vector3 nb = b;
    na.Normalize();
    nb.Normalize();
    // Rounding can carry the dot product of two unit vectors just past 1, where acos gives NaN.
    const float angle = std::acos(clamp(-1.0f, 1.0f, Dot(na, nb)));
    // acos covers only 0 to pi, so the sign of z tells the side: from (1, 0, 0) to (0, -1, 0) it
    // is -1, and pi / 2 becomes 3 pi / 2.
    if (Cross(a, b).z < 0.0f)
        return TwoPi - angle;
    return angle;
}

} // namespace math
