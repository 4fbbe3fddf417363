// The demo's dog, from the data folder as the game reads it: its settings
// name only animations its resources have and give its ball game its
// points, and in the garden its logic walks it about the web without a
// script error.
#include "DogTestSupport.h"
#include "Core/LuaHost.h"
#include "Core/ResourceManagerImpl.h"
#include "Garden/Garden.h"
#include "Support/HeadlessDevice.h"
#include "math/Random.h"

namespace {

class DemoDog : public DemoFolderTest
{
public:
    static void SetUpTestSuite() { DeviceTest::SetUpTestSuite(); }

protected:
    void SetUp() override
    {
        DemoFolderTest::SetUp();
        Core::DoString("LoadResource('DogResources.xml') LoadEffects('effects/People.xml')");
        Core::Include("Person_Logic.lua");
        info.setLocalBool("ActiveDog", true);
        math::SeedRandom(9);
    }
};

TEST_F(DemoDog, ItsSettingsAreCompleteAndItsLogicWalksItAboutTheGarden)
{
    GlobalLogCapture log;
    TestDog dog(true, "<Object type='Dog' x='380' y='240' yBound='0'/>");
    gardenDog = &dog;
    EXPECT_GE(dog.GetBallPoints().size(), 2u);
    EXPECT_EQ(dog._walkAnims.size(), 20u);
    for (const auto& entry : dog._animations)
        EXPECT_NE(entry.second, nullptr) << entry.first;
    for (const auto& entry : dog._walkAnims)
        EXPECT_NE(entry.second, nullptr) << entry.first;
    for (const char* stay : {"Dog_Laet1", "Dog_Sleep1", "Dog_Dig1", "Dog_Play1", "Dog_TakeBall1"})
        EXPECT_EQ(dog._animations.count(stay), 1u) << stay;

    bool walked = false;
    for (float clock = 0.0f; clock < 30.0f; clock += 0.05f) {
        dog.Update(0.05f);
        walked = walked || dog.IsWalking();
    }
    EXPECT_TRUE(walked);
    EXPECT_EQ(log.logged().find("LUA: Error"), std::string::npos) << log.logged();
    EXPECT_EQ(log.logged().find("not found"), std::string::npos) << log.logged();
    gardenDog = nullptr;
}

} // namespace
