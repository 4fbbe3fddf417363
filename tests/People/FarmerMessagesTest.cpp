// The farmer's own message handler: what reaches his scene and in which
// order, the names he leaves to his script and the base, the walk to a hand
// object in front of his queue, the purchases he is to talk about, shopping,
// the tutorial, the phone dialogs, the arrows he refuses, the developer keys
// and his answer to "GetYourObjects".
#include "App/GameInfo.h"
#include "FarmerQueueSupport.h"
#include "Garden/Garden.h"
#include "People/HallPurchaseIndex.h"

namespace {

// A hall that keeps, with each message it is given, whether the farmer's
// ice was already marked open.
class IceWatchingHall : public RecordingHall
{
public:
    // The flag is read before the message is passed on, so each entry holds the farmer's state at
    // the moment the hall was told.
    void AcceptMessage(const Message& message) override
    {
        if (watched)
            iceWhenTold.push_back(watched->_iceClose);
        RecordingHall::AcceptMessage(message);
    }
    // Borrowed, and null until a test sets it. It must be set back to null before the farmer goes
    // if the hall outlives him.
    Farmer* watched = nullptr;
    std::vector<bool> iceWhenTold;
};

class FarmerMessages : public FarmerInHall
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because it creates the farmer. The script handler then
        // records every name and answers SetBehaviour "Outer" by sending "Inner" from within the
        // call; "Inner" does not match the condition, so the nesting stops after one level.
        FarmerInHall::SetUp();
        // His script handler keeps the names it is given.
        Core::DoString("scriptSaw = '' function Radur_AcceptMessage(m) scriptSaw = scriptSaw .. m:getPublisher() .. ';' "
                       "if m:getPublisher() == 'SetBehaviour' and m:getData() == 'Outer' then "
                       "GetPers('Radur'):AcceptMessage(Message('SetBehaviour', 'Inner')) end end");
    }
    std::string scriptSaw() { return LuaGlobal<std::string>("scriptSaw"); }
    // Each wait has its own length, 1, 2, 3 and so on, so a changed order shows in the described
    // queue.
    void queueWaits(int n)
    {
        for (int i = 0; i < n; ++i)
            farmer->Wait(float(i + 1));
    }
    std::vector<int> recentIndexes() const
    {
        std::vector<int> indexes;
        for (const auto& p : farmer->_recentPurchases)
            indexes.push_back(p.index);
        return indexes;
    }
};

TEST_F(FarmerMessages, TheIceReachesTheSceneBeforeItIsMarkedAndALaterCloseClearsIt)
{
    // The fixture's pair goes first, the farmer before his hall as in TearDown, so that the
    // watching hall and its farmer are the only ones present.
    farmer.reset();
    hall.reset();
    auto watching = std::make_unique<IceWatchingHall>();
    Farmer him(false);
    watching->watched = &him;
    him.AcceptMessage(Message("IceOpen"));
    EXPECT_EQ(watching->received, (std::vector<std::string>{"IceOpen"}));
    EXPECT_EQ(watching->iceWhenTold, (std::vector<bool>{false})) << "the scene hears it first";
    EXPECT_TRUE(him._iceClose);
    him.AcceptMessage(Message("IceClose"));
    EXPECT_FALSE(him._iceClose);
    watching->received.clear();
    him.Wait(5.0f);
    // The wait gives the finish an action to work on; with the ice mark already cleared, it must
    // tell the hall nothing.
    him.FinishDialogAction(false);
    EXPECT_EQ(watching->received, std::vector<std::string>{}) << "a closed ice is not closed again";
    // The farmer was declared after the hall and is destroyed before it, so the hall must not keep
    // his address.
    watching->watched = nullptr;
}

TEST_F(FarmerMessages, NamesHeDoesNotTakeGoToHisScriptFirstThenToTheBase)
{
    farmer->AcceptMessage(Message("SetBehaviour", "Outer"));
    // The script hears "Outer" and sends "Inner", which passes through script and base completely,
    // and only then does the base handle "Outer". Had the base gone first, "Inner" would be the
    // behaviour left at the end.
    EXPECT_EQ(scriptSaw(), "SetBehaviour;SetBehaviour;");
    EXPECT_EQ(farmer->_behaviourName, "Outer") << "the base set the behaviour after the script's own";

    // Names of his own tables never reach the script.
    farmer->AcceptMessage(Message("ResetActions"));
    farmer->AcceptMessage(Message("StartTakePhone"));
    // The record is unchanged from above, so neither of the two names was offered to the script.
    EXPECT_EQ(scriptSaw(), "SetBehaviour;SetBehaviour;");
}

