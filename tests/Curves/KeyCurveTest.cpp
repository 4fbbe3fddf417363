#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>

#include <tinyxml.h>

#include "SceneGraph/MoviePlayerKeyCurve.h"

using SceneGraph::MoviePlayerKeyCurve;

namespace {

// A curve element parsed from text; the document lives as long as the fixture.
class KeyCurve : public ::testing::Test
{
protected:
    const TiXmlElement* element(const std::string& xml)
    {
        doc_.Clear();
        doc_.Parse(xml.c_str());
        EXPECT_FALSE(doc_.Error()) << doc_.ErrorDesc();
        return doc_.RootElement();
    }

    MoviePlayerKeyCurve curve(const std::string& keys, int frameCount = 101, bool angles = false)
    {
        MoviePlayerKeyCurve c;
        const TiXmlElement* e = element("<x>" + keys + "</x>");
        if (angles)
            c.loadAngles(e, frameCount);
        else
            c.load(e, frameCount);
        return c;
    }

    TiXmlDocument doc_;
};

struct Sample
{
    float time;
    float value;
};

void expectSamples(const MoviePlayerKeyCurve& c, std::initializer_list<Sample> samples, bool angles = false)
{
    for (const Sample& s : samples)
        EXPECT_NEAR(angles ? c.angle(s.time) : c.value(s.time), s.value, 1e-4f) << "at " << s.time;
}

} // namespace

TEST_F(KeyCurve, FramesMapOntoTheProgress)
{
    const MoviePlayerKeyCurve c = curve(R"(<key t="0" value="1"/><key t="50" value="2"/><key t="100" value="3"/>)");
    ASSERT_TRUE(c.prepared());
    ASSERT_EQ(c.keys().size(), 3u);
    auto it = c.keys().begin();
    EXPECT_FLOAT_EQ(it->first, 0.0f);
    EXPECT_FLOAT_EQ((++it)->first, 0.5f);
    EXPECT_FLOAT_EQ((++it)->first, 1.0f);
}

