// Every particle system read from a file, of any version and in either form,
// is one step of the application's load progress, so the loading screen moves
// while effect banks are read; effects the loaders skip read no system.
#include "EffectsTestSupport.h"

#include "Core/Application.h"
#include "Core/MemoryReader.h"
#include "SceneGraph/ParticleSystemVer1.h"
#include "SceneGraph/ParticleSystemVer3.h"

#include <tinyxml.h>

#include <functional>

using namespace SceneGraph;

namespace {

// Keeps just the latest total it was told, which is enough to check that listener and application
// agree after each case.
class CountingListener : public Core::LoadListener
{
public:
    void OnLoadProgress(int loadedCount) override { last = loadedCount; }
    int last = 0;
};

class LoadStep : public EffectFolderTest
{
protected:
    CountingListener listener;
    // Takes the address of the listener, so it is declared after it: members are built in this
    // order and destroyed in reverse, and the listener outlives the application.
    Core::Application app{nullptr, 0, false, &listener};

    void SetUp() override
    {
        EffectFolderTest::SetUp();
        app.saveFileInfo = false; // no picture or particle lists left behind
    }
};

bool readXml(AbstractParticleSystem& system, const char* xml)
{
    TiXmlDocument document;
    document.Parse(xml);
    return system.LoadXml(document.RootElement());
}

bool readBinary(AbstractParticleSystem& system, std::vector<unsigned char> bytes)
{
    Core::MemoryReader reader(std::move(bytes));
    return system.LoadBinary(reader);
}

// The system writes its own block, so the bytes have the layout that its version saves and no test
// has to spell them out.
std::vector<unsigned char> blockOf(const AbstractParticleSystem& system)
{
    Core::MemoryWriter writer;
    system.SaveBinary(writer);
    return writer.data();
}

TEST_F(LoadStep, EverySystemReadIsOneStep)
{
    ParticleSystemVer2 two;
    two.emitterType = EmitterType::Rect;
    std::vector<unsigned char> shortBlock = blockOf(two);
    // Half a block makes the reader run out of bytes, so the load has to fail; a system that fails
    // to load must not count as a step.
    shortBlock.resize(shortBlock.size() / 2);

    struct Case {
        const char* what;
        std::function<void()> read;
        int steps;
    };
    const Case cases[] = {
        {"an XML bank: two systems, a nameless and a repeated effect skipped",
         [this] {
             // Four systems stand in the text, but the nameless effect and the second "Sparks" are
             // passed over with theirs, which leaves 2 steps.
             EXPECT_TRUE(EffectLibrary::Instance().LoadEffects(write("bank.xml", R"(<Effects version="2">
                 <Effect name="Sparks"><ParticleSystem/><ParticleSystem/></Effect>
                 <Effect><ParticleSystem/></Effect>
                 <Effect name="Sparks"><ParticleSystem/></Effect>
               </Effects>)"), "Common"));
         },
         2},
        {"a binary bank of two effects",
         [&] {
             ASSERT_TRUE(binaryFile(2, {"A", "B"}, two).SaveToFile(path("bank.pbi")));
             EXPECT_TRUE(EffectLibrary::Instance().LoadEffects(path("bank.pbi"), "Common"));
         },
         2},
        {"a version-1 XML block", [] { ParticleSystemVer1 s; EXPECT_TRUE(readXml(s, "<ParticleSystem/>")); }, 1},
        {"a version-1 binary block",
         [] { ParticleSystemVer1 s; EXPECT_TRUE(readBinary(s, versionOneBlock(0).data())); }, 1},
        {"a version-3 XML block with two sub-systems",
         [] {
             ParticleSystemVer3 s;
             // The outer system and each nested one count for themselves: 1 + 2 = 3.
             EXPECT_TRUE(readXml(s, "<ParticleSystem><ParticleSystem/><ParticleSystem/></ParticleSystem>"));
         },
         3},
        {"a version-3 binary block",
         [] { ParticleSystemVer3 s; EXPECT_TRUE(readBinary(s, blockOf(ParticleSystemVer3()))); }, 1},
        {"a version-2 block cut short", [&] { ParticleSystemVer2 s; EXPECT_FALSE(readBinary(s, shortBlock)); }, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The library is one instance shared by the cases, so it is emptied to keep the effects of
        // one case out of the next.
        EffectLibrary::Instance().clear();
        // The application's count runs on through the whole table, so a case is judged by the
        // difference.
        const int before = app.getLoadedCount();
        c.read();
        EXPECT_EQ(app.getLoadedCount() - before, c.steps);
        // This holds for the block cut short as well: no step is counted, so neither number moves.
        EXPECT_EQ(listener.last, app.getLoadedCount());
    }
}

} // namespace
