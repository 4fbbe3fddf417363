// The dog's behaviours as the queue they leave, on the seeded generator:
// the idle after a stay, random walks with their stays, random web points
// at exactly their bounds, the ball game's legs, the drop at the nearest
// ball point, and the ball game and web points that cannot be had.
#include <set>

#include "DogTestSupport.h"
#include "math/Random.h"

namespace {

// The tests call one behaviour method on a fresh TestDog and read the queue it leaves, without
// running frames. The random choices become repeatable by seeding the generator first, and loops
// over many seeds stand in for a claim about each outcome.
class DogBehaviours : public DogTest
{
protected:
    // The base must run first: it writes the settings file and defines the Lua functions the dog
    // calls. A test that needs another web sets it again before it makes its dog.
    void SetUp() override
    {
        DogTest::SetUp();
        // A small garden web, every cell open.
        SetWeb({".....", ".....", ".....", ".....", "....."});
    }
    // Keeps queue order but skips walks and animations, so an index into the result counts runs
    // and not places in the queue.
    static std::vector<IPoint> Runs(const std::vector<PersonAction>& q)
    {
        std::vector<IPoint> runs;
        for (const PersonAction& a : q)
            if (a.kind == PersonAction::kRun)
                runs.push_back(a.target);
        return runs;
    }
};

TEST_F(DogBehaviours, StandingUpFromSittingTheIdleIsChosenOneInSevenEachOrStandingFourInSeven)
{
    // Indexed by the draw: 0, 1 and 2 give one idle each, 3 to 6 all give standing, hence four in
    // seven. Having seven entries, it relies on RandomBetween(0, 7) never returning 7.
    const char* const byDraw[7] = {"Dog_Laet1", "Dog_Zevaet1", "Dog_Look1", "Dog_Stand1",
                                   "Dog_Stand1", "Dog_Stand1", "Dog_Stand1"};
    std::set<std::string> seen;
    // Seeds far apart, so that their first draws differ.
    for (unsigned n = 0; n < 40; ++n) {
        // Gives 1, 7920, 15839 and so on up to 308842.
        const unsigned seed = 1 + 7919 * n;
        TestDog dog;
        dog.giveStays({"Dog_Sit1", "Dog_Sitting1", "Dog_Laet1", "Dog_Zevaet1", "Dog_Look1", "Dog_Stand1"});
        dog._arrow = 1;
        // The test takes the first draw itself, then seeds again so that StartIdle meets the same
        // number. This holds only while the choice of the idle is the first draw StartIdle makes;
        // another draw before it would shift the table.
        math::SeedRandom(seed);
        const int r = RandomBetween(0, 7);
        math::SeedRandom(seed);
        dog._currentAnim = "Dog_Sit1";
        // Dog_Sit1 played backwards is the dog standing up; played forwards, further down, it is
        // sitting down and leaves no choice.
        dog._reversePlayback = true;
        dog.StartIdle(0.0f);
        EXPECT_EQ(dog._currentAnim, byDraw[r]) << "seed " << seed;
        seen.insert(dog._currentAnim);

        dog._currentAnim = "Dog_Sit1";
        dog._reversePlayback = false;
        dog.StartIdle(0.0f);
        EXPECT_EQ(dog._currentAnim, "Dog_Sitting1") << "sitting down goes on sitting";
        EXPECT_FALSE(dog._reversePlayback);
    }
    // Without this the loop could pass with some idles never drawn; the 40 seeds have to reach all
    // four names.
    EXPECT_EQ(seen.size(), 4u);

    TestDog walker;
    // Dog_Laet1 is on offer as well, so plain standing is shown to be a decision and not the lack
    // of another stay.
    walker.giveStays({"Dog_Stand1", "Dog_Laet1"});
    walker._arrow = 1;
    walker._currentAnim = "Dog_Walk1";
    for (unsigned seed = 1; seed <= 10; ++seed) {
        math::SeedRandom(seed);
        // StartIdle has replaced the animation in the pass before, so the walk has to be put back
        // for each seed.
        walker._currentAnim = "Dog_Walk1";
        walker.StartIdle(0.0f);
        EXPECT_EQ(walker._currentAnim, "Dog_Stand1") << "a walk animation is no stay: plain standing";
    }
}

TEST_F(DogBehaviours, RandomWalkingQueuesItsWalksWithStaysAfterAllButTheFirst)
{
    for (unsigned seed = 1; seed <= 10; ++seed) {
        math::SeedRandom(seed);
        TestDog one;
        one.RunRandomWalking(1);
        // An entry reads as the action's kind, a colon and the animation's name; 2 is a walk,
        // which has no name here. Being an ASSERT, it also guards the access to the first action
        // below.
        ASSERT_EQ(one.queue(), std::vector<std::string>{"2:"}) << "seed " << seed;
        EXPECT_EQ(one.actions()[0].arrow, -1);

        TestDog three;
        three.RunRandomWalking(3);
        const auto& q = three.actions();
        // Positions of the walks in the queue. With three walks they must be 0, 1 and at least 3,
        // and the queue must hold at least one more action after the last walk.
        std::vector<std::size_t> walks;
        for (std::size_t i = 0; i < q.size(); ++i)
            if (q[i].kind == PersonAction::kWalk)
                walks.push_back(i);
        ASSERT_EQ(walks.size(), 3u) << "seed " << seed;
        EXPECT_EQ(walks[0], 0u);
        EXPECT_EQ(walks[1], 1u) << "no stay after the first walk";
        EXPECT_GT(walks[2], walks[1] + 1) << "a stay after the second";
        EXPECT_GT(q.size(), walks[2] + 1) << "a stay after the third";
    }
}

TEST_F(DogBehaviours, AWebPointExactlyAtTheNearestOrFarthestDistanceIsTaken)
{
    // Only (1, 1) and (2, 2) are open: 20 and 40 pixels below (200, 100).
    SetWeb({"###", "#.#", "##."});
    TestDog dog;
    const IPoint nearCell = WebPoint(1, 1), farCell = WebPoint(2, 2);
    // Were a bound exclusive, no cell would be in range and the method would fall back to some
    // open cell, which could still be the right one by luck. Twenty seeds make such luck show.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        math::SeedRandom(seed);
        EXPECT_EQ(dog.RandomWebPoint(20.0f, 30.0f, 200.0f, 100.0f), nearCell) << "at the minimum, seed " << seed;
        EXPECT_EQ(dog.RandomWebPoint(30.0f, 40.0f, 200.0f, 100.0f), farCell) << "at the maximum, seed " << seed;
    }
    // Both open cells lie straight below the start, so x is 200 whichever of them the fallback
    // picks, and only x is compared.
    EXPECT_EQ(dog.RandomWebPoint(100.0f, 200.0f, 200.0f, 100.0f).x, 200)
        << "with none in range, an open cell after the refusals";
}

