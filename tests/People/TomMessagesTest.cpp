// Tom's own message handler, his mouse and his step sounds, and the script
// functions that reach the current Tom: the ice's open and close, the
// tutorial's batches, the purchases he is to talk about, the names he
// leaves to his script and the base, the arrows he refuses, and the pose
// editor of developer mode.
#include "App/PersonSet.h"
#include "Garden/Garden.h"
#include "MM/Manager.h"
#include "People/HallPurchaseIndex.h"
#include "PersonAnimationFixtures.h"
#include "Support/HeadlessDevice.h"
#include "Support/ToneSamples.h"
#include "TomTestSupport.h"
#include "math/Random.h"

namespace {

// Sends messages to a TestTom, or calls his mouse, sound and script functions, and checks what
// follows: his mode and queue, the list of messages he received, or a Lua global. Lua functions
// defined by a test stand in for his scripts and record that they ran, with what argument or in
// which state. The script functions find him through the program's current Tom, so that pointer
// decides whether they do anything. The random seed is fixed, as the tutorial's batches are drawn
// at random.
class TomMessages : public TomTest
{
public:
    static void SetUpTestSuite() { DeviceTest::SetUpTestSuite(); }

protected:
    void SetUp() override
    {
        TomTest::SetUp();
        math::SeedRandom(3);
    }
};

TEST_F(TomMessages, IceOpenIsPassedOnAndALaterFinishClosesItThroughHimAgain)
{
    TestTom tom;
    tom.AcceptMessage(Message("IceOpen"));
    // The flag remembers that the ice is open, so that whatever cuts him short later knows it has
    // to be closed.
    EXPECT_TRUE(tom._iceClose);
    tom.Wait(5.0f);
    // The closing message comes back through his own handler, which is why it stands in the
    // received list, and the flag is cleared with it.
    tom.FinishDialogAction(false);
    EXPECT_FALSE(tom._iceClose);
    EXPECT_EQ(tom.received, (std::vector<std::string>{"IceOpen", "IceClose"}));
}

TEST_F(TomMessages, TheTutorialQueuesBatchesUntilItEnds)
{
    writeSettings(TomSettingsXml("<Train><Point name='TrainHello' x='300' y='310' arrow='5'/></Train>"));
    TestTom tom;
    // The point is looked up before the mode changes; otherwise an unknown name would leave him in
    // the tutorial with an empty queue.
    tom.AcceptMessage(Message("StartTutorial", "Nowhere"));
    EXPECT_EQ(tom.GetLogicMode(), PeopleParent::kNormalMode) << "no such train point: dropped";
    EXPECT_TRUE(tom.actions().empty());

    tom.AcceptMessage(Message("StartTutorial", "TrainHello"));
    EXPECT_EQ(tom.GetLogicMode(), PeopleParent::kTutorialMode);
    ASSERT_FALSE(tom.actions().empty());
    // He walks to the train point first, and the first batch of pauses follows behind that walk.
    EXPECT_EQ(tom.actions()[0].kind, PersonAction::kWalk);
    EXPECT_EQ(tom.actions()[0].target, IPoint(300, 310));
    EXPECT_EQ(tom.actions()[0].arrow, 5);
    EXPECT_FLOAT_EQ(tom.actions()[0].walkSpeed, 6.0f);
    // Each batch ends with one request for more, so this count is the number of batches queued so
    // far.
    const auto endsAsking = [&tom] {
        int asking = 0;
        for (const PersonAction& a : tom.actions())
            for (const TimedMessage& m : a.endMessages)
                asking += m.message.is("AddTutorialAnim");
        return asking;
    };
    EXPECT_EQ(endsAsking(), 1);

    const std::size_t before = tom.actions().size();
    tom.AcceptMessage(Message("AddTutorialAnim"));
    // A batch has at least 30 actions, and more when a dance, which takes three, is among its
    // choices.
    EXPECT_GE(tom.actions().size(), before + 30);
    EXPECT_EQ(endsAsking(), 2);
    tom.FastFinishCurrentBehaviuor(true);
    EXPECT_GE(tom.actions().size(), before + 30) << "nothing else ends the tutorial";

    // Only now does the mode go back to normal, and the queue goes with it.
    tom.AcceptMessage(Message("EndTutorial"));
    EXPECT_EQ(tom.GetLogicMode(), PeopleParent::kNormalMode);
    EXPECT_TRUE(tom.actions().empty());
    tom.AcceptMessage(Message("AddTutorialAnim"));
    EXPECT_TRUE(tom.actions().empty()) << "outside the tutorial the request is dropped";
}

TEST_F(TomMessages, EachNewPurchaseIsAppendedThenSwappedWithTheFirst)
{
    TestTom tom;
    for (int index : {0, 1, 2})
        tom.AcceptMessage(Message("BuyNewPurchase", HallPurchaseName(index)));
    std::vector<int> order;
    for (const auto& p : tom._recentPurchases)
        order.push_back(p.index);
    // Each newcomer goes to the back and then trades places with the front: 0, then 0 1 becomes 1
    // 0, then 1 0 2 becomes 2 0 1. The newest is first, but the rest are not in order of age.
    EXPECT_EQ(order, (std::vector<int>{2, 0, 1}));

    tom.AcceptMessage(Message("DesignPurchase", HallPurchaseName(0)));
    EXPECT_EQ(tom._recentPurchases.size(), 3u) << "a design of a purchase already listed adds nothing";
    info.setLocalBool("ActiveJoe", true);
    tom.AcceptMessage(Message("BuyNewPurchase", HallPurchaseName(3)));
    EXPECT_EQ(tom._recentPurchases.size(), 3u) << "the farmer talks about purchases while he is about";
}

TEST_F(TomMessages, AGardenPurchaseIsNoFailedCheckButANameNoSceneHasIsOne)
{
    Garden garden("Garden", static_cast<const Core::XmlNode*>(nullptr));
    Purchase bench;
    bench.name = "Bench";
    // The name has to be in the garden's list before the message arrives, since that is where a
    // name the hall lacks is looked for.
    garden.purchases.push_back(bench);
    TestTom tom;
    tom.AcceptMessage(Message("BuyNewPurchase", "Bench"));
    EXPECT_EQ(info.getLocalInt("NumOfAssert", 0), 0) << "the garden's bench is no hall purchase";
    ASSERT_EQ(tom._recentPurchases.size(), 1u);
    // The bench is still remembered, under the index that marks it as none of the hall's
    // purchases.
    EXPECT_EQ(tom._recentPurchases.front().index, kNoHallPurchase);

    tom.AcceptMessage(Message("BuyNewPurchase", "Bnch"));
    EXPECT_EQ(info.getLocalInt("NumOfAssert", 0), 1);
}

TEST_F(TomMessages, NamesHeDoesNotHandleReachHisScriptFirstAndThenTheBase)
{
    // The stub notes his state at the moment it is called, which shows the order: "Stay" means the
    // script ran before the base took up the new behaviour.
    Core::DoString("seen = '' function Tom_AcceptMessage(m) "
                   "seen = m:getPublisher() .. ' while ' .. GetPers('Tom'):GetState() end");
    TestTom tom;
    tom.AcceptMessage(Message("SetBehaviour", "Fishing"));
    EXPECT_EQ(LuaGlobal<std::string>("seen"), "SetBehaviour while Stay");
    EXPECT_EQ(tom.GetState(), "Fishing");

    // The state is now the one set by the first message, so the base did get it after the script.
    tom.AcceptMessage(Message("TalkPhrase", "TomHi"));
    EXPECT_EQ(LuaGlobal<std::string>("seen"), "TalkPhrase while Fishing");

    Core::DoString("seen = ''");
    // In normal mode there is no tutorial to end, yet the script must not be offered the message.
    tom._logicMode = PeopleParent::kNormalMode;
    tom.AcceptMessage(Message("EndTutorial"));
    EXPECT_EQ(LuaGlobal<std::string>("seen"), "") << "a name he handles is consumed even when it does nothing";
}

TEST_F(TomMessages, TheEndOfABuyCallsHisOwnNotBuyOrIsBuyWithThePurchase)
{
    Core::DoString("bought = '' function Tom_NotBuy() bought = 'Tom not' end "
                   "function Tom_IsBuy(p) bought = 'Tom is ' .. p end");
    TestTom tom;
    // The end of a buy without a purchase calls the one function; a buy that went through calls
    // the other with the message's data as its argument.
    tom.AcceptMessage(Message("EndBuy"));
    EXPECT_EQ(LuaGlobal<std::string>("bought"), "Tom not");
    tom.AcceptMessage(Message("IsBuy", "P2"));
    EXPECT_EQ(LuaGlobal<std::string>("bought"), "Tom is P2");
    EXPECT_EQ(tom._logicMode, PeopleParent::kNormalMode);
}

TEST_F(TomMessages, RotateTakesAnArrowOfZeroToSevenAndRefusesAnyOther)
{
    // He starts at 3, so a refused value shows as 3. "lots" is not refused: it reads as 0, which
    // is in range, and he turns there.
    const struct
    {
        const char* data;
        int arrow;
    } cases[] = {{"0", 0}, {"7", 7}, {"8", 3}, {"-1", 3}, {"lots", 0}};
    for (const auto& c : cases) {
        TestTom tom;
        tom._arrow = 3;
        tom.AcceptMessage(Message("Rotate", c.data));
        EXPECT_EQ(tom._arrow, c.arrow) << c.data;
    }
    EXPECT_TRUE(logHas("\"Rotate\" with the arrow \"8\" refused"));
}

TEST_F(TomMessages, InDeveloperModeF8PosesHimAndTheArrowsTurnThroughTheEditorAnimations)
{
    info.setBool("DevMode", true);
    TestTom tom;
    for (const char* name : {"Tom_EdA", "Tom_EdB", "Tom_EdC"})
        tom._editorAnims[name];
    tom.AcceptMessage(Message("KeyPress", "-119"));
    EXPECT_TRUE(tom._editorPose);
    EXPECT_EQ(tom._currentAnim, "Tom_EdA");
    // From the first pose, one step back wraps round to the last, a step forward wraps to the
    // first and another reaches the second. The next key mirrors that pose, and a key without a
    // meaning here changes nothing.
    const struct
    {
        const char* key;
        const char* shown;
        bool mirrored;
    } steps[] = {{"-37", "Tom_EdC", false}, {"-39", "Tom_EdA", false}, {"-39", "Tom_EdB", false},
                 {"-38", "Tom_EdB", true},  {"65", "Tom_EdB", true}};
    for (const auto& s : steps) {
        tom.AcceptMessage(Message("KeyPress", s.key));
        EXPECT_EQ(tom._currentAnim, s.shown) << s.key;
        EXPECT_EQ(tom._mirrored, s.mirrored) << s.key;
    }
    // The same key leaves the editor again.
    tom.AcceptMessage(Message("KeyPress", "-119"));
    EXPECT_FALSE(tom._editorPose);
}

TEST_F(TomMessages, AClickInHisBoxIsTakenExceptAtTheHallsTableWhereItSkipsThePhrase)
{
    Core::DoString("clicked = 0 function TomOnClick(m) clicked = clicked + 1 end");
    // For a Tom at (300, 550) the box takes in its left edge, x 275, but not its right, x 325; the
    // row at y 609 is inside and the one at 610 outside. In the hall the same click is not taken,
    // nor is one on him when he stands at y 732.
    const struct
    {
        bool inGarden;
        IPoint at;
        IPoint click;
        bool taken;
    } cases[] = {
        {false, IPoint(300, 550), IPoint(300, 560), false},
        {true, IPoint(300, 550), IPoint(300, 560), true},
        {true, IPoint(300, 550), IPoint(275, 609), true},
        {true, IPoint(300, 550), IPoint(325, 560), false},
        {true, IPoint(300, 550), IPoint(300, 610), false},
        {true, IPoint(300, 732), IPoint(300, 740), false},
    };
    int clicks = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.click.x) + "," + std::to_string(c.click.y));
        TestTom tom(c.inGarden);
        tom.x = static_cast<float>(c.at.x);
        tom.y = static_cast<float>(c.at.y);
        tom.MouseMove(c.click);
        EXPECT_EQ(tom.MouseDown(c.click), c.taken);
        // The Lua counter runs on through all cases, so it is compared with a running total, to
        // which a taken click adds one.
        clicks += c.taken;
        EXPECT_EQ(LuaGlobal<int>("clicked"), clicks);
        if (!c.taken) {
            EXPECT_EQ(tom.received, (std::vector<std::string>{"SkipCurrentPhrase"}));
        }
    }
}

