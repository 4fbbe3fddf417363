// The hall's own rows for its fittings, its people and its life cycle: each
// named message goes to the one object its row names (for the fittings with
// looks, the object of the look its purchase shows) and to no other, a few
// go on to every object as well, and the rows that start, end and steer the
// hall do what the game's scripts and the shop expect of them.
#include "HallSceneSupport.h"

#include <luabind/luabind.hpp>

#include "Core/LuaHost.h"
#include "Support/GameScripting.h"

namespace {

using Calls = std::vector<std::string>;

// Keeps the last message it was told, variables included.
class KeepingObject : public RecordingObject
{
public:
    using RecordingObject::RecordingObject;
    // The base call comes first and keeps the shared call log going, which messages() is compared
    // with. The copy is for what that log does not show: the publisher, the data and the variables
    // one by one.
    void AcceptMessage(const Message& message) override
    {
        RecordingObject::AcceptMessage(message);
        last = message;
    }
    // Only the newest message is kept, so a test has to look at it before the object is told
    // anything else.
    Message last;
};

// Writes the variables as "name=value" pairs with one space between them. The order is that of
// values(), not the order they were set in: the sit message below sets pos before arrow and is
// expected as "arrow=3 pos=IPoint(4,5)".
std::string Variables(const Message& message)
{
    std::string text;
    // The separator goes in front of every pair but the first, so a message without variables
    // gives an empty string and no text ends in a space.
    for (const auto& value : message.getVariables().values())
        text += (text.empty() ? "" : " ") + value.first + "=" + VariableSet::valueText(value.second);
    return text;
}

// Stands between two listeners. The scripts' functions are replaced by Lua stubs that write into
// the global heard, and the hall's objects by recorders that write into the call log, so a test
// can tell a row that went to the scripts from one that went to an object.
class HallRows : public HallScene
{
protected:
    // The purchases the rows follow, at their indices: Kamin 1, Coop 7,
    // Wall 8, Cowhouse 12, Ice 13, Lantern 16.
    void SetUp() override
    {
        // The base set-up has to come first, because the lines below already use the hall.
        HallScene::SetUp();
        EnsureGameScripting();
        // Each stub appends a bracketed tag, so heard shows the order of the calls as well as
        // their arguments. StartHall also answers with a message named by the global story, which
        // a test can change before it sends the row.
        Core::DoString("heard = '' "
                       "function AfterLetterFunc(s) heard = heard .. '[letter ' .. s .. ']' end "
                       "function PlayGardenTrackOnKey(s) heard = heard .. '[track ' .. s .. ']' end "
                       "function HotFinishLevel() heard = heard .. '[finish]' end "
                       "function StartNextGardenTrack() heard = heard .. '[next]' end "
                       "function GoToGardenRightNow() heard = heard .. '[garden]' end "
                       "function StartHall() heard = heard .. '[start]' return Message(story) end "
                       "story = 'No Story'");
        hall->SetMode(Hall::kNormalMode);
        // The outer key is the purchase's index, then comes one list per look, holding the names
        // of that look's objects. Look 1 of purchase 16 has two lanterns, so a lantern row must
        // pick one by the name in its data.
        const std::map<int, std::vector<std::vector<std::string>>> looks = {
            {1, {{"Kamin_old"}, {"Kamin_first"}, {"Kamin_second"}}},
            {7, {{"Coop_old"}, {"CoopGate_first"}, {"CoopGate_second"}}},
            {8, {{"BarnGateInside_old"}, {"BarnGateInside_first"}, {"BarnGateInside_second"}}},
            {12, {{"Cowhouse_old"}, {"Cowhouse_Hay_first"}, {"Cowhouse_Hay_second"}}},
            {13, {{"Ice_old"}, {"Ice_first"}, {"Ice_second"}}},
            {16, {{"Lamp1"}, {"Lamp1_first", "Lamp2_first"}, {"Lamp1_second"}}},
        };
        // An index is a place in the hall's list of purchases, so the gaps between the named ones
        // are filled with purchases of a single look. Leaving out number 0 would move Kamin from 1
        // to 0 and break its rows.
        for (int i = 0; i <= 16; ++i) {
            auto look = looks.find(i);
            if (look == looks.end())
                addPurchase("P" + std::to_string(i), {{"P" + std::to_string(i) + "_old"}});
            else
                addPurchase("Q" + std::to_string(i), look->second);
        }
        for (const char* name : {"Grammophone", "Ball", "Basket", "Cow", "Dog", "LittlePeople", "Tom", "Linda",
                                 "Surrealism", "Box", "Chicken1", "Chicken2", "Chicken3", "Lamp"})
            add(name);
        // The phone keeps its messages because a test reads the values in them. It is put in
        // before the log is cleared, so nothing from the set-up is left in what a test compares.
        phone = keeping("Phone");
        HallCalls().clear();
    }
    void TearDown() override
    {
        // The stubs are globals of the Lua state, so they are taken out by hand. The variables
        // heard and story may stay, since SetUp assigns both afresh.
        Core::DoString("AfterLetterFunc = nil PlayGardenTrackOnKey = nil HotFinishLevel = nil "
                       "StartNextGardenTrack = nil GoToGardenRightNow = nil StartHall = nil");
        HallScene::TearDown();
    }
    KeepingObject* keeping(const std::string& name) { return put(new KeepingObject(name)); }
    // Writes the look straight into the purchase. The index must be 0 or more: the cast would turn
    // -1 into a huge number, which is why the row test checks before it calls this.
    void look(int purchase, int variant) { hall->Purchases()[std::size_t(purchase)].chosenVariant = variant; }
    // The calls expected when the hall hands a message on: one for each object, in the order of
    // GetObjects(). A message with data is passed in as the log writes it, for example "KeyPress
    // 110".
    Calls everyObject(const std::string& message) const
    {
        Calls out;
        for (const auto& entry : hall->GetObjects())
            out.push_back("msg " + entry.first + " " + message);
        return out;
    }
    static std::string heard()
    {
        return luabind::object_cast<std::string>(luabind::globals(Core::MainLuaState)["heard"]);
    }

