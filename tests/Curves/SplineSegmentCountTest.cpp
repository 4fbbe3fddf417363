// The segment count of a spline path under both of its names: the keys less
// one, -1 for an empty path, one more after each closing call.
#include <gtest/gtest.h>

#include "SceneGraph/SplinePath.h"
#include "math/FPoint.h"

TEST(SplineSegmentCount, KeysLessOneUnderBothNames)
{
    SceneGraph::SplinePath<float> spline;
    EXPECT_EQ(spline.SegmentCount(), -1);
    for (int keys = 1; keys <= 3; ++keys) {
        spline.addKey(float(keys));
        EXPECT_EQ(spline.SegmentCount(), keys - 1);
        EXPECT_EQ(spline.SegmentCount(), spline.getSectors());
    }
    // Closing appends a copy of the first key: one segment more per call.
    EXPECT_EQ(spline.CalculateGradient(true), 3);
    EXPECT_EQ(spline.SegmentCount(), 3);

    SceneGraph::SplinePath<FPoint> path;
    path.addKey(FPoint(640.0f, 40.0f));
    path.addKey(FPoint(400.0f, 330.0f));
    EXPECT_EQ(path.SegmentCount(), 1);
    path.Clear();
    EXPECT_EQ(path.SegmentCount(), -1);
}
