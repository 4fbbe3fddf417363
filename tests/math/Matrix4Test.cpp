/*
 * Checks the row-vector conventions of Matrix4: values lie row by row, translation is in elements
 * 12 to 14, and in a product the left matrix acts first. The early cases pin layout and
 * multiplication with small integers worked out by hand. The later ones lean on that to check the
 * rotations, and then Compose and Decompose against each other and against matrices built from
 * single-axis rotations. A tolerance of 0.0f passed to MatricesNear asks for identical elements,
 * while the other comparisons allow for float rounding.
 */
#include "math/Matrix4.h"

#include <gtest/gtest.h>

#include "MatchersMath.h"
#include "math/Quaternion.h"

using math::Matrix4;
using math::Quaternion;
using math::Vector3;

namespace {

const float kPi = 3.14159265f;

// Sixteen consecutive values make each element distinct, so a swapped row and column or a wrong
// index changes the result. numbered(1.0f) holds 1 to 16, with 5, 6, 7, 8 as row 1.
Matrix4 numbered(float start)
{
    Matrix4 m;
    for (int i = 0; i < 16; ++i)
        m.m[i] = start + static_cast<float>(i);
    return m;
}

} // namespace

TEST(Matrix4, DefaultIsIdentityAndValuesAreRowByRow)
{
    const Matrix4 m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(m(r, c), r == c ? 1.0f : 0.0f);

    const Matrix4 rows(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    // Row 1, column 2 is element 1 * 4 + 2 = 6. A column-by-column layout would give 9 here.
    EXPECT_EQ(rows(1, 2), 6.0f);
    EXPECT_EQ(rows.m[13], 13.0f);

    Matrix4 reset = rows;
    reset.SetIdentity();
    EXPECT_TRUE(MatricesNear(reset, m, 0.0f));
}

TEST(Matrix4, TranslationSitsInTheFourthRow)
{
    const Matrix4 t = Matrix4::Translation(Vector3(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(t.m[12], 4.0f);
    EXPECT_EQ(t.m[13], 5.0f);
    EXPECT_EQ(t.m[14], 6.0f);
    EXPECT_EQ(t.GetTranslation(), Vector3(4.0f, 5.0f, 6.0f));
    EXPECT_TRUE(MatricesNear(Matrix4::Scaling(Vector3(2, 3, 4)), Matrix4(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1)));
}

TEST(Matrix4, ProductTransformsByTheLeftMatrixFirst)
{
    // Tracing p = (1, 1, 1): t * s moves it to (2, 3, 4) and then doubles it to (4, 6, 8), while s
    // * t doubles it to (2, 2, 2) and then moves it to (3, 4, 5).
    const Matrix4 t = Matrix4::Translation(1.0f, 2.0f, 3.0f);
    const Matrix4 s = Matrix4::Scaling(2.0f, 2.0f, 2.0f);
    const Vector3 p(1.0f, 1.0f, 1.0f);
    EXPECT_TRUE(VectorsNear(p.TransformCoord(t * s), Vector3(4.0f, 6.0f, 8.0f)));
    EXPECT_TRUE(VectorsNear(p.TransformCoord(s * t), Vector3(3.0f, 4.0f, 5.0f)));

    // An element of the product: row 1 of a by column 2 of b.
    const Matrix4 a = numbered(1.0f), b = numbered(-8.0f);
    const Matrix4 ab = a * b;
    // Row 1 of a is 5, 6, 7, 8 and column 2 of b is -6, -2, 2, 6, so the sum is -30 - 12 + 14 + 48
    // = 20.
    float expected = 0.0f;
    for (int k = 0; k < 4; ++k)
        expected += a(1, k) * b(k, 2);
    EXPECT_FLOAT_EQ(ab(1, 2), expected);
}

TEST(Matrix4, ProductMayWriteOverItsOperands)
{
    // The products in ab and aa go to separate objects and serve as the reference. Writing
    // straight into an operand would feed already changed elements into later sums, so the
    // in-place forms must agree exactly.
    const Matrix4 a = numbered(1.0f), b = numbered(-8.0f);
    const Matrix4 ab = a * b;
    const Matrix4 aa = a * a;

    Matrix4 inPlace = a;
    inPlace *= b;
    EXPECT_TRUE(MatricesNear(inPlace, ab, 0.0f));

    Matrix4 squared = a;
    squared *= squared;
    EXPECT_TRUE(MatricesNear(squared, aa, 0.0f));

    // Each side is aliased separately because they break differently: a result written early
    // spoils the rest of its row when it overwrites the left operand, and the rest of its column
    // when it overwrites the right one.
    Matrix4 left = a;
    Matrix4::Multiply(left, b, left);
    EXPECT_TRUE(MatricesNear(left, ab, 0.0f));
    Matrix4 right = b;
    Matrix4::Multiply(a, right, right);
    EXPECT_TRUE(MatricesNear(right, ab, 0.0f));
}

TEST(Matrix4, ElementWiseOperationsAndComparison)
{
    const Matrix4 a = numbered(1.0f), b = numbered(3.0f);
    const Matrix4 diff = b - a;
    for (float e : diff.m)
        EXPECT_EQ(e, 2.0f);
    Matrix4 sum = a;
    sum += diff;
    EXPECT_TRUE(MatricesNear(sum, b, 0.0f));
    Matrix4 twice = a;
    twice += a;
    EXPECT_TRUE(MatricesNear(a * 2.0f, twice));
    Matrix4 halved = b;
    halved *= 0.5f;
    // The last element of b is 3 + 15 = 18, which halves to 9 without rounding.
    EXPECT_EQ(halved.m[15], 9.0f);

    // Not clamped.
    EXPECT_TRUE(MatricesNear(a.Lerp(b, 1.5f), numbered(4.0f)));
    EXPECT_TRUE(MatricesNear(Matrix4::Lerp(a, b, 0.5f), numbered(2.0f)));

    // Inequality has a tolerance. The first nudge, 0.000005 on an element of 8, still counts as
    // equal; the second brings the total to about 0.000105, which does not, yet stays within the
    // 0.001 passed to Equals.
    Matrix4 nudged = a;
    nudged.m[7] += 0.000005f;
    EXPECT_FALSE(a != nudged);
    nudged.m[7] += 0.0001f;
    EXPECT_TRUE(a != nudged);
    EXPECT_TRUE(a.Equals(nudged, 0.001f));
}

// A quarter turn carries each axis onto the next in the cycle x to y, y to z, z to x. A rotation
// with the wrong sign would land on the negative axis instead.
TEST(Matrix4, AxisRotationsTurnCounterClockwise)
{
    struct Case { const char* name; Matrix4 rotation; Vector3 from, to; };
    const float a = kPi / 2.0f;
    const Case cases[] = {
        {"Z", Matrix4::RotationZ(a), Vector3(1, 0, 0), Vector3(0, 1, 0)},
        {"X", Matrix4::RotationX(a), Vector3(0, 1, 0), Vector3(0, 0, 1)},
        {"Y", Matrix4::RotationY(a), Vector3(0, 0, 1), Vector3(1, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(VectorsNear(c.from.TransformCoord(c.rotation), c.to)) << c.name;
}

// The single-angle cases show which component drives which axis: x is pitch, y is yaw and z is
// roll. With the other two angles at zero they cannot show the order, so the combined case below
// pins that. RotationYawPitchRoll takes yaw first, unlike the vector form.
TEST(Matrix4, YawPitchRollAreAboutYXAndZ)
{
    const float a = 0.7f;
    struct Case { const char* name; Vector3 angles; Matrix4 expected; };
    const Case cases[] = {
        {"yaw", Vector3(0, a, 0), Matrix4::RotationY(a)},
        {"pitch", Vector3(a, 0, 0), Matrix4::RotationX(a)},
        {"roll", Vector3(0, 0, a), Matrix4::RotationZ(a)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(MatricesNear(Matrix4::Rotation(c.angles), c.expected)) << c.name;

    // Combined: roll first, then pitch, then yaw.
    const Matrix4 combined = Matrix4::RotationYawPitchRoll(0.3f, -0.4f, 1.1f);
    const Matrix4 chained = Matrix4::RotationZ(1.1f) * Matrix4::RotationX(-0.4f) * Matrix4::RotationY(0.3f);
    EXPECT_TRUE(MatricesNear(combined, chained));
}

TEST(Matrix4, ComposeIgnoresAScaleNearOneAndScalesRowsOtherwise)
{
    const Quaternion q = Quaternion::FromEuler(0.2f, 0.5f, -0.3f);
    const Vector3 t(7.0f, 8.0f, 9.0f);
    const Matrix4 plain = Matrix4::Compose(Vector3(1, 1, 1), q, t);
    // A scale of 1.0005 must give exactly the matrix of scale 1, hence the zero tolerance.
    // Applying it would change the first row by 0.05 percent.
    EXPECT_TRUE(MatricesNear(Matrix4::Compose(Vector3(1.0005f, 1, 1), q, t), plain, 0.0f));

    // Scale x multiplies row 0 and leaves row 1 alone. Scaling columns instead would change
    // element (1, 0). The translation row must stay unscaled too.
    const Matrix4 doubled = Matrix4::Compose(Vector3(2, 1, 1), q, t);
    for (int c = 0; c < 3; ++c) {
        EXPECT_FLOAT_EQ(doubled(0, c), 2.0f * plain(0, c));
        EXPECT_FLOAT_EQ(doubled(1, c), plain(1, c));
    }
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(doubled(r, 3), 0.0f);
    EXPECT_EQ(doubled.GetTranslation(), t);
    EXPECT_EQ(doubled(3, 3), 1.0f);
}

// Compose turns the opposite way from the quaternion's own ToMatrix: a roll of 0.6 comes out as
// RotationZ(-0.6). Only the rotation part is transposed; the translation still sits in the fourth
// row. Code that mixes the two routes to a matrix has to allow for this.
TEST(Matrix4, ComposeWritesTheQuaternionsMatrixTransposed)
{
    const float a = 0.6f;
    const Matrix4 composed = Matrix4::Compose(Vector3(1, 1, 1), Quaternion::FromEuler(0, 0, a), Vector3(1, 2, 3));
    EXPECT_TRUE(MatricesNear(composed, Matrix4::RotationZ(-a) * Matrix4::Translation(1, 2, 3)));
}

TEST(Matrix4, DecomposeOfAPureDiagonalKeepsTheSigns)
{
    Vector3 scale, translation;
    // Starting from something other than the identity proves that Decompose writes the rotation
    // and does not just leave the caller's value.
    Quaternion rotation(0.5f, 0.5f, 0.5f, 0.5f);
    // Taking row lengths as the scale would turn the -1 into 1, so a diagonal matrix has to give
    // its diagonal values directly.
    Matrix4(-1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 3, 0, 4, 5, 6, 1).Decompose(scale, rotation, translation);
    EXPECT_EQ(scale, Vector3(-1, 2, 3));
    EXPECT_TRUE(SameRotation(rotation, Quaternion()));
    EXPECT_EQ(translation, Vector3(4, 5, 6));
}

TEST(Matrix4, DecomposeOfAZeroScaleGivesNoRotationRatherThanNaN)
{
    Vector3 scale, translation;
    Quaternion rotation(1, 0, 0, 0);
    Matrix4::Scaling(0, 1, 1).Decompose(scale, rotation, translation);
    EXPECT_EQ(scale, Vector3(0, 1, 1));
    EXPECT_TRUE(SameRotation(rotation, Quaternion()));

    // A flattened rotated matrix: rows are not all axis-aligned.
    Matrix4 flat = Matrix4::RotationZ(0.5f);
    // Row 1 now has length zero, so normalizing it by its length would be 0 / 0. The off-diagonal
    // elements left in row 0 keep this matrix from being a pure diagonal like the one above.
    flat(1, 0) = flat(1, 1) = flat(1, 2) = 0.0f;
    flat.Decompose(scale, rotation, translation);
    EXPECT_EQ(scale.y, 0.0f);
    EXPECT_FALSE(std::isnan(rotation.x) || std::isnan(rotation.w));
}

TEST(Matrix4, DecomposeAndComposeRoundTrip)
{
    struct Case { Vector3 scale; Vector3 angles; Vector3 translation; };
    const Case cases[] = {
        {Vector3(1, 1, 1), Vector3(0.3f, -1.2f, 2.0f), Vector3(1, 2, 3)},
        {Vector3(2, 3, 0.5f), Vector3(0.0f, 0.0f, 3.0f), Vector3(-4, 0, 9)},
        {Vector3(1.5f, 1.5f, 1.5f), Vector3(2.9f, 0.1f, -0.2f), Vector3(0, 0, 0)},
        {Vector3(4, 1, 1), Vector3(-3.1f, 1.5f, 0.4f), Vector3(0.5f, -0.5f, 100)},
    };
    for (const Case& c : cases) {
        // The angle vectors hold pitch, yaw, roll in x, y, z, but FromEuler takes yaw first, so y
        // is passed before x.
        const Quaternion q = Quaternion::FromEuler(c.angles.y, c.angles.x, c.angles.z);
        const Matrix4 m = Matrix4::Compose(c.scale, q, c.translation);
        Vector3 scale, translation;
        Quaternion rotation;
        m.Decompose(scale, rotation, translation);
        EXPECT_TRUE(VectorsNear(scale, c.scale, 1e-5f));
        // The quaternions q and -q describe the same turn, so the comparison is of rotations and
        // not of the four components.
        EXPECT_TRUE(SameRotation(rotation, q, 1e-5f));
        EXPECT_EQ(translation, c.translation);
        EXPECT_TRUE(MatricesNear(Matrix4::Compose(scale, rotation, translation), m, 1e-5f));
    }
}

TEST(Matrix4, ComposeRebuildsADecomposedRotationMatrix)
{
    // A rotation matrix made without a quaternion comes back from its parts.
    const Matrix4 m = Matrix4::RotationX(2.5f) * Matrix4::RotationY(-1.0f) * Matrix4::RotationZ(3.0f) *
                      Matrix4::Translation(3, 2, 1);
    Vector3 scale, translation;
    Quaternion rotation;
    m.Decompose(scale, rotation, translation);
    EXPECT_TRUE(VectorsNear(scale, Vector3(1, 1, 1)));
    EXPECT_TRUE(MatricesNear(Matrix4::Compose(scale, rotation, translation), m, 1e-5f));
}
