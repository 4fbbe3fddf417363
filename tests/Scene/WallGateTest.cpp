// The wall gate: which persons open it and keep it open, its field numbers,
// the hold time of its messages, the open, close and trigger messages, its appearing when
// bought, its fixed rectangle and what it saves.
#include "FittingsTestSupport.h"
#include "SceneDrawingTest.h"

#include <array>

#include "Animation/AnimationFixtures.h"
#include "Render/StreamingAnimation.h"
#include "Scene/WallGate.h"

namespace {

// The order of the persons the gate tries.
enum Person { kFarmer, kTom, kDog, kLinda };

// Eleven frames at 20 a second: a full swing of the gate takes half a second.
void FileGateAnimation()
{
    auto& map = Core::ResourceManagerImpl::Instance().streamingAnimationMap();
    if (map.Find("gate-anim"))
        return;
    const std::string base = (fixtures::ProcessFolder() / "wall-gate").string();
    fixtures::WriteAnimFolder(base, 11);
    XmlText element("<Anim id='gate-anim' path='" + base + "'><playback fps='20'/></Anim>");
    auto* animation = new Render::StreamingAnimation(element.root());
    map.Add("gate-anim", animation, base, "SceneTest");
}

// A gate whose persons the test places; absent ones are null.
class PlacedGate : public WallGate
{
public:
    using WallGate::WallGate;
    const GardenObject* CurrentPerson(int order) const override { return persons[order]; }
    std::array<const GardenObject*, kPersonCount> persons{};
};

class Gate : public testing::Test
{
protected:
    void SetUp() override { FileGateAnimation(); }

    std::unique_ptr<PlacedGate> make(const std::string& more = "GateFieldX='500' GateFieldY='100' "
                                                              "GateFieldRadius='50'")
    {
        XmlText xml("<Object type='WallGate' texID='gate-anim' x='100' y='50' yBound='0' " + more + "/>");
        return std::make_unique<PlacedGate>(xml.root(), "Gate");
    }
    // The person stands at the point.
    void place(PlacedGate& gate, Person who, float px, float py)
    {
        people[who].x = px;
        people[who].y = py;
        gate.persons[who] = &people[who];
    }
    // Updates of dt until the state changes or the time runs out; the time taken.
    float runUntilChange(WallGate& gate, float limit, float dt = 0.05f)
    {
        const int from = gate.gateState;
        float t = 0.0f;
        while (gate.gateState == from && t < limit) {
            gate.Update(dt);
            t += dt;
        }
        return t;
    }
    int frame(const WallGate& gate) const { return gate.animation->currentFrame; }