    KeepingObject* phone = nullptr;
};

// The whole log is compared with the expected list, so a row fails when its object is not told and
// also when some other object is told too.
TEST_F(HallRows, EachFittingRowReachesTheOneObjectItNames)
{
    struct Case
    {
        const char* message;
        const char* data;
        int purchase; // whose look is set first; -1 none
        int variant;
        // Empty where no object may hear the message, either because the current look has nothing
        // for it, as ShowHay in look 0, or because the hall keeps the message to itself, as
        // BlockMouse.
        Calls told;
    };
    // The old look is not treated alike everywhere: the gate of purchase 8 hears GateOpen in look
    // 0, while the coop, the hay, the fire and the ice window hear nothing there. For the lanterns
    // the data picks the object within the look: "Lamp2" in look 1 becomes Lamp2_first.
    const Case cases[] = {
        {"BuyGramm", "", -1, 0, {"msg Grammophone BuyGramm"}},
        {"TestBuyGramm", "", -1, 0, {"msg Grammophone TestBuyGramm"}},
        {"HideBall", "", -1, 0, {"msg Ball HideBall"}},
        {"AddEggInBasket", "", -1, 0, {"msg Basket AddEggInBasket"}},
        {"ShowHay", "", 12, 0, {}},
        {"ShowHay", "", 12, 2, {"msg Cowhouse_Hay_second ShowHay"}},
        {"HideHay", "", 12, 1, {"msg Cowhouse_Hay_first HideHay"}},
        {"StartKaminFire", "", 1, 0, {}},
        {"StopKaminFire", "", 1, 2, {"msg Kamin_second StopKaminFire"}},
        {"IceTrigger", "", 13, 0, {}},
        {"IceOpen", "", 13, 1, {"msg Ice_first IceOpen"}},
        {"GateOpen", "", 8, 0, {"msg BarnGateInside_old GateOpen"}},
        {"GateTrigger", "", 8, 2, {"msg BarnGateInside_second GateTrigger"}},
        {"CoopOpen", "", 7, 0, {}},
        {"CoopClose", "", 7, 1, {"msg CoopGate_first CoopClose"}},
        {"CowMoo", "", -1, 0, {"msg Cow CowMoo"}},
        {"LightOn", "Lamp2", 16, 0, {}},
        {"LightOff", "Lamp2", 16, 1, {"msg Lamp2_first LightOff Lamp2"}},
        {"StopGramm", "", -1, 0, {"msg Grammophone FadeMusic"}},
        {"StopMusic", "", 1, 1, {"msg Grammophone FadeMusic", "msg Kamin_first StopMusic"}},
        {"LP_EndMultMode", "", -1, 0,
         {"msg LittlePeople EndMultMode", "msg Tom EndMultMode", "msg Dog EndMultMode", "msg Linda EndMultMode"}},
        {"PhoneCall", "", -1, 0, {"msg Phone StartDzin"}},
        {"PhoneFix", "", -1, 0, {"msg Phone PhoneFix"}},
        {"BuySurrealism", "", -1, 0, {"msg Surrealism BuySurrealism"}},
        {"TalkWithDog", "", -1, 0, {"msg Dog TalkWithDog"}},
        {"ToDogClearAction", "", -1, 0, {"msg Dog ClearAction"}},
        {"GivePalka", "", -1, 0, {"msg Dog GivePalka"}},
        {"SkipPhrase", "", -1, 0, {"msg LittlePeople SkipPhrase"}},
        {"SkipDialog", "", -1, 0, {"msg LittlePeople SkipDialog"}},
        {"ToLittlePeople_EndTutorial", "", -1, 0, {"msg LittlePeople EndTutorial"}},
        {"ClickInDialog", "", -1, 0, {}},
        {"PeopleScareButterfly", "", -1, 0, {}},
        {"SetShop", "", -1, 0, {}},
        {"EndHistory", "", -1, 0, {}},
        {"BlockMouse", "", -1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.message) + " " + c.data + " in look " + std::to_string(c.variant));
        if (c.purchase >= 0)
            look(c.purchase, c.variant);
        // Cleared after the look is set and right before the message, so the comparison sees this
        // one message only.
        HallCalls().clear();
        send(c.message, c.data);
        EXPECT_EQ(messages(), c.told);
        // Puts the old look back. A look left behind would change what a later row reaches:
        // StopMusic, for one, tells Kamin_first only because its own case sets look 1.
        if (c.purchase >= 0)
            look(c.purchase, 0);
    }
}

