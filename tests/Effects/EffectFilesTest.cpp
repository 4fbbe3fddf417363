// Effect files into the library: which file is read, which versions and
// effects are taken, what is logged, and broken files that must not crash.
#include "EffectsTestSupport.h"

#include "Core/MemoryReader.h"
#include "Support/PackedDataFolder.h"
#include "math/Random.h"

#include <tinyxml.h>

using namespace SceneGraph;

namespace {

// Drives the shared effect library through its loaders and checks the result by effect names,
// system fields and log text. Tests write XML or binary banks into the fixture's folder, load
// them, and read the library back through names() or find(). Library, log and locale settings
// outlive a single load, so tests that load one good bank after another clear the library in
// between; otherwise effects of the earlier bank would mix with the later one. Broken input is
// covered too: unsupported versions, cut files, random bytes and unclosed XML.
class EffectFiles : public EffectFolderTest
{
protected:
    void SetUp() override
    {
        // An override replaces the base set-up, so it has to be called here or the folder and log
        // the tests use would not be prepared.
        EffectFolderTest::SetUp();
        // A fixed seed makes any random draw the same in every run.
        math::SeedRandom(7);
    }

    // Names come in library order, so comparing the whole list checks the order and the absence of
    // extra effects as well as the names themselves.
    static std::vector<std::string> names()
    {
        std::vector<std::string> out;
        for (const auto& effect : EffectLibrary::Instance().effects())
            out.push_back(effect->name);
        return out;
    }
};

// Four effects of which two may survive: the one without a name is dropped, and the last repeats
// "Sparks" with a single system, so the number of systems tells which "Sparks" was kept.
const char* const TwoEffects = R"(<Effects version="2">
  <Effect name="Sparks"><ParticleSystem name="s1" numOfParticles="4"/><ParticleSystem name="s2"/></Effect>
  <Effect><ParticleSystem name="nameless"/></Effect>
  <Effect name="Smoke"><ParticleSystem name="smoke" numOfParticles="7"/></Effect>
  <Effect name="Sparks"><ParticleSystem name="second"/></Effect>
</Effects>)";

TEST_F(EffectFiles, XmlFileGivesNamedEffectsFirstOfANameKept)
{
    const std::string file = write("Hall.xml", TwoEffects);
    ASSERT_TRUE(EffectLibrary::Instance().LoadEffects(file, "Hall"));
    EXPECT_EQ(names(), (std::vector<std::string>{"Sparks", "Smoke"}));

    const ParticleEffect* sparks = EffectLibrary::Instance().find("Sparks");
    // Two systems mean the first "Sparks" stayed; the repeated one has only "second". The check is
    // fatal because the next line indexes the list.
    ASSERT_EQ(sparks->systems().size(), 2u);
    // Systems are held by their base class, and the cast gives null if the loader made another
    // version's class.
    const auto* first = dynamic_cast<const ParticleSystemVer2*>(sparks->systems()[0].get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "s1");
    EXPECT_EQ(first->numOfParticles, 4);
    // The bank names no group: both the system and the effect take it from the second argument of
    // LoadEffects.
    EXPECT_EQ(first->group, "Hall");
    EXPECT_EQ(sparks->group, "Hall");
    EXPECT_NE(log().find(file + ": effect \"Sparks\" already exist!"), std::string::npos);
    // The nameless effect is skipped without a word.
    EXPECT_EQ(log().find("nameless"), std::string::npos);
}

TEST_F(EffectFiles, BinaryTwinIsPreferredAndAPbiPathIsItsOwnTwin)
{
    // Both files share the stem "Hall" but hold different effect names, so the names in the
    // library tell which file was read.
    write("Hall.xml", TwoEffects);
    ParticleSystemVer2 system;
    system.name = "from binary";
    ASSERT_TRUE(binaryFile(2, {"Glow"}, system).SaveToFile(path("Hall.pbi")));

    ASSERT_TRUE(EffectLibrary::Instance().LoadEffects(path("Hall.xml"), "Common"));
    EXPECT_EQ(names(), std::vector<std::string>{"Glow"});

    // Without this the "Glow" of the first load would still be there, and the check after the
    // second load would prove nothing.
    EffectLibrary::Instance().clear();
    ASSERT_TRUE(EffectLibrary::Instance().LoadEffects(path("Hall.pbi"), "Common"));
    EXPECT_EQ(names(), std::vector<std::string>{"Glow"});
    // Only the extension changes; the folder and its backslash stay as given.
    EXPECT_EQ(EffectLibrary::binaryTwin("effects\\HallEffects.xml"), "effects\\HallEffects.pbi");
}

