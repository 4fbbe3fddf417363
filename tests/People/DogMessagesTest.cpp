// The dog's message handler and its ways of breaking off, as the queue and
// the messages they leave: the seat by the kennel, the rain, the ball game
// with Tom to its end, the ball taken and dropped, the developer's keys,
// the way out of a pose with and without the ball, and the dog's script
// functions.
#include "DogTestSupport.h"
#include "math/Random.h"

namespace {

// Messages go straight into AcceptMessage and the tests read what it leaves: the queue, the
// behaviour's name, the ball in the mouth and the counters of the Lua functions. Frames are not
// run, so the dog stays where it was put unless a message moves it.
class DogMessages : public DogTest
{
protected:
    void SetUp() override
    {
        DogTest::SetUp();
        SetWeb({".....", ".....", ".....", ".....", "....."});
        math::SeedRandom(5);
    }
    // Looks at the name alone; the delay and the data of the message do not matter.
    static bool HasMessage(const std::vector<TimedMessage>& list, const char* name)
    {
        for (const TimedMessage& m : list)
            if (m.message.is(name))
                return true;
        return false;
    }
    // The ball's end point and the arrow travel as named variables of the message, which is how
    // the handler gets them.
    static Message Throw(const IPoint& end, int arrow)
    {
        Message m("RunToCatchBall");
        m.getVariables().setPoint("endPoint", end);
        m.getVariables().setInt("arrow", arrow);
        return m;
    }
};

TEST_F(DogMessages, SatNearKennelSeatsTheDogAtOnceAndSitsTheGivenTimes)
{
    const struct
    {
        const char* data;
        // Text that is not a number reads as a count of 0, and the sitting is queued all the same.
        int count;
    } cases[] = {{"3", 3}, {"no number", 0}};
    for (const auto& c : cases) {
        TestDog dog(false);
        // Gives the queue something to lose, so that the sitting standing alone shows the old
        // action was dropped.
        dog.PlayAnim("Dog_Look", 1.0f, 1);
        dog.AcceptMessage(Message("SatNearKennel", c.data));
        EXPECT_EQ(dog.GetPos(), IPoint(375, 574)) << c.data;
        // Moving the dog empties its queue, so the sitting is all it holds.
        ASSERT_EQ(dog.queue(), std::vector<std::string>{"7:Dog_Sitting1"}) << c.data;
        EXPECT_EQ(dog.actions()[0].count, c.count) << c.data;
    }
}

TEST_F(DogMessages, TheRainFinishesWithoutPartnersAndSendsTheDogToItsKennel)
{
    TestDog dog;
    // Put in the middle of a game with Tom, the dog must come out with no behaviour, an empty
    // queue and one call of the kennel function.
    dog._behaviourName = "PlayTom";
    dog.PlayAnim("Dog_Look", 1.0f, 1);
    dog.AcceptMessage(Message("StartRain"));
    EXPECT_TRUE(dog.actions().empty());
    EXPECT_EQ(dog._behaviourName, "None");
    EXPECT_EQ(LuaGlobal<int>("dogKennel"), 1);
    // The count staying at 1 shows that the end of the rain does not send the dog to the kennel
    // again.
    dog.AcceptMessage(Message("EndRain"));
    EXPECT_EQ(LuaGlobal<int>("dogKennel"), 1);
}

TEST_F(DogMessages, OneThrowBringsTheBallBackOnceAndTheNextCatchEndsTheGame)
{
    TestDog dog;
    Message start("StartTomPlayDog");
    start.getVariables().setPoint("posDog", IPoint(250, 260));
    start.getVariables().setInt("arrowDog", 6);
    dog.AcceptMessage(start);
    // With one throw left, the first catch still brings the ball back and uses it up. The second
    // finds 0 left and ends the game.
    dog._throwsLeft = 1;
    // The dog waits playing beside Tom when the ball flies.
    dog.actions().assign(1, PersonAction());
    dog.actions()[0].kind = PersonAction::kAnimation;
    dog.actions()[0].animationName = "Dog_Play";
    dog.actions()[0].count = 10;
    dog.actions()[0].started = true;
    dog.actions()[0].endMessages.push_back(TimedMessage(Message("TomTakeBall"), 0.0f));

    dog.AcceptMessage(Throw(IPoint(100, 120), 1));
    const auto& q = dog.actions();
    // Guards the fixed positions read below, up to the fifth action.
    ASSERT_GE(q.size(), 5u);
    EXPECT_EQ(q[0].count, 1) << "the play ends after its pass";
    // The message has to go together with the remaining passes; left in place, it would tell Tom
    // to take a ball the dog has yet to fetch.
    EXPECT_TRUE(q[0].endMessages.empty());
    // The dog stops beside the ball and not on it. Facing 1, its mouth is 33 left of and 23 less
    // in y than its position, so for a ball at (100, 120) it stands at (133, 143).
    EXPECT_EQ(q[3].target, IPoint(133, 143)) << "the mouth reaches the ball's end point";
    EXPECT_TRUE(HasMessage(q[4].startMessages, "TakeBall"));
    // Two separate findings: a walk back to (400, 300), where the dog has stood all along as no
    // frame has run, and an action that ends by giving Tom the ball.
    bool back = false, waits = false;
    for (const PersonAction& a : q) {
        back = back || (a.kind == PersonAction::kWalk && a.target == IPoint(400, 300));
        waits = waits || HasMessage(a.endMessages, "TomTakeBall");
    }
    EXPECT_TRUE(back && waits) << "the ball goes back to where the dog stood";
    EXPECT_EQ(dog._throwsLeft, 0);

    dog.AcceptMessage(Throw(IPoint(100, 120), 1));
    // The last catch differs in both: the dog runs off while telling Tom to stop waiting, and no
    // action hands the ball over.
    bool stopsTom = false, hands = false;
    for (const PersonAction& a : dog.actions()) {
        stopsTom = stopsTom || (a.kind == PersonAction::kRun && HasMessage(a.startMessages, "TomStopWaitDog"));
        hands = hands || HasMessage(a.endMessages, "TomTakeBall");
    }
    EXPECT_TRUE(stopsTom) << "the last catch runs off with the ball";
    EXPECT_FALSE(hands);
    EXPECT_EQ(dog.actions().back().animationName, "Dog_DropBall");
    EXPECT_EQ(dog._behaviourName, "None");
}

TEST_F(DogMessages, TheBallIsHiddenWhileCarriedAndLiesAtTheMouthWhenDropped)
{
    TestDog dog;
    GardenObject ball(XmlText("<Object name='Ball' x='50' y='60'/>").root(), "Ball");
    GardenObjectMap scene{{"Ball", &ball}};
    // Ties the dog's ball to the scene's object, so that taking and dropping it show in the
    // object's own coordinates.
    dog.LinkObjects(scene);
    dog.AcceptMessage(Message("TakeBall"));
    EXPECT_EQ(dog._handObject, "Ball");
    // While carried, the scene's ball is hidden by being moved off the screen.
    EXPECT_FLOAT_EQ(ball.x, -500.0f);
    // The facing decides where the mouth is. For 2 the ball comes to lie 40 left and 9 less in y
    // than the dog, and the facing is kept as the ball's placement.
    dog._arrow = 2;
    dog.AcceptMessage(Message("DropBall", 40));
    EXPECT_TRUE(dog._handObject.empty());
    EXPECT_FLOAT_EQ(ball.x, 400.0f - 40.0f);
    EXPECT_FLOAT_EQ(ball.y, 300.0f - 9.0f);
    EXPECT_FLOAT_EQ(ball.yBound, 33.0f);
    EXPECT_EQ(dog._handObjects["Ball"].placement, 2);

    const int before = assertions();
    dog.AcceptMessage(Message("DropBall", 40));
    EXPECT_EQ(assertions(), before + 1) << "dropping without the ball is reported";
    EXPECT_TRUE(logHas("Dog haven't ball, but try to drop it"));

    dog.AcceptMessage(Message("TakeBall"));
    // The ball is put down before the move takes effect: it lies at 400 - 40 = 360, where the old
    // mouth was, and not at 160.
    dog.SetPosition(IPoint(200, 200));
    EXPECT_FLOAT_EQ(ball.x, 400.0f - 40.0f) << "moved away, the dog leaves the ball where it stood";
    EXPECT_TRUE(dog._handObject.empty());
}

TEST_F(DogMessages, KeyPressInDeveloperModeChangesNothing)
{
    TestDog dog;
    dog.PlayAnim("Dog_Look", 1.0f, 1);
    info.setBool("DevMode", true);
    dog.AcceptMessage(Message("KeyPress", -119));
    EXPECT_EQ(dog.queue(), std::vector<std::string>{"7:Dog_Look"});
    // The message did arrive, and the handler sent the dog no further one.
    EXPECT_EQ(dog.received, std::vector<std::string>{"KeyPress"});
}

TEST_F(DogMessages, FinishingALyingDogWithTheBallKeepsItInTheMouthUntilItStandsThenDropsIt)
{
    TestDog dog;
    dog.giveStays({"Dog_Laying1", "Dog_Sitting1"});
    // Getting up from lying takes two steps, lying to sitting and sitting to standing, each played
    // as its animation reversed; the minus sign in the queue marks that.
    dog._currentAnim = "Dog_Laying1";
    dog._handObject = "Ball";
    dog.FastFinishCurrentBehaviuor(true);
    EXPECT_EQ(dog.queue(), (std::vector<std::string>{"7:-Dog_Lay", "7:-Dog_Sit"}));
    EXPECT_EQ(dog._handObject, "Ball");
    // Stands for the two animations having been played. Only then does choosing the next behaviour
    // find the ball still in the mouth and queue its drop.
    dog.actions().clear();
    dog.ChooseNextBehaviour();
    ASSERT_FALSE(dog.actions().empty());
    EXPECT_EQ(dog.actions().back().animationName, "Dog_DropBall") << "with nothing left to do it drops the ball";

    // A sitting dog needs only the second of the two steps.
    TestDog sitting;
    sitting.giveStays({"Dog_Sitting1"});
    sitting._currentAnim = "Dog_Sitting1";
    sitting.FastFinishCurrentBehaviuor(true);
    EXPECT_EQ(sitting.queue(), std::vector<std::string>{"7:-Dog_Sit"});
}

TEST_F(DogMessages, TheScriptFunctionsActOnTheCurrentDog)
{
    TestDog dog;
    for (const char* name : {"Dog_WalkTo", "Dog_WalkToObject", "Dog_PlayAnim", "Dog_PlayReversedAnim",
                             "Dog_RunRandomWalking", "Dog_FastFinishCurrentBehav", "Dog_RunPlayBall", "Dog_SetName"}) {
        // The type of a name Lua does not know is "nil" and raises no error, so a missing function
        // fails under its own name and the loop goes on.
        Core::DoString(std::string("isFunction = type(") + name + ") == 'function'");
        EXPECT_TRUE(LuaGlobal<bool>("isFunction")) << name;
    }
    // The last argument of Dog_WalkTo chooses between running, kind 4, and walking, kind 2. The
    // calls are queued one after the other and none replaces the one before.
    Core::DoString("Dog_WalkTo(IPoint(10, 20), 3, 1.0, true) Dog_WalkTo(IPoint(30, 40), -1, 1.0, false) "
                   "Dog_PlayReversedAnim('Dog_Sit', 1.0, 2, false)");
    ASSERT_EQ(dog.queue(), (std::vector<std::string>{"4:", "2:", "7:-Dog_Sit"}));
    EXPECT_EQ(dog.actions()[0].target, IPoint(10, 20));
    EXPECT_EQ(dog.actions()[2].count, 2);

    Core::DoString("Dog_SetName('Rex')");
    // The name must be found both through its own getter and under the key by which other code
    // reads it as a string.
    EXPECT_EQ(info.GetDogName(), "Rex");
    EXPECT_EQ(static_cast<IGameInfo&>(info).getString("local:DogName", ""), "Rex");
}

// Every person's script function the scripts may call, of the farmer, Tom,
// Linda and the dog: a name missing from the registration would reach the
// scripts as a call of nil.
TEST_F(DogMessages, EveryPersonsScriptFunctionIsRegistered)
{
    // The functions are looked up and never called, so none needs its person to be ready.
    const char* const names[] = {
        "LP_WalkTo", "Tom_WalkTo", "Linda_WalkTo", "Dog_WalkTo", "Tom_RunTo", "Tom_SlinkTo", "Tom_RunChickenTo",
        "LP_WalkBroom", "LP_WalkToObject", "Tom_WalkToObject", "Dog_WalkToObject", "LP_WalkBroomToObject",
        "LP_PlayAnim", "Tom_PlayAnim", "Linda_PlayAnim", "Dog_PlayAnim", "LP_PlayReversedAnim",
        "Tom_PlayReversedAnim", "Linda_PlayReversedAnim", "Dog_PlayReversedAnim", "LP_AddTalkAction",
        "Tom_AddTalkAction", "Linda_AddTalkAction", "AddTalkWindowToLastAction", "AddPhraseToLastAction",
        "LP_AddShowDreamCloudToLastAction", "LP_AddMessageToLastAction", "TalkPhrase", "LP_ShowDream",
        "LP_SetNotShowPhraseTime", "RunIdle", "LP_RunRandomWalking", "Tom_RunRandomWalking", "Dog_RunRandomWalking",
        "LP_FastFinishCurrentBehav", "Dog_FastFinishCurrentBehav", "LP_RunHelloPlayer", "LP_RunFeedHen",
        "LP_RunTalkWithDog", "LP_RunTalkPhone", "LP_PutInHouse", "Tom_RunSprinkler", "Tom_RunCatchChicken",
        "Tom_RunFall", "Tom_RunTalkChicken", "Dog_RunPlayBall", "Dog_SetName", "LP_SetPosition", "LP_getX", "LP_getY",
        "LP_GetPurchaseProgress"};
    for (const char* name : names) {
        Core::DoString(std::string("isFunction = type(") + name + ") == 'function'");
        EXPECT_TRUE(LuaGlobal<bool>("isFunction")) << name;
    }
}

} // namespace