TEST_F(TomMessages, HisStepsSoundOnceOnFramesTwoAndFifteen)
{
    ASSERT_TRUE(RegisterTone("TomWalk1", 20.0));
    // Voices still playing from earlier would be counted below, so they are stopped first.
    MM::Manager::Instance().Stop();
    TestTom tom(true);
    auto walk = OneColour("tom-walk", 80, 2, 8, 26);
    tom._walkAnims["Tom_InGarden_Walk1"] = walk;
    tom._currentAnim = "Tom_InGarden_Walk1";
    tom._walking = true;
    // A frame sounds when it is reached, not while it stays: the three 2s in a row give one sound,
    // the two 15s one more, and the 2 after the other frames a third.
    for (int frame : {0, 1, 2, 2, 2, 3, 14, 15, 15, 16, 2}) {
        walk->SetFrame(frame);
        tom.UpdateAnimSounds();
    }
    EXPECT_EQ(MM::Manager::Instance().voiceCountOf("TomWalk1"), 3);
    MM::Manager::Instance().Stop();
}

TEST_F(TomMessages, TheScriptFunctionsReachTheCurrentTomWithTheTwoSpecialGaitsCrossed)
{
    TestTom tom;
    Core::DoString("Tom_WalkTo(IPoint(10, 20), 3, 1.0) Tom_RunTo(IPoint(30, 40), -1, 1.0) "
                   "Tom_SlinkTo(IPoint(50, 60), -1, 1.0) Tom_RunChickenTo(IPoint(70, 80), -1, 1.0) "
                   "Tom_PlayAnim('Tom_Clean', 1.0, 2, true) Tom_PlayReversedAnim('Tom_Sit', 1.0, 1, false) "
                   "Tom_AddTalkAction(0.5, 'TomHi', true)");
    // Seven calls leave six actions, because the talk is not put in this queue.
    EXPECT_EQ(tom.queue(), (std::vector<std::string>{"2:", "4:", "6:", "5:", "7:Tom_Clean", "7:Tom_Sit"}));
    EXPECT_EQ(tom.actions()[2].target, IPoint(50, 60)) << "Tom_SlinkTo queues the chase gait";
    EXPECT_EQ(tom.actions()[3].target, IPoint(70, 80)) << "Tom_RunChickenTo queues the slink";
    EXPECT_TRUE(tom.actions()[4].mirror);
    EXPECT_TRUE(tom.actions()[5].reversed);
    // Asked for no walks at all, it still reports success and queues nothing, as the count of six
    // below confirms.
    Core::DoString("walked = Tom_RunRandomWalking(0, 'TomHi') talked = Tom_RunTalkChicken('')");
    EXPECT_TRUE(LuaGlobal<bool>("walked"));
    EXPECT_FALSE(LuaGlobal<bool>("talked")) << "no coop";

    // The earlier call left "walked" true, so the false read at the end comes from the call made
    // without a current Tom.
    currentPersons.tom = nullptr;
    Core::DoString("Tom_RunTo(IPoint(1, 1), -1, 1.0) Tom_RunFall('Coop', 1) walked = Tom_RunRandomWalking(1, 'x')");
    EXPECT_EQ(tom.actions().size(), 6u) << "without a current Tom nothing is queued";
    EXPECT_FALSE(LuaGlobal<bool>("walked"));
}

} // namespace
