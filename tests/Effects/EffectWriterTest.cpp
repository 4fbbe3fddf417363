// Whole effect files made by the file writer and read back by the library's
// loaders: both forms of one bank give the same systems, and the version-3
// bank reaches the library only through the developer reload.
#include "DemoVersion3Bank.h"
#include "EffectFileWriter.h"

#include "EffectsTestSupport.h"

#include "Core/MemoryReader.h"
#include "SceneGraph/ParticleSystemVer3.h"
#include "math/Random.h"

#include <tinyxml.h>

using namespace SceneGraph;
using EffectFileWriter::View;

namespace {

// Writes effects held in memory to whole bank files, reads them back through the library's loaders
// and compares the two. takeLibrary() copies the loaded effects out and empties the shared
// library, so one test can load the same names repeatedly; expectSameBanks() then walks two banks
// in step and compares systems by the bytes block() gives. Other tests pin the container's layout,
// check that refused writes leave an existing file alone, and follow a version-3 bank through the
// developer reload into a running effect.
class EffectWriter : public EffectFolderTest
{
protected:
    void SetUp() override
    {
        EffectFolderTest::SetUp();
        // The reload does not set this global but hands it to the systems it makes, so a value
        // left by an earlier test would break the group check in the version-3 test.
        currentParticleGroup = "Common";
        math::SeedRandom(3);
    }

    // The library's effects, handed over: the next load starts empty.
    static std::vector<std::unique_ptr<ParticleEffect>> takeLibrary()
    {
        // Deep copies are taken first because clearing drops the library's own effects.
        std::vector<std::unique_ptr<ParticleEffect>> out;
        for (const auto& effect : EffectLibrary::Instance().effects())
            out.push_back(std::make_unique<ParticleEffect>(*effect));
        // Needed before the next load of the same bank: the loaders keep the first effect of a
        // name, so stale effects would be compared instead of the new ones.
        EffectLibrary::Instance().clear();
        return out;
    }

    // A system as its binary block: two systems with the same block are the
    // same system as far as any file can tell.
    static std::vector<unsigned char> block(const AbstractParticleSystem& system)
    {
        // Whatever the binary form drops goes unnoticed here: angles of 30.2 and 30.7 degrees both
        // give a block with 30.
        Core::MemoryWriter writer;
        system.SaveBinary(writer);
        return writer.data();
    }

    // Returns void because the fatal gtest checks need it. Such a failure leaves only this helper,
    // and the calling test goes on.
    static void expectSameBanks(const std::vector<std::unique_ptr<ParticleEffect>>& expected,
                                const std::vector<std::unique_ptr<ParticleEffect>>& actual, const std::string& what)
    {
        // Fatal, since the loop indexes both banks by the expected size.
        ASSERT_EQ(actual.size(), expected.size()) << what;
        for (std::size_t e = 0; e < expected.size(); ++e)
        {
            EXPECT_EQ(actual[e]->name, expected[e]->name) << what;
            ASSERT_EQ(actual[e]->systems().size(), expected[e]->systems().size()) << what << " " << expected[e]->name;
            for (std::size_t s = 0; s < expected[e]->systems().size(); ++s)
            {
                // Compared apart from the block, so a system of the wrong version is reported by
                // its number and not just as differing bytes.
                EXPECT_EQ(actual[e]->systems()[s]->version, expected[e]->systems()[s]->version) << what;
                EXPECT_EQ(block(*actual[e]->systems()[s]), block(*expected[e]->systems()[s]))
                    << what << ": effect " << expected[e]->name << ", system " << s;
            }
        }
    }

};

// Fields the demo's bank leaves at their defaults: whole-degree angles (the
// binary form keeps no fraction), an ellipse, a dead counter, a hot point.
const char* const OtherBank = R"(<Effects version="2">
  <Effect name="Embers">
    <ParticleSystem name="glow" numOfParticles="12" lifeInitial="2" lifeVariation="0.5" startTime="1"
                    additive="false" emitterType="ellipse" ellipseRHor="8" ellipseRVert="4" ellipseThickness="2"
                    emitterAngle="45" emitterRange="20" emitterOrientation="-90" hotPointX="0.25"
                    isAnimation="true" frameWidth="8" frameHeight="4">
      <Param name="spin"><Key time="0" valueLower="-30" valueUpper="30"/><Key time="1" valueLower="5" valueUpper="9"/></Param>
    </ParticleSystem>
    <ParticleSystem name="second" numOfParticles="3"/>
  </Effect>
  <Effect name="Dust"><ParticleSystem name="puff" needStartDeadCounter="true" deadCountTime="2"/></Effect>
</Effects>)";

