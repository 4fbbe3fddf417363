// The demo's hens and cow, from the data folder as the game reads them: the
// hens' settings name only animations their resources have and give them
// roosts, landing points and a run in; a hen of the barn pecks and wanders
// its corner of the web, and the cow has its four animations and moos.
#include "ChickenTestSupport.h"
#include "Core/ResourceManagerImpl.h"
#include "Support/HeadlessDevice.h"
#include "math/Random.h"

namespace {

class DemoAnimals : public DemoFolderTest
{
public:
    static void SetUpTestSuite() { DeviceTest::SetUpTestSuite(); }

protected:
    void SetUp() override
    {
        DemoFolderTest::SetUp();
        Core::DoString("LoadResource('FarmAnimalResources.xml')");
        math::SeedRandom(13);
    }
};

TEST_F(DemoAnimals, TheHensSettingsAreCompleteAndABarnHenWandersItsCorner)
{
    GlobalLogCapture log;
    TestChicken hen(false, "Chicken1", "<Object type='Chicken' x='800' y='420' yBound='0'/>");
    EXPECT_GE(hen._roostPoints.size(), 1u);
    EXPECT_GE(hen._landPoints.size(), 1u);
    ASSERT_GE(hen._runPoints.size(), 4u) << "the coop's gate opens at the fourth";
    for (std::size_t k = 1; k < hen._runPoints.size(); ++k)
        EXPECT_GT(hen._runPoints[k].x, hen._runPoints[k - 1].x) << "run points of growing x";
    EXPECT_EQ(hen._walkAnims.size(), 10u);
    EXPECT_EQ(hen._animations.size(), 40u);
    for (const auto& entry : hen._animations)
        EXPECT_NE(entry.second, nullptr) << entry.first;
    for (const auto& entry : hen._walkAnims)
        EXPECT_NE(entry.second, nullptr) << entry.first;

    bool walked = false;
    for (float clock = 0.0f; clock < 40.0f; clock += 0.05f) {
        hen.Update(0.05f);
        walked = walked || hen.IsWalking();
    }
    EXPECT_TRUE(walked);
    EXPECT_EQ(log.logged().find("no cell for hens"), std::string::npos) << log.logged();
    EXPECT_EQ(log.logged().find("not found"), std::string::npos) << log.logged();
}

TEST_F(DemoAnimals, TheCowHasItsFourAnimationsAndMoos)
{
    GlobalLogCapture log;
    TestCow cow;
    for (const auto& entry : cow._animations)
        EXPECT_NE(entry.second, nullptr) << entry.first;
    cow.AcceptMessage(Message("CowMoo"));
    cow.Update(0.125f);
    EXPECT_EQ(cow._currentAnim, "Cow_Moo7");
    cow.RunFor(10.0f);
    EXPECT_EQ(log.logged().find("not found"), std::string::npos) << log.logged();
}

} // namespace
