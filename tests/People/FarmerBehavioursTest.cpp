// The farmer's behaviours as they stand in his queue: talking with the dog,
// feeding the hens, the telephone, putting things down, his random and
// tutorial choices and his wait for a pending dialog.
#include <algorithm>
#include <set>

#include "FarmerQueueSupport.h"
#include "Core/LuaHost.h"
#include "math/Random.h"

namespace {

using Strings = std::vector<std::string>;

// With the kennel and the coop bought.
class FarmerBehaviours : public FarmerInHall
{
protected:
    // Number 4 is the kennel and 7 the coop. Talking with the dog needs the first and feeding the
    // hens the second; tests take one back by setting its chosenVariant to 0.
    void SetUp() override
    {
        FarmerInHall::SetUp();
        hall->Buy(4);
        hall->Buy(7);
    }
};

// Only x differs between points, so a test can tell from the target of the walk which point was
// chosen. The dog's place is derived from the farmer's: for x = 10 he stands at (10, 20) and the
// dog at (15, 25).
TalkWithDogPoint DogPoint(const std::string& name, bool sit, int x = 10)
{
    TalkWithDogPoint p;
    p.name = name;
    p.peopleSit = sit;
    p.posPeople = IPoint(x, 20);
    p.arrowPeople = 3;
    p.posDog = IPoint(x + 5, 25);
    p.arrowDog = 6;
    return p;
}

// ---- talking with the dog

TEST_F(FarmerBehaviours, ASeatedDogTalkSitsCallsTheDogTalksAndClearsTheDogAtTheEnd)
{
    farmer->_talkWithDogPoints = {DogPoint("Bench", true)};
    math::SeedRandom(5);
    ASSERT_TRUE(farmer->RunTalkWithDog("Bench", "Hello"));
    // Four actions carry the whole talk. The messages checked below hang on their starts, ends and
    // delays, so their places in the queue matter.
    EXPECT_EQ(queue(), (Strings{"walk 10 20 3", "Sit", "Sitting x8", "Sit back"}));
    const auto& a = farmer->_actions;
    EXPECT_EQ(DescribeMessages(a[0].endMessages), Strings{"SetBehaviour/TalkWithDog"});
    // Both go out as he begins to sit: first the text that calls the dog, then the message that
    // sends it, with the place and facing it should take.
    ASSERT_EQ(a[1].startMessages.size(), 2u);
    const std::string call = RecordingWidget::describe(a[1].startMessages[0].message);
    EXPECT_TRUE(call == "TalkText/CallDog_1" || call == "TalkText/CallDog_2" || call == "TalkText/CallDog_3") << call;
    Message talk = a[1].startMessages[1].message;
    EXPECT_TRUE(talk.is("TalkWithDog"));
    EXPECT_EQ(talk.getVariables().getPoint("posDog"), IPoint(15, 25));
    EXPECT_EQ(talk.getVariables().getInt("arrowDog"), 6);
    ASSERT_EQ(a[2].timedMessages.size(), 1u);
    EXPECT_EQ(RecordingWidget::describe(a[2].timedMessages[0].message), "TalkText/Hello");
    // The answer is drawn from three up to but not including five seconds into the sitting, so
    // that it does not come at the moment he sits down.
    EXPECT_GE(a[2].timedMessages[0].delay, 3.0f);
    EXPECT_LT(a[2].timedMessages[0].delay, 5.0f);
    EXPECT_EQ(DescribeMessages(a[3].timedMessages), Strings{"TalkText/Empty"});
    // Sent at the very end, once he is up again; until then the dog is held by the talk.
    EXPECT_EQ(DescribeMessages(a[3].endMessages), Strings{"DogClearAction"});
}

TEST_F(FarmerBehaviours, EverySeatedDogCallIsOneOfTheThree)
{
    farmer->_talkWithDogPoints = {DogPoint("Bench", true)};
    std::set<std::string> calls;
    // Seeded once before the loop and not inside it, as each run would otherwise draw the same
    // call.
    math::SeedRandom(4);
    for (int run = 0; run < 60; ++run) {
        farmer->_actions.clear();
        farmer->RunTalkWithDog("Bench", "");
        calls.insert(farmer->_actions[1].startMessages[0].message.getData());
        EXPECT_TRUE(farmer->_actions[2].timedMessages.empty()) << "no text id, no text";
    }
    EXPECT_EQ(calls, (std::set<std::string>{"CallDog_1", "CallDog_2", "CallDog_3"}));
}

TEST_F(FarmerBehaviours, AStandingDogTalkWaitsFiveSecondsThenOneWithTheTextThreeToFiveSecondsIn)
{
    farmer->_talkWithDogPoints = {DogPoint("Gate", false)};
    ASSERT_TRUE(farmer->RunTalkWithDog("Gate", "Hello"));
    EXPECT_EQ(queue(), (Strings{"walk 10 20 3", "wait 5", "wait 1"}));
    const auto& a = farmer->_actions;
    EXPECT_EQ(DescribeMessages(a[1].startMessages), Strings{"TalkWithDog"});
    ASSERT_EQ(a[1].timedMessages.size(), 1u);
    // The delay stays below five seconds, so the text appears before the wait it hangs on is over.
    // The further second then leaves it standing a while before the dog is released.
    EXPECT_GE(a[1].timedMessages[0].delay, 3.0f);
    EXPECT_LT(a[1].timedMessages[0].delay, 5.0f);
    EXPECT_EQ(DescribeMessages(a[2].endMessages), Strings{"DogClearAction"});
}

TEST_F(FarmerBehaviours, WithoutTheKennelThereIsNoDogTalk)
{
    farmer->_talkWithDogPoints = {DogPoint("Gate", false)};
    // Takes the kennel back. The refusal is a normal answer and not an error: false is returned,
    // nothing is queued and nothing is reported.
    hall->Purchases()[4].chosenVariant = 0;
    EXPECT_FALSE(farmer->RunTalkWithDog("Gate", "Hello"));
    EXPECT_TRUE(queue().empty());
    EXPECT_EQ(assertions(), 0);
}

TEST_F(FarmerBehaviours, ThePointIsTheLastOfItsNameAnyForNoNameAndTheFirstForAnUnknownOne)
{
    farmer->_talkWithDogPoints = {DogPoint("A", false, 10), DogPoint("B", false, 20), DogPoint("A", false, 30)};
    // Empties the queue first, so the front action is the walk of this very call and its x names
    // the point.
    const auto walkedTo = [this](const std::string& name) {
        farmer->_actions.clear();
        farmer->RunTalkWithDog(name, "");
        return farmer->_actions.front().target.x;
    };
    EXPECT_EQ(walkedTo("A"), 30) << "a repeated name takes the later point";
    EXPECT_EQ(walkedTo("B"), 20);
    EXPECT_EQ(assertions(), 0);
    // An unknown name is reported but does not stop the talk: the first point of the list serves
    // instead.
    EXPECT_EQ(walkedTo("C"), 10);
    EXPECT_EQ(assertions(), 1);
    EXPECT_TRUE(logHas("Radur hasn't such talk with dog point: C"));

    std::set<int> seen;
    math::SeedRandom(6);
    // Forty draws have to reach all three points; a choice that stopped one short of the end would
    // never give 30.
    for (int run = 0; run < 40; ++run)
        seen.insert(walkedTo(""));
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30})) << "any point, the last one included";
}