TEST_F(FarmerMessages, KeysActOnlyInDeveloperModeAndAreConsumedEitherWay)
{
    // The key comes as its decimal character code in text form, 115 being 's'.
    farmer->AcceptMessage(Message("KeyPress", "115"));
    EXPECT_FALSE(farmer->_editorActive);
    EXPECT_EQ(scriptSaw(), "") << "consumed outside developer mode";

    info.setBool("DevMode", true);
    farmer->AcceptMessage(Message("KeyPress", "115"));
    EXPECT_TRUE(farmer->_editorActive) << "'s' switches the map editor";
    EXPECT_EQ(scriptSaw(), "");
}

TEST_F(FarmerMessages, TheWalkToAHandObjectAndItsPickUpGoInFrontOfTheQueue)
{
    // An object's position becomes the walk's target, and its placement the arrow he takes there.
    farmer->_handObjects["Broom"].position = IPoint(20, 10);
    farmer->_handObjects["Broom"].placement = 3;
    farmer->_handObjects["Basket"].position = IPoint(10, 20);
    farmer->_handObjects["Basket"].placement = 5;
    queueWaits(3);
    farmer->AcceptMessage(Message("WalkToObject", "Broom"));
    // The new pair stands in front in its own order, walk before pick-up, and the three waits keep
    // theirs behind it.
    EXPECT_EQ(queue(), (std::vector<std::string>{"walk 20 10 3", "Broom_Take", "wait 1", "wait 2", "wait 3"}));
    // He is told to take the object by the pick-up animation, not when the walk is queued.
    EXPECT_EQ(DescribeMessages(farmer->_actions[1].startMessages), std::vector<std::string>{"TakeObject/Broom"});
    EXPECT_TRUE(farmer->_queueChanged);

    // A basket without a scene object to ask counts as full.
    farmer->_actions.clear();
    farmer->AcceptMessage(Message("WalkToObject", "Basket"));
    EXPECT_EQ(queue(), (std::vector<std::string>{"walk 10 20 5", "Basket_Take"}));
    EXPECT_EQ(DescribeMessages(farmer->_actions[1].startMessages), std::vector<std::string>{"TakeObject/Basket"});

    farmer->_actions.clear();
    farmer->AcceptMessage(Message("WalkToObject", "Nothing"));
    EXPECT_TRUE(farmer->_actions.empty()) << "no such object: refused";
    EXPECT_TRUE(logHas("WalkToObject refused"));
}

TEST_F(FarmerMessages, NewPurchasesSwapTheNewestToTheFrontAndAListedDesignChangesNothing)
{
    const std::string a = HallPurchaseName(1), b = HallPurchaseName(2), c = HallPurchaseName(3);
    farmer->AcceptMessage(Message("BuyNewPurchase", a));
    EXPECT_TRUE(farmer->_recentPurchases.empty()) << "while he is not about, nothing is kept";

    info.setLocalBool("ActiveJoe", true);
    for (const std::string& name : {a, b, c})
        farmer->AcceptMessage(Message("BuyNewPurchase", name));
    // Each new entry is appended and then swapped with the front: 1, then 2 1, then 2 1 3 becomes
    // 3 1 2. The order behind the front is therefore not by age.
    EXPECT_EQ(recentIndexes(), (std::vector<int>{3, 1, 2}));

    // Purchase 1 is already listed, so it is neither added again nor moved forward.
    farmer->AcceptMessage(Message("DesignPurchase", a));
    EXPECT_EQ(recentIndexes(), (std::vector<int>{3, 1, 2}));
    farmer->AcceptMessage(Message("DesignPurchase", HallPurchaseName(4)));
    // The same swap as above: 3 1 2 4 becomes 4 1 2 3.
    EXPECT_EQ(recentIndexes(), (std::vector<int>{4, 1, 2, 3}));
    EXPECT_TRUE(farmer->_recentPurchases.front().design);

    farmer->AcceptMessage(Message("NotActiveJoe"));
    // The default is true, so false can only come from a stored value, not from a missing one.
    EXPECT_FALSE(info.getLocalBool("ActiveJoe", true));
}

