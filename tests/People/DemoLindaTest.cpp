// The demo's Linda, from the data folder as the game reads it: her settings
// name only animations her resources have, and in the garden her day walks
// her to a place where she talks through her talk animations, until a click
// on her cuts her phrase short.
#include <filesystem>

#include "LindaTestSupport.h"
#include "App/PersonSet.h"
#include "Core/LuaHost.h"
#include "Core/ResourceManagerImpl.h"

namespace {

// Her resources, her texts and her scripts, as the game loads them.
class DemoLinda : public DemoFolderTest
{
protected:
    void SetUp() override
    {
        DemoFolderTest::SetUp();
        Core::DoString("LoadResource('LindaResources.xml') LoadText('text/People.xml')");
        Core::Include("Linda.lua");
        Core::Include("Linda_ActiveTalk.lua");
    }
};

TEST_F(DemoLinda, SheWalksToHerPlaceTalksInHerTalkAnimationsAndAClickCutsHerShort)
{
    GlobalLogCapture log;
    ListeningGarden garden;
    Lady linda(true, "<Object type='Linda' x='600' y='240' yBound='0'/>");
    gardenLinda = &linda;
    EXPECT_EQ(log.logged().find("Linda"), std::string::npos) << log.logged();
    EXPECT_FALSE(linda.IsParked());
    for (const auto& entry : linda._animations)
        EXPECT_NE(entry.second, nullptr) << entry.first;
    ASSERT_EQ(linda._walkAnims.size(), 5u);

    bool walked = false;
    float clock = 0.0f;
    for (; clock < 60.0f && !linda.IsTalk(); clock += 0.05f) {
        linda.Update(0.05f);
        walked = walked || linda.IsWalking();
    }
    ASSERT_TRUE(linda.IsTalk()) << "she says a line after her first walk";
    EXPECT_TRUE(walked);
    bool talkAnimation = false;
    for (int n = 0; n < 40; ++n) {
        linda.Update(0.05f);
        talkAnimation = talkAnimation || linda._currentAnim.rfind("Linda_ToTalk", 0) == 0 ||
                        linda._currentAnim.rfind("Linda_Talk", 0) == 0;
    }
    EXPECT_TRUE(talkAnimation) << linda._currentAnim;
    ASSERT_TRUE(linda.IsTalk());

    const IPoint on = linda.GetPos() + IPoint(0, 30);
    linda.MouseMove(on);
    EXPECT_TRUE(linda.MouseDown(on));
    for (int n = 0; n < 20; ++n)
        linda.Update(0.05f);
    EXPECT_FALSE(linda.IsTalk()) << "the click skipped her phrase";
    EXPECT_EQ(log.logged().find("Error"), std::string::npos) << log.logged();
    gardenLinda = nullptr;
}

} // namespace
