// The demo's garden with its persons, from the data folder as the game
// reads it: the farmer walking through the yard gate's field opens the
// gate, and it closes again once he has gone on.
#include "PeopleTestSupport.h"

#include "App/PersonSet.h"
#include "Core/LuaHost.h"
#include "Garden/Garden.h"
#include "People/LittlePeople.h"
#include "Scene/WallGate.h"
#include "math/Random.h"

namespace {

class DemoGardenGate : public DemoFolderTest
{
protected:
    void SetUp() override
    {
        DemoFolderTest::SetUp();
        Core::DoString("LoadResource('Resources.xml') LoadResource('GardenResources.xml') "
                       "LoadResource('PeopleResources.xml') LoadResource('LindaResources.xml') "
                       "LoadResource('TomResources.xml') LoadResource('DogResources.xml') "
                       "LoadText('text/People.xml')");
        for (const char* script : {"Radur.lua", "Linda.lua", "Tom.lua", "Person_Logic.lua"})
            Core::Include(script);
        math::SeedRandom(4);
    }
    void TearDown() override
    {
        currentPersons = PersonSet();
        DemoFolderTest::TearDown();
    }
};

TEST_F(DemoGardenGate, TheFarmerWalkingThroughItsFieldOpensTheGateWhichClosesAfterHeHasGone)
{
    GlobalLogCapture log;
    Garden garden("Garden", static_cast<const Core::XmlNode*>(nullptr));
    garden.FirstTimeLoad();
    auto* gate = dynamic_cast<WallGate*>(garden.objects.at("Gate"));
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(gardenFarmer, nullptr);
    ASSERT_EQ(currentPersons.farmer, gardenFarmer);
    // Only the farmer is about; the gate lets him through as the store says
    // nothing else of him.
    info.setLocalBool("ActiveJoe", true);
    const IPoint centre = gate->fieldCentre;
    const float radius = static_cast<float>(gate->fieldRadius);
    auto inField = [&] {
        const float dx = gardenFarmer->x - centre.x, dy = gardenFarmer->y - centre.y;
        return dx * dx + dy * dy <= radius * radius;
    };
    ASSERT_FALSE(inField()) << "he starts outside the field";
    ASSERT_EQ(gate->gateState, WallGate::kClosed);

    // Across the field to the far side of the yard.
    gardenFarmer->WalkTo(centre.x, centre.y + 140, 2, 1.0f);
    bool entered = false, openedInside = false, leftOpen = false;
    float clock = 0.0f;
    for (; clock < 30.0f && !(entered && !inField() && gate->gateState == WallGate::kClosed); clock += 0.05f) {
        garden.Update(0.05f);
        if (inField()) {
            entered = true;
            openedInside = openedInside || gate->gateState == WallGate::kOpening;
        } else if (entered) {
            leftOpen = leftOpen || gate->gateState != WallGate::kClosed;
        }
    }
    EXPECT_TRUE(entered) << "his walk crosses the field";
    EXPECT_TRUE(openedInside) << "the gate opened for him";
    EXPECT_TRUE(leftOpen) << "it does not slam behind him";
    EXPECT_FALSE(inField());
    EXPECT_EQ(gate->gateState, WallGate::kClosed) << "closed after he had gone, within " << clock << " s";
    EXPECT_EQ(log.logged().find("LUA: Error"), std::string::npos) << log.logged();
}

} // namespace
