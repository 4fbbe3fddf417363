// The pictures of a bone: the set its element declares, the crossfade
// between two of them, and particle pictures that restart their effect.
#include <gtest/gtest.h>

#include "Core/GlobalLogCapture.h"
#include "Scene/SceneTestSupport.h"
#include "SceneGraph/ParticleEffect.h"
#include "SkeletonFixture.h"

namespace {

// Pictures "x", "y" and "z" (tracing ones), and the particle "spark" of
// an endless effect.
class Changer : public ::testing::Test
{
protected:
    // Runs before each test, so the three picture ids that Set() refers to are registered before a
    // changer is built from it.
    void SetUp() override
    {
        for (const char* id : {"tc-x", "tc-y", "tc-z"})
            FileTracingPicture(id);
    }
    // The names and the picture ids differ on purpose: SetTexture takes "x", while the trace of a
    // Draw shows "tc-x". A test that mixes them up fails instead of passing by chance.
    static std::string Set()
    {
        return "<TextureChanger><texture name='x' textureId='tc-x'/><texture name='y' textureId='tc-y'/>"
               "<texture name='z' textureId='tc-z'/><particle name='spark' particleId='Glow'/></TextureChanger>";
    }
};

// A trace entry is the picture's id and its alpha from 0 to 255. With no outgoing picture there is
// one entry per Draw, and the incoming one still fades in from 0 over the 0.25 s it was given.
TEST_F(Changer, NothingShowsUntilTheFirstPictureWhichShowsAtOnceAlone)
{
    XmlText xml(Set());
    BoneTextureChanger changer(xml.root());
    EXPECT_EQ(Traced([&] { changer.Draw(); }), std::vector<std::string>{});
    changer.SetTexture("y", 0.25f);
    // The fade starts, but there is nothing to fade out of.
    EXPECT_EQ(changer.GetFade().outgoing, nullptr);
    EXPECT_EQ(Traced([&] { changer.Draw(); }), std::vector<std::string>{"tc-y 0"});
    changer.Update(0.25f);
    EXPECT_EQ(Traced([&] { changer.Draw(); }), std::vector<std::string>{"tc-y 255"});
}

// With t as the elapsed share of the fade, the outgoing alpha is 255 * cos(t * 90 degrees) and the
// incoming one 255 * sin of the same angle. At t = 0.5 both are 255 * 0.707 = 180, so the two do
// not add up to 255.
TEST_F(Changer, TheCrossfadeFollowsAQuarterSineWave)
{
    XmlText xml(Set());
    BoneTextureChanger changer(xml.root());
    // A fade time of 0 puts "x" at full strength at once, which gives "y" something to fade out
    // of.
    changer.SetTexture("x", 0.0f);
    changer.SetTexture("y", 1.0f);
    const struct
    {
        float at;
        const char* outgoing;
        const char* incoming;
    } cases[] = {
        {0.0f, "tc-x 255", "tc-y 0"},
        {1.0f / 3.0f, "tc-x 221", "tc-y 128"}, // cos and sin of 30 degrees
        {0.5f, "tc-x 180", "tc-y 180"},
        {1.0f, "tc-x 0", "tc-y 255"},
        {2.0f, "tc-x 0", "tc-y 255"}, // the fade stops at its end
    };
    float elapsed = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        // The table holds times since the fade began, but Update takes a step, so the difference
        // to the previous case is passed: 0, 1/3, 1/6, 1/2 and 1 second.
        changer.Update(c.at - elapsed);
        elapsed = c.at;
        EXPECT_EQ(Traced([&] { changer.Draw(); }), (std::vector<std::string>{c.outgoing, c.incoming}));
    }
    EXPECT_TRUE(changer.IsFadeDone());
    // Two seconds have passed, yet the elapsed time is held at the fade's length. That is why an
    // exact comparison works here.
    EXPECT_EQ(changer.GetFade().elapsed, 1.0f);

