// The key tracks of a bone animation: the eased value within each segment,
// and what tracks without a segment under t give.
#include <cmath>

#include <gtest/gtest.h>

#include "Results/BoneKeyTrack.h"

namespace {

BoneKeyTrack Track(std::initializer_list<BoneKey> keys)
{
    BoneKeyTrack track;
    for (const BoneKey& key : keys)
        track.AddKey(key.value, key.time);
    return track;
}

TEST(BoneKeyTrack, EverySegmentEasesInAndOut)
{
    const BoneKeyTrack rise = Track({{0, 0}, {10, 1}});
    // Up and back down again: the ease restarts in the second segment.
    const BoneKeyTrack hill = Track({{0, 0}, {10, 0.5f}, {0, 1}});
    const struct
    {
        const BoneKeyTrack& track;
        float t;
        float value;
    } cases[] = {
        {rise, 0.0f, 0.0f},    {rise, 0.1f, 0.3125f}, {rise, 0.25f, 1.875f}, {rise, 0.5f, 5.0f},
        {rise, 0.9f, 9.6875f}, {rise, 1.0f, 10.0f},   {rise, -3.0f, 0.0f},   {rise, 7.0f, 10.0f},
        {hill, 0.25f, 5.0f},   {hill, 0.3f, 6.25f},   {hill, 0.5f, 10.0f},   {hill, 0.55f, 9.6875f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.track.GetValue(c.t), c.value, 1e-5f) << "t " << c.t;
}

TEST(BoneKeyTrack, WithoutASegmentUnderTheTimeTheValueIsZero)
{
    EXPECT_EQ(Track({}).GetValue(0.5f), 0.0f);
    EXPECT_EQ(Track({{7, 0}}).GetValue(0.0f), 0.0f);
    EXPECT_EQ(Track({{7, 0}}).GetValue(1.0f), 0.0f);
    // Past the last key the track does not hold its last value.
    EXPECT_EQ(Track({{4, 0}, {8, 0.5f}}).GetValue(0.75f), 0.0f);
    EXPECT_EQ(Track({{4, 0}, {8, 0.5f}}).GetValue(0.5f), 8.0f);
}

TEST(BoneKeyTrack, TwoKeysAtOneTimeJumpToTheLaterValue)
{
    const BoneKeyTrack jump = Track({{3, 0}, {7, 0}, {10, 1}});
    EXPECT_EQ(jump.GetValue(0.0f), 7.0f);
    EXPECT_NEAR(jump.GetValue(0.5f), 8.5f, 1e-5f);
    const BoneKeyTrack allAtOnce = Track({{1, 0.5f}, {2, 0.5f}});
    EXPECT_EQ(allAtOnce.GetValue(0.2f), 2.0f);
    EXPECT_FALSE(std::isnan(allAtOnce.GetValue(0.5f)));
}

} // namespace