TEST_F(KeyCurve, SegmentKinds)
{
    struct Case { const char* what; const char* flags; std::initializer_list<Sample> samples; };
    const Case cases[] = {
        {"linear", R"(linear="true")", {{-1.0f, 0.0f}, {0.25f, 2.5f}, {0.5f, 5.0f}, {1.0f, 10.0f}, {2.0f, 10.0f}}},
        // Half the difference as both tangents.
        {"hermite", "", {{0.25f, 2.03125f}, {0.5f, 5.0f}, {0.75f, 7.96875f}}},
        // Flat tangents: ease in and out.
        {"const", R"(const="true")", {{0.25f, 1.5625f}, {0.5f, 5.0f}}},
        // Only the exact text "true" counts.
        {"not quite true", R"(linear="TRUE" const="1")", {{0.25f, 2.03125f}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string flags = c.flags;
        const MoviePlayerKeyCurve k =
            curve("<key t=\"0\" value=\"0\" " + flags + "/><key t=\"100\" value=\"10\" " + flags + "/>");
        expectSamples(k, c.samples);
    }

    const MoviePlayerKeyCurve hermite = curve(R"(<key t="0" value="0"/><key t="100" value="10"/>)");
    EXPECT_FLOAT_EQ(hermite.keys().begin()->second.outTangent, 5.0f);
    EXPECT_FLOAT_EQ(hermite.keys().rbegin()->second.inTangent, 5.0f);
}

TEST_F(KeyCurve, InteriorTangentsAndMixedSegments)
{
    // Times 0, 0.5, 1; the middle key's slope between its neighbours is 10 per
    // unit of time, 5 per half-length segment.
    const MoviePlayerKeyCurve c =
        curve(R"(<key t="0" value="0" linear="true"/><key t="1" value="5" linear="true"/><key t="2" value="10"/>)", 3);
    const auto& keys = c.keys();
    auto middle = std::next(keys.begin());
    EXPECT_FLOAT_EQ(middle->second.inTangent, 10.0f); // slope of the linear pair
    EXPECT_FLOAT_EQ(middle->second.outTangent, 5.0f); // (1 - 0.5) x 10
    // First segment straight, second Hermite from 5 to 10 with tangents 5 and 2.5.
    expectSamples(c, {{0.25f, 2.5f}, {0.5f, 5.0f}, {0.75f, 5.0f * 0.5f + 5.0f * 0.125f + 10.0f * 0.5f - 2.5f * 0.125f}});
}

TEST_F(KeyCurve, MissingAttributesAndDuplicateTimes)
{
    // The second key repeats t 0 and is dropped: the first key of a time wins.
    // The third takes the previous value (7).
    const MoviePlayerKeyCurve c =
        curve(R"(<key t="0" value="7"/><key value="99"/><key t="100"/><key t="100" value="1"/>)");
    ASSERT_EQ(c.keys().size(), 2u);
    EXPECT_FLOAT_EQ(c.keys().begin()->second.value, 7.0f);
    EXPECT_FLOAT_EQ(c.keys().rbegin()->second.value, 99.0f);

    // A first key without "t" lies at frameCount / (frameCount - 1).
    const MoviePlayerKeyCurve late = curve(R"(<key value="3"/>)", 11);
    ASSERT_EQ(late.keys().size(), 1u);
    EXPECT_FLOAT_EQ(late.keys().begin()->first, 1.1f);
    expectSamples(late, {{0.0f, 3.0f}, {5.0f, 3.0f}});
}

TEST_F(KeyCurve, CurvesWithoutKeysOrTimeline)
{
    const MoviePlayerKeyCurve none = curve("");
    EXPECT_TRUE(none.keys().empty());
    EXPECT_FLOAT_EQ(none.value(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(none.angle(0.5f), 0.0f);

    // frameCount below 2 counts as 2: frame 1 is the end.
    for (int frameCount : {1, 0, -5})
    {
        const MoviePlayerKeyCurve c = curve(R"(<key t="0" value="0" linear="true"/><key t="1" value="4" linear="true"/>)",
                                            frameCount);
        ASSERT_EQ(c.keys().size(), 2u) << frameCount;
        EXPECT_FLOAT_EQ(c.keys().rbegin()->first, 1.0f) << frameCount;
        EXPECT_FLOAT_EQ(c.value(0.5f), 2.0f) << frameCount;
    }

    MoviePlayerKeyCurve fromNull;
    fromNull.load(nullptr, 10);
    EXPECT_FLOAT_EQ(fromNull.value(0.3f), 0.0f);

    MoviePlayerKeyCurve cleared = curve(R"(<key t="0" value="5"/>)");
    cleared.clear();
    EXPECT_FALSE(cleared.prepared());
    EXPECT_TRUE(cleared.keys().empty());
}

TEST_F(KeyCurve, AnglesTakeTheShorterWay)
{
    const MoviePlayerKeyCurve up =
        curve(R"(<key t="0" value="350" linear="true"/><key t="100" value="10" linear="true"/>)", 101, true);
    expectSamples(up, {{0.25f, 355.0f}, {0.5f, 0.0f}, {0.75f, 5.0f}}, true);

    const MoviePlayerKeyCurve down =
        curve(R"(<key t="0" value="10" linear="true"/><key t="100" value="350" linear="true"/>)", 101, true);
    expectSamples(down, {{0.25f, 5.0f}, {0.5f, 0.0f}, {0.75f, 355.0f}}, true);

    // A single key is given as it stands; a segment ending at 400 wraps.
    const MoviePlayerKeyCurve single = curve(R"(<key t="0" value="400"/>)", 101, true);
    EXPECT_FLOAT_EQ(single.angle(0.5f), 400.0f);
    const MoviePlayerKeyCurve past =
        curve(R"(<key t="0" value="300" linear="true"/><key t="100" value="400" linear="true"/>)", 101, true);
    expectSamples(past, {{0.5f, 350.0f}, {0.75f, 15.0f}}, true);

    // Hermite angles: the middle key's tangent runs through the unwrapped
    // 350 -> 370 -> 390, 40 per unit of time, 20 per half-length segment.
    const MoviePlayerKeyCurve smooth =
        curve(R"(<key t="0" value="350"/><key t="50" value="10"/><key t="100" value="30"/>)", 101, true);
    auto middle = std::next(smooth.keys().begin());
    EXPECT_FLOAT_EQ(middle->second.inTangent, 20.0f);
    EXPECT_FLOAT_EQ(middle->second.outTangent, 20.0f);
    EXPECT_FLOAT_EQ(smooth.keys().begin()->second.outTangent, 10.0f); // (370 - 350) x 0.5
    expectSamples(smooth, {{0.25f, 358.75f}, {0.75f, 21.25f}}, true);
}

TEST(AngleHelpers, WrapAndNearest)
{
    struct Wrap { float in, out; };
    for (const Wrap& w : {Wrap{-30.0f, 330.0f}, Wrap{360.0f, 0.0f}, Wrap{725.0f, 5.0f}, Wrap{359.5f, 359.5f},
                          Wrap{-720.0f, 0.0f}, Wrap{INFINITY, 0.0f}, Wrap{NAN, 0.0f}})
        EXPECT_FLOAT_EQ(SceneGraph::wrapAngle360(w.in), w.out) << w.in;
    // Far-off angles still end in range, and quickly.
    const float far = SceneGraph::wrapAngle360(1e30f);
    EXPECT_GE(far, 0.0f);
    EXPECT_LT(far, 360.0f);

    struct Near { float a, b, out; };
    for (const Near& n : {Near{350, 10, 370}, Near{10, 350, -10}, Near{100, 200, 200}, Near{180, 10, 10},
                          Near{179, 360, 0}})
        EXPECT_FLOAT_EQ(SceneGraph::nearestAngle(n.a, n.b), n.out) << n.a << " " << n.b;
    EXPECT_FLOAT_EQ(SceneGraph::unwrapAngleThrough(350, 10, 30), 390.0f);
}