    // Fade time 0: the new picture at once, the old one under it at 0.
    changer.SetTexture("z", 0.0f);
    EXPECT_EQ(Traced([&] { changer.Draw(); }), (std::vector<std::string>{"tc-y 0", "tc-z 255"}));
}

// Only two pictures take part in a fade. When "z" comes, "x" is dropped and "y" takes the outgoing
// place at full strength, although after 0.1 of 0.25 s it had only reached 255 * sin(36 degrees),
// about 150.
TEST_F(Changer, ASecondChangeDropsThePictureThatWasFadingOut)
{
    XmlText xml(Set());
    BoneTextureChanger changer(xml.root());
    changer.SetTexture("x", 0.0f);
    changer.SetTexture("y", 0.25f);
    changer.Update(0.1f);
    changer.SetTexture("z", 0.25f);
    EXPECT_EQ(changer.GetFade().elapsed, 0.0f) << "the time restarts";
    EXPECT_EQ(Traced([&] { changer.Draw(); }), (std::vector<std::string>{"tc-y 255", "tc-z 0"}));
}

TEST_F(Changer, TheCurrentNameAgainStartsNoFadeButRestartsAParticle)
{
    // Declared before the changer and therefore destroyed after it, so the scope outlives the
    // particle pictures that run in it.
    EffectScope effects;
    XmlText xml(Set());
    BoneTextureChanger changer(xml.root());
    changer.SetTexture("x", 0.0f);
    // The fade time of 0.25 is ignored for the name already shown. Were it taken, IsFadeDone would
    // be false below.
    changer.SetTexture("x", 0.25f);
    EXPECT_TRUE(changer.IsFadeDone());
    EXPECT_EQ(changer.GetFade().outgoing, nullptr);

    changer.SetTexture("spark", 0.0f);
    const BoneTexture& spark = *changer.textures.at("spark");
    ASSERT_EQ(spark.GetEffects().proxies().size(), 1u);
    ParticleEffect* first = spark.GetEffects().proxies().front()->effect;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPosition(), FPoint(0, 0));
    changer.Draw();
    // The effect's clock moves with the scope's update; changer.Update is never called in this
    // test.
    effects.update(0.5f);
    EXPECT_NEAR(first->time, 0.5f, 1e-6f);

    changer.SetTexture("spark", 0.25f);
    EXPECT_TRUE(changer.IsFadeDone()) << "still no fade";
    EXPECT_TRUE(first->isFinished()) << "the running effect ends";
    // The ended effect keeps its place in the list next to the new one until the next update, so
    // for a moment there are two proxies.
    ASSERT_EQ(spark.GetEffects().proxies().size(), 2u);
    ParticleEffect* second = spark.GetEffects().proxies().back()->effect;
    EXPECT_EQ(second->time, 0.0f);
    changer.Draw();
    // This update removes the ended proxy, so the test does not read through "first" after it.
    effects.update(0.1f);
    EXPECT_EQ(spark.GetEffects().proxies().size(), 1u) << "the ended one is dropped";
    EXPECT_TRUE(changer.GetFade().incoming->GetEffects().proxies().front()->effect == second);
}

