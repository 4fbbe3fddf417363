// The developer reload and files without a readable version: which particle
// group the reloaded systems get, and that a document without any element
// is refused like a root without a version.
#include "EffectsTestSupport.h"

#include "SceneGraph/AbstractParticleSystem.h"

using namespace SceneGraph;

namespace {

class EffectReload : public EffectFolderTest
{
protected:
    // A version-2 bank with one effect of one system.
    std::string writeBank(const std::string& name, const std::string& effectName) const
    {
        ParticleSystemVer2 system;
        system.name = "glow";
        EXPECT_TRUE(binaryFile(2, {effectName}, system).SaveToFile(path(name)));
        return path(name);
    }
};

// Only the regular load and the movie clip reader choose the particle group:
// the reload leaves it as it is and its systems take it, while the effect
// itself is of the group the reload was given.
TEST_F(EffectReload, ReloadKeepsTheCurrentParticleGroup)
{
    const std::string bank = writeBank("Hall.pbi", "Glow");
    currentParticleGroup = "Hall";
    EffectLibrary::Instance().reloadBinary(bank, "Other");
    EXPECT_EQ(currentParticleGroup, "Hall");

    const ParticleEffect* glow = EffectLibrary::Instance().find("Glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->group, "Other");
    ASSERT_EQ(glow->systems().size(), 1u);
    EXPECT_EQ(glow->systems()[0]->group, "Hall");

    // The regular load does set it.
    EffectLibrary::Instance().clear();
    ASSERT_TRUE(EffectLibrary::Instance().LoadEffects(bank, "Town"));
    EXPECT_EQ(currentParticleGroup, "Town");
    EXPECT_EQ(EffectLibrary::Instance().find("Glow")->systems()[0]->group, "Town");
}

TEST_F(EffectReload, DocumentWithoutAnElementIsRefusedAsVersionZero)
{
    const std::string file = path("Empty.xml");
    std::ofstream(file) << "<?xml version=\"1.0\"?>\n<!-- no effects here -->\n";
    EXPECT_FALSE(EffectLibrary::Instance().LoadEffects(file, "Common"));
    EXPECT_TRUE(EffectLibrary::Instance().effects().empty());
    EXPECT_EQ(currentEffectVersion, 0);
    EXPECT_NE(log().find("Unsupported effect version: " + file), std::string::npos);
    EXPECT_EQ(log().find("Cannot find file"), std::string::npos);
}

} // namespace
