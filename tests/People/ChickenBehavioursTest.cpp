// The hen's behaviours and messages as the queue they leave, on the seeded
// generator: the idle choices and their counting, the waits of its own
// engine, random points in the hens' corner of the hall's web, eating with
// its cooldown, Tom's talk and chase, the coop visit and the garden's coop
// rotation, and the names a hen ignores.
#include <map>

#include "ChickenTestSupport.h"
#include "PersonAnimationFixtures.h"
#include "Support/HeadlessDevice.h"
#include "TomTestSupport.h"
#include "math/Random.h"

namespace {

class ChickenBehaviours : public ChickenTest
{
public:
    static void SetUpTestSuite() { DeviceTest::SetUpTestSuite(); }

protected:
    void SetUp() override
    {
        ChickenTest::SetUp();
        // Seeding after the base's set-up discards the effect of any draws made there, so each
        // test starts from the same sequence.
        math::SeedRandom(11);
    }
    // Collects the targets of the runs in queue order and leaves out walks and other actions. If
    // speed is given, each run overwrites it, so it ends with the last run's value and stays
    // untouched when there is no run.
    static std::vector<IPoint> Runs(const std::vector<PersonAction>& q, float* speed = nullptr)
    {
        std::vector<IPoint> runs;
        for (const PersonAction& a : q)
            if (a.kind == PersonAction::kRun) {
                runs.push_back(a.target);
                if (speed)
                    *speed = a.walkSpeed;
            }
        return runs;
    }
    // The screen point of a cell of the hall web the fixture builds.
    static IPoint Cell(int i, int j) { return WebPoint(i, j); }
    // The corner spans rows 48 to 67 and columns 3 to 20, 360 cells. The comparison is exact, so a
    // point between two cells doesn't count as inside.
    static bool InHensCorner(const IPoint& p)
    {
        for (int i = 48; i < 68; ++i)
            for (int j = 3; j < 21; ++j)
                if (Cell(i, j) == p)
                    return true;
        return false;
    }
};

// The weights 3, 12, 10, 5 and 5 add up to 35 of 50. The other 15 queue nothing and lead to
// another draw, so a choice takes 50/35, about 1.43, draws on average, and _passCount grows by
// each of them.
TEST_F(ChickenBehaviours, IdleChoicesComeInTheirSharesAndEveryDrawCounts)
{
    TestChicken hen;
    std::map<std::string, int> first;
    const int choices = 3500;
    int passes = 0;
    for (int n = 0; n < choices; ++n) {
        // Emptying the queue makes the front action the one chosen in this round.
        hen.actions().clear();
        const int before = hen._passCount;
        hen.ChooseNextBehaviour();
        passes += hen._passCount - before;
        ASSERT_FALSE(hen.actions().empty());
        ++first[hen.actions().front().animationName];
        if (hen.actions().front().animationName == "Chicken_Roet") {
            EXPECT_EQ(hen.actions().back().kind, PersonAction::kWalk) << "a short walk follows";
        }
    }
    // Indexing the map gives 0 for a name that was never drawn, so a missing choice fails its
    // share check instead of throwing.
    const auto share = [&](const char* name) { return first[name] / double(choices); };
    // The tolerances are about three standard deviations wide: a share of 3/35 over 3500 choices
    // has one of roughly 0.005. The fixed seed makes the outcome repeatable, but a change in the
    // order or number of draws shifts it within this margin.
    EXPECT_NEAR(share("Chicken_Jump"), 3.0 / 35, 0.015);
    EXPECT_NEAR(share("Chicken_StartEat"), 12.0 / 35, 0.025);
    EXPECT_NEAR(share("Chicken_Look"), 10.0 / 35, 0.025);
    EXPECT_NEAR(share("Chicken_Clean"), 5.0 / 35, 0.02);
    EXPECT_NEAR(share("Chicken_Roet"), 5.0 / 35, 0.02);
    EXPECT_NEAR(passes / double(choices), 50.0 / 35, 0.06) << "the draws that queue nothing count as well";
}

// Each frame takes 0.125 s. From 0.5 the fourth frame leaves exactly 0 and the fifth goes below
// it; 0.3 runs through 0.175 and 0.05 to -0.075 in three; 0 is below zero after one.
TEST_F(ChickenBehaviours, AWaitEndsOnlyWhenItsTimeHasRunBelowZeroAtTheEndOfAnIdle)
{
    // Without pictures every idle ends at once: the time alone decides.
    for (const auto& c : {std::make_pair(0.5f, 5), std::make_pair(0.3f, 3), std::make_pair(0.0f, 1)}) {
        TestChicken hen;
        hen.Wait(c.first);
        // The animation behind the wait gives the loop something to see: the front action changes
        // its kind once the wait has gone.
        hen.PlayAnim("Chicken_Clean", 1.0f, 1);
        int frames = 0;
        // The cap of 20 frames turns a wait that never ends into a failed count rather than a
        // hang.
        while (hen.actions().front().kind == PersonAction::kWait && frames < 20) {
            hen.Update(0.125f);
            ++frames;
        }
        EXPECT_EQ(frames, c.second) << "a wait of " << c.first << " s: exactly 0 left does not end it";
    }

    // With an idle of two seconds the wait outlasts its time.
    TestChicken hen;
    // All the idles share this picture set in their variants 0 to 4, so the length is the same
    // whichever idle the generator picks.
    auto idle = OneColour("hen-idle", 90, 2, 8, 16);
    for (const char* name : {"Chicken_Look", "Chicken_Eat", "Chicken_Roet", "Chicken_Jump", "Chicken_Clean"})
        for (int d = 0; d < 5; ++d)
            hen._animations[name + std::to_string(d)] = idle;
    hen.Wait(0.3f);
    hen.PlayAnim("Chicken_Clean", 1.0f, 1);
    // After 1.75 s the 0.3 s are long used up, but the idle still has a quarter of a second to go.
    // At 2.25 s it has ended, and the Chicken_Clean behind it, equally long, is at the front.
    hen.RunFor(1.75f);
    EXPECT_EQ(hen.actions().front().kind, PersonAction::kWait) << "the idle has not ended";
    hen.RunFor(0.5f);
    EXPECT_EQ(hen.actions().front().kind, PersonAction::kAnimation);
}

TEST_F(ChickenBehaviours, AWaitWithNoTimeScalePicksItsIdleAtOnceAndGoesOnAtFullSpeed)
{
    TestChicken hen;
    // The final 0 is the time scale, the same kind of wait that the coop visit queues. The first
    // update replaces it with 1.0 in _stayAnimTimeScale, and the wait itself stays at the front.
    hen.AddAction(3.0f, -1, false, false, 0.0f);
    hen.Update(0.125f);
    EXPECT_EQ(hen._stayAnimTimeScale, 1.0f);
    EXPECT_EQ(hen.actions().front().kind, PersonAction::kWait);
}

TEST_F(ChickenBehaviours, AFeedingIsTakenOnceInTwentyFiveSecondsAndOnTheRoostEndsTheSit)
{
    TestChicken hen;
    Message eat("StartEat");
    eat.getVariables().setPoint("pos", IPoint(520, 330));
    eat.getVariables().setInt("arrow", 3);
    hen.AcceptMessage(eat);
    // An ASSERT, because the lines below index the queue and would read past its end if it were
    // shorter.
    ASSERT_GE(hen.actions().size(), 5u);
    EXPECT_EQ(hen.actions()[0].kind, PersonAction::kWalk);
    EXPECT_EQ(hen.actions()[0].target, IPoint(520, 330));
    EXPECT_EQ(hen.actions()[0].arrow, 3);
    EXPECT_EQ(hen.actions()[1].animationName, "Chicken_StartEat");
    EXPECT_EQ(hen.actions()[2].animationName, "Chicken_Eat");
    // The number of pecking rounds is drawn from 5 to 9, so the test checks the range and not one
    // value.
    EXPECT_GE(hen.actions()[2].count, 5);
    EXPECT_LT(hen.actions()[2].count, 10);
    EXPECT_TRUE(hen.actions()[3].reversed);
    EXPECT_EQ(hen._eatCooldown, 25.0f);

    // These 10 s leave 15 of the 25 s cooldown. The second feeding therefore clears the queue
    // without adding anything, and the 15 s further down use up the rest.
    hen.RunFor(10.0f);
    hen.AcceptMessage(eat);
    EXPECT_TRUE(hen.actions().empty()) << "fed again within 25 s she only stops what she did";
    hen.RunFor(15.0f);
    hen.AcceptMessage(eat);
    ASSERT_FALSE(hen.actions().empty());
    EXPECT_EQ(hen.actions()[0].target, IPoint(520, 330)) << "after 25 s she eats again";

    TestChicken sitting;
    sitting.SitOnRoost(30.0f, 0);
    sitting.AcceptMessage(eat);
    // The message alone doesn't take her off the roost. What ends is the sit timer, which reads -1
    // after the next update instead of counting down from 30.
    EXPECT_TRUE(sitting._onRoost);
    sitting.Update(0.125f);
    EXPECT_EQ(sitting._sitTimer, -1.0f) << "her sit time is over, so she flies down next";
}

TEST_F(ChickenBehaviours, ARandomPointFarFromTheCornerIsAnyCornerCellAfterAHundredRefusals)
{
    // No cell lies within 10 to 50 of the point (5000, 5000), so a hundred draws are refused. The
    // same seed then replays the sequence, row first and column second, and the loop's last cell
    // must be the one returned.
    TestChicken hen;
    math::SeedRandom(21);
    const IPoint p = hen.RandomWebPoint(10.0f, 50.0f, 5000.0f, 5000.0f);
    // Every cell of the corner is a candidate: the 101st draw is taken.
    math::SeedRandom(21);
    IPoint expected;
    for (int draw = 0; draw < 101; ++draw) {
        const int i = RandomBetween(48, 68);
        const int j = RandomBetween(3, 21);
        expected = Cell(i, j);
    }
    EXPECT_EQ(p, expected);

    const IPoint near = hen.RandomWebPoint(10.0f, 50.0f, -1.0f, -1.0f);
    EXPECT_TRUE(InHensCorner(near));
    const IPoint centre = Cell(58, 12);
    // Squared distances avoid a root: 10 and 50 become 100 and 2500, and both ends of the ring are
    // allowed.
    for (int n = 0; n < 30; ++n) {
        const IPoint q = hen.RandomWebPoint(10.0f, 50.0f, static_cast<float>(centre.x), static_cast<float>(centre.y));
        const int dx = q.x - centre.x, dy = q.y - centre.y;
        EXPECT_GE(dx * dx + dy * dy, 100);
        EXPECT_LE(dx * dx + dy * dy, 2500);
    }
}

TEST_F(ChickenBehaviours, ASmallerWebIsDrawnWithinItAndOneWithoutHenCellsLeavesHerWhereSheIs)
{
    TestChicken hen;
    // Five rows, all short of the corner's first: every row is drawn from;
    // six columns: from the corner's first on.
    SetWeb({"......", "...h..", "....h.", ".h....", "......"}, false);
    // Draws cover rows 0 to 4 and columns 3 to 5, which hold two cells marked h, (1, 3) and (2,
    // 4). The third at (3, 1) lies left of column 3 and must never come up.
    for (int n = 0; n < 20; ++n) {
        const IPoint p = hen.RandomWebPoint(0.0f, 5000.0f, -1.0f, -1.0f);
        EXPECT_TRUE(p == Cell(1, 3) || p == Cell(2, 4)) << p.x << "," << p.y;
    }
    // At 70 rows by 25 columns this web contains the whole corner but no cell marked h, so the
    // result is her own position, (400, 300). The second call checks that the answer repeats while
    // the report doesn't.
    SetWeb(std::vector<std::string>(70, std::string(25, '.')), false);
    EXPECT_EQ(hen.RandomWebPoint(10.0f, 50.0f, -1.0f, -1.0f), IPoint(400, 300));
    EXPECT_EQ(hen.RandomWebPoint(10.0f, 50.0f, -1.0f, -1.0f), IPoint(400, 300));
    EXPECT_EQ(GlobalLogCapture::count(log->logged(), "no cell for hens"), 1u) << "told once";
}

TEST_F(ChickenBehaviours, RandomWalksGoFromPointToPointOfTheCorner)
{
    TestChicken hen;
    // Nothing is run here, so the three queued walks can be read as they were made, each with a
    // target of its own.
    hen.RunRandomWalking(3);
    ASSERT_EQ(hen.actions().size(), 3u);
    for (const PersonAction& walk : hen.actions()) {
        EXPECT_EQ(walk.kind, PersonAction::kWalk);
        EXPECT_TRUE(InHensCorner(walk.target));
    }
}

// The two lap states visit the same stops in opposite order, except that the stop at x 203 has y
// 319 one way and 341 the other. An unknown state runs no laps, even when three are asked for. For
// chickenAnger the route has nine stops although numRound is 5.
TEST_F(ChickenBehaviours, TomsChaseRunsItsLapsAndEndsByItsState)
{
    struct Case
    {
        const char* state;
        int laps;
        std::vector<IPoint> runs;
        bool ending;
    } cases[] = {
        {"poChasovoy", 0, {}, true},
        {"poChasovoy", 1, {IPoint(203, 319), IPoint(76, 404), IPoint(249, 488), IPoint(373, 425)}, true},
        {"protivChasovoy", 1, {IPoint(373, 425), IPoint(249, 488), IPoint(76, 404), IPoint(203, 341)}, true},
        {"chickenAnger",
         5,
         {IPoint(203, 341), IPoint(76, 404), IPoint(249, 488), IPoint(373, 425), IPoint(203, 319), IPoint(76, 404),
          IPoint(249, 488), IPoint(76, 404), IPoint(317, 398)},
         false},
        {"somethingElse", 3, {}, true},
    };
    for (const Case& c : cases) {
        TestChicken hen;
        // Set beforehand so that the message's clearing of the flag can be seen.
        hen._waitingForTom = true;
        Message caught("TomCatchChicken");
        caught.getVariables().setInt("numRound", c.laps);
        caught.getVariables().setString("state", c.state);
        hen.AcceptMessage(caught);
        EXPECT_FALSE(hen._waitingForTom);
        const std::vector<PersonAction>& q = hen.actions();
        ASSERT_FALSE(q.empty());
        EXPECT_EQ(q.front().animationName, "Chicken_Jump") << c.state;
        std::vector<IPoint> expected = c.runs;
        // The states with an ending add one last run to (226, 415) after the laps, so zero laps
        // still leave that single run.
        if (c.ending)
            expected.push_back(IPoint(226, 415));
        EXPECT_EQ(Runs(q), expected) << c.state << " " << c.laps;
        if (c.ending) {
            EXPECT_EQ(q.back().kind, PersonAction::kWait);
            EXPECT_EQ(q.back().time, 10.0f);
            // The action before the closing one is the last run: speed 2.0 before the ten-second
            // wait here, 3.8 before Chicken_Roet in the other branch.
            EXPECT_FLOAT_EQ(q[q.size() - 2].walkSpeed, 2.0f);
        } else {
            EXPECT_EQ(q.back().animationName, "Chicken_Roet");
            EXPECT_FLOAT_EQ(q[q.size() - 2].walkSpeed, 3.8f);
        }
    }
}

TEST_F(ChickenBehaviours, TomsTalkKeepsHerWaitingAndHerFinishEndsHisBehaviourToo)
{
    TestTom tom;
    TestChicken hen;
    Message meet("TomTalkWithChicken");
    meet.getVariables().setPoint("posChicken", IPoint(300, 420));
    meet.getVariables().setInt("arrowChicken", 6);
    hen.AcceptMessage(meet);
    ASSERT_EQ(hen.actions().size(), 2u);
    EXPECT_EQ(hen.actions()[0].target, IPoint(300, 420));
    EXPECT_EQ(hen.actions()[0].arrow, 6);
    EXPECT_EQ(hen.actions()[1].time, 50.0f);
    EXPECT_TRUE(hen._waitingForTom);

    // Tom needs something in his queue, or its being empty after the hen's message would prove
    // nothing.
    tom.Wait(5.0f);
    hen.AcceptMessage(Message("FinishTalkChicken"));
    EXPECT_TRUE(hen.actions().empty());
    EXPECT_TRUE(tom.actions().empty()) << "the hen that waits for Tom ends his behaviour";

    Message go("ChickenGoToPoint");
    go.getVariables().setPoint("pos", IPoint(250, 400));
    hen.AcceptMessage(go);
    ASSERT_EQ(hen.actions().size(), 2u);
    EXPECT_EQ(hen.actions()[1].time, 20.0f);
    // This message drops the waiting flag. The same FinishTalkChicken that emptied Tom's queue
    // above now leaves his new wait in place, so the flag decides whether he is affected.
    hen.AcceptMessage(Message("FinishWaitTom"));
    EXPECT_FALSE(hen._waitingForTom);
    tom.Wait(5.0f);
    hen.AcceptMessage(Message("FinishTalkChicken"));
    EXPECT_EQ(tom.actions().size(), 1u) << "no longer waiting, she leaves Tom alone";
}

// Unlike a feeding, GoInCoop doesn't clear the queue: the walk under way stays first, followed by
// the walk to (965, 210), the wait for the message's time and a walk back to a corner cell.
TEST_F(ChickenBehaviours, TheCoopVisitQueuesBehindWhatSheDoesAndWaitsWithItsIdles)
{
    TestChicken hen;
    hen.WalkTo(500, 400, -1, 1.0f);
    Message go("GoInCoop");
    go.getVariables().setFloat("time", 60.0f);
    hen.AcceptMessage(go);
    EXPECT_EQ(hen._passCount, 0);
    ASSERT_EQ(hen.actions().size(), 4u);
    EXPECT_EQ(hen.actions()[0].target, IPoint(500, 400)) << "what she was doing first";
    EXPECT_EQ(hen.actions()[1].target, IPoint(965, 210));
    EXPECT_EQ(hen.actions()[2].kind, PersonAction::kWait);
    EXPECT_EQ(hen.actions()[2].time, 60.0f);
    EXPECT_EQ(hen.actions()[2].timeScale, 0.0f);
    EXPECT_TRUE(InHensCorner(hen.actions()[3].target));
}

// The hen with the lowest count stays, and on a tie the first in the list does: of 2, 2 and 4 the
// second and third go. Nobody is sent when the lowest count is 1 or 10, or when there is a single
// hen.
TEST_F(ChickenBehaviours, TheCoopRotationSendsEveryHenButTheOneWithTheFewestChoices)
{
    struct Case
    {
        std::vector<int> counts;
        std::vector<bool> sent;
    } cases[] = {
        {{5, 7, 3}, {true, true, false}},
        {{12, 15, 10}, {false, false, false}},
        {{2, 2, 4}, {false, true, true}},
        {{1, 6, 8}, {false, false, false}},
        {{6}, {false}},
    };
    for (const Case& c : cases) {
        // The vector owns the hens and the list holds plain pointers to them. Growing the vector
        // moves the unique_ptrs but not the hens, so the pointers stay valid.
        std::vector<std::unique_ptr<TestChicken>> hens;
        std::list<Chicken*> list;
        for (std::size_t k = 0; k < c.counts.size(); ++k) {
            hens.push_back(std::make_unique<TestChicken>(true, "Chicken" + std::to_string(k + 1)));
            hens.back()->_passCount = c.counts[k];
            list.push_back(hens.back().get());
        }
        Chicken::GoInCoop(list);
        for (std::size_t k = 0; k < hens.size(); ++k) {
            const bool got = !hens[k]->received.empty() && hens[k]->received.front() == "GoInCoop";
            EXPECT_EQ(got, c.sent[k]) << "hen " << k + 1 << " of counts " << testing::PrintToString(c.counts);
            if (got) {
                EXPECT_EQ(hens[k]->_passCount, 0);
                // These hens had nothing queued, so the wait follows the walk directly at index 1;
                // with a walk already under way it would be at index 2.
                EXPECT_EQ(hens[k]->actions()[1].kind, PersonAction::kWait);
                EXPECT_GE(hens[k]->actions()[1].time, 40.0f);
                EXPECT_LT(hens[k]->actions()[1].time, 120.0f);
            }
        }
    }
    // An empty list has no lowest count to look for; the call just has to return.
    Chicken::GoInCoop({});
}

TEST_F(ChickenBehaviours, NamesOfThePersonBaseAreIgnored)
{
    TestChicken hen;
    hen.RunEat(500, 300, 1);
    // A copy of the queue while she eats; comparing with it later shows that none of the messages
    // cleared, added or reordered anything.
    const auto busy = hen.queue();
    for (const char* name : {"TalkText", "Rotate", "ClearAction", "BeginShopping", "StartRain"})
        hen.AcceptMessage(Message(name, "1"));
    EXPECT_EQ(hen.queue(), busy);
    // The messages carry "1", so an arrow still at 0 shows that Rotate didn't turn her.
    EXPECT_EQ(hen._arrow, 0);
}

} // namespace
