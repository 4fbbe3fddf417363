/*
 * Checks how particle parameters turn ranges of values into curves, how tracks play those curves,
 * and how parameters are stored as XML and as binary blocks. A ParticleParam holds keys with lower
 * and upper bounds; instantiate draws a value within each key's bounds, writes the results into
 * the curve of a ParamTrack and sets the track to its start. From there advance moves the track's
 * time, counted as a share of the life, and looks up the value. The draws come from one global
 * random generator, so tests that depend on certain values seed it first and are sensitive to the
 * number and order of draws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tinyxml.h>

#include "Core/GlobalLogCapture.h"
#include "Core/MemoryReader.h"
#include "Core/MemoryWriter.h"
#include "SceneGraph/ParamTrack.h"
#include "SceneGraph/ParticleParam.h"
#include "math/Random.h"

#include "AwkwardCurves.h"

using SceneGraph::ParamTrack;
using SceneGraph::ParticleParam;
using SceneGraph::ParticleParamKey;

namespace {

// The gradients and the fixedGrad flag keep the defaults of the key type; tests that need others
// set them afterwards.
ParticleParamKey rangeKey(float time, float lower, float upper)
{
    ParticleParamKey key;
    key.time = time;
    key.valueLower = lower;
    key.valueUpper = upper;
    return key;
}

// The values of the track over a whole life of 1 s in steps of 0.1 s.
std::vector<float> lifeValues(ParamTrack track)
{
    // The track was taken by value, so playing it here leaves the caller's track at its start.
    std::vector<float> values{track.value};
    // Ten steps make up the life of 1 s and the eleventh goes past its end, so with the start
    // value twelve values come back.
    for (int i = 0; i < 11; ++i)
    {
        track.advance(0.1f);
        values.push_back(track.value);
    }
    return values;
}

} // namespace

TEST(ParticleParam, NewParametersAndSetRange)
{
    // The arguments after the name are a base and a spread. The first key is fixed at the base, 2,
    // and the last may lie anywhere from 2 - 3 = -1 to 2 + 3 = 5.
    const ParticleParam v3("x", 2.0f, 3.0f);
    EXPECT_EQ(v3.name, "x");
    EXPECT_FALSE(v3.similar);
    EXPECT_FLOAT_EQ(v3.factor, 1.0f);
    EXPECT_FLOAT_EQ(v3.removal, 0.0f);
    ASSERT_EQ(v3.keys.size(), 2u);
    EXPECT_FLOAT_EQ(v3.keys[0].valueLower, 2.0f);
    EXPECT_FLOAT_EQ(v3.keys[0].valueUpper, 2.0f);
    EXPECT_FLOAT_EQ(v3.keys[1].time, 1.0f);
    EXPECT_FLOAT_EQ(v3.keys[1].valueLower, -1.0f);
    EXPECT_FLOAT_EQ(v3.keys[1].valueUpper, 5.0f);

    ParticleParam v2;
    EXPECT_EQ(v2.name, "");
    ASSERT_EQ(v2.keys.size(), 2u);
    EXPECT_FLOAT_EQ(v2.keys[1].valueUpper, 0.0f);
    // The extra key shows that setRange replaces the whole key list instead of changing the two
    // end keys.
    v2.keys.push_back(rangeKey(0.5f, 1, 1));
    v2.setRange(1.0f, 0.5f);
    ASSERT_EQ(v2.keys.size(), 2u);
    EXPECT_FLOAT_EQ(v2.keys[1].valueLower, 0.5f);
    EXPECT_FLOAT_EQ(v2.keys[1].valueUpper, 1.5f);
}

TEST(ParticleParam, InstantiateDrawsEveryKeyInOrder)
{
    ParticleParam param("p", 0.0f, 0.0f);
    param.keys = {rangeKey(0.0f, 0.0f, 10.0f), rangeKey(1.0f, 20.0f, 40.0f)};
    param.removal = 1.0f;
    param.factor = 2.0f;

    // The expected draws are taken by hand first; seeding again with the same number then makes
    // instantiate see the same sequence.
    math::SeedRandom(77);
    const float r1 = math::Rand() / 32768.0f;
    const float r2 = math::Rand() / 32768.0f;
    // One draw comes before the first key and one after each key, so two keys use up three draws
    // and the fourth is the next one free.
    math::Rand(); // the draw after the last key
    const int next = math::Rand();

    math::SeedRandom(77);
    ParamTrack track;
    // A time other than 0 shows that instantiate puts the track back to its start.
    track.time = 0.7f;
    param.instantiate(track, 3.0f);
    ASSERT_EQ(track.curve.keyCount(), 2u);
    // A drawn value is (lower + (upper - lower) x draw + removal) x factor. Here that is 0 + 10 x
    // r1, plus 1, times 2; the second key starts from 20 with a width of 20 and uses r2.
    EXPECT_FLOAT_EQ(track.curve.keys[0].value, (10.0f * r1 + 1.0f) * 2.0f);
    EXPECT_FLOAT_EQ(track.curve.keys[1].value, (20.0f + 20.0f * r2 + 1.0f) * 2.0f);
    EXPECT_FLOAT_EQ(track.value, track.curve.keys[0].value);
    EXPECT_FLOAT_EQ(track.span, 3.0f);
    EXPECT_FLOAT_EQ(track.time, 0.0f);
    // Each key draws anew after itself, the last one too.
    EXPECT_EQ(math::Rand(), next);

    // One draw for all keys when similar.
    param.similar = true;
    math::SeedRandom(77);
    param.instantiate(track, 3.0f);
    EXPECT_FLOAT_EQ(track.curve.keys[1].value, (20.0f + 20.0f * r1 + 1.0f) * 2.0f);
    // Only one draw was used, so the next one is the second of the sequence. Dividing by 32768, a
    // power of two, loses nothing, so multiplying by it gives back the exact integer.
    EXPECT_EQ(math::Rand(), static_cast<int>(r2 * 32768.0f));
}

TEST(ParticleParam, SimilarRangesGiveConstantCurves)
{
    ParticleParam param("p", 0.0f, 0.0f);
    // Equal bounds on both keys and one shared draw give both keys the same value, so the curve
    // has to be flat whatever was drawn.
    param.keys = {rangeKey(0.0f, 0.0f, 10.0f), rangeKey(1.0f, 0.0f, 10.0f)};
    param.similar = true;
    math::SeedRandom(5);
    for (int i = 0; i < 20; ++i)
    {
        ParamTrack track;
        param.instantiate(track, 1.0f);
        for (float v : lifeValues(track))
            ASSERT_FLOAT_EQ(v, track.curve.keys[0].value);
    }

    param.similar = false;
    // Two separate draws may happen to agree, so it is enough that one of the twenty curves has
    // differing keys.
    bool differ = false;
    for (int i = 0; i < 20; ++i)
    {
        ParamTrack track;
        param.instantiate(track, 1.0f);
        differ = differ || track.curve.keys[0].value != track.curve.keys[1].value;
    }
    EXPECT_TRUE(differ);
}

TEST(ParticleParam, DefaultCurves)
{
    math::SeedRandom(11);
    struct Case { const char* what; ParticleParam param; float value; };
    ParticleParam size("size", 0.0f, 0.0f);
    // The range itself is 0 to 0, so the value of 1 comes from the removal alone: (0 + 1) x 1.
    size.removal = 1.0f;
    const Case cases[] = {{"a constant 100", ParticleParam("alpha", 100.0f, 0.0f), 100.0f}, {"default size", size, 1.0f}};
    for (const Case& c : cases)
    {
        ParamTrack track;
        c.param.instantiate(track, 1.0f);
        for (float v : lifeValues(track))
            EXPECT_FLOAT_EQ(v, c.value) << c.what;
    }

    // The default x curve: starts at 0, ends anywhere in [-100, 100).
    const ParticleParam x("x", 0.0f, 100.0f);
    // Both start at the opposite end of the range, so the first curve already replaces them.
    float low = 100.0f;
    float high = -100.0f;
    for (int i = 0; i < 200; ++i)
    {
        ParamTrack track;
        x.instantiate(track, 1.0f);
        EXPECT_FLOAT_EQ(track.value, 0.0f);
        const float end = track.curve.getValue(1.0f);
        EXPECT_GE(end, -100.0f);
        // The upper bound is never reached because the drawn fraction stays below 1.
        EXPECT_LT(end, 100.0f);
        low = std::min(low, end);
        high = std::max(high, end);
    }
    // Over 200 curves the ends must come close to both bounds, which a spread applied to one side
    // only would not do.
    EXPECT_LT(low, -50.0f);
    EXPECT_GT(high, 50.0f);
}

TEST(ParticleParam, OnlyFixedKeysKeepTheirDrawnGradients)
{
    ParticleParam param("p", 0.0f, 0.0f);
    // The values rise by 10 over a time of 1, so the slope to expect at the middle key is 10.
    param.keys = {rangeKey(0.0f, 0, 0), rangeKey(0.5f, 5, 5), rangeKey(1.0f, 10, 10)};
    for (ParticleParamKey& key : param.keys)
    {
        // Equal lower and upper gradients make the drawn ones exactly 3 and 4 whatever the
        // generator gives.
        key.lgradLower = key.lgradUpper = 3.0f;
        key.rgradLower = key.rgradUpper = 4.0f;
    }
    param.keys[1].fixedGrad = true;
    ParamTrack track;
    param.instantiate(track, 1.0f);
    // This refers to the curve's key vector itself and not to its elements, so it still holds
    // after the second instantiate below.
    const auto& keys = track.curve.keys;
    // The outer keys are not fixed: their drawn 4 and 3 are dropped and the tangents end up 0.
    EXPECT_FLOAT_EQ(keys[0].outTangent, 0.0f);
    EXPECT_FLOAT_EQ(keys[1].inTangent, 3.0f);
    EXPECT_FLOAT_EQ(keys[1].outTangent, 4.0f);
    EXPECT_FLOAT_EQ(keys[2].inTangent, 0.0f);

    param.keys[1].fixedGrad = false;
    param.instantiate(track, 1.0f);
    // Without the flag the drawn 3 gives way to the slope between the neighbours, (10 - 0) / (1 -
    // 0) = 10.
    EXPECT_FLOAT_EQ(keys[1].inTangent, 10.0f);
    // The time is set by hand to the middle key, where the gradient must match that key's tangent.
    track.time = 0.5f;
    EXPECT_FLOAT_EQ(track.gradient(), 10.0f);
}

TEST(ParticleParam, VersionTwoDrawing)
{
    ParticleParam constant;
    constant.setRange(5.0f, 0.0f);
    constant.removal = 1.0f;
    constant.factor = 2.0f;
    GUI::ParamCurve curve;
    // With no spread both keys have the same bounds, so a single key is enough. Its value is (5 +
    // 1) x 2 = 12, which is also what the call returns.
    EXPECT_FLOAT_EQ(constant.instantiateVer2(curve), 12.0f);
    EXPECT_EQ(curve.keyCount(), 1u);

    ParticleParam ranged;
    ranged.setRange(5.0f, 2.0f);
    GUI::ParamCurve rangedCurve;
    // The first key has no width, so the returned start value is exactly 5; only the second key, 3
    // to 7, varies.
    EXPECT_FLOAT_EQ(ranged.instantiateVer2(rangedCurve), 5.0f);
    ASSERT_EQ(rangedCurve.keyCount(), 2u);
    EXPECT_GE(rangedCurve.keys[1].value, 3.0f);
    EXPECT_LT(rangedCurve.keys[1].value, 7.0f);

    // A parameter without keys draws nothing and gives 0.
    ParticleParam empty;
    empty.keys.clear();
    GUI::ParamCurve emptyCurve;
    EXPECT_FLOAT_EQ(empty.instantiateVer2(emptyCurve), 0.0f);
    ParamTrack track;
    empty.instantiate(track, 1.0f);
    EXPECT_FLOAT_EQ(track.value, 0.0f);
    track.advance(0.5f);
    EXPECT_FLOAT_EQ(track.value, 0.0f);
}

TEST(ParamTrack, AdvanceTakesTheStepModuloTheLife)
{
    struct Case { float dt; float moved; };
    // The step is taken modulo the life of 2 s and then divided by it: 2.5 leaves 0.5 s, a share
    // of 0.25; -0.5 wraps to 1.5 s, a share of 0.75; 4.0 is two whole lives and moves nothing.
    for (const Case& c : {Case{0.25f, 0.125f}, Case{2.5f, 0.25f}, Case{-0.5f, 0.75f}, Case{4.0f, 0.0f}})
    {
        ParamTrack track;
        track.span = 2.0f;
        track.curve.keys = {GUI::ParamCurveKey{0.0f, 0.0f, 0.0f, 0.0f, false},
                            GUI::ParamCurveKey{1.0f, 8.0f, 0.0f, 0.0f, false}};
        track.advance(c.dt);
        EXPECT_FLOAT_EQ(track.time, c.moved) << c.dt;
        EXPECT_FLOAT_EQ(track.value, track.curve.getValue(c.moved)) << c.dt;
    }
}

TEST(ParamTrack, StopsOneStepAfterTheEnd)
{
    ParamTrack track;
    track.curve.keys = {GUI::ParamCurveKey{0.0f, 0.0f, 0.0f, 0.0f, false},
                        GUI::ParamCurveKey{1.0f, 8.0f, 0.0f, 0.0f, false}};
    track.time = 0.9f;
    track.advance(0.2f);
    EXPECT_FLOAT_EQ(track.time, 1.1f);
    // Past the last key the curve holds that key's value.
    EXPECT_FLOAT_EQ(track.value, 8.0f);
    // A time above 1 marks the life as over, and further steps leave it where it is.
    track.advance(0.2f);
    EXPECT_FLOAT_EQ(track.time, 1.1f);

    // A life of no length ends at once instead of running on with NaN.
    ParamTrack instant = track;
    // The copied track has already ended with the value 8, so time and value are put back;
    // otherwise the checks below would pass without advance doing anything.
    instant.time = 0.0f;
    instant.value = 0.0f;
    instant.span = 0.0f;
    instant.advance(0.1f);
    EXPECT_GT(instant.time, 1.0f);
    EXPECT_FLOAT_EQ(instant.value, 8.0f);
}

TEST(ParamTrack, EveryStepReadsTheCurveAtTheTrackTime)
{
    // Steps that land on keys (0.25 of a life), run past the end, loop round
    // a short life, go backwards, take a whole life (no move) or crawl.
    struct Steps { float life; float dt; };
    // A step longer than the life is cut down first: 0.8 s of a 0.5 s life leaves 0.3 s, a move of
    // 0.6. The smallest step needs about 1500 rounds to cover its life of 1.5 s.
    const Steps stepsTable[] = {{1.0f, 0.25f}, {1.0f, 0.1f}, {2.0f, 0.07f}, {0.5f, 0.8f},
                                {1.0f, -0.3f}, {1.0f, 1.0f}, {1.5f, 0.001f}};
    // One track for every case, as a particle keeps its tracks from one
    // life to the next: what it learnt of one curve must not leak into the next.
    ParamTrack track;
    for (const curves::AwkwardCurve& c : curves::awkwardCurves())
        for (const Steps& steps : stepsTable)
        {
            // The keys must be in place before start, which already reads the curve at time 0.
            track.curve.keys = c.keys;
            track.start(steps.life);
            EXPECT_EQ(curves::bits(track.value), curves::bits(track.curve.getValue(0.0f))) << c.what;
            // The cap on the rounds is needed for the step of a whole life, which never moves the
            // time and would loop for ever.
            for (int i = 0; i < 2000 && track.time <= 1.0f; ++i)
            {
                track.advance(steps.dt);
                ASSERT_EQ(curves::bits(track.value), curves::bits(track.curve.getValue(track.time)))
                    << c.what << ", step " << steps.dt << " of " << steps.life << " s, at " << track.time;
            }
        }
}

TEST(ParamTrack, ARebornParticleReadsItsNewCurve)
{
    // A rising and a falling curve drawn in turn on one track, each birth
    // in the middle of the last life: the values follow the new curve.
    ParticleParam rising("p", 0.0f, 0.0f);
    rising.keys = {rangeKey(0.0f, 0.0f, 1.0f), rangeKey(1.0f, 10.0f, 20.0f)};
    ParticleParam falling = rising;
    // This curve has three keys and the rising one two, so a segment remembered from here need not
    // exist in the next curve.
    falling.keys = {rangeKey(0.0f, 50.0f, 60.0f), rangeKey(0.5f, 5.0f, 5.0f), rangeKey(1.0f, -10.0f, -5.0f)};
    math::SeedRandom(3);
    ParamTrack track;
    for (int birth = 0; birth < 6; ++birth)
    {
        (birth % 2 ? falling : rising).instantiate(track, 1.2f);
        // Each step moves 0.09 / 1.2 = 0.075, so seven reach 0.525: just past the falling curve's
        // inner key at 0.5 and well before the end, where the next birth cuts in.
        for (int i = 0; i < 7; ++i)
        {
            track.advance(0.09f);
            ASSERT_EQ(curves::bits(track.value), curves::bits(track.curve.getValue(track.time)))
                << "birth " << birth << " at " << track.time;
        }
    }
}

namespace {

// Parses a text and hands out its root element. The document owns that element, so a pointer from
// element() is good only until the next call.
class ParamXml : public ::testing::Test
{
protected:
    const TiXmlElement* element(const std::string& xml)
    {
        // Parse adds to what the document already holds; without clearing, RootElement would still
        // give the first text's element.
        doc_.Clear();
        doc_.Parse(xml.c_str());
        EXPECT_FALSE(doc_.Error()) << doc_.ErrorDesc();
        return doc_.RootElement();
    }
    TiXmlDocument doc_;
};

} // namespace

TEST_F(ParamXml, KeysInheritMissingAttributes)
{
    ParticleParam param("old", 1.0f, 1.0f);
    param.similar = true;
    param.removal = 4.0f;
    param.readXml(element(R"(<Param name="alpha" similar="0">
        <Key time="0" valueLower="1" valueUpper="7" fixedGrad="1" rgradUpper="2"/>
        <Key time="1" valueLower="3"/>
        <Other time="0.5"/>
    </Param>)"));
    EXPECT_EQ(param.name, "alpha");
    EXPECT_FALSE(param.similar);
    EXPECT_FLOAT_EQ(param.removal, 4.0f); // absent: kept
    // The element named Other is skipped although it has a time, so two keys remain.
    ASSERT_EQ(param.keys.size(), 2u);
    const ParticleParamKey& first = param.keys[0];
    EXPECT_FLOAT_EQ(first.lgradLower, 0.0f); // absent on the first key: 0
    EXPECT_TRUE(first.fixedGrad);
    const ParticleParamKey& second = param.keys[1];
    EXPECT_FLOAT_EQ(second.time, 1.0f);
    EXPECT_FLOAT_EQ(second.valueLower, 3.0f);
    // Not given on the second key, so it is carried over from the first, as are the flag and
    // rgradUpper below.
    EXPECT_FLOAT_EQ(second.valueUpper, 7.0f);
    EXPECT_TRUE(second.fixedGrad);
    EXPECT_FLOAT_EQ(second.rgradUpper, 2.0f);

    struct Case { const char* text; bool similar; };
    for (const Case& c : {Case{"true", true}, Case{"1", true}, Case{"yes", false}, Case{"True", false}})
    {
        // Only "true" and "1" switch the flag on. These elements hold no keys, and reading them
        // empties the list instead of keeping the old keys.
        param.readXml(element(std::string("<Param similar=\"") + c.text + "\"/>"));
        EXPECT_EQ(param.similar, c.similar) << c.text;
        EXPECT_TRUE(param.keys.empty());
    }
}

TEST_F(ParamXml, WritesAttributesInOrderAndReadsBack)
{
    ParticleParam param("size", 0.0f, 0.0f);
    param.similar = true;
    // Floats are written with six significant digits: one third becomes 0.333333 and 123456.7
    // below becomes 123457, so a round trip through XML can lose precision.
    param.removal = 1.0f / 3.0f;
    param.factor = 5.0f;
    param.keys[1].fixedGrad = true;
    param.keys[1].valueUpper = 123456.7f;
    param.keys[1].lgradLower = -0.25f;

    TiXmlElement out("Param");
    param.writeXml(&out);
    TiXmlPrinter printer;
    // Stream printing leaves out indents and line breaks, so the output can be compared as one
    // string.
    printer.SetStreamPrinting();
    out.Accept(&printer);
    EXPECT_EQ(std::string(printer.CStr()),
              "<Param name=\"size\" similar=\"1\" removal=\"0.333333\">"
              "<Key time=\"0\" fixedGrad=\"0\" valueLower=\"0\" valueUpper=\"0\" lgradLower=\"0\" lgradUpper=\"0\""
              " rgradLower=\"0\" rgradUpper=\"0\" />"
              "<Key time=\"1\" fixedGrad=\"1\" valueLower=\"0\" valueUpper=\"123457\" lgradLower=\"-0.25\""
              " lgradUpper=\"0\" rgradLower=\"0\" rgradUpper=\"0\" />"
              "</Param>");

    ParticleParam back;
    back.readXml(&out);
    EXPECT_EQ(back.name, "size");
    EXPECT_TRUE(back.similar);
    EXPECT_FLOAT_EQ(back.factor, 1.0f); // files do not carry the factor
    ASSERT_EQ(back.keys.size(), 2u);
    EXPECT_TRUE(back.keys[1].fixedGrad);
    EXPECT_FLOAT_EQ(back.keys[1].lgradLower, -0.25f);
}

TEST(ParticleParamBinary, BlockLayoutAndRoundTrip)
{
    ParticleParam param("ab", 0.0f, 0.0f);
    param.similar = true;
    param.removal = 2.0f;
    param.keys.resize(1);
    param.keys[0] = rangeKey(0.5f, 1.0f, 3.0f);
    param.keys[0].fixedGrad = true;
    param.keys[0].rgradUpper = -1.0f;

    Core::MemoryWriter writer;
    param.writeBinary(writer);
    // For one key that makes 44 bytes: 15 ahead of the keys and 29 for the key itself.
    const std::vector<unsigned char>& bytes = writer.data();
    // name (4 + 2), similar, removal, count, then per key time, fixedGrad and six floats.
    ASSERT_EQ(bytes.size(), 6u + 1u + 4u + 4u + 4u + 1u + 24u);
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 7),
              (std::vector<unsigned char>{2, 0, 0, 0, 'a', 'b', 1}));
    // The count follows 6 bytes of name, 1 of flag and 4 of removal, so it starts at 11. The key's
    // time then takes 15 to 18, which puts its flag at 19.
    EXPECT_EQ(bytes[11], 1u); // key count, little-endian
    EXPECT_EQ(bytes[19], 1u); // fixedGrad after the key's time

    Core::MemoryReader reader(bytes);
    ParticleParam back;
    ASSERT_TRUE(back.readBinary(reader));
    EXPECT_EQ(back.name, "ab");
    EXPECT_TRUE(back.similar);
    EXPECT_FLOAT_EQ(back.removal, 2.0f);
    ASSERT_EQ(back.keys.size(), 1u);
    EXPECT_FLOAT_EQ(back.keys[0].time, 0.5f);
    EXPECT_TRUE(back.keys[0].fixedGrad);
    EXPECT_FLOAT_EQ(back.keys[0].valueUpper, 3.0f);
    EXPECT_FLOAT_EQ(back.keys[0].rgradUpper, -1.0f);
    // Reading must stop exactly at the end of the block, or whatever is read next would start at
    // the wrong byte.
    EXPECT_EQ(static_cast<std::size_t>(reader.position()), bytes.size());
}

TEST(ParticleParamBinary, BrokenBlocksAreRefused)
{
    GlobalLogCapture log;
    const ParticleParam param("ab", 1.0f, 2.0f);
    Core::MemoryWriter writer;
    param.writeBinary(writer);
    std::vector<unsigned char> truncated = writer.data();
    // This cuts into the last float of the last key, so the count is right but the data runs out.
    truncated.resize(truncated.size() - 3);

    std::vector<unsigned char> hugeCount = writer.data();
    // Byte 11 is the lowest of the count, which now claims 127 keys where the block holds two.
    hugeCount[11] = 0x7F;
    std::vector<unsigned char> negativeCount = writer.data();
    // Byte 14 is the highest of the count; 0xFF there sets the sign bit and makes the count
    // negative.
    negativeCount[14] = 0xFF;

    for (const auto& data : {truncated, hugeCount, negativeCount})
    {
        Core::MemoryReader reader(data);
        ParticleParam back;
        EXPECT_FALSE(back.readBinary(reader));
        // A new parameter starts with two keys, so an empty list shows that a refused block leaves
        // neither those nor any half-read ones.
        EXPECT_TRUE(back.keys.empty());
    }
    EXPECT_NE(log.logged().find("bad key count"), std::string::npos) << log.logged();
}