TEST_F(FarmerMessages, AGardenPurchaseIsNoFailedCheckButANameNoSceneHasIsOne)
{
    // The garden tells whichever farmer is the current one, the barn's too.
    info.setLocalBool("ActiveJoe", true);
    Garden garden("Garden", static_cast<const Core::XmlNode*>(nullptr));
    Purchase bench;
    bench.name = "Bench";
    // The garden must own the purchase before the message comes, since knowing the name is what
    // separates this case from the misspelt one below.
    garden.purchases.push_back(bench);
    farmer->AcceptMessage(Message("BuyNewPurchase", "Bench"));
    EXPECT_EQ(assertions(), 0) << "the garden's bench is no hall purchase";
    ASSERT_EQ(farmer->_recentPurchases.size(), 1u);
    // The bench is still kept among his recent purchases, with a marker in place of a hall index.
    EXPECT_EQ(farmer->_recentPurchases.front().index, kNoHallPurchase);

    farmer->AcceptMessage(Message("BuyNewPurchase", "Bnch"));
    EXPECT_EQ(assertions(), 1);
    EXPECT_TRUE(logHas("No such purchase: Bnch"));
}

TEST_F(FarmerMessages, ASecondBeginShoppingIsIgnoredAndTheTutorialBlocksShopping)
{
    farmer->AcceptMessage(Message("BeginShopping", "P1"));
    EXPECT_EQ(farmer->_logicMode, PeopleParent::kShoppingMode);
    // The queue is kept as text so that the repeated message can be shown to neither lengthen nor
    // replace it.
    const std::vector<std::string> first = queue();
    ASSERT_EQ(first.size(), 2u);
    // The last action has no end of its own, so he goes on shopping until something else changes
    // his queue.
    EXPECT_TRUE(farmer->_actions.back().endless);
    farmer->AcceptMessage(Message("BeginShopping", "P1"));
    EXPECT_EQ(queue(), first);

    // The mode is set directly, leaving the shopping queue in place, so the test can see that
    // EndBuy touches neither mode nor queue during the tutorial.
    farmer->_logicMode = PeopleParent::kTutorialMode;
    farmer->AcceptMessage(Message("EndBuy"));
    EXPECT_EQ(farmer->_logicMode, PeopleParent::kTutorialMode);
    EXPECT_EQ(queue(), first);
}

TEST_F(FarmerMessages, TheEndOfABuyCallsHisOwnNotBuyOrIsBuyWithThePurchase)
{
    Core::DoString("bought = '' function Radur_NotBuy() bought = 'Radur not' end "
                   "function Radur_IsBuy(p) bought = 'Radur is ' .. p end");
    farmer->AcceptMessage(Message("EndBuy"));
    EXPECT_EQ(LuaGlobal<std::string>("bought"), "Radur not");
    // The message's data arrives as the script function's argument, while EndBuy above calls its
    // function without one.
    farmer->AcceptMessage(Message("IsBuy", "P2"));
    EXPECT_EQ(LuaGlobal<std::string>("bought"), "Radur is P2");
    EXPECT_EQ(farmer->_logicMode, PeopleParent::kNormalMode);
}

TEST_F(FarmerMessages, TutorialBatchesComeOnlyInTheTutorialMode)
{
    farmer->_trainPoints["TrainHello"] = DropPoint{IPoint(30, 20), 4};
    // He is not in the tutorial yet, so the batch is refused.
    farmer->AcceptMessage(Message("AddTutorialAnim"));
    EXPECT_TRUE(farmer->_actions.empty());
    // No training point has this name, so the tutorial does not begin and the mode stays as it
    // was.
    farmer->AcceptMessage(Message("StartTutorial", "Nowhere"));
    EXPECT_EQ(farmer->_logicMode, PeopleParent::kNormalMode);

    farmer->AcceptMessage(Message("StartTutorial", "TrainHello"));
    EXPECT_EQ(farmer->_logicMode, PeopleParent::kTutorialMode);
    ASSERT_FALSE(farmer->_actions.empty());
    // The walk takes both target and arrow from the training point registered above.
    EXPECT_EQ(DescribeAction(farmer->_actions[0]), "walk 30 20 4");
    EXPECT_FLOAT_EQ(farmer->_actions[0].walkSpeed, 6.0f);

    // The hall under the main menu takes him back to its mode.
    ASSERT_TRUE(hall->IsMainMenuMode());
    farmer->AcceptMessage(Message("EndTutorial"));
    EXPECT_EQ(farmer->_logicMode, PeopleParent::kMainMenuMode);
    EXPECT_TRUE(farmer->_actions.empty());
}

