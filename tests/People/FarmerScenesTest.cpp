// Which farmer the scripts reach: the garden's or the hall's, as the scripts
// choose the scene, and none once he is gone.
#include "FarmerTestSupport.h"
#include "App/PersonSet.h"
#include "Garden/Garden.h"
#include "Hall/Hall.h"

namespace {

using FarmerScenes = FarmerTest;

// Both farmers are alive together, so the scripts' choice of scene, not the order of making, must
// decide which one GetPers returns.
TEST_F(FarmerScenes, TheScriptsReachTheFarmerOfTheChosenSceneAndNoneOnceHeIsGone)
{
    // The two x values differ, so the position read back by a script tells which farmer it
    // reached: 100 is the garden's, 200 the hall's.
    auto garden = std::make_unique<Farmer>(true, "<Object type='littlePeople' x='100' y='10'/>");
    auto hall = std::make_unique<Farmer>(false, "<Object type='littlePeople' x='200' y='20'/>");
    // The test fills the scene pointers by hand; the farmer's going clears them again.
    gardenFarmer = garden.get();
    hallFarmer = hall.get();
    EXPECT_EQ(currentPersons.farmer, hall.get()) << "the newest farmer is the current one";

    Core::DoString("SelectGarden() reached = GetPers('Radur'):GetPos().x inHall = IsHall()");
    EXPECT_EQ(LuaGlobal<int>("reached"), 100);
    EXPECT_FALSE(LuaGlobal<bool>("inHall"));
    Core::DoString("SelectHall() reached = GetPers('Radur'):GetPos().x inHall = IsHall()");
    EXPECT_EQ(LuaGlobal<int>("reached"), 200);
    EXPECT_TRUE(LuaGlobal<bool>("inHall"));

    hall.reset();
    EXPECT_EQ(hallFarmer, nullptr);
    EXPECT_EQ(currentPersons.farmer, nullptr);
    Core::DoString("SelectHall() gone = GetPers('Radur') == nil inHall = IsHall()");
    EXPECT_TRUE(LuaGlobal<bool>("gone"));
    EXPECT_FALSE(LuaGlobal<bool>("inHall"));
    // The garden's farmer is found through his scene pointer, although the current farmer was null
    // just before.
    Core::DoString("SelectGarden() reached = GetPers('Radur'):GetPos().x");
    EXPECT_EQ(LuaGlobal<int>("reached"), 100);
    garden.reset();
    EXPECT_EQ(gardenFarmer, nullptr);
    EXPECT_EQ(currentPersons.farmer, nullptr);
}

} // namespace
