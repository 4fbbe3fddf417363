// Emitter angles of a version-3 block in its binary form: whole degrees cut
// toward zero, and angles no whole number can hold written as 0.
#include "SceneGraph/ParticleSystemVer3.h"

#include "Core/MemoryReader.h"
#include "Core/MemoryWriter.h"

#include <tinyxml.h>

#include <gtest/gtest.h>

using namespace SceneGraph;

namespace {

struct AngleCase
{
    const char* text;  // "emitterAngle" of the XML block
    int wholeDegrees;  // what the binary block carries
};

TEST(EmitterAngle, BinaryBlockCarriesWholeDegrees)
{
    const AngleCase cases[] = {
        {"30.7", 30}, {"-30.7", -30}, {"30", 30}, {"359.9", 359}, {"0", 0},
        // sscanf reads these too; a cast of them to int would be undefined.
        {"inf", 0}, {"-inf", 0}, {"nan", 0},
    };
    for (const AngleCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        TiXmlElement element("ParticleSystem");
        element.SetAttribute("emitterAngle", c.text);
        ParticleSystemVer3 fromXml;
        ASSERT_TRUE(fromXml.LoadXml(&element));

        Core::MemoryWriter writer;
        fromXml.SaveBinary(writer);
        Core::MemoryReader reader(writer.data());
        ParticleSystemVer3 fromBinary;
        ASSERT_TRUE(fromBinary.LoadBinary(reader));
        EXPECT_NEAR(fromBinary.emitterAngle / ParticleDegToRad, static_cast<float>(c.wholeDegrees), 1e-3f);
    }
}

} // namespace