TEST_F(EffectWriter, BinaryAndXmlFilesOfABankLoadToTheSameSystems)
{
    // The temporary stream closes with the statement, so the file is complete before it is loaded.
    std::ofstream(path("other.xml")) << OtherBank;
    struct Case {
        const char* what;
        std::string source;
        int version;
        std::size_t effects;
    };
    const Case cases[] = {
        {"the demo's bank", std::string(ORCHAVEL_SOURCE_DIR) + "/data/effects/Demo.xml", 2, 6},
        {"a bank of other fields", path("other.xml"), 2, 2},
    };
    auto& library = EffectLibrary::Instance();
    for (const Case& c : cases)
    {
        ASSERT_TRUE(library.loadXml(c.source, "Common")) << c.what;
        const auto original = takeLibrary();
        // Without a fixed count a loader that returned nothing would pass, as two empty banks
        // compare equal.
        ASSERT_EQ(original.size(), c.effects) << c.what;

        // Both forms are written from the original effects, not one from the other's result, so a
        // loss in one form cannot carry over into the check of the other.
        ASSERT_TRUE(EffectFileWriter::WriteBinary(path("bank.pbi"), c.version, View(original))) << c.what;
        ASSERT_TRUE(library.loadBinary(path("bank.pbi"), "Common")) << c.what;
        expectSameBanks(original, takeLibrary(), std::string(c.what) + " through .pbi");

        ASSERT_TRUE(EffectFileWriter::WriteXml(path("bank.xml"), c.version, View(original))) << c.what;
        ASSERT_TRUE(library.loadXml(path("bank.xml"), "Common")) << c.what;
        expectSameBanks(original, takeLibrary(), std::string(c.what) + " through XML");
    }
}

TEST_F(EffectWriter, BinaryContainerLayout)
{
    auto effect = std::make_unique<ParticleEffect>();
    effect->name = "Two";
    effect->addSystem(createParticleSystem(2));
    effect->addSystem(createParticleSystem(2));
    auto empty = std::make_unique<ParticleEffect>();
    empty->name = "None";

    const Core::MemoryWriter file = EffectFileWriter::Binary(2, {effect.get(), empty.get()});
    // The expected bytes are put together by hand: version, number of effects, then for each
    // effect its name, its number of systems and their blocks.
    Core::MemoryWriter expected;
    expected.WriteInt(2);
    // The number of effects; the 2 before it is the version, and the one after the name "Two"
    // counts that effect's systems.
    expected.WriteInt(2);
    expected.WriteString("Two");
    expected.WriteInt(2);
    effect->systems()[0]->SaveBinary(expected);
    effect->systems()[1]->SaveBinary(expected);
    expected.WriteString("None");
    // An effect without systems is still written, with a count of zero and no block after it.
    expected.WriteInt(0);
    EXPECT_EQ(file.data(), expected.data());

    // The XML form: the root's version, an "Effect" per effect with its name,
    // a "ParticleSystem" per system.
    TiXmlDocument document;
    // Parsed rather than compared as text, so indentation and attribute order stay free to change.
    document.Parse(EffectFileWriter::Xml(2, {effect.get(), empty.get()}).c_str());
    const TiXmlElement* root = document.RootElement();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Attribute("version"), "2");
    const TiXmlElement* first = root->FirstChildElement("Effect");
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->Attribute("name"), "Two");
    int blocks = 0;
    for (const TiXmlElement* s = first->FirstChildElement("ParticleSystem"); s; s = s->NextSiblingElement("ParticleSystem"))
        ++blocks;
    EXPECT_EQ(blocks, 2);
    const TiXmlElement* second = first->NextSiblingElement("Effect");
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->Attribute("name"), "None");
    EXPECT_EQ(second->FirstChildElement("ParticleSystem"), nullptr);
}

TEST_F(EffectWriter, FilesTheLoadersCouldNotReadBackAreNotWritten)
{
    // Known content in the target file shows whether a refused write has opened or emptied it.
    std::ofstream(path("kept.pbi"), std::ios::binary) << "old";
    auto versionTwo = std::make_unique<ParticleEffect>();
    versionTwo->name = "Two";
    versionTwo->addSystem(createParticleSystem(2));
    auto versionOne = std::make_unique<ParticleEffect>();
    versionOne->name = "One";
    versionOne->addSystem(createParticleSystem(1));
    struct Case {
        const char* what;
        std::string file;
        int version;
        EffectFileWriter::Effects effects;
        const char* logged;
    };
    // The list holds plain pointers, so the effects above must outlive it. In the mixed case the
    // first effect is fine and only the second is refused, so every effect has to be checked
    // before the file is touched. The case without a folder has no expected log text.
    const Case cases[] = {
        {"version 1", path("kept.pbi"), 1, {versionOne.get()}, "version 1 systems have no block writer"},
        {"mixed versions", path("kept.pbi"), 2, {versionTwo.get(), versionOne.get()},
         "effect \"One\" holds a system of version 1"},
        {"no folder", path("no such folder/kept.pbi"), 2, {versionTwo.get()}, nullptr},
    };
    for (const Case& c : cases)
    {
        EXPECT_FALSE(EffectFileWriter::WriteBinary(c.file, c.version, c.effects)) << c.what;
        // The XML writer gets the same target name, so it too must leave the old content in place.
        EXPECT_FALSE(EffectFileWriter::WriteXml(c.file, c.version, c.effects)) << c.what;
        if (c.logged)
        {
            EXPECT_NE(log().find("Cannot write effect file \"" + c.file + "\": " + c.logged), std::string::npos)
                << c.what;
        }
        // Always reads the file in the existing folder, also for the case that aims elsewhere.
        std::ifstream in(path("kept.pbi"));
        std::string text;
        in >> text;
        EXPECT_EQ(text, "old") << c.what;
    }
}