// A bank is read where every data file is: a packed archive's copy first,
// then the disk, the language folder's copy first in either place.
TEST_F(EffectFiles, BanksComeFromTheArchivesAndTheLanguageFolderFirst)
{
    PackedDataFolder data;
    // Each bank holds one effect named after the place its copy lies in. The string is built from
    // a range, not from a pointer, because the binary data contains zero bytes that would end a C
    // string early.
    const auto bank = [](const std::string& effect) {
        const Core::MemoryWriter file = binaryFile(2, {effect}, ParticleSystemVer2());
        return std::string(file.data().begin(), file.data().end());
    };
    data.writeTar("effects.tar", {TarText("effects/packed.pbi", bank("FromArchive")),
                                  TarText("effects/both.pbi", bank("ArchiveOverDisk")),
                                  TarText("effects/local.pbi", bank("ArchivePlain")),
                                  TarText("de/effects/local.pbi", bank("ArchiveLocal"))});
    data.write("effects/both.pbi", bank("Disk"));
    data.write("effects/loose.pbi", bank("DiskPlain"));
    data.write("de/effects/loose.pbi", bank("DiskLocal"));
    // This bank has no copy under de/, so the German lookup has to fall back to the plain path.
    data.write("effects/plain.pbi", bank("DiskOnly"));

    // The paths use backslashes, and one a capital letter, while the archive entries are lower
    // case with forward slashes: "effects\Packed.xml" has to reach "effects/packed.pbi".
    const struct
    {
        bool german;
        const char* file;
        const char* effect;
    } cases[] = {
        {false, "effects\\Packed.xml", "FromArchive"}, // the binary twin, found only in the archive
        {false, "effects\\both.pbi", "ArchiveOverDisk"},
        {false, "effects\\loose.pbi", "DiskPlain"},
        {true, "effects\\local.pbi", "ArchiveLocal"},
        {true, "effects\\loose.pbi", "DiskLocal"},
        {true, "effects\\plain.pbi", "DiskOnly"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.german ? " with de/" : ""));
        // Starts each case from default settings, so a language folder set for one case cannot
        // reach the next.
        Core::localeSettings = Core::LocaleSettings();
        if (c.german)
            Core::localeSettings.setFolder("de/");
        EffectLibrary::Instance().clear();
        EXPECT_TRUE(EffectLibrary::Instance().LoadEffects(c.file, "Common"));
        EXPECT_EQ(names(), std::vector<std::string>{c.effect});
    }
    // Trying the archive, the language folder and the binary twin in turn must not log a miss when
    // one of the later places has the file.
    EXPECT_EQ(log().find("Cannot find file"), std::string::npos) << log();
}

TEST_F(EffectFiles, UnsupportedVersionsAreRefusedWithThePath)
{
    struct Case {
        const char* file;
        const char* text;
    };
    // The effect in each document is well formed, so the version alone can be the reason for
    // refusal: absent, too high, or not a number.
    const Case cases[] = {
        {"none.xml", "<Effects><Effect name=\"A\"/></Effects>"},
        {"three.xml", "<Effects version=\"3\"><Effect name=\"A\"/></Effects>"},
        {"words.xml", "<Effects version=\"two\"><Effect name=\"A\"/></Effects>"},
    };
    for (const Case& c : cases)
    {
        const std::string file = write(c.file, c.text);
        EXPECT_FALSE(EffectLibrary::Instance().LoadEffects(file, "Common")) << c.file;
        // Every case has its own file name, so a line logged for an earlier case cannot satisfy
        // this search.
        EXPECT_NE(log().find("Unsupported effect version: " + file), std::string::npos) << c.file;
    }
    ParticleSystemVer2 system;
    ASSERT_TRUE(binaryFile(3, {"B"}, system).SaveToFile(path("three.pbi")));
    EXPECT_FALSE(EffectLibrary::Instance().LoadEffects(path("three.pbi"), "Common"));
    EXPECT_TRUE(names().empty());
    // Only the low byte counts.
    EXPECT_TRUE(EffectLibrary::isSupportedVersion(0x102));
}

