// The demo's people, from the data folder as the game reads it, play only
// animations they have: out of doors the farmer's idles go into and out of
// both of his poses, each one of his stay animations in every direction, and
// Tom dusts himself down after a fall in the hen chase; none falls back on a
// plain stand with a failed check in the log.
#include "FarmerTestSupport.h"
#include "TomTestSupport.h"
#include "Core/GlobalLogCapture.h"
#include "Core/LuaHost.h"
#include "math/Random.h"

namespace {

class DemoPeople : public DemoFolderTest
{
protected:
    void SetUp() override
    {
        DemoFolderTest::SetUp();
        Core::DoString("LoadResource('PeopleResources.xml') LoadResource('TomResources.xml')");
    }
};

TEST_F(DemoPeople, EveryGardenIdleHeChoosesIsOneOfHisAnimationsInEveryDirection)
{
    GlobalLogCapture log;
    Farmer farmer(true);
    math::SeedRandom(3);
    std::set<std::string> chosen;
    for (int arrow = 0; arrow < 8; ++arrow) {
        farmer._arrow = arrow;
        farmer._currentAnim.clear();
        for (int i = 0; i < 60; ++i) {
            farmer.StartIdle(0.0f);
            SCOPED_TRACE(farmer._currentAnim);
            const auto found = farmer._animations.find(farmer._currentAnim);
            ASSERT_NE(found, farmer._animations.end());
            EXPECT_NE(found->second, nullptr) << "its picture is loaded";
            chosen.insert(farmer._currentAnim.substr(0, farmer._currentAnim.size() - 1));
        }
    }
    EXPECT_EQ(chosen, (std::set<std::string>{"Radur_InGarden_Neytral", "Radur_InGarden_NeytralTwo",
                                             "Radur_InGarden_ToNeytral", "Radur_InGarden_ToNeytralTwo"}));
    EXPECT_EQ(log.logged().find("No such animation"), std::string::npos) << log.logged();
}

TEST_F(DemoPeople, TomDustsHimselfDownInEveryDirectionAfterAFall)
{
    GlobalLogCapture log;
    TestTom tom(true);
    for (int arrow = 0; arrow < 8; ++arrow) {
        SCOPED_TRACE(arrow);
        tom._arrow = arrow;
        tom.actions().clear();
        tom.PlayAnim("Tom_Clean", 1.0f, 1);
        tom.Update(0.01f);
        EXPECT_EQ(tom._currentAnim.rfind("Tom_Clean", 0), 0u) << tom._currentAnim;
    }
    EXPECT_EQ(log.logged().find("No such animation"), std::string::npos) << log.logged();
}

} // namespace
