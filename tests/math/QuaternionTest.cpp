/*
 * Checks quaternions against half-angle formulas and against the matrices of Matrix4. The first
 * cases fix the identity and the Euler argument order, then a trip through Compose and Decompose
 * shows that no rotation is lost. The Slerp cases use turns about z alone, where the expected
 * result is simply a turn by the interpolated angle.
 */
#include "math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MatchersMath.h"

using math::Matrix4;
using math::Quaternion;
using math::Vector3;

namespace {

// The rotation by angle about the z axis.
Quaternion aboutZ(float angle)
{
    // A unit quaternion holds the axis times the sine of half the angle, and the cosine of that
    // half in w. An angle of zero therefore gives (0, 0, 0, 1).
    return Quaternion(0.0f, 0.0f, std::sin(angle / 2.0f), std::cos(angle / 2.0f));
}

} // namespace

TEST(Quaternion, DefaultIsNoRotation)
{
    const Quaternion q;
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.y, 0.0f);
    EXPECT_EQ(q.z, 0.0f);
    EXPECT_EQ(q.w, 1.0f);
    EXPECT_TRUE(MatricesNear(q.ToMatrix(), Matrix4(), 0.0f));
}

// FromEuler takes yaw, pitch, roll, about y, x and z. ToMatrix matches the Matrix4 rotations
// directly, unlike Compose, which writes the transpose.
TEST(Quaternion, FromEulerMatchesAxisAngleForEachAxis)
{
    const float a = 1.3f;
    const float c = std::cos(a / 2.0f), s = std::sin(a / 2.0f);
    struct Case { const char* name; Quaternion fromEuler, axisAngle; Matrix4 matrix; };
    const Case cases[] = {
        {"yaw about y", Quaternion::FromEuler(a, 0, 0), Quaternion(0, s, 0, c), Matrix4::RotationY(a)},
        {"pitch about x", Quaternion::FromEuler(0, a, 0), Quaternion(s, 0, 0, c), Matrix4::RotationX(a)},
        {"roll about z", Quaternion::FromEuler(0, 0, a), Quaternion(0, 0, s, c), Matrix4::RotationZ(a)},
    };
    for (const Case& k : cases) {
        EXPECT_TRUE(SameRotation(k.fromEuler, k.axisAngle)) << k.name;
        EXPECT_TRUE(MatricesNear(k.fromEuler.ToMatrix(), k.matrix)) << k.name;
    }
}

TEST(Quaternion, MatrixRoundTripGivesTheSameRotation)
{
    // The vectors hold pitch, yaw, roll. The large angles bring w close to zero, above all the
    // last yaw of nearly pi, where an extraction that divides by w would lose its precision.
    const Vector3 angleSets[] = {
        Vector3(0.4f, 1.0f, -2.0f), Vector3(3.0f, -0.2f, 0.9f), Vector3(-1.5f, 2.8f, 3.1f), Vector3(0, 3.14159f, 0),
    };
    for (const Vector3& angles : angleSets) {
        const Quaternion q = Quaternion::FromEuler(angles.y, angles.x, angles.z);
        Vector3 scale, translation;
        Quaternion back;
        Matrix4::Compose(Vector3(1, 1, 1), q, Vector3()).Decompose(scale, back, translation);
        EXPECT_TRUE(SameRotation(back, q, 1e-5f)) << angles.x << ", " << angles.y << ", " << angles.z;
        // The rotation that comes back must also be of unit length, which comparing directions
        // alone would not show.
        const float norm = back.x * back.x + back.y * back.y + back.z * back.z + back.w * back.w;
        EXPECT_NEAR(norm, 1.0f, 1e-5f);
    }
}

// Equal ends have a dot of 1 and an angle of 0 between them, so the usual division by the sine of
// that angle would be 0 / 0.
TEST(Quaternion, SlerpOfEqualEndsIsThatQuaternion)
{
    const Quaternion q = Quaternion::FromEuler(0.3f, 0.2f, 0.1f);
    for (float t : {0.0f, 0.3f, 1.0f}) {
        const Quaternion r = q.Slerp(q, t);
        EXPECT_FLOAT_EQ(r.x, q.x);
        EXPECT_FLOAT_EQ(r.y, q.y);
        EXPECT_FLOAT_EQ(r.z, q.z);
        EXPECT_FLOAT_EQ(r.w, q.w);
    }
}

TEST(Quaternion, SlerpFollowsTheArc)
{
    const Quaternion from = aboutZ(0.0f), to = aboutZ(1.2f);
    EXPECT_TRUE(SameRotation(from.Slerp(to, 0.5f), aboutZ(0.6f)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, 0.25f), aboutZ(0.3f)));
    // Spherical, not linear: the middle stays on the unit sphere.
    const Quaternion mid = from.Slerp(to, 0.5f);
    // The ends lie 0.6 rad apart on the sphere, so a linear midpoint would have a squared length
    // of cos(0.3) squared, about 0.91.
    EXPECT_NEAR(mid.x * mid.x + mid.y * mid.y + mid.z * mid.z + mid.w * mid.w, 1.0f, 1e-6f);
}

TEST(Quaternion, SlerpTakesTheShorterArcWhenTheDotIsNegative)
{
    // The negated form of a 1.2 rad turn: the same rotation with a negative dot to the identity.
    const Quaternion negated(-aboutZ(1.2f).x, -aboutZ(1.2f).y, -aboutZ(1.2f).z, -aboutZ(1.2f).w);
    // Without flipping one end, the midpoint would be a turn of about -2.54 rad, the long way
    // round, instead of 0.6.
    const Quaternion mid = Quaternion().Slerp(negated, 0.5f);
    EXPECT_TRUE(SameRotation(mid, aboutZ(0.6f)));
    EXPECT_GT(mid.w, 0.0f); // stays on the identity's side of the sphere
}
