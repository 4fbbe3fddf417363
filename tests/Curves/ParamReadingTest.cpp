// How a parameter reads what its file gives and draws its version-2 curve
// when the curve it is handed already holds keys.
#include <gtest/gtest.h>

#include <string>

#include <tinyxml.h>

#include "GUI/ParamCurve.h"
#include "SceneGraph/ParticleParam.h"
#include "math/Random.h"

using SceneGraph::ParticleParam;

namespace {

void readParam(ParticleParam& param, const std::string& xml)
{
    TiXmlDocument doc;
    doc.Parse(xml.c_str());
    ASSERT_FALSE(doc.Error()) << doc.ErrorDesc();
    param.readXml(doc.RootElement());
}

} // namespace

// The values are scanned as numbers into the record carried from key to key:
// text that holds no number leaves the carried value, it does not zero it.
TEST(ParamReading, UnreadableNumbersKeepTheCarriedValue)
{
    ParticleParam param("size", 0.0f, 0.0f);
    param.removal = 4.0f;
    readParam(param, R"(<Param removal="none">
        <Key time="0" valueLower="2" valueUpper="7" lgradUpper="3"/>
        <Key time="x" valueLower="" valueUpper="abc" lgradUpper="5.5z"/>
    </Param>)");
    EXPECT_FLOAT_EQ(param.removal, 4.0f);
    ASSERT_EQ(param.keys.size(), 2u);
    const SceneGraph::ParticleParamKey& second = param.keys[1];
    EXPECT_FLOAT_EQ(second.time, 0.0f);
    EXPECT_FLOAT_EQ(second.valueLower, 2.0f);
    EXPECT_FLOAT_EQ(second.valueUpper, 7.0f);
    EXPECT_FLOAT_EQ(second.lgradUpper, 5.5f); // a leading number is taken
}

// A constant pair gives a curve of exactly one key, also on a curve that
// kept keys from an earlier draw: a stale second key would bend it.
TEST(ParamReading, ConstantPairLeavesOneKeyOnAUsedCurve)
{
    math::SeedRandom(3);
    GUI::ParamCurve curve;
    curve.keys.resize(2);
    curve.keys[1].time = 1.0f;
    curve.keys[1].value = 50.0f;

    ParticleParam constant;
    constant.setRange(5.0f, 0.0f);
    EXPECT_FLOAT_EQ(constant.instantiateVer2(curve), 5.0f);
    ASSERT_EQ(curve.keyCount(), 1u);
    EXPECT_FLOAT_EQ(curve.getValue(0.5f), 5.0f);
    EXPECT_FLOAT_EQ(curve.getValue(1.0f), 5.0f);
}