TEST_F(EffectFiles, MissingFileIsLoggedAndLeavesTheLibrary)
{
    EXPECT_FALSE(EffectLibrary::Instance().LoadEffects(path("nothing.xml"), "Common"));
    // The message names the path the caller asked for, not its .pbi twin.
    EXPECT_NE(log().find("Cannot find file \"" + path("nothing.xml") + "\""), std::string::npos);
    EXPECT_EQ(EffectLibrary::Instance().findEffect("Ghost"), nullptr);
    EXPECT_NE(log().find("Effect \"Ghost\" not found!"), std::string::npos);
}

TEST_F(EffectFiles, DuplicateInBinaryFileKeepsTheFirstAndReadsOn)
{
    ParticleSystemVer2 system;
    system.numOfParticles = 3;
    // The binary form gives no length to skip by, so the systems of the second "A" must be read
    // through before "B" can be found. Stopping at the duplicate would lose "B".
    ASSERT_TRUE(binaryFile(2, {"A", "A", "B"}, system).SaveToFile(path("dup.pbi")));
    ASSERT_TRUE(EffectLibrary::Instance().LoadEffects(path("dup.pbi"), "Common"));
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "B"}));
    EXPECT_NE(log().find(path("dup.pbi") + ": effect \"A\" already exist!"), std::string::npos);
}

TEST_F(EffectFiles, XmlAndBinaryFormsOfOneEffectLoadToTheSameSystem)
{
    ParticleSystemVer2 source;
    source.name = "ring";
    source.numOfParticles = 1000;
    source.reset(); // a count of 1000 is cut to 300, and the writers write 300
    source.lifeInitial = 2.5f;
    source.hotPointX = 0.25f;
    source.emitterType = EmitterType::Ellipse;
    source.shapeSize1 = 40;
    source.shapeSize2 = 20;
    source.shapeSize3 = 4;
    // The field is in radians; the odd fraction of a degree is there to show what each file form
    // keeps of it.
    source.emitterAngle = 30.7f * ParticleDegToRad;
    // A base of 7 with a variation of 2 gives two keys whose upper value is 7 + 2 = 9, which is
    // checked below after loading.
    source.params[ParamSize].setRange(7, 2);

    TiXmlDocument document;
    TiXmlElement root("Effects");
    root.SetAttribute("version", 2);
    TiXmlElement effect("Effect");
    effect.SetAttribute("name", "Ring");
    TiXmlElement block("ParticleSystem");
    source.SaveXml(&block);
    // TinyXML inserts a copy, so each element must be complete before it goes into its parent: the
    // block into the effect, the effect into the root, the root into the document.
    effect.InsertEndChild(block);
    root.InsertEndChild(effect);
    document.InsertEndChild(root);
    ASSERT_TRUE(document.SaveFile(path("ring.xml")));
    ASSERT_TRUE(binaryFile(2, {"Ring"}, source).SaveToFile(path("ringb.pbi")));

    auto& library = EffectLibrary::Instance();
    // The readers are called directly and the files have different stems, so the binary file
    // cannot stand in for the XML one.
    ASSERT_TRUE(library.loadXml(path("ring.xml"), "Common"));
    // Copied because the library is cleared before the binary load; the binary result can stay a
    // reference, as nothing clears the library after it.
    const ParticleSystemVer2 fromXml(*dynamic_cast<const ParticleSystemVer2*>(library.find("Ring")->systems()[0].get()));
    library.clear();
    ASSERT_TRUE(library.loadBinary(path("ringb.pbi"), "Common"));
    const auto& fromBinary = *dynamic_cast<const ParticleSystemVer2*>(library.find("Ring")->systems()[0].get());

    for (const ParticleSystemVer2* s : {&fromXml, &fromBinary})
    {
        EXPECT_EQ(s->name, "ring");
        EXPECT_EQ(s->numOfParticles, 300);
        EXPECT_FLOAT_EQ(s->lifeInitial, 2.5f);
        EXPECT_FLOAT_EQ(s->hotPointX, 0.25f);
        EXPECT_EQ(s->emitterType, EmitterType::Ellipse);
        EXPECT_FLOAT_EQ(s->shapeSize3, 4.0f);
        ASSERT_EQ(s->params[ParamSize].keys.size(), 2u);
        EXPECT_FLOAT_EQ(s->params[ParamSize].keys[1].valueUpper, 9.0f);
        EXPECT_EQ(s->params[ParamSize].name, "size");
    }
    // Angles: the XML keeps the fraction, the binary form whole degrees.
    EXPECT_NEAR(fromXml.emitterAngle / ParticleDegToRad, 30.7f, 1e-4f);
    // 30.7 degrees come back as 30, not 31: the fraction is cut off, not rounded.
    EXPECT_NEAR(fromBinary.emitterAngle / ParticleDegToRad, 30.0f, 1e-4f);
}