    GameScope game;
    FittingSounds sounds{{"Gate1", "Gate2", "Creak"}};
    std::array<GardenObject, WallGate::kPersonCount> people{GardenObject("LittlePeople"), GardenObject("Tom"),
                                                             GardenObject("Dog"), GardenObject("Linda")};
};

TEST_F(Gate, OnlyAPersonAllowedByTheStoreOpensItFromInsideTheField)
{
    const struct
    {
        const char* what;
        Person who;
        float px, py;
        const char* flag; // set false unless "ActiveLinda", which is set true
        bool opens;
    } cases[] = {
        {"the farmer at the centre", kFarmer, 500, 100, nullptr, true},
        {"Tom exactly at the radius", kTom, 530, 140, nullptr, true},
        {"Tom just outside", kTom, 530, 141, nullptr, false},
        {"the dog while \"ActiveDog\" is false", kDog, 500, 100, "ActiveDog", false},
        {"the farmer while \"ActiveJoe\" is false", kFarmer, 500, 100, "ActiveJoe", false},
        {"Linda by default", kLinda, 500, 100, nullptr, false},
        {"Linda with \"ActiveLinda\"", kLinda, 500, 100, "ActiveLinda", true},
    };
    for (const auto& c : cases) {
        GameScope fresh;
        if (c.flag)
            fresh.info.setLocalBool(c.flag, std::string(c.flag) == "ActiveLinda");
        auto gate = make();
        place(*gate, c.who, c.px, c.py);
        gate->Update(0.05f);
        EXPECT_EQ(gate->gateState == WallGate::kOpening, c.opens) << c.what;
        EXPECT_EQ(sounds.voices("Gate1"), c.opens ? 1 : 0) << c.what;
        MM::Manager::Instance().Stop();
    }
}

TEST_F(Gate, AGateWithoutARadiusOpensOnlyForAPersonOnItsCentre)
{
    auto gate = make("GateFieldX='500' GateFieldY='100'");
    place(*gate, kTom, 500, 101);
    gate->Update(0.05f);
    EXPECT_EQ(gate->gateState, WallGate::kClosed);
    place(*gate, kTom, 500, 100);
    gate->Update(0.05f);
    EXPECT_EQ(gate->gateState, WallGate::kOpening);
}

TEST_F(Gate, AFieldNumberThatIsNoNumberIsLoggedAndReadsZero)
{
    GlobalLogCapture log;
    auto gate = make("GateFieldX='east' GateFieldY='100' GateFieldRadius='5m'");
    EXPECT_EQ(gate->fieldCentre.x, 0);
    EXPECT_EQ(gate->fieldCentre.y, 100);
    EXPECT_EQ(gate->fieldRadius, 5) << "read as far as it is a number";
    const std::string logged = log.logged();
    EXPECT_NE(logged.find("gate \"Gate\": \"GateFieldX\" holds \"east\", no number; 0 is taken"),
              std::string::npos)
        << logged;
    EXPECT_EQ(logged.find("GateFieldY"), std::string::npos);
    EXPECT_EQ(logged.find("GateFieldRadius"), std::string::npos);
}

TEST_F(Gate, ItSwingsOpenStaysWhileSomebodyIsNearAndClosesWhenTheyLeave)
{
    auto gate = make();
    place(*gate, kDog, 520, 100);
    gate->Update(0.05f);
    ASSERT_EQ(gate->gateState, WallGate::kOpening);
    EXPECT_NEAR(runUntilChange(*gate, 2.0f), 0.5f, 0.11f);
    EXPECT_EQ(gate->gateState, WallGate::kOpen);
    EXPECT_EQ(frame(*gate), 10);

    // The dog at the very edge keeps it open.
    place(*gate, kDog, 550, 100);
    runUntilChange(*gate, 1.0f);
    EXPECT_EQ(gate->gateState, WallGate::kOpen);

    place(*gate, kDog, 551, 100);
    gate->Update(0.05f);
    EXPECT_EQ(gate->gateState, WallGate::kClosing);
    EXPECT_EQ(sounds.voices("Gate2"), 1);
    EXPECT_NEAR(runUntilChange(*gate, 2.0f), 0.5f, 0.11f);
    EXPECT_EQ(gate->gateState, WallGate::kClosed);
    EXPECT_EQ(frame(*gate), 0);
}

TEST_F(Gate, ATriggerHoldsItOpenFiftySecondsAndItClosesAtTheFirstUpdateAfter)
{
    auto gate = make("GateCloseSound='Creak'");
    gate->AcceptMessage(Message("GateTrigger"));
    EXPECT_EQ(gate->gateState, WallGate::kOpening);
    EXPECT_EQ(sounds.voices("Gate1"), 1);
    EXPECT_FLOAT_EQ(gate->holdTimer, 50.0f);

    // Quarter seconds add up exactly: the update that takes the timer to 0
    // closes the gate.
    for (int i = 0; i < 199; ++i)
        gate->Update(0.25f);
    EXPECT_EQ(gate->gateState, WallGate::kOpen);
    EXPECT_FLOAT_EQ(gate->holdTimer, 0.25f);
    EXPECT_EQ(sounds.voices("Creak"), 0);
    gate->Update(0.25f);
    EXPECT_FLOAT_EQ(gate->holdTimer, 0.0f);
    EXPECT_EQ(gate->gateState, WallGate::kClosing);
    EXPECT_EQ(sounds.voices("Creak"), 1);
}

TEST_F(Gate, OpenAndCloseMessagesMoveItOnlyWhereTheyChangeSomething)
{
    auto gate = make();
    gate->AcceptMessage(Message("Close"));
    EXPECT_EQ(gate->gateState, WallGate::kClosed);
    EXPECT_EQ(sounds.voices("Gate2"), 0);

    gate->AcceptMessage(Message("CoopOpen"));
    EXPECT_EQ(gate->gateState, WallGate::kOpening);
    EXPECT_FLOAT_EQ(gate->holdTimer, 5.0f);
    runUntilChange(*gate, 2.0f);
    ASSERT_EQ(gate->gateState, WallGate::kOpen);

    // Opening an open gate only sets the hold time again.
    gate->holdTimer = 1.0f;
    gate->AcceptMessage(Message("Open"));
    EXPECT_EQ(gate->gateState, WallGate::kOpen);
    EXPECT_FLOAT_EQ(gate->holdTimer, 5.0f);
    EXPECT_EQ(frame(*gate), 10);
    EXPECT_EQ(sounds.voices("Gate1"), 1);

    // Closing an opening gate turns it back from frame 10.
    gate->AcceptMessage(Message("GateTrigger"));
    gate->AcceptMessage(Message("GateTrigger"));
    ASSERT_EQ(gate->gateState, WallGate::kOpening);
    gate->Update(0.1f);
    gate->AcceptMessage(Message("GateClose"));
    EXPECT_EQ(gate->gateState, WallGate::kClosing);
    EXPECT_EQ(frame(*gate), 10);
}

TEST_F(Gate, ItsRectangleIsAFixedSquareBesideItsPosition)
{
    auto gate = make();
    const IRect r = gate->GetRect();
    EXPECT_EQ(r.x, 300);
    EXPECT_EQ(r.y, 250);
    EXPECT_EQ(r.width, 200);
    EXPECT_EQ(r.height, 200);
}

TEST_F(Gate, ItSavesItsPictureAndAuraButNotItsFieldOrSounds)
{
    FileMask("gate-aura", 20, 20);
    auto plain = make("GateFieldRadius='50' GateOpenSound='Creak'");
    const std::string saved = Saved(*plain);
    EXPECT_NE(saved.find("type=\"WallGate\""), std::string::npos);
    EXPECT_NE(saved.find("texID=\"gate-anim\""), std::string::npos);
    EXPECT_EQ(saved.find("GateField"), std::string::npos);
    EXPECT_EQ(saved.find("Creak"), std::string::npos);
    EXPECT_EQ(saved.find("alphaAura"), std::string::npos);

    auto aura = make("texAuraID='gate-aura' alphaAura='0.5'");
    EXPECT_NE(Saved(*aura).find("alphaAura=\"0.5\" texAuraID=\"gate-aura\"><posAura x=\"0\" y=\"0\""),
              std::string::npos);
}

// The appearing draws the gate, so it needs the device.
class GateDrawing : public SceneDrawingTest
{
protected:
    void SetUp() override
    {
        SceneDrawingTest::SetUp();
        FileGateAnimation();
    }
    GameScope game;
    FittingSounds sounds{{"Gate2"}};
};

TEST_F(GateDrawing, ABoughtGateWaitsItsPauseFallsAThirdOfASecondOpenAndSwingsShut)
{
    XmlText xml("<Object type='WallGate' texID='gate-anim' x='100' y='50' yBound='0' buyPause='1'/>");
    WallGate gate(xml.root(), "Gate");
    gate.StartBuying(true, -1000.0f);
    EXPECT_EQ(gate.gateState, WallGate::kOpen);
    EXPECT_EQ(gate.animation->currentFrame, 10);

    // The time of the first frame drawn, and of the frame that swung it shut.
    float shown = -1.0f, shut = -1.0f;
    const float dt = 0.02f;
    for (float t = dt; t < 2.0f && gate.buying; t += dt) {
        gate.Update(dt);
        gate.Draw();
        if (shown < 0.0f && gate.buyProgress > 0.0f)
            shown = t;
        if (shut < 0.0f && gate.gateState == WallGate::kClosing) {
            shut = t;
            EXPECT_EQ(sounds.voices("Gate2"), 1);
        }
    }
    EXPECT_NEAR(shown, 1.0f, 0.05f);
    EXPECT_NEAR(shut - shown, 0.33f, 0.05f);

    // A pause given is kept for the next "use the last one".
    gate.StartBuying(true, 2.0f);
    gate.StartBuying(true, -1000.0f);
    EXPECT_FLOAT_EQ(gate.buyCountdown, 2.0f);
}

} // namespace
