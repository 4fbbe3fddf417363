// The bone parameter tracks read from TinyXML: linear and eased values
// between keys, what lies before the first key and past the last, keys of
// one time, the set that files tracks by name and type, and on/off keys.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include "Support/TinyXmlText.h"

#include "Core/GlobalLogCapture.h"
#include "Results/BoneAnimationParamSet.h"
#include "Results/BoneAnimationParamWithEase.h"
#include "Results/BoneFlagTrack.h"
#include "math/MathUtils.h"

#include <cmath>

namespace {

using Element = TinyXmlText;

TEST(BoneParamTrack, TwoKeysGiveTheLineBetweenThemOrTheEaseCurveThrough)
{
    // The length of 3 comes from the "time" attribute and not from the last key, which stands at
    // 1.
    const Element element("<Param time='3'><key value='0' time='0'/><key value='10' time='1'/></Param>");
    const BoneAnimationParam linear(element.get());
    const BoneAnimationParamWithEase eased(element.get());
    EXPECT_EQ(linear.GetDuration(), 3.0f);
    EXPECT_EQ(linear.KeyCount(), 2);
    EXPECT_EQ(linear.GetName(), "");
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.9f}) {
        SCOPED_TRACE(t);
        EXPECT_FLOAT_EQ(linear.GetValue(t), 10.0f * t);
        // Both tracks read the same two keys, so only the curve between them differs: the line
        // takes t itself as the share of the way, the eased track takes ease(t, 0.2, 0.2).
        EXPECT_FLOAT_EQ(eased.GetValue(t), 10.0f * ease(t, 0.2f, 0.2f));
    }
    EXPECT_FLOAT_EQ(linear.GetValue(0.5f), 5.0f);
    // A written-out number holds the curve fixed even if ease() itself changes. It fits a speed
    // that rises evenly over the first 0.2: 0.1 * 0.1 / (2 * 0.2) / 0.8 = 0.03125 of the way,
    // times 10, where the line gives 1.
    EXPECT_FLOAT_EQ(eased.GetValue(0.1f), 0.3125f);
    // Through the base, as a set hands its tracks out.
    const BoneAnimationParam& asBase = eased;
    // The line would give 2.5 here, so GetValue has to be virtual for a caller that knows just the
    // base type.
    EXPECT_FLOAT_EQ(asBase.GetValue(0.25f), 1.875f);
}