// Reading order decides who wins a name: the particle "x" stands first in the element but is read
// after the textures, so it replaces the texture "x". Seven entries leave the three names w, x and
// y.
TEST_F(Changer, TheSetReadsTexturesThenParticlesAndALaterNameReplaces)
{
    GlobalLogCapture log;
    XmlText xml("<TextureChanger><particle name='x' particleId='Puff' notProgrammble='true'/>"
                "<texture name='x' textureId='tc-x'/><texture name='y' textureId='tc-y' notProgrammble='true'/>"
                "<texture name='y' textureId='tc-z'/><texture name='w' textureId='tc-x' notProgrammble='true'/>"
                "<texture name='nameless'/><particle particleId='Puff'/></TextureChanger>");
    BoneTextureChanger changer(xml.root());
    ASSERT_EQ(changer.textures.size(), 3u);
    EXPECT_EQ(changer.textures.at("x")->GetKind(), BoneTexture::kParticle) << "particles come last";
    EXPECT_EQ(changer.textures.at("y")->GetResourceId(), "tc-z");
    EXPECT_EQ(changer.GetTextureNames(false), (std::vector<std::string>{"w", "x", "y"}));
    // Passing true leaves out names marked notProgrammble. "w" is marked, "x" is marked by its
    // particle, and "y" stays because its second entry, which replaced the marked one, has no
    // mark.
    EXPECT_EQ(changer.GetTextureNames(true), std::vector<std::string>{"y"}) << "the last mark of a name counts";
    // The cache holds the result of the call just made, not the longer list of the call before it.
    EXPECT_EQ(changer.nameCache, std::vector<std::string>{"y"});
    // An entry needs both a name and an id: the texture "nameless" has no textureId, and the last
    // particle has no name.
    EXPECT_EQ(GlobalLogCapture::count(log.logged(), "picture skipped"), 2u) << log.logged();
}

TEST_F(Changer, AskingForTheCurrentNameBeforeAnyIsAFailedCheck)
{
    CountedChecks checks;
    GlobalLogCapture log;
    XmlText xml(Set());
    BoneTextureChanger changer(xml.root());
    EXPECT_EQ(changer.GetCurrentName(), "");
    // The text is searched byte by byte, Cyrillic included, so this source and the code that
    // writes the message must use the same encoding.
    EXPECT_NE(log.logged().find("Не задана текстура: Assertion failed"), std::string::npos) << log.logged();
    EXPECT_EQ(checks.count(), 1);
    changer.SetTexture("x", 0.0f);
    EXPECT_EQ(changer.GetCurrentName(), "x");
    EXPECT_EQ(checks.count(), 1);
}

TEST_F(Changer, PicturesFromOutsideTheSetAndTheFirstOfTheSet)
{
    XmlText xml(Set());
    BoneTextureChanger changer(xml.root());
    changer.SetTexture("z", 0.0f);
    // SetTextureNew takes a picture id, not a name of the set, so the current name no longer tells
    // which picture is shown.
    changer.SetTextureNew("tc-y");
    EXPECT_EQ(changer.GetCurrentName(), "z") << "the name stays";
    EXPECT_EQ(changer.GetCurrentTexture(), FileTracingPicture("tc-y"));
    EXPECT_EQ(changer.GetWidth(), 10);
    changer.SetVisible(false);
    EXPECT_EQ(changer.GetCurrentTexture(), nullptr);
    EXPECT_EQ(Traced([&] { changer.Draw(); }), std::vector<std::string>{});
    changer.SetVisible(true);
    changer.ShowFirst();
    EXPECT_EQ(changer.GetCurrentName(), "spark") << "first in name order";
}

TEST_F(Changer, ABoneHidesItsPictureForAnEmptyName)
{
    LoadedFigure figure("<SkeletalAnimation name='Idle' time='1'/>");
    Bone& head = figure.bone("Head");
    // An empty name only hides the picture and does not forget it: "sk-a" is still the outgoing
    // one when "tc-z" comes below.
    head.SetTextureByName("");
    EXPECT_FALSE(head.GetTextureChanger()->IsVisible());
    head.SetTextureByName("tc-z");
    EXPECT_EQ(Traced([&] { head.Draw(); }), (std::vector<std::string>{"sk-a 0", "tc-z 255"}));
    head.SetTextureByName("");
    // Showing the first texture also undoes the hiding, and it uses no fade time: "sk-a" is at 255
    // without an Update.
    head.ShowFirstTexture();
    EXPECT_TRUE(head.GetTextureChanger()->IsVisible());
    EXPECT_EQ(Traced([&] { head.Draw(); }), (std::vector<std::string>{"tc-z 0", "sk-a 255"}));
    EXPECT_EQ(head.GetTextureWidth(), 10);
}

} // namespace
