// The field order of the version 2 and 3 system blocks, as other tools write
// them: a binary block laid out by hand is read field by field and written
// back byte for byte, and the XML writer puts its attributes and children in
// the order the files carry them. Round trips alone would pass with a reader
// and a writer that agree on a wrong order.
#include "SceneGraph/ParticleSystemVer2.h"
#include "SceneGraph/ParticleSystemVer3.h"

#include "Core/MemoryReader.h"
#include "Core/MemoryWriter.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

using namespace SceneGraph;

namespace {

// Every field its own value, neighbouring flags unlike, a mask emitter so
// that the mask fields are there.
std::vector<unsigned char> handMadeBlock(bool withHotPoint)
{
    // The write order below is the file layout itself, so moving a line changes the format the
    // test demands.
    Core::MemoryWriter w;
    w.WriteString("ember");
    w.WriteInt(42);
    w.WriteFloat(2.5f);  // lifeInitial
    w.WriteFloat(0.5f);  // lifeVariation
    w.WriteFloat(1.25f); // startTime
    w.WriteFloat(7.0f);  // deadCountTime
    w.WriteFloat(-3.0f); // bornTime
    // The six flags alternate, so a reader that swaps two neighbours gets both of them wrong.
    for (bool flag : {true, false, true, false, true, false}) // additive .. isEqual
        w.WriteBool(flag);
    // Only the version 2 block has these two floats, between isEqual and the texture name.
    // Everything after them is the same in both versions, so one builder serves both.
    if (withHotPoint)
    {
        w.WriteFloat(0.25f);
        w.WriteFloat(0.75f);
    }
    w.WriteString("spark.png");
    // Read back as EmitterType::Mask. The mask's picture name follows at once, before showEmitter.
    w.WriteInt(4);
    w.WriteString("ring.png");
    w.WriteBool(true); // showEmitter
    // alphaMin comes before alphaMax, then scaleX before scaleY.
    w.WriteInt(20);
    w.WriteInt(200);
    w.WriteFloat(1.5f);
    w.WriteFloat(0.5f);
    // The systems hold these angles in radians. Saving must turn them back into exactly these
    // whole degrees, or the byte comparison in readAndWriteBack fails.
    w.WriteInt(30); // emitterAngle, emitterRange, emitterOrientation in whole degrees
    w.WriteInt(-45);
    w.WriteInt(90);
    w.WriteFloat(11.0f);
    w.WriteFloat(22.0f);
    w.WriteFloat(33.0f);
    w.WriteBool(true); // isAnimation
    // The width is written before the height, and the two differ so that a swap shows.
    w.WriteInt(8);
    w.WriteInt(4);
    w.WriteBool(false); // isScaledNonproportional
    w.WriteBool(true);  // isEqualCreateTime
    // One record per parameter, in index order. The "p" before each name tells a name read from
    // the block apart from the default a fresh system already carries.
    for (int i = 0; i < ParamCount; ++i)
    {
        w.WriteString(std::string("p") + ParticleParamNames[i]);
        w.WriteBool(i % 2 == 1);
        w.WriteFloat(static_cast<float>(i)); // removal
        // The number of keys. The single key follows as its time, its fixedGrad flag and six
        // bounds.
        w.WriteInt(1);
        w.WriteFloat(0.5f);
        w.WriteBool(true);
        // With k below 6, no two parameters share a value: parameter 2 gets 20 to 25 and parameter
        // 3 gets 30 to 35. A bound read from the wrong place or parameter therefore shows.
        for (int k = 0; k < 6; ++k)
            w.WriteFloat(static_cast<float>(10 * i + k));
    }
    return w.data();
}

// A template, because the two versions are separate types with the same field names. The hot point
// is left out, as only version 2 has it, and is checked in the test itself.
template <class System>
void expectHandMadeFields(const System& s)
{
    EXPECT_EQ(s.name, "ember");
    EXPECT_EQ(s.numOfParticles, 42);
    EXPECT_FLOAT_EQ(s.lifeInitial, 2.5f);
    EXPECT_FLOAT_EQ(s.lifeVariation, 0.5f);
    EXPECT_FLOAT_EQ(s.startTime, 1.25f);
    EXPECT_FLOAT_EQ(s.deadCountTime, 7.0f);
    EXPECT_FLOAT_EQ(s.bornTime, -3.0f);
    EXPECT_TRUE(s.additive);
    EXPECT_FALSE(s.linkedParticles);
    EXPECT_TRUE(s.needStartDeadCounter);
    EXPECT_FALSE(s.orientParticles);
    EXPECT_TRUE(s.isVelocity);
    EXPECT_FALSE(s.isEqual);
    EXPECT_EQ(s.textureName, "spark.png");
    EXPECT_EQ(s.emitterType, EmitterType::Mask);
    EXPECT_EQ(s.maskName, "ring.png");
    EXPECT_TRUE(s.showEmitter);
    EXPECT_EQ(s.mask.alphaMin, 20);
    EXPECT_EQ(s.mask.alphaMax, 200);
    EXPECT_FLOAT_EQ(s.mask.scaleX, 1.5f);
    EXPECT_FLOAT_EQ(s.mask.scaleY, 0.5f);
    // Dividing by the conversion factor gives degrees again. The tolerance takes up the rounding
    // of the trip through radians.
    EXPECT_NEAR(s.emitterAngle / ParticleDegToRad, 30.0f, 1e-4f);
    EXPECT_NEAR(s.emitterRange / ParticleDegToRad, -45.0f, 1e-4f);
    EXPECT_NEAR(s.emitterOrientation / ParticleDegToRad, 90.0f, 1e-4f);
    EXPECT_FLOAT_EQ(s.shapeSize1, 11.0f);
    EXPECT_FLOAT_EQ(s.shapeSize2, 22.0f);
    EXPECT_FLOAT_EQ(s.shapeSize3, 33.0f);
    EXPECT_TRUE(s.isAnimation);
    EXPECT_EQ(s.frameWidth, 8);
    EXPECT_EQ(s.frameHeight, 4);
    EXPECT_FALSE(s.isScaledNonproportional);
    EXPECT_TRUE(s.isEqualCreateTime);
    for (int i = 0; i < ParamCount; ++i)
    {
        SCOPED_TRACE(ParticleParamNames[i]);
        const ParticleParam& p = s.params[i];
        EXPECT_EQ(p.name, std::string("p") + ParticleParamNames[i]);
        EXPECT_EQ(p.similar, i % 2 == 1);
        EXPECT_FLOAT_EQ(p.removal, static_cast<float>(i));
        // Stops this helper before keys[0] is taken from an empty list. An ASSERT leaves only the
        // function it stands in, so the caller carries on.
        ASSERT_EQ(p.keys.size(), 1u);
        const ParticleParamKey& k = p.keys[0];
        EXPECT_FLOAT_EQ(k.time, 0.5f);
        EXPECT_TRUE(k.fixedGrad);
        // The array repeats the block's order, so entry b must hold 10 * i + b. For parameter 3,
        // rgradLower is entry 4 and must be 34.
        const float bounds[] = {k.valueLower, k.valueUpper, k.lgradLower, k.lgradUpper, k.rgradLower, k.rgradUpper};
        for (int b = 0; b < 6; ++b)
            EXPECT_FLOAT_EQ(bounds[b], static_cast<float>(10 * i + b));
    }
}

// Loads the block into a new system, checks the fields, then saves that system and compares the
// bytes. The field check ties each value to its name, which the byte comparison alone cannot do.
template <class System>
void readAndWriteBack(const std::vector<unsigned char>& block)
{
    Core::MemoryReader reader(block);
    System s;
    ASSERT_TRUE(s.LoadBinary(reader));
    // The reader must stop exactly at the end. Bytes left over would mean that the loader missed a
    // field, even if the earlier ones came out right.
    EXPECT_EQ(static_cast<std::size_t>(reader.position()), block.size());
    expectHandMadeFields(s);
    Core::MemoryWriter again;
    s.SaveBinary(again);
    // Compares length and content together, so a field saved in another width, order or rounding
    // fails here.
    EXPECT_EQ(again.data(), block);
}

TEST(BlockLayout, BinaryBlocksAreReadAndWrittenInTheirFieldOrder)
{
    {
        SCOPED_TRACE("version 2, with the hot point after isEqual");
        readAndWriteBack<ParticleSystemVer2>(handMadeBlock(true));
        // The block is loaded a second time because readAndWriteBack keeps its system to itself
        // and its shared checks pass over the hot point.
        Core::MemoryReader reader(handMadeBlock(true));
        ParticleSystemVer2 s;
        ASSERT_TRUE(s.LoadBinary(reader));
        EXPECT_FLOAT_EQ(s.hotPointX, 0.25f);
        EXPECT_FLOAT_EQ(s.hotPointY, 0.75f);
    }
    {
        SCOPED_TRACE("version 3");
        readAndWriteBack<ParticleSystemVer3>(handMadeBlock(false));
    }
}

// TinyXML keeps attributes in the order they were first set, so this walk gives the order in which
// the writer set them.
std::vector<std::string> attributeNames(const TiXmlElement& element)
{
    std::vector<std::string> names;
    for (const TiXmlAttribute* a = element.FirstAttribute(); a != nullptr; a = a->Next())
        names.push_back(a->Name());
    return names;
}

// Lists each child as its tag, with a colon and its name attribute added if it has one. A
// sub-system called spark becomes "ParticleSystem:spark".
std::vector<std::string> childNames(const TiXmlElement& element)
{
    std::vector<std::string> names;
    for (const TiXmlElement* c = element.FirstChildElement(); c != nullptr; c = c->NextSiblingElement())
    {
        // Attribute gives null when the name is missing, and a std::string must not be built from
        // null.
        const char* name = c->Attribute("name");
        names.push_back(std::string(c->Value()) + (name != nullptr ? std::string(":") + name : std::string()));
    }
    return names;
}

TEST(BlockLayout, XmlWritersPutAttributesAndChildrenInFileOrder)
{
    // The attributes both versions start with. Version 2 puts its hot point between this list and
    // the tail.
    const std::vector<std::string> lead = {
        "name", "numOfParticles", "lifeInitial", "lifeVariation", "startTime", "deadCountTime", "bornTime",
        "additive", "linkedParticles", "needStartDeadCounter", "orientParticles", "isVelocity", "isEqual"};
    const std::vector<std::string> tail = {
        "texture", "emitterType", "emitterMask", "showEmitter", "emitterAlphaMin", "emitterAlphaMax",
        "emitterScaleX", "emitterScaleY", "emitterAngle", "emitterRange", "emitterOrientation", "lineLength",
        "rectWidth", "rectHeight", "ellipseRHor", "ellipseRVert", "ellipseThickness", "isAnimation", "frameWidth",
        "frameHeight", "isScaledNonproportional", "isEqualCreateTime"};
    std::vector<std::string> params;
    for (const char* name : ParticleParamNames)
        params.push_back(std::string("Param:") + name);

    ParticleSystemVer2 two;
    // Setting an existing TinyXML attribute changes its value and keeps its place, so rectWidth
    // stays behind lineLength although it is the one that is filled in.
    two.emitterType = EmitterType::Rect; // its sizes overwrite the zeros in place
    TiXmlElement twoElement("ParticleSystem");
    two.SaveXml(&twoElement);
    std::vector<std::string> twoAttributes = lead;
    twoAttributes.push_back("hotPointX");
    twoAttributes.push_back("hotPointY");
    twoAttributes.insert(twoAttributes.end(), tail.begin(), tail.end());
    EXPECT_EQ(attributeNames(twoElement), twoAttributes);
    EXPECT_EQ(childNames(twoElement), params);
    EXPECT_STREQ(twoElement.Attribute("emitterType"), "rect");
    // The rectangle is written with the default size of a new system, while lineLength, which
    // belongs to another emitter type, keeps its zero.
    EXPECT_STREQ(twoElement.Attribute("rectWidth"), "1");
    EXPECT_STREQ(twoElement.Attribute("lineLength"), "0");
    // Flags are spelled in two ways within one element: additive as a word, showEmitter as a
    // digit. Both spellings are part of the format.
    EXPECT_STREQ(twoElement.Attribute("additive"), "false");
    EXPECT_STREQ(twoElement.Attribute("showEmitter"), "0");

    ParticleSystemVer3 three;
    three.subSystemTemplates.emplace_back(new ParticleSystemVer3());
    three.subSystemTemplates.back()->name = "spark";
    TiXmlElement threeElement("ParticleSystem");
    three.SaveXml(&threeElement);
    std::vector<std::string> threeAttributes = lead;
    threeAttributes.insert(threeAttributes.end(), tail.begin(), tail.end());
    EXPECT_EQ(attributeNames(threeElement), threeAttributes);
    // Sub-systems come ahead of the Param children. The name "spark" makes the nested one
    // recognisable in the list.
    std::vector<std::string> threeChildren = {"ParticleSystem:spark"};
    threeChildren.insert(threeChildren.end(), params.begin(), params.end());
    EXPECT_EQ(childNames(threeElement), threeChildren);
}

} // namespace