TEST_F(FarmerBehaviours, NoPointsReportAndQueueNothing)
{
    EXPECT_FALSE(farmer->RunTalkWithDog("", "Hello"));
    farmer->RunFeedHen("", "Hello");
    EXPECT_TRUE(queue().empty());
    // One report for each of the two calls. With an empty list there is no first point to fall
    // back on, so nothing is queued.
    EXPECT_EQ(assertions(), 2);
    EXPECT_TRUE(logHas("Radur hasn't such talk with dog point: "));
    EXPECT_TRUE(logHas("Radur hasn't such feed hen point: "));
}

// ---- feeding the hens

TEST_F(FarmerBehaviours, FeedingFromArrowSixThrowsTwoToFourTimesBetweenTheStartAndItsReverse)
{
    for (bool mirror : {false, true}) {
        SCOPED_TRACE(mirror);
        // Arrow 6 picks the animations whose names end in 6. The point's mirror flag must reach
        // all three of them: the start, the feeding and the start reversed.
        farmer->_feedHenPoints = {FeedHenPoint{"Coop", IPoint(40, 50), 6, mirror}};
        const std::string m = mirror ? " mirrored" : "";
        std::set<int> throws;
        math::SeedRandom(8);
        for (int run = 0; run < 30; ++run) {
            farmer->_actions.clear();
            farmer->RunFeedHen("Coop", "Grain");
            const Strings q = queue();
            ASSERT_EQ(q.size(), 4u);
            EXPECT_EQ(q[0], "walk 40 50 6");
            EXPECT_EQ(q[1], "StayToFeedHen6" + m);
            EXPECT_EQ(q[3], "StayToFeedHen6 back" + m);
            const PersonAction& feed = farmer->_actions[2];
            EXPECT_EQ(feed.animationName, "FeedHen6");
            EXPECT_EQ(feed.mirror, mirror);
            // The count of the feeding animation is the number of throws; thirty runs have to show
            // 2, 3 and 4 and nothing else.
            throws.insert(feed.count);
            EXPECT_EQ(DescribeMessages(feed.timedMessages), Strings{"TalkText/Grain"});
        }
        EXPECT_EQ(throws, (std::set<int>{2, 3, 4}));
        // Reads the queue that the last run left, as it is emptied only at the start of a run.
        EXPECT_EQ(DescribeMessages(farmer->_actions[0].endMessages), Strings{"SetBehaviour/FeedHen"});
    }
    EXPECT_EQ(assertions(), 0);
}