TEST_F(FarmerMessages, SkippingOrStoppingAPhoneDialogEndsIt)
{
    for (const char* name : {"SkipDialog", "StopTalkPhone"}) {
        SCOPED_TRACE(name);
        farmer->_behaviourName = "PhoneDialog";
        // Shopping mode is set so that the return to normal mode, checked after the loop, is a
        // visible change.
        farmer->_logicMode = PeopleParent::kShoppingMode;
        queueWaits(2);
        farmer->FastFinishCurrentBehaviuor(true);
        ASSERT_EQ(farmer->_actions.size(), 2u) << "a running phone dialog refuses the plain finish";
        farmer->AcceptMessage(Message(name));
        EXPECT_EQ(farmer->_behaviourName, "None");
        EXPECT_TRUE(farmer->_actions.empty());
    }
    EXPECT_EQ(farmer->_logicMode, PeopleParent::kNormalMode) << "the phone's end returns him to his day";
}

TEST_F(FarmerMessages, DroppingThePhoneWithNothingToSayIsReportedAndQueuesNothing)
{
    // The talk queue is empty here, which counts as one failed check.
    farmer->AcceptMessage(Message("StartDropPhone"));
    EXPECT_TRUE(farmer->_actions.empty());
    EXPECT_EQ(assertions(), 1);

    TalkEntry last;
    last.time = 2.5f;
    farmer->_talkQueue.push_back(TalkEntry());
    farmer->_talkQueue.push_back(last);
    farmer->AcceptMessage(Message("StartDropPhone"));
    // He first waits out the talk, 2.5 being the time of the entry at the back, and only then
    // plays the phone animation in reverse.
    EXPECT_EQ(queue(), (std::vector<std::string>{"talk 2.5", "PhoneTake3 back"}));
}

TEST_F(FarmerMessages, RotateTakesOnlyTheEightDirections)
{
    // The order of the rows matters: a refused text leaves the arrow alone, so the last three
    // expect the 7 set by the row before them.
    const struct
    {
        const char* text;
        int arrow;
    } cases[] = {{"5", 5}, {"0", 0}, {"7", 7}, {"8", 7}, {"-1", 7}, {"12", 7}};
    for (const auto& c : cases) {
        farmer->AcceptMessage(Message("Rotate", c.text));
        EXPECT_EQ(farmer->_arrow, c.arrow) << c.text;
    }
    EXPECT_TRUE(logHas("\"Rotate\" with the arrow \"12\" refused"));
}

TEST_F(FarmerMessages, MessagesForTheHallGoThereAndTheDogStandIsQueued)
{
    farmer->AcceptMessage(Message("StartFeedDog"));
    farmer->AcceptMessage(Message("StartPhoneCall"));
    farmer->AcceptMessage(Message("ReadyToDialog"));
    // The hall gets each of the three under another name than the one he was given, in the order
    // they came.
    EXPECT_EQ(hall->received, (std::vector<std::string>{"ToDog_StartFeedDog", "PhoneCall", "PersReadyToDialog"}));
    farmer->AcceptMessage(Message("StartBuyDog"));
    EXPECT_EQ(queue(), (std::vector<std::string>{"walk 695 258 1", "wait 15"}));
}

TEST_F(FarmerMessages, HeNamesTheObjectsHeCarries)
{
    // The answer comes back in the publisher field, the names separated by spaces; a question he
    // does not know leaves it empty.
    EXPECT_EQ(farmer->Query(Message("GetYourObjects")).getPublisher(), "Vedro Box Basket");
    EXPECT_EQ(farmer->Query(Message("Anything")).getPublisher(), "");
}

} // namespace
