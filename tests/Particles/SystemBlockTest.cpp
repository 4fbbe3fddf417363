// The version-3 system block in its XML and binary forms, and where it is
// read differently from the version-2 block.
#include "SceneGraph/ParticleSystemVer2.h"
#include "SceneGraph/ParticleSystemVer3.h"

#include "Core/MemoryReader.h"
#include "Core/MemoryWriter.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>

using namespace SceneGraph;

namespace {

constexpr float Deg = ParticleDegToRad;

std::unique_ptr<ParticleSystemVer3> fromXml(const char* text)
{
    // The document ends with this function, so the system returned must hold nothing that points
    // into it.
    TiXmlDocument doc;
    doc.Parse(text);
    auto s = std::make_unique<ParticleSystemVer3>();
    // EXPECT is used because an ASSERT returns without a value and cannot stand in a function that
    // returns one.
    EXPECT_TRUE(s->LoadXml(doc.FirstChildElement("ParticleSystem")));
    return s;
}

std::unique_ptr<ParticleSystemVer3> binaryRoundTrip(const ParticleSystemVer3& source)
{
    Core::MemoryWriter writer;
    source.SaveBinary(writer);
    Core::MemoryReader reader(writer.data());
    auto s = std::make_unique<ParticleSystemVer3>();
    EXPECT_TRUE(s->LoadBinary(reader));
    // The reader must stop exactly at the end of the block. Reading too little or too much would
    // put whatever follows the block in a stream out of place.
    EXPECT_EQ(size_t(reader.position()), writer.data().size());
    return s;
}

TEST(SystemBlock, XmlKeepsSubSystemsAndFractionalDegrees)
{
    auto s = fromXml("<ParticleSystem name=\"smoke\" emitterType=\"rect\" rectWidth=\"12\" rectHeight=\"4\" "
                     "emitterAngle=\"30.7\" numOfParticles=\"40\" lifeInitial=\"2.5\">"
                     "<ParticleSystem name=\"spark\" numOfParticles=\"3\"/></ParticleSystem>");
    // The rectangle's width and height arrive in the first two shape sizes, which the ellipse uses
    // for its radii.
    EXPECT_EQ(s->name, "smoke");
    EXPECT_EQ(s->emitterType, EmitterType::Rect);
    EXPECT_FLOAT_EQ(s->shapeSize1, 12);
    EXPECT_FLOAT_EQ(s->shapeSize2, 4);
    EXPECT_TRUE(s->additive); // absent in XML means additive
    ASSERT_EQ(s->subSystemTemplates.size(), 1u);

    TiXmlElement out("ParticleSystem");
    s->SaveXml(&out);
    // The saved element is printed to text and parsed again, so the written form of the numbers is
    // tested as well.
    TiXmlDocument doc;
    doc.InsertEndChild(out);
    TiXmlPrinter printer;
    doc.Accept(&printer);
    auto again = fromXml(printer.CStr());
    EXPECT_NEAR(again->emitterAngle / Deg, 30.7f, 1e-4);
    EXPECT_EQ(again->numOfParticles, 40);
    EXPECT_FLOAT_EQ(again->lifeInitial, 2.5f);
    ASSERT_EQ(again->subSystemTemplates.size(), 1u);
    EXPECT_EQ(again->subSystemTemplates[0]->name, "spark");
    EXPECT_EQ(again->subSystemTemplates[0]->numOfParticles, 3);
}

TEST(SystemBlock, EmitterWordsAreComparedExactly)
{
    // A word in the wrong case is not an error: the block still loads and the emitter falls back
    // to a point.
    EXPECT_EQ(fromXml("<ParticleSystem emitterType=\"Ellipse\"/>")->emitterType, EmitterType::Point);
    EXPECT_EQ(fromXml("<ParticleSystem emitterType=\"ellipse\"/>")->emitterType, EmitterType::Ellipse);
}

TEST(SystemBlock, BinaryKeepsWholeDegreesAndDropsSubSystems)
{
    ParticleSystemVer3 s;
    s.name = "fire";
    // The binary form stores whole degrees and cuts the fraction towards zero, so 30.7 becomes 30
    // and -45.5 becomes -45. The plain 30 checks that a whole number survives its way through
    // radians, where rounding could leave it just below.
    s.emitterAngle = 30.7f * Deg;
    s.emitterRange = 30.0f * Deg;
    s.emitterOrientation = -45.5f * Deg;
    s.additive = false;
    s.emitterType = EmitterType::Ellipse;
    s.shapeSize3 = 2.5f;
    s.params[ParamAlpha].removal = 7.0f;
    s.subSystemTemplates.push_back(std::make_unique<ParticleSystemVer3>());
    auto back = binaryRoundTrip(s);
    EXPECT_EQ(back->name, "fire");
    EXPECT_FLOAT_EQ(back->emitterAngle, 30.0f * Deg);
    EXPECT_FLOAT_EQ(back->emitterRange, 30.0f * Deg);
    EXPECT_FLOAT_EQ(back->emitterOrientation, -45.0f * Deg);
    EXPECT_FALSE(back->additive);
    EXPECT_EQ(back->emitterType, EmitterType::Ellipse);
    EXPECT_FLOAT_EQ(back->shapeSize3, 2.5f);
    EXPECT_FLOAT_EQ(back->params[ParamAlpha].removal, 7.0f);
    EXPECT_EQ(back->params[ParamYSize].name, "ySize");
    EXPECT_TRUE(back->subSystemTemplates.empty());
}

TEST(SystemBlock, ShortBinaryBlockIsRefused)
{
    ParticleSystemVer3 s;
    Core::MemoryWriter writer;
    s.SaveBinary(writer);
    // Just the first 40 bytes are kept, so the data ends inside the block and loading has to
    // report failure.
    std::vector<unsigned char> bytes(writer.data().begin(), writer.data().begin() + 40);
    Core::MemoryReader reader(bytes);
    ParticleSystemVer3 back;
    EXPECT_FALSE(back.LoadBinary(reader));
}

// Read again from a mask block that names no picture, version 3 keeps the
// mask it has and version 2 is left without one; both take the settings.
TEST(SystemBlock, MaskBlockWithoutAPictureKeepsOnlyAVersionThreeMask)
{
    TiXmlDocument doc;
    doc.Parse("<ParticleSystem emitterType=\"mask\" emitterAlphaMin=\"20\"/>");
    const TiXmlElement* block = doc.FirstChildElement("ParticleSystem");
    ParticleSystemVer2 two;
    // The name set here plays the part of a mask from an earlier load.
    two.maskName = "ring.png";
    ParticleSystemVer3 three;
    three.maskName = "ring.png";
    EXPECT_TRUE(two.LoadXml(block));
    EXPECT_TRUE(three.LoadXml(block));
    EXPECT_EQ(two.maskName, "");
    EXPECT_EQ(three.maskName, "ring.png");
    EXPECT_EQ(two.mask.alphaMin, 20);
    EXPECT_EQ(three.mask.alphaMin, 20);
}

// The block with its last parameter's key count raised past the end of the data.
template <class System>
std::vector<unsigned char> brokenLastParameter()
{
    System s;
    // Without keys, the last parameter ends with its key count, which makes that count the last
    // four bytes of the block.
    s.params[ParamYSize].keys.clear();
    Core::MemoryWriter writer;
    s.SaveBinary(writer);
    std::vector<unsigned char> bytes = writer.data();
    if (bytes.size() >= 4)
        bytes[bytes.size() - 4] = 100; // the count's low byte: 100 keys in no bytes
    return bytes;
}

TEST(SystemBlock, BrokenParameterRefusesAVersionTwoBlockButEndsOnlyTheParametersOfVersionThree)
{
    Core::MemoryReader two(brokenLastParameter<ParticleSystemVer2>());
    Core::MemoryReader three(brokenLastParameter<ParticleSystemVer3>());
    // Version 2 refuses the whole block for one bad parameter. Version 3 stops reading parameters
    // there and still reports success, and its fps parameter keeps its name.
    EXPECT_FALSE(ParticleSystemVer2().LoadBinary(two));
    ParticleSystemVer3 back;
    EXPECT_TRUE(back.LoadBinary(three));
    EXPECT_EQ(back.params[ParamFps].name, "fps");
}

} // namespace
