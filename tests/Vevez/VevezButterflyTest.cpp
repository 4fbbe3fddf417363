// The hint jar's butterfly: the time of each leg of its flight after the jar
// lets it go, where it leaves the screen, which states a "HideButterfly"
// turns away, and a reset during a flight, with its drawing read back.
#include <gtest/gtest.h>

#include "Render/RenderDeviceInterface.h"
#include "VevezTestSupport.h"
#include "Vevez/VevezButterfly.h"

namespace {

using Fly = VevezButterfly;

class VevezButterflyTest : public VevezTest
{
protected:
    // Fluttering in the jar, sent to a home in the butterfly's frame.
    void SetUp() override
    {
        VevezTest::SetUp();
        butterfly = std::make_unique<Fly>("quest_butterfly");
        butterfly->Flutter();
        butterfly->SetHome(-300.0f, 200.0f);
    }
    void TearDown() override
    {
        butterfly.reset();
        VevezTest::TearDown();
    }
    float until(int state)
    {
        return SecondsUntil([&] { return butterfly->GetState() == state; },
                            [&](float dt) { butterfly->Update(dt); });
    }
    // The butterfly drawn alone on black with the jar's frame at (300, 200).
    void draw()
    {
        clear();
        Render::device->PushMatrix();
        Render::device->Translate(math::Vector3(300.0f, 200.0f, 0.0f));
        butterfly->Draw();
        Render::device->PopMatrix();
    }

    std::unique_ptr<Fly> butterfly;
};

TEST_F(VevezButterflyTest, EachLegOfTheFlightTakesItsTime)
{
    butterfly->FlyOut();
    const struct
    {
        int next;
        float seconds;
    } legs[] = {{Fly::FlyingHome, 1.25f}, {Fly::Sitting, 2.5f}, {Fly::Rising, 1.0f},
                {Fly::FlyingAway, 0.667f}, {Fly::Gone, 2.5f}};
    for (const auto& leg : legs)
        EXPECT_NEAR(until(leg.next), leg.seconds, 0.02f) << "until state " << leg.next;
}

TEST_F(VevezButterflyTest, ItLandsOnItsHomeAndLeavesOffTheSideOfTheScreenItIsNearer)
{
    const struct
    {
        float homeX;
        float awayX;
    } cases[] = {{-300.0f, -1400.0f}, {511.0f, -1400.0f}, {513.0f, 200.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.homeX);
        butterfly->Reset();
        butterfly->Flutter();
        butterfly->SetHome(c.homeX, 120.0f);
        butterfly->FlyOut();
        ASSERT_GT(until(Fly::Sitting), 0.0f);
        EXPECT_NEAR(butterfly->x, c.homeX, 1.0f);
        EXPECT_NEAR(butterfly->y, 120.0f, 7.0f) << "only its bob and the arc's last step are left";
        ASSERT_GT(until(Fly::FlyingAway), 0.0f);
        EXPECT_FLOAT_EQ(butterfly->to.x, c.awayX);
        EXPECT_GE(butterfly->to.y, 100.0f);
        EXPECT_LT(butterfly->to.y, 500.0f);
    }
}

TEST_F(VevezButterflyTest, HideButterflyTurnsAwayOnlyABufferflyOnItsWayToTheItem)
{
    const struct
    {
        int state;
        int after;
    } cases[] = {{Fly::Fluttering, Fly::Fluttering}, {Fly::LeavingJar, Fly::LeavingJar},
                 {Fly::FlyingHome, Fly::FlyingAway}, {Fly::Sitting, Fly::Sitting}, {Fly::Rising, Fly::Rising}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        butterfly->Reset();
        butterfly->Flutter();
        butterfly->SetHome(-300.0f, 200.0f);
        if (c.state != Fly::Fluttering) {
            butterfly->FlyOut();
            ASSERT_GE(until(c.state), 0.0f);
        }
        // Part of the way through the leg.
        for (int i = 0; i < 20; ++i)
            butterfly->Update(0.01f);
        const float x = butterfly->x;
        butterfly->AcceptMessage(Message("HideButterfly"));
        EXPECT_EQ(butterfly->GetState(), c.after);
        if (c.after == Fly::FlyingAway) {
            // It turns from about where it is, toward the left edge.
            EXPECT_NEAR(butterfly->from.x, x, 30.0f);
            EXPECT_FLOAT_EQ(butterfly->to.x, -1400.0f);
            EXPECT_GT(until(Fly::Gone), 2.4f);
        }
    }
}

TEST_F(VevezButterflyTest, AResetDuringTheFlightHidesItAtOnceAndItsEffectsRunOut)
{
    // The butterfly's origin is (143, 25) in the jar's frame.
    draw();
    EXPECT_TRUE(wingNear(443, 225, 25)) << "fluttering in the jar";

    butterfly->FlyOut();
    ASSERT_GT(until(Fly::FlyingHome), 0.0f);
    for (int i = 0; i < 230; ++i)
        butterfly->Update(0.01f);
    ASSERT_EQ(butterfly->GetState(), Fly::FlyingHome);
    EXPECT_TRUE(butterfly->standShown) << "the glow starts a quarter second before landing";
    ASSERT_EQ(butterfly->trailEffects.proxies().size(), 1u);
    ASSERT_EQ(butterfly->coverEffects.proxies().size(), 1u);
    const int bx = 300 + 143 + int(butterfly->x);
    const int by = 200 + 25 + int(butterfly->y);
    draw();
    EXPECT_TRUE(wingNear(bx, by, 25)) << "on its way";

    butterfly->Reset();
    EXPECT_EQ(butterfly->GetState(), Fly::Gone);
    draw();
    EXPECT_FALSE(wingNear(bx, by, 40));
    EXPECT_FALSE(wingNear(443, 225, 40));
    // The started effects are let run out, then dropped.
    EXPECT_EQ(butterfly->trailEffects.proxies().size(), 1u);
    EXPECT_EQ(butterfly->coverEffects.proxies().size(), 1u);
    const float gone = SecondsUntil(
        [&] { return butterfly->trailEffects.proxies().empty() && butterfly->coverEffects.proxies().empty(); },
        [&](float dt) {
            observer->Update(dt);
            butterfly->Update(dt);
            draw();
        },
        5.0f, 0.05f);
    EXPECT_GT(gone, 0.0f);
}

} // namespace
