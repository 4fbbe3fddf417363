// The version-3 system block in its XML and binary forms.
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
    TiXmlDocument doc;
    doc.Parse(text);
    auto s = std::make_unique<ParticleSystemVer3>();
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
    EXPECT_EQ(size_t(reader.position()), writer.data().size());
    return s;
}

TEST(SystemBlock, XmlKeepsSubSystemsAndFractionalDegrees)
{
    auto s = fromXml("<ParticleSystem name=\"smoke\" emitterType=\"rect\" rectWidth=\"12\" rectHeight=\"4\" "
                     "emitterAngle=\"30.7\" numOfParticles=\"40\" lifeInitial=\"2.5\">"
                     "<ParticleSystem name=\"spark\" numOfParticles=\"3\"/></ParticleSystem>");
    EXPECT_EQ(s->name, "smoke");
    EXPECT_EQ(s->emitterType, EmitterType::Rect);
    EXPECT_FLOAT_EQ(s->shapeSize1, 12);
    EXPECT_FLOAT_EQ(s->shapeSize2, 4);
    EXPECT_TRUE(s->additive); // absent in XML means additive
    ASSERT_EQ(s->subSystemTemplates.size(), 1u);

    TiXmlElement out("ParticleSystem");
    s->SaveXml(&out);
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
    EXPECT_EQ(fromXml("<ParticleSystem emitterType=\"Ellipse\"/>")->emitterType, EmitterType::Point);
    EXPECT_EQ(fromXml("<ParticleSystem emitterType=\"ellipse\"/>")->emitterType, EmitterType::Ellipse);
}

TEST(SystemBlock, BinaryKeepsWholeDegreesAndDropsSubSystems)
{
    ParticleSystemVer3 s;
    s.name = "fire";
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
    std::vector<unsigned char> bytes(writer.data().begin(), writer.data().begin() + 40);
    Core::MemoryReader reader(bytes);
    ParticleSystemVer3 back;
    EXPECT_FALSE(back.LoadBinary(reader));
}

} // namespace
