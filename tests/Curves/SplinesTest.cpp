#include <gtest/gtest.h>

#include <cmath>

#include "GUI/KeySpline.h"
#include "GUI/ParamCurve.h"
#include "GUI/PointSpline.h"
#include "AwkwardCurves.h"

using GUI::KeySpline;
using GUI::ParamCurve;
using GUI::ParamCurveKey;
using GUI::PointSpline;
using GUI::PointSplineKey;

namespace {

void expectPoint(const FPoint& actual, float x, float y, float eps = 1e-4f)
{
    EXPECT_NEAR(actual.x, x, eps);
    EXPECT_NEAR(actual.y, y, eps);
}

KeySpline keySpline(std::initializer_list<std::pair<float, float>> timeValues, bool closed = false)
{
    KeySpline spline;
    for (const auto& tv : timeValues)
        spline.addKey(tv.first, tv.second);
    spline.CalculateGradient(closed);
    return spline;
}

ParamCurveKey paramKey(float time, float value, float in = 0.0f, float out = 0.0f, bool fixed = false)
{
    ParamCurveKey key;
    key.time = time;
    key.value = value;
    key.inTangent = in;
    key.outTangent = out;
    key.fixed = fixed;
    return key;
}

PointSpline square(bool closed)
{
    PointSpline spline;
    for (const FPoint& p : {FPoint(0, 0), FPoint(10, 0), FPoint(10, 10), FPoint(0, 10)})
    {
        PointSplineKey key;
        key.value = p;
        spline.keys.push_back(key);
    }
    spline.closed = closed;
    spline.retimeByLength();
    return spline;
}

} // namespace