TEST_F(DogBehaviours, AWebWithoutACellForTheDogGivesItsOwnPlaceLoggedOnce)
{
    // No cell here is open to the dog, so the method has nothing to fall back on but the place
    // where the dog stands, (400, 300) from the default XML.
    SetWeb({"hhh", "h#h", "hhh"});
    TestDog dog;
    EXPECT_EQ(dog.RandomWebPoint(100.0f, 500.0f, -1.0f, -1.0f), IPoint(400, 300));
    dog.RunRandomWalking(2);
    EXPECT_EQ(dog.actions().size() >= 2, true);
    // The first and the last occurrence being the same means the text stands there at most once.
    // That is also true of a text that is missing, so the check after it is needed too.
    EXPECT_EQ(log->logged().find("no cell of the path web is open to the dog"),
              log->logged().rfind("no cell of the path web is open to the dog"))
        << "told once";
    EXPECT_TRUE(logHas("no cell of the path web is open to the dog"));
}

TEST_F(DogBehaviours, TheBallGameNeverRunsTwiceToOnePointAndDropsAtItsLast)
{
    // The points come from the three that DogTest writes. The queue then holds one run to the
    // ball, two to four legs and the run of the drop, which makes four to six runs.
    for (unsigned seed = 1; seed <= 30; ++seed) {
        math::SeedRandom(seed);
        TestDog dog;
        dog.RunPlayBall(2.0f);
        const std::vector<IPoint> runs = Runs(dog.actions());
        // The run to the ball, the legs, and the drop's run to the last leg's point.
        ASSERT_GE(runs.size(), 4u) << "seed " << seed;
        ASSERT_LE(runs.size(), 6u) << "seed " << seed;
        EXPECT_EQ(runs[0], IPoint(317, 412)) << "nobody put the ball down";
        // Compares neighbouring legs only. With six runs it checks 1 with 2, 2 with 3 and 3 with
        // 4; the pair 4 and 5 is left out because the drop runs to the last leg's own point and
        // must be equal.
        for (std::size_t i = 1; i + 2 < runs.size(); ++i)
            EXPECT_FALSE(runs[i] == runs[i + 1]) << "seed " << seed << ", legs " << i;
        EXPECT_EQ(runs.back(), runs[runs.size() - 2]) << "the drop at the last leg's own point";
        const PersonAction& drop = dog.actions().back();
        EXPECT_EQ(drop.animationName, "Dog_DropBall");
        ASSERT_EQ(drop.endMessages.size(), 1u);
        EXPECT_TRUE(drop.endMessages[0].message.is("DropBall"));
    }
    math::SeedRandom(1);
    TestDog walker;
    // At 1.0 the first action is a walk, where the games above, at 2.0, start with a run.
    walker.RunPlayBall(1.0f);
    EXPECT_EQ(walker.actions().front().kind, PersonAction::kWalk) << "the script's game walks to the ball";
}