TEST(BoneParamTrack, BeforeTheFirstKeyItsValueAtOrPastTheLastTheLastsAndNoKeysZero)
{
    // The keys leave a gap on both sides of the 4 s: nothing stands before 1 or after 3.
    const Element element("<Param time='4'><key value='2' time='1'/><key value='6' time='3'/></Param>");
    const BoneAnimationParam linear(element.get());
    const BoneAnimationParamWithEase eased(element.get());
    struct Case
    {
        // One expected value serves both tracks because the single time between the keys is their
        // middle: 2 + (6 - 2) * (2 - 1) / (3 - 1) = 4, and an ease with equal ramps is also half
        // way there.
        float t, value;
    } cases[] = {{-5.0f, 2.0f}, {0.0f, 2.0f}, {1.0f, 2.0f}, {2.0f, 4.0f}, {3.0f, 6.0f}, {9.0f, 6.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(linear.GetValue(c.t), c.value);
        EXPECT_FLOAT_EQ(eased.GetValue(c.t), c.value);
    }
    EXPECT_FLOAT_EQ(linear.FirstValue(), 2.0f);

    // The capture has to exist before the track is built, or what the reading logs would be
    // missed.
    GlobalLogCapture log;
    const Element bare("<Param name='tilt' time='1'/>");
    BoneAnimationParam none(bare.get());
    EXPECT_EQ(none.GetValue(0.5f), 0.0f);
    EXPECT_EQ(none.FirstValue(), 0.0f);
    EXPECT_NE(log.logged().find("the track \"tilt\" has no \"key\""), std::string::npos) << log.logged();
    // A null element counts as a track without length or keys, so callers may ask it for values.
    BoneAnimationParam unread(nullptr);
    EXPECT_EQ(unread.GetDuration(), 0.0f);
    EXPECT_EQ(unread.GetValue(1.0f), 0.0f);
}

TEST(BoneParamTrack, KeysOfOneTimeJumpToTheLaterValueWithoutADivisionByZero)
{
    // Two keys share the time 1, so a share worked out between them would be (t - 1) / (1 - 1). At
    // exactly 1 the later one, 8, has to win.
    const Element element(
        "<Param time='2'><key value='0' time='0'/><key value='4' time='1'/><key value='8' time='1'/>"
        "<key value='10' time='2'/></Param>");
    const BoneAnimationParam linear(element.get());
    const BoneAnimationParamWithEase eased(element.get());
    for (const BoneAnimationParam* track : {static_cast<const BoneAnimationParam*>(&linear),
                                            static_cast<const BoneAnimationParam*>(&eased)}) {
        EXPECT_FLOAT_EQ(track->GetValue(1.0f), 8.0f);
        EXPECT_FLOAT_EQ(track->GetValue(2.0f), 10.0f);
    }
    // Each side of the jump uses its own pair of keys: 0 to 4 gives 2 at 0.5, and 8 to 10 gives 9
    // at 1.5.
    EXPECT_FLOAT_EQ(linear.GetValue(0.5f), 2.0f);
    EXPECT_FLOAT_EQ(linear.GetValue(1.5f), 9.0f);

    // Keys out of time order are the data's mistake: logged, and still no NaN.
    GlobalLogCapture log;
    // The times run 2, 2, 0. The third key is the one that goes back, and the message counts keys
    // from 1. The keys are not sorted, so the first in the file, with value 1, still answers for
    // times before 2.
    const Element backwards("<Param name='sway' time='2'><key value='1' time='2'/><key value='5' time='2'/>"
                            "<key value='3' time='0'/></Param>");
    const BoneAnimationParam muddled(backwards.get());
    EXPECT_NE(log.logged().find("the track \"sway\": the key times go back at key 3"), std::string::npos)
        << log.logged();
    for (float t : {-1.0f, 0.0f, 1.0f, 2.0f, 3.0f})
        EXPECT_FALSE(std::isnan(muddled.GetValue(t))) << t;
    EXPECT_EQ(muddled.GetValue(1.0f), 1.0f) << "before the first key in file order";

    BoneAnimationParam cleared(element.get());
    // A cleared track answers as one read without keys does.
    cleared.Clear();
    EXPECT_EQ(cleared.KeyCount(), 0);
    EXPECT_EQ(cleared.GetValue(1.0f), 0.0f);
}

TEST(BoneParamSet, TracksAreFiledByNameAndTypeALaterOneReplacingAndOthersSkipped)
{
    GlobalLogCapture log;
    const Element element("<Set name='Wave'>"
                          "<Param name='angle' type='lerp' time='1'><key value='0' time='0'/><key value='9' time='1'/></Param>"
                          "<Param name='x' type='ease' time='1'><key value='0' time='0'/><key value='10' time='1'/></Param>"
                          "<Param name='y' type='spline' time='1'><key value='1' time='0'/></Param>"
                          "<Param name='angle' type='lerp' time='1'><key value='0' time='0'/><key value='3' time='1'/></Param>"
                          "</Set>");
    const BoneAnimationParamSet set(element.get());
    EXPECT_EQ(set.GetName(), "Wave");
    // Four elements leave two tracks: the second "angle" takes the place of the first, and "y" is
    // dropped for its type.
    EXPECT_EQ(set.Count(), 2u);
    ASSERT_NE(set.GetParam("angle"), nullptr);
    // The replaced track would give 4.5 here, half of 9; the one that stays gives half of 3.
    EXPECT_FLOAT_EQ(set.GetParam("angle")->GetValue(0.5f), 1.5f) << "the later track of the name";
    ASSERT_NE(set.GetParam("x"), nullptr);
    // The "type" attribute picks the class, and the value after it shows that the eased curve is
    // really used through the set's base pointer.
    EXPECT_NE(dynamic_cast<BoneAnimationParamWithEase*>(set.GetParam("x")), nullptr);
    EXPECT_FLOAT_EQ(set.GetParam("x")->GetValue(0.1f), 0.3125f);
    EXPECT_EQ(set.GetParam("y"), nullptr);
    EXPECT_EQ(set.GetParam("z"), nullptr);
    EXPECT_NE(log.logged().find("skips the track \"y\" of the unknown type \"spline\""), std::string::npos)
        << log.logged();
}

TEST(BoneFlagTrack, FlagsSwitchExactlyAtTheirKeyTimes)
{
    const Element element("<Flags name='Blink'><key value='true' time='0.5'/><key value='TRUE' time='1'/>"
                          "<key value='true' time='1.5'/><key value='false' time='2'/></Flags>");
    const BoneFlagTrack track(element.get());
    EXPECT_EQ(track.GetName(), "Blink");
    ASSERT_EQ(track.GetFlags().size(), 4u);
    EXPECT_EQ(track.GetFlags()[1].text, "TRUE");
    // The text is compared with its case, so "TRUE" is a key that switches off. That is why the
    // flag falls at 1 and rises again at 1.5.
    EXPECT_FALSE(track.GetFlags()[1].on) << "only \"true\" is on";
    struct Case
    {
        // Times just before and exactly at the keys show that a key counts from its own time on.
        // Before the first key the flag is off, and after the last it keeps that key's state.
        float t;
        bool on;
    } cases[] = {{0.0f, false}, {0.4999f, false}, {0.5f, true}, {0.9999f, true}, {1.0f, false},
                 {1.5f, true},  {1.9999f, true},  {2.0f, false}, {5.0f, false}};
    for (const Case& c : cases)
        EXPECT_EQ(track.IsOn(c.t), c.on) << c.t;

    // Keys without times stand one second apart from 0, in file order.
    const Element untimed("<Flags name='Show'><key value='false'/><key value='true'/></Flags>");
    const BoneFlagTrack inOrder(untimed.get());
    EXPECT_FALSE(inOrder.IsOn(0.9f));
    EXPECT_TRUE(inOrder.IsOn(1.0f));
    // Without an element there are no keys, and a flag without keys is off.
    EXPECT_FALSE(BoneFlagTrack(nullptr).IsOn(0.0f));
}

} // namespace