TEST(KeySpline, TwoKeysHalfTheDifferenceAsTangents)
{
    const KeySpline spline = keySpline({{0.0f, 0.0f}, {1.0f, 10.0f}});
    ASSERT_EQ(spline.keyCount(), 2u);
    EXPECT_FLOAT_EQ(spline.keys[0].outTangent, 5.0f);
    EXPECT_FLOAT_EQ(spline.keys[1].inTangent, 5.0f);
    // The outer tangents keep what addKey gave them.
    EXPECT_FLOAT_EQ(spline.keys[0].inTangent, 0.0f);
    EXPECT_FLOAT_EQ(spline.keys[1].outTangent, 0.0f);
    EXPECT_FLOAT_EQ(spline.keys[1].secondValue, 10.0f);

    EXPECT_FLOAT_EQ(spline.getValue(0.5f), 5.0f);
    EXPECT_FLOAT_EQ(spline.getValue(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(spline.getValue(1.0f), 10.0f);
    // Beyond the last key the first segment's cubic runs on with s = 1.5.
    EXPECT_FLOAT_EQ(spline.getValue(1.5f), 7.5f);
    // The gradient is per unit of the segment parameter.
    EXPECT_FLOAT_EQ(spline.getGradient(0.5f), 12.5f);
}

TEST(KeySpline, SortsKeysAndScalesTangentsByTheirTimes)
{
    // Added out of order: CalculateGradient sorts them.
    const KeySpline spline = keySpline({{3.0f, 10.0f}, {0.0f, 0.0f}, {1.0f, 10.0f}});
    ASSERT_EQ(spline.keyCount(), 3u);
    EXPECT_FLOAT_EQ(spline.keys[0].time, 0.0f);
    EXPECT_FLOAT_EQ(spline.keys[2].time, 3.0f);
    // First: (10 - 0) x 0.5 x (1 - 0); last: (10 - 10) x 0.5 x 2.
    EXPECT_FLOAT_EQ(spline.keys[0].outTangent, 5.0f);
    EXPECT_FLOAT_EQ(spline.keys[2].inTangent, 0.0f);
    // Inner: 5 + 0, scaled by 2 d0 / (d0 + d1) and 2 d1 / (d0 + d1) with d0 = 1, d1 = 2.
    EXPECT_FLOAT_EQ(spline.keys[1].inTangent, 5.0f * 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(spline.keys[1].outTangent, 5.0f * 4.0f / 3.0f);
    // The second segment from t = 2 is found by its bracket.
    EXPECT_FLOAT_EQ(spline.getValue(3.0f), 10.0f);
    EXPECT_FLOAT_EQ(spline.getValue(1.0f), 10.0f);
}

TEST(KeySpline, ClosingAppendsTheFirstKeyAtTimeOne)
{
    const KeySpline spline = keySpline({{0.6f, 3.0f}, {0.0f, 1.0f}, {0.3f, 2.0f}}, true);
    ASSERT_EQ(spline.keyCount(), 4u);
    EXPECT_FLOAT_EQ(spline.keys[3].time, 1.0f);
    EXPECT_FLOAT_EQ(spline.keys[3].value, 1.0f);
    EXPECT_FLOAT_EQ(spline.getValue(1.0f), 1.0f);
}

TEST(KeySpline, DegenerateKeySetsGiveNumbers)
{
    KeySpline empty;
    empty.CalculateGradient(false);
    EXPECT_FLOAT_EQ(empty.getValue(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(empty.getGradient(0.5f), 0.0f);

    const KeySpline one = keySpline({{0.5f, 4.0f}});
    EXPECT_FLOAT_EQ(one.getValue(0.9f), 4.0f);
    EXPECT_FLOAT_EQ(one.getGradient(0.9f), 0.0f);

    // Keys at one time leave the fallback segment without length.
    const KeySpline same = keySpline({{0.5f, 4.0f}, {0.5f, 4.0f}, {0.5f, 4.0f}});
    EXPECT_FALSE(std::isnan(same.getValue(0.2f)));
    EXPECT_FALSE(std::isnan(same.keys[1].inTangent));

    // A NaN time sorts last instead of breaking the sort.
    const KeySpline withNan = keySpline({{NAN, 1.0f}, {1.0f, 10.0f}, {0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(withNan.keys[0].time, 0.0f);
    EXPECT_TRUE(std::isnan(withNan.keys[2].time));
}

TEST(ParamCurve, CalculateGradientFlattensEndsAndKeepsFixedKeys)
{
    ParamCurve curve;
    curve.keys = {paramKey(0.0f, 0.0f, 3.0f, 3.0f), paramKey(0.5f, 5.0f, 1.0f, 1.0f), paramKey(1.0f, 10.0f, 3.0f, 3.0f)};
    curve.CalculateGradient();
    EXPECT_FLOAT_EQ(curve.keys[0].outTangent, 0.0f);
    EXPECT_FLOAT_EQ(curve.keys[0].inTangent, 3.0f); // not the first key's to set
    EXPECT_FLOAT_EQ(curve.keys[2].inTangent, 0.0f);
    EXPECT_FLOAT_EQ(curve.keys[1].inTangent, 10.0f); // (10 - 0) / (1 - 0)
    EXPECT_FLOAT_EQ(curve.keys[1].outTangent, 10.0f);

    curve.keys = {paramKey(0.0f, 0.0f, 0.0f, 7.0f, true), paramKey(0.5f, 5.0f, 1.0f, 2.0f, true),
                  paramKey(1.0f, 10.0f, 4.0f, 0.0f)};
    curve.CalculateGradient();
    EXPECT_FLOAT_EQ(curve.keys[0].outTangent, 7.0f);
    EXPECT_FLOAT_EQ(curve.keys[1].inTangent, 1.0f);
    EXPECT_FLOAT_EQ(curve.keys[1].outTangent, 2.0f);
    EXPECT_FLOAT_EQ(curve.keys[2].inTangent, 0.0f);
}

TEST(ParamCurve, ValuesAndGradients)
{
    ParamCurve curve;
    curve.keys = {paramKey(0.0f, 0.0f, 9.0f, 2.0f), paramKey(0.5f, 10.0f, 4.0f, 6.0f), paramKey(1.0f, 10.0f, 8.0f, 1.0f)};
    const ParamCurve flat = [] {
        ParamCurve c;
        c.keys = {paramKey(0.0f, 0.0f), paramKey(1.0f, 10.0f)};
        return c;
    }();

    struct Case { const char* what; const ParamCurve& curve; float x; float value; float gradient; };
    const Case cases[] = {
        {"before the start", curve, -1.0f, 0.0f, 2.0f},
        {"at 0", curve, 0.0f, 0.0f, 2.0f},
        {"at an inner key", curve, 0.5f, 10.0f, 5.0f},
        {"at 1", curve, 1.0f, 10.0f, 8.0f},
        {"after the end", curve, 2.0f, 10.0f, 8.0f},
        // Flat tangents, d = 10: an ease-in-out.
        {"flat middle", flat, 0.5f, 5.0f, 15.0f},
        {"flat quarter", flat, 0.25f, 1.5625f, 11.25f},
    };
    for (const Case& c : cases)
    {
        EXPECT_FLOAT_EQ(c.curve.getValue(c.x), c.value) << c.what;
        EXPECT_FLOAT_EQ(c.curve.getGradient(c.x), c.gradient) << c.what;
    }

    // Inside a segment the tangents are scaled by its length 0.5:
    // m0 = 1, m1 = 2, d = 10, s = 0.5.
    EXPECT_FLOAT_EQ(curve.getValue(0.25f), 0.0f + 0.5f * (1.0f + 0.5f * (30.0f - 2.0f - 2.0f + 0.5f * (3.0f - 20.0f))));
}

TEST(ParamCurve, ShortAndUncoveredCurves)
{
    ParamCurve curve;
    EXPECT_EQ(curve.keyCount(), 0u);
    EXPECT_FLOAT_EQ(curve.getValue(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(curve.getGradient(0.5f), 0.0f);

    curve.keys = {paramKey(0.3f, 4.0f, 1.0f, 1.0f)};
    EXPECT_FLOAT_EQ(curve.getValue(0.9f), 4.0f);
    EXPECT_FLOAT_EQ(curve.getGradient(0.9f), 0.0f);

    // Keys that do not span 0..1: the ends hold their values, never reading
    // before the first key or past the last.
    curve.keys = {paramKey(0.2f, 4.0f, 0.0f, 1.0f), paramKey(0.6f, 8.0f, 3.0f, 0.0f)};
    EXPECT_FLOAT_EQ(curve.getValue(0.1f), 4.0f);
    EXPECT_FLOAT_EQ(curve.getValue(0.8f), 8.0f);
    EXPECT_FLOAT_EQ(curve.getGradient(0.1f), 1.0f);
    EXPECT_FLOAT_EQ(curve.getGradient(0.8f), 3.0f);
}

TEST(PointSpline, ClosedSquareIsRetimedByItsLength)
{
    const PointSpline spline = square(true);
    EXPECT_FLOAT_EQ(spline.length, 40.04f);
    const float times[] = {0.0f, 10.01f / 40.04f, 20.02f / 40.04f, 30.03f / 40.04f};
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(spline.keys[i].time, times[i]) << i;

    // The curve passes through its keys and comes back to the start.
    expectPoint(spline.getValue(0.0f), 0, 0);
    expectPoint(spline.getValue(spline.keys[2].time), 10, 10);
    expectPoint(spline.getValue(1.0f), 0, 0);
    // The seam from the last key back to key 0 is a curve of its own,
    // bulging out to the left like the other sides.
    expectPoint(spline.getValue(0.875f), -1.25f, 5.0f, 1e-3f);

    // Central tangents across the seam: (10, -10) over half the loop.
    expectPoint(spline.keys[0].outTangent, 20, -20);
    expectPoint(spline.getGradient(0.0f), 20, -20);
    expectPoint(spline.getGradient(1.0f), 20, -20);
}

TEST(PointSpline, OpenSplineEndsOnItsLastKey)
{
    const PointSpline spline = square(false);
    EXPECT_FLOAT_EQ(spline.length, 30.03f);
    EXPECT_FLOAT_EQ(spline.keys[3].time, 1.0f);
    expectPoint(spline.getValue(1.0f), 0, 10);
    expectPoint(spline.getValue(2.0f), 0, 10);
    // The end keys fall back to one-sided differences.
    expectPoint(spline.keys[0].outTangent, 10.0f / (10.01f / 30.03f), 0);
    expectPoint(spline.getGradient(1.0f), spline.inTangent(3).x, spline.inTangent(3).y);
    EXPECT_LT(spline.inTangent(3).x, 0.0f);
}

TEST(PointSpline, TangentRuleFollowsTheBreakFlags)
{
    PointSpline spline;
    const FPoint values[] = {FPoint(0, 0), FPoint(10, 0), FPoint(10, 10)};
    const float times[] = {0.0f, 0.5f, 1.0f};
    for (int i = 0; i < 3; ++i)
    {
        PointSplineKey key;
        key.value = values[i];
        key.time = times[i];
        spline.keys.push_back(key);
    }
    struct Case { bool breakIn, breakOut; FPoint in, out; };
    const Case cases[] = {
        {false, false, FPoint(10, 10), FPoint(10, 10)}, // central over the whole time
        {true, false, FPoint(20, 0), FPoint(20, 0)},    // backward
        {false, true, FPoint(0, 20), FPoint(0, 20)},    // forward
        {true, true, FPoint(20, 0), FPoint(0, 20)},
    };
    for (const Case& c : cases)
    {
        spline.keys[1].breakIn = c.breakIn;
        spline.keys[1].breakOut = c.breakOut;
        SCOPED_TRACE(testing::Message() << "breakIn " << c.breakIn << " breakOut " << c.breakOut);
        expectPoint(spline.inTangent(1), c.in.x, c.in.y);
        expectPoint(spline.outTangent(1), c.out.x, c.out.y);
    }
    // An open spline's first key: prev is itself, so the difference is forward.
    expectPoint(spline.inTangent(0), 20, 0);
}

TEST(PointSpline, NeighboursWrapOnlyWhenClosed)
{
    PointSpline spline;
    spline.keys.resize(3);
    struct Case { bool closed; int prev0, next2; };
    for (const Case& c : {Case{false, 0, 2}, Case{true, 2, 0}})
    {
        spline.closed = c.closed;
        EXPECT_EQ(spline.prevIndex(0), c.prev0);
        EXPECT_EQ(spline.nextIndex(2), c.next2);
        EXPECT_EQ(spline.prevIndex(1), 0);
        EXPECT_EQ(spline.nextIndex(1), 2);
    }
    spline.keys.resize(1);
    spline.closed = true;
    EXPECT_EQ(spline.prevIndex(0), 0);
    EXPECT_EQ(spline.nextIndex(0), 0);
}

TEST(PointSpline, CoincidentAndShortKeySets)
{
    PointSpline spline;
    expectPoint(spline.getValue(0.5f), 0, 0);
    expectPoint(spline.getGradient(0.5f), 0, 0);

    PointSplineKey key;
    key.value = FPoint(3, 4);
    spline.keys.push_back(key);
    spline.retimeByLength(); // nothing with one key
    expectPoint(spline.getValue(0.5f), 3, 4);
    expectPoint(spline.getGradient(0.5f), 0, 0);

    // Same value and time: the tangent between them is zero, not a division by zero.
    spline.keys.push_back(key);
    expectPoint(spline.inTangent(1), 0, 0);
    expectPoint(spline.outTangent(0), 0, 0);

    // Re-timing keeps coincident keys apart by the extra 0.01.
    spline.retimeByLength();
    EXPECT_FLOAT_EQ(spline.length, 0.01f);
    EXPECT_FLOAT_EQ(spline.keys[1].time, 1.0f);

    // Owner-set times that stop short of 1 on an open spline: the remainder
    // holds the last value instead of dividing by a zero-length segment.
    spline.keys[1].value = FPoint(5, 4);
    spline.keys[1].time = 0.5f;
    expectPoint(spline.getValue(0.75f), 5, 4);
    expectPoint(spline.getGradient(0.75f), 0, 0);
}

TEST(ParamCurve, PiecesGiveTheCurvesOwnValuesUpToTheirEdges)
{
    for (const curves::AwkwardCurve& c : curves::awkwardCurves())
    {
        ParamCurve curve;
        curve.keys = c.keys;
        std::vector<float> xs = {-0.5f, 0.0f, 1.0f, 1.5f, NAN, std::nextafter(0.0f, 1.0f), std::nextafter(1.0f, 0.0f)};
        for (int i = 1; i < 20; ++i)
            xs.push_back(i / 20.0f);
        for (const ParamCurveKey& k : c.keys)
            for (float x : {k.time, std::nextafter(k.time, -1.0f), std::nextafter(k.time, 2.0f)})
                xs.push_back(x);
        for (float x : xs)
        {
            GUI::ParamCurvePiece piece;
            if (!curve.pieceAt(x, piece))
            {
                // Only off the open range or on a key's own time.
                bool onKey = false;
                for (const ParamCurveKey& k : c.keys)
                    onKey = onKey || k.time == x;
                EXPECT_TRUE(!(x > 0.0f && x < 1.0f) || onKey) << c.what << " at " << x;
                continue;
            }
            ASSERT_TRUE(piece.covers(x)) << c.what << " at " << x;
            // The piece's own ends, just inside, must still follow the curve.
            const float lo = std::nextafter(piece.from, piece.to);
            const float hi = std::nextafter(piece.to, piece.from);
            for (float inside : {x, lo, hi, (piece.from + piece.to) / 2.0f})
                EXPECT_EQ(curves::bits(piece.valueAt(inside)), curves::bits(curve.getValue(inside)))
                    << c.what << " at " << inside << " (piece " << piece.from << ".." << piece.to << ")";
        }
    }
}