// The named receiver is told first under the row's own name for it, then every object hears the
// original message. The phone therefore appears twice for StopPhoneCall, first with EndDzin and
// then with StopPhoneCall.
TEST_F(HallRows, SomeRowsGoOnToEveryObject)
{
    const std::pair<const char*, Calls> cases[] = {
        {"ToDog_StartFeedDog", {"msg Dog StartFeedDog"}},
        {"StopPhoneCall", {"msg Phone EndDzin"}},
        {"ShowRewardTimer", {}},
        {"HideRewardTimer", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        HallCalls().clear();
        send(c.first);
        Calls expected = c.second;
        const Calls all = everyObject(c.first);
        expected.insert(expected.end(), all.begin(), all.end());
        EXPECT_EQ(messages(), expected);
    }
}

TEST_F(HallRows, AMissingLanternIsReportedAndANewHallLookGoesNowhere)
{
    // The lanterns have to be bought here, since in look 0 LightOn reaches no object even for a
    // known lantern. Look 1 holds Lamp1_first and Lamp2_first, so Lamp9 fits neither, and that is
    // reported once.
    look(16, 1);
    send("LightOn", "Lamp9");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(assertions(), 1);
    EXPECT_TRUE(logHas("No such lantern for LightOn: Lamp9"));
}

TEST_F(HallRows, ThePhoneAndTheDogAreToldWithTheValuesTheirRowsCarry)
{
    // The dog and the farmer from SetUp are plain recorders, so keeping ones are put in under the
    // same names to have their variables at hand.
    KeepingObject* dog = keeping("Dog");
    KeepingObject* farmer = keeping("LittlePeople");
    struct Case
    {
        // Used for the trace only. The message that is really sent is the first half of the pair.
        const char* message;
        KeepingObject* receiver;
        const char* told;
        const char* values;
        const char* data;
    };
    Message sit("ToDog_SitWithMan");
    sit.getVariables().setPoint("pos", IPoint(4, 5));
    sit.getVariables().setInt("arrow", 3);
    // A value the row does not name. It must not arrive, so the expected text for SitWithMan has
    // only arrow and pos.
    sit.getVariables().setInt("unrelated", 1);
    Message stay("ToDog_StayWithMan");
    stay.getVariables().setPoint("pos1", IPoint(1, 2));
    // The step's name, by which the farmer finds his place for it.
    Message tutorial("ToLittlePeople_StartTutorial", "TrainHello2");
    tutorial.getVariables().setPoint("pos", IPoint(7, 8));
    tutorial.getVariables().setInt("count", 2);
    // The two phone messages are sent without variables, so their pause, 0 for taking and 0.5 for
    // dropping, comes from the row itself. The other three carry over values from the message they
    // were sent with, and the tutorial its data as well.
    const std::pair<Message, Case> cases[] = {
        {Message("TakePhone"), {"TakePhone", phone, "StartDisappear", "pause=0", ""}},
        {Message("DropPhone"), {"DropPhone", phone, "StartAppear", "pause=0.5", ""}},
        {sit, {"ToDog_SitWithMan", dog, "SitWithMan", "arrow=3 pos=IPoint(4,5)", ""}},
        {stay, {"ToDog_StayWithMan", dog, "StayWithMan", "pos1=IPoint(1,2)", ""}},
        {tutorial, {"ToLittlePeople_StartTutorial", farmer, "StartTutorial", "count=2 pos=IPoint(7,8)", "TrainHello2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second.message);
        hall->AcceptMessage(c.first);
        EXPECT_EQ(c.second.receiver->last.getPublisher(), c.second.told);
        EXPECT_EQ(Variables(c.second.receiver->last), c.second.values);
        EXPECT_EQ(c.second.receiver->last.getData(), c.second.data);
    }
    // The dropped phone ends the shop's phone mode.
    EXPECT_EQ(calls("shop "), Calls{"shop EndPhoneMode"});
    game.info.SetScreenSaverMode(true);
    // Without this the EndPhoneMode from the loop above would still be in the log and the check
    // for an empty shop list would fail.
    HallCalls().clear();
    send("DropPhone");
    EXPECT_TRUE(calls("shop ").empty()) << "the screensaver has no shop";
}

TEST_F(HallRows, AFeedingWithoutItsPointSendsTheHensNowhere)
{
    // The message has an arrow but no pos. The row then tells no object at all, and the log names
    // the missing value.
    Message feed("StartFeedHen");
    feed.getVariables().setInt("arrow", 6);
    hall->AcceptMessage(feed);
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(logHas("pos"));
}

TEST_F(HallRows, TheBoxOfThePaintQuestIsPutInItsPlaces)
{
    // The box is looked up once and its own coordinates are read after each message. They are cast
    // to int, so only whole pixels are compared.
    GardenObject* box = hall->FindObject("Box");
    send("FinishPaintQuest");
    EXPECT_EQ(IPoint(int(box->x), int(box->y)), IPoint(316, 282));
    send("BoxTaken");
    EXPECT_EQ(IPoint(int(box->x), int(box->y)), IPoint(548, 395));
}

TEST_F(HallRows, ClearPurchasesTakesBackEveryLook)
{
    // One purchase in its second new look and one in its first, so the count reaches 0 only if
    // both are taken back.
    look(1, 2);
    look(16, 1);
    send("ClearPurchases");
    EXPECT_EQ(hall->CountBoughtPurchases(), 0);
}

TEST_F(HallRows, ALetterEndsInTheScriptsWithItsName)
{
    send("FinishLetter", "Letter3");
    EXPECT_EQ(heard(), "[letter Letter3]");
}

// The hall asks the scripts' StartHall for a message. The name "No Story" is not passed to the
// shop, any other name used here is. The log is not cleared between the two sends, so the last
// check covers both.
TEST_F(HallRows, TheStartOfTheHallTellsTheShopTheStoryTheScriptsChoose)
{
    send("StartHall");
    EXPECT_EQ(heard(), "[start]");
    EXPECT_TRUE(calls("shop ").empty()) << "no story";
    Core::DoString("story = 'FarmStory'");
    send("StartHall");
    EXPECT_EQ(calls("shop "), Calls{"shop FarmStory"});
    EXPECT_TRUE(messages().empty());
}

TEST_F(HallRows, InitHallInTheScreensaverOnlyAppliesTheProgress)
{
    // Both flags are set beforehand so that the difference shows: InitHall clears ShowAdvert here
    // but leaves GameStart for a start outside the screensaver. StatePhone 2 is there to make the
    // applied progress visible, as PhoneActive.
    game.info.SetScreenSaverMode(true);
    game.info.setLocalBool("ShowAdvert", true);
    game.info.setLocalBool("GameStart", true);
    game.info.setLocalInt("StatePhone", 2);
    send("InitHall");
    EXPECT_EQ(heard(), "") << "no story is asked for";
    // The default handed in is the opposite of the expected answer, here and for GameStart, so a
    // value that is simply not there cannot pass for the right one.
    EXPECT_FALSE(game.info.getLocalBool("ShowAdvert", true));
    EXPECT_TRUE(game.info.getLocalBool("GameStart", false));
    EXPECT_EQ(told("Phone", "PhoneActive"), Calls{"msg Phone PhoneActive"});

    game.info.SetScreenSaverMode(false);
    Core::DoString("story = 'FarmStory'");
    send("InitHall");
    EXPECT_EQ(heard(), "[start]");
    EXPECT_FALSE(game.info.getLocalBool("GameStart", true));
    EXPECT_EQ(calls("shop "), Calls{"shop FarmStory"});
}

TEST_F(HallRows, TheDeveloperKeysActOnlyInDeveloperModeAndOutsideTheVevezGame)
{
    send("KeyPress", "110");
    EXPECT_EQ(heard(), "");
    EXPECT_EQ(messages(), everyObject("KeyPress 110")) << "outside developer mode the objects still hear it";

    game.info.setBool("DevMode", true);
    // The key travels as decimal text, so 'n' is sent as "110". The track function hears every key
    // first, then the key's own action follows if it has one: 'k' and -40 have none.
    struct Case
    {
        int key;
        const char* heard;
    };
    const Case cases[] = {
        {'n', "[track 110][finish]"},
        {'m', "[track 109][next]"},
        {'x', "[track 120][garden]"},
        {'k', "[track 107]"},
        {-40, "[track -40]"},
    };
    for (const Case& c : cases) {
        Core::DoString("heard = ''");
        send("KeyPress", std::to_string(c.key));
        EXPECT_EQ(heard(), c.heard) << c.key;
    }
    // DevMode is still on, so the silence that follows comes from the hall's mode alone.
    hall->SetMode(Hall::kVevezMode);
    Core::DoString("heard = ''");
    send("KeyPress", "110");
    EXPECT_EQ(heard(), "") << "the vevez game has keys of its own";
}

TEST_F(HallRows, TheMouseIsBlockedUntilItIsUnblocked)
{
    // CheckSound serves as the sign that a click got through. It is heard once after two clicks,
    // so the blocked click is dropped and not made up for later.
    Core::DoString("function CheckSound(name) heard = heard .. '[sound]' end");
    send("BlockMouse");
    hall->MouseDown(IPoint(10, 10));
    EXPECT_EQ(heard(), "");
    send("UnBlockMouse");
    hall->MouseDown(IPoint(10, 10));
    EXPECT_EQ(heard(), "[sound]");
    // TearDown does not know this stub, so the test removes it itself.
    Core::DoString("CheckSound = nil");
}

TEST_F(HallRows, TheScriptsSetTheBasketEmptyOrFullThroughTheHall)
{
    // One script function with a flag becomes two messages of different names, and neither carries
    // data.
    Core::DoString("SetBasketEmpty(true) SetBasketEmpty(false)");
    EXPECT_EQ(told("Basket"), (Calls{"msg Basket SetBasketEmpty", "msg Basket SetBasketFull"}));
}

} // namespace
