// Linda as the scenes make her from their files: the garden's and the hall's
// Linda each recorded by her scene, and parked by the garden's reset for a
// new game.
#include "LindaTestSupport.h"
#include "App/PersonSet.h"
#include "Hall/Hall.h"
#include "Scene/WallGate.h"

namespace {

using LindaScenes = LindaTest;

// Both scenes read the same element, so what differs between the two Lindas comes from the scene
// that makes her.
const char* const kLindaObject = "<Object name='Linda' type='Linda' x='600' y='200' yBound='5'/>";

TEST_F(LindaScenes, TheGardenMakesHerRecordsHerAndParksHerForANewGame)
{
    maps->write("Purchases.xml",
                std::string("<Scene><Objects>") + kLindaObject + "</Objects><Purchases/><Winter/></Scene>");
    gameInfo->setLocalBool("ActiveLinda", true);
    Garden garden("Garden", static_cast<const Core::XmlNode*>(nullptr));
    garden.FirstTimeLoad();
    ASSERT_NE(gardenLinda, nullptr);
    // She is compared through the base type the scene keeps its objects by, which shows that the
    // global and the scene hold one and the same object.
    EXPECT_EQ(static_cast<GardenObject*>(gardenLinda), garden.objects["Linda"]);
    EXPECT_TRUE(gardenLinda->FromGarden());
    EXPECT_EQ(gardenLinda->GetPos(), IPoint(600, 200));

    garden.AcceptMessage(Message("DestroyGarden"));
    EXPECT_TRUE(gardenLinda->IsParked());
    EXPECT_EQ(gardenLinda->GetPos(), IPoint(1080, -20));
    // Ten steps of 0.125 make 1.25 seconds, enough for the wait that parking queued to end;
    // ActiveLinda is cleared only then. The default of true below makes a missing flag fail as
    // well.
    for (int n = 0; n < 10; ++n)
        gardenLinda->Update(0.125f);
    EXPECT_FALSE(gameInfo->getLocalBool("ActiveLinda", true));
}

TEST_F(LindaScenes, TheHallMakesHerOutOfTheGardenAndForgetsHerWithItsObjects)
{
    maps->write("Hall_Purchases.xml", std::string("<Hall><Objects>") + kLindaObject + "</Objects><Purchases/></Hall>");
    auto hall = std::make_unique<Hall>("Hall", static_cast<const Core::XmlNode*>(nullptr));
    ASSERT_NE(hallLinda, nullptr);
    EXPECT_EQ(static_cast<GardenObject*>(hallLinda), hall->FindObject("Linda"));
    EXPECT_FALSE(hallLinda->FromGarden());
    EXPECT_EQ(currentPersons.linda, hallLinda);
    // The hall owns her, so its end must also clear both pointers to her, or they would dangle.
    hall.reset();
    EXPECT_EQ(hallLinda, nullptr);
    EXPECT_EQ(currentPersons.linda, nullptr);
}

// Her place is the same in both rounds and only the flag changes, so it alone decides whether one
// short update starts the opening.
TEST_F(LindaScenes, InTheGatesFieldSheOpensItOnlyWhileActiveLinda)
{
    XmlText xml("<Object type='WallGate' texID='' x='100' y='50' GateFieldX='400' GateFieldY='300' "
                "GateFieldRadius='50'/>");
    for (bool active : {false, true}) {
        gameInfo->setLocalBool("ActiveLinda", active);
        Lady linda;
        WallGate gate(xml.root(), "Gate");
        gate.Update(0.05f);
        EXPECT_EQ(gate.gateState == WallGate::kOpening, active) << active;
    }
}

} // namespace