TEST_F(EffectWriter, VersionThreeBankComesInOnlyThroughTheDeveloperReload)
{
    const auto bank = DemoVersion3Bank::Make();
    ASSERT_EQ(bank.size(), 1u);
    EXPECT_EQ(bank[0]->name, "Fireflies");
    // The writer takes version 3, which has a block writer, although the regular load below
    // refuses the file.
    ASSERT_TRUE(EffectFileWriter::WriteBinary(path("v3.pbi"), DemoVersion3Bank::Version, View(bank)));

    auto& library = EffectLibrary::Instance();
    EXPECT_FALSE(library.LoadEffects(path("v3.pbi"), "Common"));
    EXPECT_TRUE(library.effects().empty());
    EXPECT_NE(log().find("Unsupported effect version: " + path("v3.pbi")), std::string::npos);

    // The reload says the same and reads on; a second reload replaces in place.
    for (int round = 0; round < 2; ++round)
    {
        Core::globalLog.WriteHeader(logPath, true);
        library.reloadBinary(path("v3.pbi"), "Common");
        EXPECT_NE(log().find("Unsupported effect version: " + path("v3.pbi")), std::string::npos);
        ASSERT_EQ(library.effects().size(), 1u);
        for (const auto& system : library.effects()[0]->systems())
        {
            EXPECT_NE(dynamic_cast<const ParticleSystemVer3*>(system.get()), nullptr);
            EXPECT_EQ(system->group, "Common");
        }
        // Taking the effects also empties the library, so each round of this loop loads into an
        // empty one; the reload over a filled library comes after it.
        expectSameBanks(bank, takeLibrary(), "reload " + std::to_string(round));
    }

    // What the demo shows: an endless swarm that keeps its particles alive.
    library.reloadBinary(path("v3.pbi"), "Common");
    // The second reload finds "Fireflies" already there; a size of 1 afterwards shows that it
    // replaced the effect instead of adding another.
    library.reloadBinary(path("v3.pbi"), "Common");
    ASSERT_EQ(library.effects().size(), 1u);
    // A copy is played, so the library's own effect is not advanced by the updates.
    ParticleEffect played(*library.findEffect("Fireflies"));
    played.setPosition(FPoint(512, 150));
    played.Reset();
    // 300 steps of 0.02 make 6 seconds of play.
    for (int frame = 0; frame < 300; ++frame)
        played.Update(0.02f);
    EXPECT_FALSE(played.isFinished());
    EXPECT_TRUE(played.hasEndlessSystem());
    const auto& lights = *dynamic_cast<const ParticleSystemVer3*>(played.systems()[0].get());
    // After those 6 seconds the swarm still has its 40 particles.
    EXPECT_EQ(lights.particles.size(), 40u);
}

// A mask picture that is not there leaves the system without a mask, in
// either form of the block, instead of reading pixels of nothing.
TEST_F(EffectWriter, VersionThreeMaskWithoutItsPictureIsNoCrash)
{
    ParticleSystemVer3 source;
    source.emitterType = EmitterType::Mask;
    source.maskName = "no such mask.png";
    // The blocks are saved and loaded directly, without a bank file or the library around them.
    TiXmlElement element("ParticleSystem");
    source.SaveXml(&element);
    Core::MemoryWriter binary;
    source.SaveBinary(binary);

    ParticleSystemVer3 fromXml;
    // A missing picture does not make the load fail, in this form or the binary one below.
    EXPECT_TRUE(fromXml.LoadXml(&element));
    Core::MemoryReader reader(binary.data());
    ParticleSystemVer3 fromBinary;
    EXPECT_TRUE(fromBinary.LoadBinary(reader));
    for (ParticleSystemVer3* s : {&fromXml, &fromBinary})
    {
        EXPECT_EQ(s->emitterType, EmitterType::Mask);
        // The name is kept although no picture was found for it.
        EXPECT_EQ(s->maskName, "no such mask.png");
        s->reset();
        s->Update(0.1f); // births on an empty mask
    }
}

} // namespace
