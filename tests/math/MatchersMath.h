/*
 * Gives tests of matrices, vectors and quaternions a yes-or-no comparison within a tolerance that
 * prints both values when it fails. Each matcher returns an AssertionResult, meant for EXPECT_TRUE
 * or ASSERT_TRUE.
 */
#pragma once
// Element-wise comparisons with readable failure output for the 3D types.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "math/Matrix4.h"
#include "math/Quaternion.h"
#include "math/Vector3.h"

// Starts every row with a line break, so a matrix lines up below whatever text precedes it.
inline std::string describe(const math::Matrix4& m)
{
    std::ostringstream out;
    for (int r = 0; r < 4; ++r) {
        out << "\n  ";
        for (int c = 0; c < 4; ++c)
            out << m(r, c) << ' ';
    }
    return out.str();
}

inline ::testing::AssertionResult MatricesNear(const math::Matrix4& a, const math::Matrix4& b, float eps = 1e-5f)
{
    if (a.Equals(b, eps))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << describe(a) << "\nversus" << describe(b);
}

inline ::testing::AssertionResult VectorsNear(const math::Vector3& a, const math::Vector3& b, float eps = 1e-5f)
{
    if (a.Equals(b, eps))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << '(' << a.x << ", " << a.y << ", " << a.z << ") versus (" << b.x << ", "
                                         << b.y << ", " << b.z << ')';
}

// Equal as rotations: q and -q turn the same way.
inline ::testing::AssertionResult SameRotation(const math::Quaternion& a, const math::Quaternion& b, float eps = 1e-5f)
{
    // The sign of the dot product tells whether b lies on the opposite side from a, and s then
    // flips it. For w = 1 against w = -1, with the rest 0, d is -1 and the flipped b matches
    // exactly.
    const float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    const float s = d < 0.0f ? -1.0f : 1.0f;
    // A NaN in any component makes its comparison false, so it counts as a mismatch.
    if (std::fabs(a.x - s * b.x) <= eps && std::fabs(a.y - s * b.y) <= eps && std::fabs(a.z - s * b.z) <= eps &&
        std::fabs(a.w - s * b.w) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << '(' << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") versus ("
                                         << b.x << ", " << b.y << ", " << b.z << ", " << b.w << ')';
}
