/*
 * Checks Vector3 arithmetic, its row-vector transforms, interpolation and the signed angle about
 * z. The first case matters for the others: == on vectors has a tolerance, so EXPECT_EQ on whole
 * vectors is not an exact comparison. Where exact values count, the components are compared one by
 * one.
 */
#include "math/Vector3.h"

#include <gtest/gtest.h>

#include "MatchersMath.h"
#include "math/Matrix4.h"

using math::Vector3;

namespace {
const float kPi = 3.14159265f;
}

TEST(Vector3, EqualityToleratesOneHundredThousandth)
{
    struct Case { Vector3 other; bool equal; };
    const Case cases[] = {
        {Vector3(1.000005f, 2.0f, 3.0f), true},
        {Vector3(1.0f, 1.999995f, 3.0f), true},
        {Vector3(1.0001f, 2.0f, 3.0f), false},
        {Vector3(1.0f, 2.0f, 3.0001f), false},
    };
    const Vector3 v(1.0f, 2.0f, 3.0f);
    for (const Case& c : cases) {
        EXPECT_EQ(v == c.other, c.equal) << c.other.x << ", " << c.other.y << ", " << c.other.z;
        EXPECT_EQ(v != c.other, !c.equal);
    }
    // The tolerance applies to each component. The differences are 0.4, 0 and 0.4, all under 0.5,
    // although the distance between the two points is about 0.57.
    EXPECT_TRUE(v.Equals(Vector3(1.4f, 2.0f, 2.6f), 0.5f));
}

TEST(Vector3, Arithmetic)
{
    const Vector3 a(1.0f, 2.0f, 3.0f), b(4.0f, -5.0f, 6.0f);
    EXPECT_EQ(a + b, Vector3(5.0f, -3.0f, 9.0f));
    EXPECT_EQ(a - b, Vector3(-3.0f, 7.0f, -3.0f));
    EXPECT_EQ(-a, Vector3(-1.0f, -2.0f, -3.0f));
    EXPECT_EQ(2.0f * a, a * 2.0f);
    EXPECT_EQ(a / 4.0f, Vector3(0.25f, 0.5f, 0.75f));
    // Adding b and taking a away again leaves b, which halves to (2, -2.5, 3). One chain covers
    // three in-place operators.
    Vector3 c = a;
    c += b;
    c -= a;
    c /= 2.0f;
    EXPECT_EQ(c, Vector3(2.0f, -2.5f, 3.0f));
    EXPECT_EQ(Vector3(7.0f), Vector3(7.0f, 7.0f, 7.0f));
    EXPECT_FLOAT_EQ(math::Dot(a, b), 4.0f - 10.0f + 18.0f);
    EXPECT_EQ(math::Cross(Vector3(1, 0, 0), Vector3(0, 1, 0)), Vector3(0, 0, 1));
    // Works out to (27, 6, -13). Swapping the operands would negate all three, so the order is
    // pinned as well.
    EXPECT_EQ(math::Cross(a, b), Vector3(2 * 6 - 3 * -5, 3 * 4 - 1 * 6, 1 * -5 - 2 * 4));
}

TEST(Vector3, LengthNormalizeAndDistance)
{
    Vector3 v(3.0f, 0.0f, 4.0f);
    EXPECT_FLOAT_EQ(v.Length(), 5.0f);
    Vector3& same = v.Normalize();
    EXPECT_EQ(&same, &v);
    EXPECT_TRUE(VectorsNear(v, Vector3(0.6f, 0.0f, 0.8f)));
    EXPECT_FLOAT_EQ(Vector3(1, 1, 1).Distance(Vector3(3, 1, 1)), 2.0f);

    // A zero vector has no direction; dividing by its length would give NaN. It has to stay
    // exactly zero.
    Vector3 zero;
    zero.Normalize();
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
    EXPECT_EQ(zero.z, 0.0f);
}

