// The holes of a "Moles" level on a seeded step clock: the rise, the stay
// and the fall of a mole, the crazy mole's shorter stay, the cap on moles
// out, the hover that holds a hidden hole, and the clicks that hit or miss.
#include <gtest/gtest.h>

#include "VevezFieldSupport.h"
#include "Vevez/VevezISpyHole.h"

namespace {

// One attribute string serves the crazy mole and the ordinary one, so both have the same picture
// and place.
const char* const kMole = "texId='TestMole' effId='' eff_x='0' eff_y='0' mole_x='20' mole_y='0'";

// Each hole is driven by direct UpdateItem calls, without a field around it, so time passes for a
// hole only where a test says so. The count given with Init matters here: it is also the limit on
// how many moles may be out together.
class VevezHoleTest : public VevezFieldTest
{
protected:
    void SetUp() override
    {
        // This builds the controller, which setCount uses, so it has to come first.
        VevezFieldTest::SetUp();
        setCount(5);
        const ParsedElement crazy(std::string("<crazy ") + kMole + "/>");
        VevezISpyHole::LoadCrazyMole(crazy.node());
    }
    void setCount(int n)
    {
        Message init("Init", "Moles");
        init.getVariables().setInt("count_item", n);
        controller->AcceptMessage(init);
    }
    std::shared_ptr<VevezISpyHole> hole(int x)
    {
        const ParsedElement element(ItemXml("Hole", "TestHole", x, 100, "tex_fID='TestFront' fx='0' fy='0'",
                                            std::string("<mole ") + kMole + "/>"));
        auto made = std::make_shared<VevezISpyHole>(element.node());
        // Speed 1 makes the rise and the fall last a second each. The step of 0.5 is what the stay
        // grows by, from 1.0 to the 1.5 the tests expect.
        made->SetSpeed(1.0f);
        made->SetStep(0.5f);
        // The list is static and outlives the test; the base fixture empties it before and after
        // each one.
        VevezISpy::holes.push_back(made);
        return made;
    }
    // The mouse off the hole, which a click left hovering it.
    static void away(VevezISpyHole& h) { h.HitTest(IPoint(900, 700)); }
    static float until(VevezISpyHole& h, int state)
    {
        // Steps of a millisecond keep the overshoot within the tests' tolerance of 0.002. A state
        // not reached within 60 seconds gives a negative result, which the ASSERT_GT checks catch.
        return SecondsUntil([&] { return h.moleState == state; }, [&](float dt) { h.UpdateItem(dt); }, 60.0f,
                            0.001f);
    }
};

TEST_F(VevezHoleTest, AMoleRisesInASecondStaysItsTimeAndGoesDownInASecond)
{
    // The first to rise is the crazy one: up half as long.
    auto h = hole(100);
    ASSERT_GT(until(*h, VevezISpyHole::Rising), 0.0f);
    EXPECT_TRUE(h->crazy);
    EXPECT_NEAR(until(*h, VevezISpyHole::Up), 1.0f, 0.002f);
    // Read while the mole is up, because by the time it is hidden again the value has grown by the
    // step.
    const float stay = h->stayTime;
    EXPECT_NEAR(until(*h, VevezISpyHole::GoingDown), stay / 2.0f, 0.002f);
    EXPECT_NEAR(until(*h, VevezISpyHole::Hidden), 1.0f, 0.002f);
    EXPECT_FALSE(h->crazy);
    EXPECT_FLOAT_EQ(h->stayTime, 1.5f) << "unhit: the next stay is a step longer";

    VevezISpyHole::crazyDone = true;
    ASSERT_GT(until(*h, VevezISpyHole::Up), 0.0f);
    EXPECT_FALSE(h->crazy);
    EXPECT_NEAR(until(*h, VevezISpyHole::GoingDown), 1.5f, 0.002f);
}

TEST_F(VevezHoleTest, ARisingMoleCanBeHitFromSevenTenthsOfItsRise)
{
    VevezISpyHole::crazyDone = true;
    auto h = hole(100);
    ASSERT_GT(until(*h, VevezISpyHole::Rising), 0.0f);
    const IPoint inside(140, 120);
    // At speed 1 seconds equal the part of the rise: 0.6 is below the 0.7 needed, and the 0.15
    // added below makes 0.75.
    h->UpdateItem(0.6f);
    EXPECT_TRUE(h->MouseDown(inside));
    EXPECT_EQ(h->moleState, VevezISpyHole::Rising) << "too early: taken, nothing happens";
    h->UpdateItem(0.15f);
    EXPECT_TRUE(h->MouseDown(inside));
    EXPECT_EQ(h->moleState, VevezISpyHole::Hit);
    EXPECT_EQ(controller->GetCount(), 4);
    EXPECT_TRUE(h->MouseDown(inside));
    EXPECT_EQ(controller->GetCount(), 4) << "one hit per rise";
    h->UpdateItem(0.01f);
    EXPECT_EQ(h->moleState, VevezISpyHole::Hidden) << "the hit effect has run";
    EXPECT_FLOAT_EQ(h->stayTime, 1.5f);
}

TEST_F(VevezHoleTest, AClickOnAMissedMoleGoingDownOrHiddenIsTakenAndCountsNothing)
{
    VevezISpyHole::crazyDone = true;
    auto h = hole(100);
    const IPoint inside(140, 120);
    EXPECT_TRUE(h->MouseDown(inside)) << "before the first rise";
    // The click left the mouse hovering, and a hovered hidden hole holds its clock, so without
    // this the wait for the next state would time out.
    away(*h);
    ASSERT_GT(until(*h, VevezISpyHole::GoingDown), 0.0f);
    EXPECT_TRUE(h->MouseDown(inside));
    away(*h);
    ASSERT_GT(until(*h, VevezISpyHole::Hidden), 0.0f);
    EXPECT_TRUE(h->MouseDown(inside));
    EXPECT_EQ(controller->GetCount(), 5);
    EXPECT_FALSE(h->MouseDown(IPoint(400, 400)));
}

TEST_F(VevezHoleTest, NoMoleRisesWhileAsManyAreOutAsAreLeftToHit)
{
    setCount(2);
    auto a = hole(100);
    auto b = hole(300);
    auto c = hole(500);
    // A mole that is out stays out: only the hidden ones are run.
    SecondsUntil([&] { return !a->IsHidden() && !b->IsHidden(); }, [&](float dt) {
        for (auto& h : {a, b})
            if (h->IsHidden())
                h->UpdateItem(dt);
    });
    for (auto& h : {a, b}) {
        // Set by hand, so that both count as out whatever point of the rise they were left at.
        h->moleState = VevezISpyHole::Up;
        h->stayTime = 1000.0f;
    }
    EXPECT_EQ(VevezISpyHole::CountMolesOut(), 2);
    for (float t = 0.0f; t < 20.0f; t += 0.01f)
        c->UpdateItem(0.01f);
    EXPECT_TRUE(c->IsHidden());
    // A refused rise sets the timer back, so it can't run on past the wait while the other moles
    // are out.
    EXPECT_LE(c->timer, c->waitTime) << "the wait starts again";
}

TEST_F(VevezHoleTest, HoveringAHiddenHoleHoldsItsClock)
{
    auto h = hole(100);
    // HitTest does more than answer: a hit marks the hole as hovered, and the miss further down
    // takes the mark off again.
    ASSERT_TRUE(h->HitTest(IPoint(140, 120)));
    for (int i = 0; i < 100; ++i)
        h->UpdateItem(0.1f);
    EXPECT_TRUE(h->IsHidden());
    EXPECT_FLOAT_EQ(h->timer, 0.0f);
    EXPECT_FALSE(h->HitTest(IPoint(400, 400)));
    EXPECT_GT(until(*h, VevezISpyHole::Rising), 0.0f) << "the wait runs on once the mouse is away";
}

TEST_F(VevezHoleTest, AHitCrazyMoleIsNeverShownAgain)
{
    auto h = hole(100);
    ASSERT_GT(until(*h, VevezISpyHole::Up), 0.0f);
    ASSERT_TRUE(h->crazy);
    EXPECT_TRUE(h->MouseDown(IPoint(140, 120)));
    away(*h);
    EXPECT_TRUE(VevezISpyHole::crazyDone);
    // The flag is static, so it outlasts the rise in which the mole was hit; three more full
    // rounds all bring the ordinary mole.
    for (int rise = 0; rise < 3; ++rise) {
        ASSERT_GT(until(*h, VevezISpyHole::Rising), 0.0f);
        EXPECT_FALSE(h->crazy);
        ASSERT_GT(until(*h, VevezISpyHole::Hidden), 0.0f);
    }
}

} // namespace
