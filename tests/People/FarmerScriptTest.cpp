// The scripts' farmer: the functions that drive the current farmer, the
// garden's or the hall's as the scripts choose the scene, his talk attached
// to his queue, and none once he is gone; the purchase progress they read.
#include "App/PersonSet.h"
#include "FarmerQueueSupport.h"
#include "Garden/Garden.h"
#include "People/HallPurchaseIndex.h"
#include "People/MessageValues.h"

namespace {

using FarmerScript = FarmerInHall;

// The fixture's farmer plays the hall's part and a second one the garden's, so a command that
// reached the wrong queue would show up in the other.
TEST_F(FarmerScript, TheScriptsWalkTheFarmerOfTheChosenScene)
{
    auto garden = std::make_unique<Farmer>(true);
    // The queue is emptied so that the checks below see just what the scripts add.
    garden->_actions.clear();
    gardenFarmer = garden.get();
    hallFarmer = farmer.get();

    // The queue's description gives the kind, the place and the arrow, so the last number of each
    // call does not appear in the expected text.
    Core::DoString("SelectHall() LP_WalkTo(IPoint(20, 10), 2, 1.0) LP_WalkBroom(IPoint(5, 6), 1, 0.5)");
    EXPECT_EQ(queue(), (std::vector<std::string>{"walk 20 10 2", "sweep 5 6 1"}));
    EXPECT_TRUE(garden->_actions.empty());
    Core::DoString("SelectGarden() LP_WalkTo(IPoint(10, 20), 1, 1.0)");
    EXPECT_EQ(DescribeQueue(garden->_actions), std::vector<std::string>{"walk 10 20 1"});
    EXPECT_EQ(queue().size(), 2u);
    // The garden is still the chosen scene here, so the place is set on, and read back from, the
    // garden's farmer.
    Core::DoString("LP_SetPosition(IPoint(33, 44)) gx = LP_getX() gy = LP_getY()");
    EXPECT_TRUE(garden->_actions.empty()) << "a new place ends what he was doing";
    EXPECT_FLOAT_EQ(LuaGlobal<float>("gx"), 33.0f);
    EXPECT_FLOAT_EQ(LuaGlobal<float>("gy"), 44.0f);
    garden.reset();
}

TEST_F(FarmerScript, StaysAndAnimationsAreQueuedAsTheScriptsAsk)
{
    // A time of -1 asks for an endless stay, while 1.5 gives one that ends. The random walking
    // asks for no walks, so it answers true and adds nothing: four actions come from five calls.
    Core::DoString("RunIdle(-1, 2, false) RunIdle(1.5, 6, true) LP_PlayAnim('Wave', 1.5, 2, true) "
                   "LP_PlayReversedAnim('Bow', 1.0, 1, false) walked = LP_RunRandomWalking(0, 'Hi')");
    ASSERT_EQ(farmer->_actions.size(), 4u);
    const PersonAction& open = farmer->_actions[0];
    EXPECT_EQ(open.kind, PersonAction::kWait);
    EXPECT_TRUE(open.endless);
    EXPECT_EQ(open.arrow, 2);
    EXPECT_FALSE(farmer->_actions[1].endless);
    EXPECT_TRUE(farmer->_actions[1].mirror);
    EXPECT_EQ(DescribeAction(farmer->_actions[2]), "Wave x2 mirrored");
    EXPECT_EQ(DescribeAction(farmer->_actions[3]), "Bow back");
    EXPECT_TRUE(LuaGlobal<bool>("walked"));
}

TEST_F(FarmerScript, TalkIsAttachedToTheLastActionWithItsDelayAndValues)
{
    // The talk functions add to the last action in the queue, so RunIdle has to come first. The
    // four messages then share that one wait, in the order of the calls.
    Core::DoString("RunIdle(4, 0, false) AddTalkWindowToLastAction(0.5, 'T1') AddPhraseToLastAction(1.0, 'P1') "
                   "LP_AddShowDreamCloudToLastAction(1.5, 'Dream', 2.5) "
                   "LP_AddMessageToLastAction(Message('Own', 'x'), 2.0)");
    ASSERT_EQ(farmer->_actions.size(), 1u);
    const std::vector<TimedMessage>& timed = farmer->_actions[0].timedMessages;
    EXPECT_EQ(DescribeMessages(timed),
              (std::vector<std::string>{"TalkText/T1", "TalkPhrase/P1", "ShowDreamCloud/Dream", "Own/x"}));
    ASSERT_EQ(timed.size(), 4u);
    // Each message keeps its own delay, counted apart from its contents: the dream cloud's 1.5 is
    // its delay, and its 2.5 travels in the message as "time".
    EXPECT_FLOAT_EQ(timed[0].delay, 0.5f);
    EXPECT_FLOAT_EQ(timed[3].delay, 2.0f);
    EXPECT_FLOAT_EQ(MessageValues::Float(timed[2].message, "time"), 2.5f);

    // With the queue empty, LP_AddTalkAction has nothing to attach to and must bring an action of
    // its own. Its last argument arrives as the message's "needAction".
    farmer->_actions.clear();
    Core::DoString("LP_AddTalkAction(0.5, 'T2', true)");
    ASSERT_EQ(farmer->_actions.size(), 1u);
    ASSERT_EQ(farmer->_actions[0].timedMessages.size(), 1u);
    EXPECT_TRUE(MessageValues::Bool(farmer->_actions[0].timedMessages[0].message, "needAction"));

    // TalkPhrase goes straight to the farmer's own handler, which records it in received, so no
    // update is needed before the check.
    Core::DoString("TalkPhrase('Greeting') LP_SetNotShowPhraseTime(4)");
    EXPECT_EQ(farmer->received.back(), "TalkPhrase/Greeting") << "delivered at once";
    EXPECT_FLOAT_EQ(farmer->GetTalkHold(), 4.0f);
}

TEST_F(FarmerScript, TheGreetingAndTheHouseAreStartedByScript)
{
    // The constructor reads the settings file, so the new stay point must be written before the
    // new farmer is made. The old one goes first, which keeps two from being alive at once.
    farmer.reset();
    writeSettings(FarmerSettingsXml(
        {{"StayPoint", "<Point namePoint='Barn' person='Radur'><PosRadur x='7' y='8' arrow='1'/></Point>"}}));
    farmer = std::make_unique<Farmer>(false);
    farmer->_actions.clear();
    Core::DoString("LP_RunHelloPlayer('Barn')");
    ASSERT_EQ(farmer->_actions.size(), 1u);
    EXPECT_EQ(DescribeMessages(farmer->_actions[0].startMessages), std::vector<std::string>{"StartHelloPlayer"});
    // Going into the house calls LP_AfterAction, so the scripts must have that function by then.
    // The two seconds become 2 - 0.5 = 1.5 and a last 0.5, and the greeting queued before is gone.
    Core::DoString("function LP_AfterAction() end LP_PutInHouse(2)");
    EXPECT_EQ(queue(), (std::vector<std::string>{"wait 1.5", "wait 0.5"}));
}

TEST_F(FarmerScript, PurchaseProgressIsTheHallsVariantBelowIndexTwenty)
{
    hall->Buy(2);
    // Three cases: a bought purchase, one not bought, whose answer is whatever variant the hall
    // gives, and index 21, which is past the limit of twenty and answers 0.
    Core::DoString("bought = LP_GetPurchaseProgress('" + HallPurchaseName(2) + "') "
                   "notBought = LP_GetPurchaseProgress('" + HallPurchaseName(3) + "') "
                   "late = LP_GetPurchaseProgress('" + HallPurchaseName(21) + "')");
    EXPECT_EQ(LuaGlobal<int>("bought"), 1);
    EXPECT_EQ(LuaGlobal<int>("notBought"), hall->GetPurchaseVariant(3));
    EXPECT_EQ(LuaGlobal<int>("late"), 0) << "the hall keeps eight purchases: it was never asked for the 21st";
    // Asking the hall about an index it does not keep would count as an assertion, so a count of
    // zero shows that the limit was applied first.
    EXPECT_EQ(assertions(), 0);

    // An unknown name also answers 0, and just the log tells it from a real purchase without
    // progress.
    Core::DoString("unknown = LP_GetPurchaseProgress('Spaceship')");
    EXPECT_EQ(LuaGlobal<int>("unknown"), 0);
    EXPECT_TRUE(logHas("No such purchase: Spaceship"));
}

TEST_F(FarmerScript, WithoutAFarmerTheFunctionsDoNothingAndSaySoOnce)
{
    farmer.reset();
    ASSERT_EQ(currentPersons.farmer, nullptr);
    // Four calls are made without a farmer, and the ones that return something fall back to false
    // and 0.
    Core::DoString("LP_WalkTo(IPoint(1, 1), 1, 1.0) RunIdle(1, 0, false) walked = LP_RunRandomWalking(2, 'x') "
                   "x = LP_getX()");
    EXPECT_FALSE(LuaGlobal<bool>("walked"));
    EXPECT_FLOAT_EQ(LuaGlobal<float>("x"), 0.0f);
    const std::string logged = log->logged();
    const std::string line = "No such person us Radur";
    const std::size_t first = logged.find(line);
    ASSERT_NE(first, std::string::npos);
    // The second search starts one character past the first hit, so it finds a repeat and not the
    // same line again.
    EXPECT_EQ(logged.find(line, first + 1), std::string::npos) << "said once";
}

} // namespace