TEST_F(FarmerBehaviours, AFeedArrowOtherThanZeroSixOrSevenIsReportedAndFeedingGoesOn)
{
    // Arrow 3 has no feeding of its own. It is reported, yet the four actions are queued as usual.
    farmer->_feedHenPoints = {FeedHenPoint{"Coop", IPoint(40, 50), 3, false}};
    farmer->RunFeedHen("Coop", "");
    EXPECT_EQ(queue().size(), 4u);
    EXPECT_TRUE(logHas("Radur hasn't such feed hen's arrow: 3"));
    // Takes the coop back, and the queue is emptied so that the earlier feeding does not count.
    hall->Purchases()[7].chosenVariant = 0;
    farmer->_actions.clear();
    farmer->RunFeedHen("Coop", "");
    EXPECT_TRUE(queue().empty()) << "no coop, no feeding";
}

// ---- the telephone

TEST_F(FarmerBehaviours, APhoneTalkPlaysFourToSevenTalksNeverOneTwiceRunningTheFirstAtHalfSpeed)
{
    std::set<std::size_t> lengths;
    math::SeedRandom(2);
    for (int run = 0; run < 60; ++run) {
        SCOPED_TRACE(run);
        farmer->_actions.clear();
        farmer->RunTalkPhone("Ring");
        const auto& a = farmer->_actions;
        // Guards the first actions read by index below.
        ASSERT_GE(a.size(), 4u);
        // The dream cloud needs a first action: a wait before he goes.
        EXPECT_EQ(DescribeAction(a[0]), "wait 1");
        EXPECT_EQ(a[0].timedMessages.at(0).message.getData(), "PhoneDream");
        EXPECT_EQ(DescribeMessages(a[0].startMessages), Strings{"SetBehaviour/GoToPhone"});
        EXPECT_EQ(DescribeAction(a[1]), "walk 188 327 1");
        EXPECT_EQ(DescribeAction(a[2]), "PhoneTake3");
        EXPECT_EQ(DescribeMessages(a[2].startMessages), Strings{"StartTakePhone"});
        EXPECT_EQ(DescribeMessages(a[2].endMessages), Strings{"TalkText/Ring"});
        EXPECT_EQ(DescribeAction(a.back()), "PhoneTake3 back");
        // Four actions are not talks: the wait, the walk, taking the receiver and putting it back.
        // With four to seven talks the queue is therefore 8 to 11 long.
        lengths.insert(a.size() - 4);
        // Covers the talks alone, from the fourth action to the last but one.
        for (std::size_t i = 3; i + 1 < a.size(); ++i) {
            EXPECT_EQ(a[i].animationName.rfind("PhoneTalk", 0), 0u);
            EXPECT_EQ(a[i].timeScale, i == 3 ? 0.5f : 1.0f);
            if (i > 3) {
                // Only neighbours must differ. With three animations and up to seven talks, one
                // has to come again later.
                EXPECT_NE(a[i].animationName, a[i - 1].animationName);
            }
        }
        // The text is cleared as the last talk ends, before the receiver goes back.
        EXPECT_EQ(DescribeMessages(a[a.size() - 2].endMessages), Strings{"TalkText/Empty"});
    }
    EXPECT_EQ(lengths, (std::set<std::size_t>{4, 5, 6, 7}));
}