TEST_F(DogBehaviours, TheBallGameWithFewerThanTwoPointsIsLoggedAndGivenUp)
{
    // The dog reads its ball points when it is constructed, so the file has to be written before.
    // One point is not enough, since no leg may lead to the point the dog is already at.
    writeSettings(AnimalSettingsXml("<BallPoints><Point x='1' y='1' arrow='1'/></BallPoints>"));
    TestDog dog;
    dog.RunPlayBall(2.0f);
    EXPECT_TRUE(dog.actions().empty());
    EXPECT_TRUE(logHas("the ball game needs two ball points, the settings give 1"));
}

TEST_F(DogBehaviours, TheBallIsDroppedAtTheNearestPointTheFirstOfEqualOnes)
{
    writeSettings(AnimalSettingsXml("<BallPoints><Point x='300' y='300' arrow='1' yBound='11'/>"
                                    "<Point x='500' y='300' arrow='7' yBound='22'/>"
                                    "<Point x='401' y='300' arrow='3' yBound='33'/></BallPoints>"));
    TestDog dog; // at (400, 300): the first two are 100 away, the last 1
    dog.DropBallAtNearestPoint(400, 300);
    // The first action goes to the point and takes its arrow; the second drops the ball and hands
    // the point's yBound on as the number in its end message.
    ASSERT_EQ(dog.actions().size(), 2u);
    EXPECT_EQ(dog.actions()[0].target, IPoint(401, 300));
    EXPECT_EQ(dog.actions()[0].arrow, 3);
    EXPECT_EQ(dog.actions()[1].endMessages[0].message.getIntegerParam(), 33);

    writeSettings(AnimalSettingsXml("<BallPoints><Point x='300' y='300' arrow='1'/>"
                                    "<Point x='500' y='300' arrow='7'/></BallPoints>"));
    TestDog tie;
    // From (400, 200) both points are 100 across and 100 down, so a later point may replace an
    // earlier one only when it is strictly nearer.
    tie.DropBallAtNearestPoint(400, 200);
    EXPECT_EQ(tie.actions()[0].target, IPoint(300, 300)) << "of two as near, the first listed";

    // The counter runs on through the test, so only the difference counts. The queue is emptied
    // first, so that an empty one afterwards shows that the unknown object queued nothing.
    const int before = assertions();
    tie.actions().clear();
    tie.AddDropAction("Stick");
    EXPECT_TRUE(tie.actions().empty());
    EXPECT_EQ(assertions(), before + 1);
    EXPECT_TRUE(logHas("Dog haven't such object: Stick"));
}

TEST_F(DogBehaviours, ARunAndAWalkEndFacingTheirArrowOrTheLastOneForMinusOne)
{
    // Without this switch the dog does not update, and the run would never finish.
    info.setLocalBool("ActiveDog", true);
    const struct
    {
        int arrow;
        int expected;
    } cases[] = {{-1, 6}, {3, 3}};
    for (const auto& c : cases) {
        TestDog dog;
        dog._arrow = 6;
        // The target is the place where the dog already stands, so the run is over within the
        // quarter second and only the final facing is left to see.
        dog.AddRunAction(400, 300, c.arrow, 1.0f);
        dog.RunFor(0.25f);
        EXPECT_EQ(dog._arrow, c.expected) << c.arrow;
    }
}

} // namespace