TEST(Vector3, TransformsAsARowVector)
{
    // Scaling comes first, then the move: (2, 3, 4) + (10, 20, 30) = (12, 23, 34). TransformNormal
    // leaves out the translation row, as suits a direction, and stops at (2, 3, 4).
    const math::Matrix4 m = math::Matrix4::Scaling(2.0f, 3.0f, 4.0f) * math::Matrix4::Translation(10.0f, 20.0f, 30.0f);
    const Vector3 v(1.0f, 1.0f, 1.0f);
    EXPECT_TRUE(VectorsNear(v.TransformCoord(m), Vector3(12.0f, 23.0f, 34.0f)));
    EXPECT_TRUE(VectorsNear(v.TransformNormal(m), Vector3(2.0f, 3.0f, 4.0f)));
    EXPECT_TRUE(VectorsNear(Vector3::TransformCoord(v, m), v.TransformCoord(m)));

    // No division by w, even when the fourth column is not (0, 0, 0, 1).
    math::Matrix4 projective;
    // For v = (1, 1, 1) the fourth coordinate would be 5 + 2 = 7, so a perspective divide would
    // shrink the result to a seventh.
    projective(0, 3) = 5.0f;
    projective(3, 3) = 2.0f;
    EXPECT_TRUE(VectorsNear(v.TransformCoord(projective), v));
}

TEST(Vector3, InterpolationAndHermite)
{
    const Vector3 a(0, 0, 0), b(10, 20, 30);
    // The member form is not clamped; lerpVector3 is.
    EXPECT_EQ(a.Lerp(b, 1.5f), Vector3(15, 30, 45));
    EXPECT_EQ(a.Lerp(b, -0.5f), Vector3(-5, -10, -15));
    EXPECT_EQ(math::lerpVector3(a, b, 1.5f), b);
    EXPECT_EQ(math::lerpVector3(a, b, -0.5f), a);
    EXPECT_EQ(math::lerpVector3(a, b, 0.5f), Vector3(5, 10, 15));

    const Vector3 m0(1, 0, 0), m1(0, 1, 0);
    EXPECT_EQ(math::Hermite(a, b, m0, m1, 0.0f), a);
    EXPECT_EQ(math::Hermite(a, b, m0, m1, 1.0f), b);
    // Basis at 0.5: (0.5, 0.125, 0.5, -0.125) for p0, m0, p1, m1.
    EXPECT_TRUE(VectorsNear(math::Hermite(a, b, m0, m1, 0.5f), Vector3(5.125f, 10.0f - 0.125f, 15.0f)));
}

// The angle runs from a to b and lies from 0 up to but not including 2 pi, so swapping the vectors
// gives 2 pi minus the angle: pi / 2 becomes 3 pi / 2. Lengths play no part, and a zero vector
// gives 0 instead of NaN.
TEST(Vector3, AngleBetweenTurnsCounterClockwiseAboutZ)
{
    struct Case { Vector3 a, b; float expected; };
    const Case cases[] = {
        {Vector3(1, 0, 0), Vector3(0, 1, 0), kPi / 2.0f},
        {Vector3(0, 1, 0), Vector3(1, 0, 0), 3.0f * kPi / 2.0f},
        {Vector3(2, 0, 0), Vector3(5, 0, 0), 0.0f},
        {Vector3(1, 0, 0), Vector3(-3, 0, 0), kPi},
        {Vector3(1, 0, 0), Vector3(1, -1, 0), 2.0f * kPi - kPi / 4.0f},
        {Vector3(0, 0, 0), Vector3(1, 0, 0), 0.0f},
    };
    for (const Case& c : cases) {
        const float angle = math::AngleBetween(c.a, c.b);
        EXPECT_NEAR(angle, c.expected, 1e-5f) << c.a.x << ", " << c.a.y << " -> " << c.b.x << ", " << c.b.y;
        EXPECT_GE(angle, 0.0f);
        EXPECT_LT(angle, 6.2831855f);
    }
}