TEST_F(FarmerBehaviours, ThePhoneTalkAnimationsAreNamedByIndex)
{
    // These are the three names a phone talk draws from, which the farmer's talks above share as
    // their common beginning.
    EXPECT_EQ(LittlePeople::PhoneTalkAnimName(0), "PhoneTalkOne");
    EXPECT_EQ(LittlePeople::PhoneTalkAnimName(1), "PhoneTalkTwo");
    EXPECT_EQ(LittlePeople::PhoneTalkAnimName(2), "PhoneTalkThree");
}

// ---- putting things down

class FarmerDrops : public FarmerBehaviours
{
protected:
    void SetUp() override
    {
        FarmerBehaviours::SetUp();
        // No drop point below has a depth of 77, so this number in a message means the object's
        // own depth was used.
        for (const char* held : {"Vedro", "Box", "Basket", "Hay", "Honey"})
            farmer->_handObjects[held].depth = 77;
        // The place from which the nearest point is measured.
        farmer->x = 100;
        farmer->y = 100;
    }
};

TEST_F(FarmerDrops, EachObjectIsPutDownAtTheNearestOfItsPointsWithItsAnimation)
{
    // From (100, 100) the first point is about 283 away and the other two 10 each. The earlier of
    // the equal ones wins, so arrow 6 and depth 12 are expected throughout.
    const std::vector<DropPoint> points = {{IPoint(300, 300), 2, 11}, {IPoint(110, 100), 6, 12},
                                           {IPoint(90, 100), 1, 13}};
    farmer->_dropPointsVedro["Here"] = points;
    farmer->_dropPointsBox["Here"] = points;
    farmer->_dropPointsBasket["Here"] = points;
    farmer->_dropPointsHay["Here"] = points;
    struct Case
    {
        const char* object;
        Strings queue;
        Strings ends;
    };
    // Arrow 6 mirrors the animation. An empty basket shares the basket's points, animation and
    // message, and hay has an animation of its own for putting down instead of a taking one
    // reversed.
    const Case cases[] = {
        {"Vedro", {"walk 110 100 6", "TakeVedro back mirrored"}, {"DropObject/Vedro"}},
        {"Box", {"walk 110 100 6", "TakeBox back mirrored"}, {"DropObject/Box"}},
        {"Basket", {"walk 110 100 6", "Basket_Take back mirrored"}, {"DropObject/Basket"}},
        {"EmptyBasket", {"walk 110 100 6", "Basket_Take back mirrored"}, {"DropObject/Basket"}},
        {"Hay", {"walk 110 100 6", "Hay_Put mirrored"}, {"DropSimpleObject/Hay"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        farmer->_actions.clear();
        farmer->AddDropActionInPoint(c.object, "Here", 1.5f);
        EXPECT_EQ(queue(), c.queue);
        EXPECT_EQ(farmer->_actions[0].walkSpeed, 1.5f);
        EXPECT_EQ(DescribeMessages(farmer->_actions.back().endMessages), c.ends);
        // Only DropObject is checked for a depth; hay leaves with DropSimpleObject.
        if (c.ends[0].rfind("DropObject", 0) == 0) {
            EXPECT_EQ(farmer->_actions.back().endMessages[0].message.getVariables().getInt("yBound"), 12)
                << "the point's depth";
        }
    }
    // Of the two points 10 away the first wins.
    EXPECT_EQ(assertions(), 0);
}

TEST_F(FarmerDrops, AnOtherPointFacesOneAndKeepsTheObjectsDepth)
{
    // Honey has no points of its own and uses this common list, whatever name is passed. The
    // second point is nearer, 20 away, but its arrow 6 and depth 9 are not used: he faces 1 and
    // the object keeps 77.
    farmer->_otherDropPoints = {{IPoint(500, 500), 3, 9}, {IPoint(120, 100), 6, 9}};
    farmer->AddDropActionInPoint("Honey", "Anything", 1.0f);
    EXPECT_EQ(queue(), Strings{"walk 120 100 1"});
    // There is no animation for putting it down, so the message hangs on the end of the walk
    // itself.
    ASSERT_EQ(DescribeMessages(farmer->_actions[0].endMessages), Strings{"DropObject/Honey"});
    EXPECT_EQ(farmer->_actions[0].endMessages[0].message.getVariables().getInt("yBound"), 77);
    EXPECT_TRUE(farmer->IsOtherDropPoint(IPoint(120, 100)));
    // The place must match exactly; one pixel beside it is no drop point.
    EXPECT_FALSE(farmer->IsOtherDropPoint(IPoint(121, 100)));
}

TEST_F(FarmerDrops, ABucketPointWithoutDepthTakesTheBucketsOwn)
{
    // A depth of -1 means the point has none, and the bucket's 77 takes its place. Arrow 2 also
    // shows the animation unmirrored.
    farmer->_dropPointsVedro["Here"] = {{IPoint(100, 100), 2, -1}};
    farmer->AddDropActionInPoint("Vedro", "Here", 1.0f);
    EXPECT_EQ(queue(), (Strings{"walk 100 100 2", "TakeVedro back"}));
    EXPECT_EQ(farmer->_actions.back().endMessages[0].message.getVariables().getInt("yBound"), 77);
}

TEST_F(FarmerDrops, TheBroomGoesToItsCornerWhateverThePointAndSpeed)
{
    // Point name and speed are both ignored: the corner is fixed and the walk goes at 1.0 although
    // 3.0 was asked for.
    farmer->AddDropActionInPoint("Broom", "Nowhere", 3.0f);
    EXPECT_EQ(queue(), Strings{"walk 658 490 7"});
    EXPECT_EQ(farmer->_actions[0].walkSpeed, 1.0f);
    EXPECT_EQ(DescribeMessages(farmer->_actions[0].endMessages), Strings{"DropSimpleObject/Broom"});
}

TEST_F(FarmerDrops, AnUnknownObjectOrNoPointReportsAndQueuesNothing)
{
    farmer->AddDropActionInPoint("Piano", "Here", 1.0f);
    EXPECT_TRUE(logHas("Radur hasn't Such Object: Piano"));
    farmer->AddDropActionInPoint("Box", "Missing", 1.0f);
    EXPECT_TRUE(logHas("No eny point with arrow"));
    EXPECT_TRUE(queue().empty());
    EXPECT_EQ(assertions(), 2);
    // An empty list gives 0 as well, which is no valid index there, so a caller has to check for
    // emptiness before it uses the result.
    EXPECT_EQ(farmer->NearestPointIndex({}), 0);
}

// ---- sweeping

TEST_F(FarmerBehaviours, ABroomWalkIsASweepToTheTarget)
{
    // The target, the arrow and the speed are passed on unchanged, and the sweep is a kind of its
    // own and not a walk.
    farmer->AddBroomWalkAction(IPoint(30, 40), 5, 0.5f);
    EXPECT_EQ(queue(), Strings{"sweep 30 40 5"});
    EXPECT_EQ(farmer->_actions[0].walkSpeed, 0.5f);
    EXPECT_FALSE(farmer->_actions[0].mirror);
}

// ---- what he chooses

TEST_F(FarmerBehaviours, RandomActionsAreChosenByTheirWeightsCallAfterCall)
{
    // Stands in for the script that runs the action and only counts how often each name is asked
    // for.
    Core::DoString("picked = {} function Radur_RunRandomAction(n) picked[n] = (picked[n] or 0) + 1 end");
    farmer->_stateProbabilities = {{{"A", {1.0f, 1.0f, 0.1f}}, {"B", {3.0f, 3.0f, 0.1f}}}};
    math::SeedRandom(3);
    // With weights 1 and 3, about 1000 calls should pick A and 3000 pick B, which gives the ratio
    // of 3 with a tenth allowed for chance.
    for (int i = 0; i < 4000; ++i)
        farmer->RunRandomAction(false);
    Core::DoString("a = picked.A or 0 b = picked.B or 0");
    const int a = LuaGlobal<int>("a");
    const int b = LuaGlobal<int>("b");
    EXPECT_EQ(a + b, 4000);
    EXPECT_NEAR(static_cast<double>(b) / a, 3.0, 0.3);
    // The draws must not use the weights up; if they did, the ratio would drift from call to call.
    EXPECT_EQ(farmer->_randomActions.at("B").weight, 3.0f) << "the table is the settings' own each time";
}

TEST_F(FarmerBehaviours, ARandomActionTakesTheTableOfTheGardensProgressAndTheSilentFunctionWhenAsked)
{
    Core::DoString("said = '' function Radur_RunRandomActionMolcha(n) said = n end");
    const int iteration = info.getGardenIter();
    // One table is the short list where a later progress falls back on the last entry; forty give
    // room for the progress to pick its own.
    for (int tables : {1, 40}) {
        SCOPED_TRACE(tables);
        farmer->_stateProbabilities.clear();
        for (int t = 0; t < tables; ++t)
            farmer->_stateProbabilities.push_back({{"T" + std::to_string(t), {1.0f, 1.0f, 0.1f}}});
        // The progress counts from 1 and the tables from 0, so progress 3 of 40 tables means T2,
        // while with a single table it means T0. A progress below 1 also takes the last table.
        const int expected = iteration < 1 || iteration > tables ? tables - 1 : iteration - 1;
        farmer->RunRandomAction(true);
        EXPECT_EQ(LuaGlobal<std::string>("said"), "T" + std::to_string(expected))
            << "the table of the progress, the last one past them";
    }
    farmer->_stateProbabilities.clear();
    farmer->RunRandomAction(true);
    // The variable still held a table's name from the loop, so its being empty proves the function
    // was called, with an empty name.
    EXPECT_EQ(LuaGlobal<std::string>("said"), "") << "no table: reported, and the call goes on";
    EXPECT_TRUE(logHas("No eny random action for pers Radur"));
}

TEST_F(FarmerBehaviours, TwoTutorialStepsInTheHallNeverRepeatAndTheFirstIsNeverTheRaisedHand)
{
    // Recognises a step by the animation it starts with. Any other animation gives an empty string
    // and is not counted.
    const auto stepOf = [](const std::string& first) {
        for (const char* start : {"ToHandUp", "ToTalkPlayer", "Hlopaet", "TakeHatOff", "Neytral"})
            if (first == start)
                return std::string(start);
        return std::string();
    };
    std::set<std::string> firsts;
    math::SeedRandom(11);
    for (int run = 0; run < 200; ++run) {
        SCOPED_TRACE(run);
        farmer->_actions.clear();
        farmer->RunTutorialAction(2);
        Strings steps;
        // A reversed animation is the way back out of a step; counting it would make one step look
        // like two.
        for (const PersonAction& a : farmer->_actions)
            if (!a.reversed && !stepOf(a.animationName).empty())
                steps.push_back(a.animationName);
        ASSERT_EQ(steps.size(), 2u);
        EXPECT_NE(steps[0], "ToHandUp");
        // Neytral is left out of the comparison, so it may follow itself; for the other steps the
        // second has to differ from the first.
        if (steps[0] != "Neytral") {
            EXPECT_NE(steps[0], steps[1]);
        }
        firsts.insert(steps[0]);
        EXPECT_EQ(DescribeMessages(farmer->_actions.back().endMessages), Strings{"AddTutorialAnim"});
    }
    // Two hundred runs have to reach each of the four possible openings, which also shows that the
    // raised hand is missing by rule and not by chance.
    EXPECT_EQ(firsts, (std::set<std::string>{"ToTalkPlayer", "Hlopaet", "TakeHatOff", "Neytral"}));
}

TEST_F(FarmerBehaviours, HeHasTheBehavioursHisHallAllows)
{
    EXPECT_TRUE(farmer->HasBehaviour("RandomWalking"));
    EXPECT_TRUE(farmer->HasBehaviour("FeedDog"));
    EXPECT_TRUE(farmer->HasBehaviour("TalkPhone"));
    EXPECT_FALSE(farmer->HasBehaviour("SittingOnObject"));
    EXPECT_FALSE(farmer->HasBehaviour("PlayButterfly"));
    // Feeding the dog hangs on the kennel, so the answer changes as soon as the purchase is taken
    // back, with no new farmer needed.
    hall->Purchases()[4].chosenVariant = 0;
    EXPECT_FALSE(farmer->HasBehaviour("FeedDog"));
}

// ---- dialogs

TEST_F(FarmerBehaviours, APendingDialogKeepsHimWaitingInOneSecondSteps)
{
    Core::DoString("asked = 0 function Radur_Logic() asked = asked + 1 end");
    // While this delay is above zero he only queues a one-second wait and does not ask his logic,
    // so he stays free to begin the dialog.
    farmer->_simpleDialogDelay = 2.0f;
    farmer->ChooseNextBehaviour();
    EXPECT_EQ(queue(), Strings{"wait 1"});
    EXPECT_EQ(LuaGlobal<int>("asked"), 0);
    farmer->_simpleDialogDelay = 0.0f;
    // The wait has to go, so that the second choice again starts from an empty queue.
    farmer->_actions.clear();
    farmer->ChooseNextBehaviour();
    EXPECT_EQ(LuaGlobal<int>("asked"), 1) << "with no dialog pending his logic decides";
}

TEST_F(FarmerBehaviours, ADialogHeDoesNotKnowIsNotPrepared)
{
    // Gives him a behaviour of three actions, a walk and two waits, that preparing a dialog could
    // break off.
    farmer->_talkWithDogPoints = {DogPoint("Gate", false)};
    farmer->RunTalkWithDog("Gate", "");
    farmer->SetPosBeforePhoneDialog("Unknown", 1.0f);
    farmer->SetPosBeforeDialog("Unknown", 0.1f);
    EXPECT_EQ(queue().size(), 3u) << "the behaviour goes on";
    // The delays passed in must not be kept for an unknown name, or he would stand waiting for a
    // dialog that never comes.
    EXPECT_EQ(farmer->_phoneDialogDelay, 0.0f);
    EXPECT_EQ(farmer->_simpleDialogDelay, 0.0f);
}

TEST_F(FarmerBehaviours, HeIsInAPhoneDialogInTheMainMenuOrWhileHeHasOne)
{
    EXPECT_FALSE(farmer->IsInPhoneDialog());
    farmer->_logicMode = PeopleParent::kMainMenuMode;
    EXPECT_TRUE(farmer->IsInPhoneDialog());
    // Back to the normal mode first, so that the behaviour's name alone has to give the answer.
    farmer->_logicMode = PeopleParent::kNormalMode;
    farmer->_behaviourName = "PhoneDialog";
    EXPECT_TRUE(farmer->IsInPhoneDialog());
}

} // namespace