TEST_F(EffectFiles, VersionTwoParametersAreFoundByName)
{
    // The two values differ, so a parameter read into the wrong slot shows at once.
    const std::string file = write("byname.xml", R"(<Effects version="2"><Effect name="E"><ParticleSystem>
        <Param name="alpha"><Key time="0" valueLower="10" valueUpper="10"/></Param>
        <Param name="size"><Key time="0" valueLower="42" valueUpper="42"/></Param>
      </ParticleSystem></Effect></Effects>)");
    ASSERT_TRUE(EffectLibrary::Instance().LoadEffects(file, "Common"));
    const auto* s = dynamic_cast<const ParticleSystemVer2*>(EffectLibrary::Instance().find("E")->systems()[0].get());
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->params[ParamSize].keys[0].valueLower, 42.0f);
    EXPECT_FLOAT_EQ(s->params[ParamAlpha].keys[0].valueLower, 10.0f);
    // A parameter without its element keeps its default.
    EXPECT_FLOAT_EQ(s->params[ParamRed].keys[0].valueLower, 255.0f);
    // The system element has no attributes, so the count and the blending flag are the defaults.
    EXPECT_EQ(s->numOfParticles, 1);
    EXPECT_TRUE(s->additive);
}

TEST_F(EffectFiles, TruncatedAndRandomBinaryFilesGiveNoEffectAndALogLine)
{
    ParticleSystemVer2 system;
    system.emitterType = EmitterType::Rect;
    const std::vector<unsigned char> whole = binaryFile(2, {"A", "B"}, system).data();
    // Tries every shorter length, from an empty file to one byte short. Many cuts fall inside "B"
    // with "A" already complete, and the library must still stay empty: a bank is taken whole or
    // not at all.
    for (std::size_t length = 0; length < whole.size(); ++length)
    {
        // The temporary stream closes at the end of the statement, so all bytes are on disk before
        // the loader opens the file.
        std::ofstream(path("cut.pbi"), std::ios::binary)
            .write(reinterpret_cast<const char*>(whole.data()), static_cast<std::streamsize>(length));
        Core::globalLog.WriteHeader(logPath, true);
        EXPECT_FALSE(EffectLibrary::Instance().loadBinary(path("cut.pbi"), "Common")) << length;
        EXPECT_TRUE(names().empty()) << length;
        EXPECT_NE(log().find("ERROR"), std::string::npos) << length;
    }
    for (unsigned seed = 1; seed <= 200; ++seed)
    {
        // Seeding by round lets a failing round be repeated alone from its number.
        math::SeedRandom(seed);
        // 8 to 407 bytes: at least enough for the version and the effect count, and for the four
        // bytes set below.
        std::vector<unsigned char> bytes(8 + static_cast<std::size_t>(math::Rand() % 400));
        for (unsigned char& b : bytes)
            b = static_cast<unsigned char>(math::Rand());
        // A believable header, so the random bytes reach the system readers.
        bytes[0] = 2, bytes[1] = bytes[2] = bytes[3] = 0;
        std::ofstream(path("random.pbi"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        EffectLibrary::Instance().loadBinary(path("random.pbi"), "Common"); // must not crash or hang
    }
}

TEST_F(EffectFiles, BrokenXmlIsLoggedAndGivesNoEffect)
{
    // The version is readable but neither element is closed, so it is the parsing that fails.
    const std::string file = write("broken.xml", "<Effects version=\"2\"><Effect name=\"A\">");
    EXPECT_FALSE(EffectLibrary::Instance().LoadEffects(file, "Common"));
    EXPECT_TRUE(names().empty());
    // A file that does not parse is logged with the same words as one that is missing.
    EXPECT_NE(log().find("Cannot find file \"" + file + "\""), std::string::npos);
}

} // namespace
