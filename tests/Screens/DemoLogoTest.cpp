// The demo's title logo: its settings file, pictures, smoke effect and appear
// sample fit together, and the logo runs through its appear to its shown
// state without a complaint in the log.
#include "LogoTestSupport.h"

#include <set>
#include <typeinfo>

#include "Render/FileAccess.h"
#include "Screens/LogoLayer.h"
#include "Screens/LogoRoofPipe.h"
#include "Screens/LogoRoof.h"
#include "SceneGraph/ParticleEffect.h"

namespace {

class DemoLogo : public LogoTest
{
protected:
    void SetUp() override
    {
        LogoTest::SetUp();
        std::filesystem::current_path(std::filesystem::path(ORCHAVEL_SOURCE_DIR) / "data");
        Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
        resources.LoadDescription("Resources.xml");
        resources.UploadGroup("MainMenuLogo");
        // Another demo test of this program may have read the bank already.
        if (!EffectLibrary::Instance().find("LogoSmoke")) {
            ASSERT_TRUE(EffectLibrary::Instance().loadXml("effects/Demo.xml", "Common"));
        }
    }
};

TEST_F(DemoLogo, FliesInAndShowsEveryKindOfLayerWithoutComplaint)
{
    info().SetPremium(true);
    MainMenuLogo logo;
    logo.LoadSettings();
    std::set<std::string> kinds;
    for (const auto& layer : logo.layers)
        kinds.insert(typeid(*layer).name());
    EXPECT_EQ(kinds.size(), 5u) << "one layer of each kind";
    EXPECT_NE(logo.cords.captionTexture, nullptr);

    logo.Show();
    float t = 0.0f;
    for (; t < 15.0f && logo.state != MainMenuLogo::StateNormal; t += 0.02f) {
        logo.Update(0.02f);
        logo.Draw();
    }
    EXPECT_EQ(logo.state, MainMenuLogo::StateNormal);
    EXPECT_LT(t, 8.0f) << "the whole appear within a few seconds";
    for (int i = 0; i < 200; ++i)
        logo.Update(0.02f);

    LogoRoof::Pipe* pipe = nullptr;
    for (const auto& layer : logo.layers)
        if (auto* roof = dynamic_cast<LogoRoof*>(layer.get()))
            for (const auto& part : roof->parts)
                if (auto* p = dynamic_cast<LogoRoof::Pipe*>(part.get()))
                    pipe = p;
    ASSERT_NE(pipe, nullptr);
    EXPECT_FALSE(pipe->smoke.proxies().empty()) << "the chimney smokes";
    EXPECT_EQ(logo.cords.progress, 1.0f) << "the caption has dropped";
    EXPECT_EQ(count(logged(), "ERROR"), 0u) << logged();
    EXPECT_EQ(count(logged(), "MainMenuLogo_Settings.xml"), 0u) << logged();
}

TEST_F(DemoLogo, ThePuffOfSmokeEndsByItself)
{
    // The chimney starts a new effect with every puff: each must end.
    ParticleEffect effect(*EffectLibrary::Instance().findEffect("LogoSmoke"));
    EXPECT_FALSE(effect.hasEndlessSystem());
    effect.Reset();
    int frames = 0;
    while (!effect.isFinished() && frames < 600) {
        effect.Update(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_GT(frames, 60);
    EXPECT_LT(frames, 240) << "gone within four seconds";
}

TEST_F(DemoLogo, TheAppearSampleIsDescribedAndBuilt)
{
    EXPECT_TRUE(Render::FileExistsOnDisk("sounds/MainMenuLogoAppear.ogg"));
    const std::string description = ReadAll("Resources.xml");
    EXPECT_NE(description.find("id=\"MainMenuLogoAppear\" path=\"sounds/MainMenuLogoAppear.ogg\""), std::string::npos);
}

} // namespace
