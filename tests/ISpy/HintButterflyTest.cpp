// The hint butterflies: the stages and times of a hint flight with its one
// cover effect, the seats handed out in turn, the folded heading, where a
// butterfly leaves to, and an arrival held by a hint tutorial step.
#include <map>
#include <vector>

#include "HintTestSupport.h"
#include "ISpy/QuestButterfly.h"

namespace {

using Fly = QuestButterfly;

// Adds nothing to HintTest; it gives these tests a suite name of their own.
class HintButterfly : public HintTest
{
};

// Steps the flight by 0.01 s and notes when each state is first seen, so every time measured here
// can be late by about one step.
TEST_F(HintButterfly, AHintFlightRunsItsStagesForTheirTimesAndStartsTheCoverOnceAtTheEnd)
{
    Fly butterfly("quest_butterfly");
    butterfly.StartRoaming();
    // The target is set before the flight starts; the cover effect is expected at this same point
    // further down.
    butterfly.SetTarget(58.0f, 275.0f);
    butterfly.StartHintFlight();
    EXPECT_EQ(butterfly.trailEffects.proxies().size(), 1u);

    std::map<int, float> entered; // state -> time it began
    float t = 0.0f;
    float coverAt = -1.0f;
    int state = butterfly.GetState();
    entered[state] = 0.0f;
    // The 20 s limit ends the loop if the flight never reaches Gone; the missing entry in the map
    // then fails the test instead of hanging it.
    while (state != Fly::Gone && t < 20.0f) {
        butterfly.Update(0.01f);
        t += 0.01f;
        // Looked at after the update, so coverAt is the end of the step in which the effect
        // appeared. The bounds below leave 0.015 s and 0.005 s for that.
        if (coverAt < 0.0f && !butterfly.coverEffects.proxies().empty())
            coverAt = t;
        if (butterfly.GetState() != state) {
            state = butterfly.GetState();
            entered[state] = t;
        }
        if (state == Fly::HoverAtHint) {
            EXPECT_EQ(butterfly.trail, nullptr);
        }
    }
    // The times add up from the start: 1.25 s before the flight, 2.5 s to the hint (3.75), 1 s of
    // hovering (4.75), 1 / 1.5 s of lift-off (about 5.42) and 2.5 s away (about 7.92).
    const struct
    {
        int state;
        float begins;
    } stages[] = {{Fly::FlyToHint, 1.25f},
                  {Fly::HoverAtHint, 1.25f + 2.5f},
                  {Fly::LiftOff, 4.75f},
                  {Fly::FlyAway, 4.75f + 1.0f / 1.5f},
                  {Fly::Gone, 4.75f + 1.0f / 1.5f + 2.5f}};
    for (const auto& s : stages) {
        ASSERT_TRUE(entered.count(s.state)) << s.state;
        EXPECT_NEAR(entered[s.state], s.begins, 0.03f) << s.state;
    }
    // In the last quarter second of the flight to the hint, once, there.
    EXPECT_GT(coverAt, 3.75f - 0.25f - 0.015f);
    EXPECT_LT(coverAt, 3.75f + 0.005f);
    EXPECT_EQ(butterfly.coverEffects.proxies().size(), 1u);
    EXPECT_FLOAT_EQ(butterfly.coverEffects.proxies().front()->effect->getPosition().x, 58.0f);
    EXPECT_FLOAT_EQ(butterfly.coverEffects.proxies().front()->effect->getPosition().y, 275.0f);
}

TEST_F(HintButterfly, MissingEffectsLeaveTheFlightWithoutThem)
{
    EffectLibrary::Instance().clear();
    Fly butterfly("quest_butterfly");
    butterfly.StartHintFlight();
    // 400 steps of 0.01 s make 4 s, which lies between the start of the hover at 3.75 s and its
    // end at 4.75 s.
    for (int i = 0; i < 400; ++i)
        butterfly.Update(0.01f);
    EXPECT_EQ(butterfly.GetState(), Fly::HoverAtHint);
    EXPECT_TRUE(butterfly.trailEffects.proxies().empty());
    EXPECT_TRUE(butterfly.coverEffects.proxies().empty());
    // The flag is set although no effect could be made, so it tells that the start was tried, not
    // that a cover exists.
    EXPECT_TRUE(butterfly.coverEffectStarted);
}

TEST_F(HintButterfly, SeatsAreHandedOutInTurnAndSevenIsFollowedByZero)
{
    // The counter holds the seat last handed out: from 6 the first butterfly gets 7, and the
    // second wraps round to 0.
    seatCounter = 6;
    Fly first("quest_butterfly");
    Fly second("quest_butterfly");
    first.StartRoaming();
    second.StartRoaming();
    EXPECT_EQ(seatCounter, 0);
    // Seat 7 is on the rim, its wings folded out; seat 0 inside at its depth.
    EXPECT_FALSE(first.inside);
    EXPECT_FLOAT_EQ(first.end.x, 40.0f);
    EXPECT_FLOAT_EQ(first.end.y, 8.0f);
    EXPECT_FLOAT_EQ(first.headingTo, 70.0f);
    EXPECT_FLOAT_EQ(first.wingExtraTo, -90.0f);
    EXPECT_TRUE(second.inside);
    EXPECT_FLOAT_EQ(second.end.x, -12.0f);
    EXPECT_FLOAT_EQ(second.end.z, 5.0f);

    // The first use draws the seat at random.
    seatCounter = -1;
    // A counter of -1 stands for no seat handed out yet. The draw is random, so just its range of
    // 0 to 7 can be checked.
    Fly third("quest_butterfly");
    third.StartRoaming();
    EXPECT_GE(seatCounter, 0);
    EXPECT_LE(seatCounter, 7);
}

TEST_F(HintButterfly, AnArrivingButterflyReadsItsHeadingFolded)
{
    // StartArrival has no parameter for the place, so the global must be set before it.
    arrivalSpot = IPoint(-300, 400);
    Fly butterfly("quest_butterfly");
    butterfly.StartArrival();
    butterfly.Update(0.01f);
    EXPECT_FLOAT_EQ(butterfly.heading, 90.0f);
    EXPECT_FLOAT_EQ(butterfly.x, -300.0f);
    EXPECT_FLOAT_EQ(butterfly.y, 400.0f);
    float t = 0.01f;
    while (butterfly.GetState() == Fly::WaitAtItem) {
        butterfly.Update(0.01f);
        t += 0.01f;
    }
    // The wait is 1 / 1.5 s, about 0.67 s; t began at 0.01 because one update had already run.
    EXPECT_NEAR(t, 1.0f / 1.5f, 0.02f);
    EXPECT_EQ(butterfly.GetState(), Fly::HopIntoJar);
    for (int i = 0; i < 400 && butterfly.GetState() == Fly::HopIntoJar; ++i) {
        butterfly.Update(0.01f);
        EXPECT_GE(butterfly.heading, 0.0f);
        EXPECT_LE(butterfly.heading, 360.0f);
    }
    EXPECT_EQ(butterfly.GetState(), Fly::SitInside);
    EXPECT_NEAR(butterfly.x, 15.0f, 0.5f);
}

TEST_F(HintButterfly, LeavingHeadsForTheNearerSideOfTheScreen)
{
    // The side changes at x = 512, which itself still goes to 200, while 511 goes to -1400.
    const struct
    {
        float fromX;
        float toX;
    } cases[] = {{512.0f, 200.0f}, {900.0f, 200.0f}, {511.0f, -1400.0f}, {-50.0f, -1400.0f}};
    for (const auto& c : cases) {
        Fly butterfly("quest_butterfly");
        // EnterState reads the old end as the starting place and then overwrites it with the new
        // goal, so end must be set first. Entering the state by hand skips the stages before it.
        butterfly.end = math::Vector3(c.fromX, 50.0f, 0.0f);
        butterfly.state = Fly::FlyAway;
        butterfly.EnterState();
        EXPECT_FLOAT_EQ(butterfly.end.x, c.toX) << c.fromX;
        EXPECT_GE(butterfly.end.y, 100.0f);
        EXPECT_LT(butterfly.end.y, 500.0f);
    }
}

TEST_F(HintButterfly, BothWingsShowBesideItsPlaceAndTurnEdgeOnWhenFolded)
{
    White("ButterflyWing", 44, 40);
    Fly butterfly("quest_butterfly");
    butterfly.state = Fly::SitInside;
    butterfly.x = 300.0f;
    butterfly.y = 200.0f;
    butterfly.tilt = butterfly.tiltExtra = 0.0f;
    butterfly.heading = 90.0f;
    butterfly.wing = butterfly.wingExtra = 0.0f;
    // Compared after drawing: Draw must pop as many matrices as it pushes, or whatever is drawn
    // next would be misplaced.
    const int depth = dev->GetMatrixStackDepth(1);
    butterfly.Draw();
    // Each wing 44 x 40 at 0.7 x 0.55: about 17 x 15 beside the body, which
    // stands at the place moved by the butterfly origin.
    const int cx = 143 + 300, cy = 25 + 200;
    // 8 pixels to either side falls inside a wing about 17 wide, 22 falls beyond it, and 12 upward
    // is past half its height of about 15.
    EXPECT_GT(grey(cx + 8, cy), 200);
    EXPECT_GT(grey(cx - 8, cy), 200);
    EXPECT_LT(grey(cx + 22, cy), 50);
    EXPECT_LT(grey(cx - 22, cy), 50);
    EXPECT_LT(grey(cx, cy + 12), 50);
    EXPECT_EQ(dev->GetMatrixStackDepth(1), depth);

    clear();
    butterfly.wingExtra = 90.0f; // the first wing folded up, the second down
    butterfly.Draw();
    EXPECT_LT(grey(cx + 8, cy), 50);
    EXPECT_LT(grey(cx - 8, cy), 50);

    clear();
    // The wings are unfolded again, so a dark pixel here can come only from the state.
    butterfly.state = Fly::Gone;
    butterfly.wingExtra = 0.0f;
    butterfly.Draw();
    EXPECT_LT(grey(cx + 8, cy), 50);
}

} // namespace
