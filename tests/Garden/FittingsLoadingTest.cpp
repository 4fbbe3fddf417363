// The garden's factory makes the fittings of a scene file: the phone, the
// gate and the hanging things, each with its kind's swing tuning.
#include "GardenTestSupport.h"

#include "Scene/GardenPhone.h"
#include "Scene/VevezDynamicLantern.h"
#include "Scene/VevezStaticLantern.h"
#include "Scene/WallGate.h"

namespace {

using GardenFittings = GardenTest;

// The scene file is written first and FirstTimeLoad sent after it, so the lookups by name find
// what the loader made. Each dynamic_cast gives null for a fitting of the wrong class, and the
// ASSERT then ends the test before the pointer is used.
TEST_F(GardenFittings, TheSceneFileGivesThePhoneTheGateAndTheLanternsWithTheirTunings)
{
    // Stored before the garden is made and loaded, because the phone is expected to stand at
    // kWorking as soon as loading is over.
    game.info.setLocalInt("StatePhone", 2);
    folder.write("Purchases.xml",
                 SceneFile("<Object name='Phone' type='Phone' texID='' x='10' y='20' yBound='0'/>"
                           "<Object name='Gate' type='WallGate' texID='' x='30' y='40' yBound='0'"
                           " GateFieldX='5' GateFieldY='6' GateFieldRadius='70' GateOpenSound='Creak'/>"
                           "<Object name='Lamp' type='VevezDynamicLantern' texID='' x='1' y='2' yBound='0'/>"
                           "<Object name='Cabbage' type='VevezCabbage' texID='' x='1' y='2' yBound='0'/>"
                           "<Object name='Aubergine' type='VevezAubergine' texID='' x='1' y='2' yBound='0'/>"
                           "<Object name='Still' type='VevezStaticLantern' texID='' x='1' y='2' yBound='0'"
                           " mirror=''/>"));
    Garden& g = makeGarden();
    g.AcceptMessage(Message("FirstTimeLoad"));

    auto* phone = dynamic_cast<GardenPhone*>(object("Phone"));
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(phone->state, GardenPhone::kWorking);
    EXPECT_FLOAT_EQ(phone->y, 20.0f);

    auto* gate = dynamic_cast<WallGate*>(object("Gate"));
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->fieldCentre, IPoint(5, 6));
    EXPECT_EQ(gate->fieldRadius, 70);
    EXPECT_EQ(gate->openSound, "Creak");
    // The scene text names an open sound and no close sound, so "Gate2" has to come from the
    // gate's own side rather than from the file.
    EXPECT_EQ(gate->closeSound, "Gate2");

    // One row per swinging fitting. Cabbage and Aubergine have types of their own in the file, yet
    // both must come out as a VevezDynamicLantern with a smaller swing than Lamp: 4 against 30 for
    // maxTouchAngle.
    const struct
    {
        const char* name;
        float touch, push, limit, damping, wind;
    } tunings[] = {{"Lamp", 30, 1.0f, 100, 1.01f, 5}, {"Cabbage", 4, 0.5f, 5, 1.03f, 2},
                   {"Aubergine", 4, 0.5f, 5, 1.03f, 2}};
    for (const auto& t : tunings) {
        auto* lantern = dynamic_cast<VevezDynamicLantern*>(object(t.name));
        // The name is streamed into each check, since the loop would otherwise not show which row
        // failed.
        ASSERT_NE(lantern, nullptr) << t.name;
        EXPECT_FLOAT_EQ(lantern->maxTouchAngle, t.touch) << t.name;
        EXPECT_FLOAT_EQ(lantern->pushFactor, t.push) << t.name;
        EXPECT_FLOAT_EQ(lantern->pushLimit, t.limit) << t.name;
        EXPECT_FLOAT_EQ(lantern->damping, t.damping) << t.name;
        EXPECT_FLOAT_EQ(lantern->windFrequency, t.wind) << t.name;
    }
    auto* still = dynamic_cast<VevezStaticLantern*>(object("Still"));
    ASSERT_NE(still, nullptr);
    EXPECT_TRUE(still->mirrored);
}

} // namespace
