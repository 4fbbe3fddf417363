// The demo's farmer in the demo's hall, on the headless device: he stands
// where the hall's file puts him, is drawn there only while the player has
// him, and a click on him reaches the demo's click handler, which has him
// say one of his lines.
#include "HallTestSupport.h"

#include <filesystem>

#include "Core/ResourceManagerImpl.h"
#include "Core/LuaHost.h"
#include "People/LittlePeople.h"
#include "Render/TextTable.h"
#include "SceneGraph/EffectLibrary.h"
#include "Support/GameScripting.h"
#include "Support/HeadlessDevice.h"

namespace {

class HallFarmer : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        EnsureGameScripting();
        std::filesystem::current_path(std::filesystem::path(ORCHAVEL_SOURCE_DIR) / "data");
        Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
        for (const char* file : {"Resources.xml", "HallResources.xml", "HallFittingsResources.xml", "PeopleResources.xml",
                                 "LindaResources.xml", "TomResources.xml", "DogResources.xml",
                                 "FarmAnimalResources.xml"})
            resources.LoadDescription(file);
        Render::TheTextTable().LoadTextTableAnyForm("text/People.xml", true);
        // The barn's fittings burn and smoke with the hall's own effects.
        ASSERT_TRUE(EffectLibrary::Instance().LoadEffects("effects/HallFittings.xml", "Common"));
        // The barn's other people ask their own scripts too.
        for (const char* script : {"Radur.lua", "Radur_ActiveTalk.lua", "Linda.lua", "Tom.lua", "Person_Logic.lua"})
            Core::Include(script);
    }
    void TearDown() override
    {
        // The hall holds copies of the effects, so it goes first.
        hall.reset();
        EffectLibrary::Instance().clear();
        DeviceTest::TearDown();
    }

    // The shirt's red, about his chest: 50 to 100 pixels above his feet.
    static bool ShirtAt(int x, int y)
    {
        const Rgba p = pixel(x, y);
        return p.r > 150 && p.g < 90 && p.b < 90;
    }

    WorkingFolder demo; // back to the test's own folder at the end
    GlobalLogCapture log;
    ScopedGameInfo game;
    std::unique_ptr<Hall> hall;
};

TEST_F(HallFarmer, TheDemoFarmerStandsAtHisStartIsDrawnAndAnswersAClick)
{
    hall = std::make_unique<Hall>("Hall", static_cast<const Core::XmlNode*>(nullptr));
    LittlePeople* farmer = hallFarmer;
    ASSERT_NE(farmer, nullptr);
    EXPECT_EQ(farmer->GetPos(), IPoint(500, 75));

    for (bool present : {false, true}) {
        game.info.setLocalBool("ActiveJoe", present);
        beginFrame();
        hall->Draw();
        EXPECT_EQ(ShirtAt(500, 145), present) << "drawn only while the player has him";
        EXPECT_FALSE(ShirtAt(500, 255)) << "nothing of him above his head";
    }

    farmer->MouseMove(IPoint(500, 115));
    ASSERT_TRUE(farmer->IsUnderMouse());
    EXPECT_TRUE(farmer->MouseDown(IPoint(500, 115)));
    hall->Update(0.1f);
    EXPECT_TRUE(farmer->IsTalk()) << "the click handler gave him a line to say";
    EXPECT_FALSE(log.logged().find("ERROR") != std::string::npos) << log.logged();
    EXPECT_EQ(game.info.getLocalInt("NumOfAssert", 0), 0);
}

} // namespace
