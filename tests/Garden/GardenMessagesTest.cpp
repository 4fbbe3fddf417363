// The garden's message handler: which names reach the objects, what the
// persons, animals and props are told and in which order, the dog's bone,
// the hens, the trade house's sound, the script calls and the shop.
#include "GardenPersonsSupport.h"

#include <functional>

#include <boost/make_shared.hpp>
#include <luabind/luabind.hpp>

#include "Core/LuaHost.h"
#include "Scene/GardenKost.h"
#include "Scene/GardenPuddle.h"
#include "Scene/SceneTestSupport.h"
#include "SceneGraph/EffectLibrary.h"
#include "Support/GameScripting.h"

namespace {

using Calls = std::vector<std::string>;

// Hands messages to the garden and compares what its objects were told with lists of text. Objects
// put in with add() write down each message as "msg", their own name, the message's name, its data
// and its variables in braces, and calls() picks the lines that begin with a given text. Purchases
// are found by their index, so tests that need one first fill the places before it.
class GardenMessages : public GardenPersonsTest
{
protected:
    // Purchases up to the index, unbought, so that a purchase can be put at
    // its number.
    void fillPurchasesTo(int count)
    {
        // Filling to 13 gives the indexes 0 to 12, so the next purchase added becomes number 13.
        // If there are that many already, nothing is added.
        while (static_cast<int>(garden->purchases.size()) < count)
            addPurchase("P" + std::to_string(garden->purchases.size()), {{}});
    }
    void send(const Message& message)
    {
        // Clearing first limits the record to what this one message causes. A test that calls
        // AcceptMessage directly keeps the earlier lines.
        SceneCalls().clear();
        garden->AcceptMessage(message);
    }
};

TEST_F(GardenMessages, NamesOutsideTheVocabularyReachEveryObjectInNameOrder)
{
    for (const char* name : {"Zeta", "Alpha", "Mid"})
        add(name);
    // The objects are added out of order on purpose, and the message must still arrive as Alpha,
    // Mid, Zeta. The same key press is tried with developer mode off and on, and only the second
    // is held back.
    struct Case
    {
        Message message;
        bool devMode;
        bool reaches;
    } cases[] = {
        {Message("StartAnimationPurchase"), false, true},
        {Message("SomethingNew", "x"), false, true},
        // Keys are the developer's only in developer mode.
        {Message("KeyPress", "65"), false, true},
        {Message("KeyPress", "65"), true, false},
    };
    for (const Case& c : cases) {
        // The mode is set anew for each case, before the message goes out, so no case depends on
        // the one before it.
        game.info.setBool("DevMode", c.devMode);
        send(c.message);
        const std::string tail = " " + c.message.getPublisher() +
                                 (c.message.getData().empty() ? "" : " " + c.message.getData());
        const Calls expected = c.reaches ? Calls{"msg Alpha" + tail, "msg Mid" + tail, "msg Zeta" + tail} : Calls{};
        EXPECT_EQ(calls("msg"), expected) << c.message.getPublisher() << " dev " << c.devMode;
    }
}

TEST_F(GardenMessages, HandledNamesGoNoFurther)
{
    add("Bystander");
    // All the names go to one garden in turn, without persons, hens or variables. So this also
    // checks that each handler copes when its receivers or values are absent, in whatever state
    // the earlier names have left.
    for (const char* name :
         {"SaveGarden", "ReleaseResources", "StartMainMenuMode", "EndHistory", "ClickInDialog", "LightOnWindow",
          "LightOffWindow", "PeopleScareButterfly", "HelpMode", "EndHelpMode", "StopMusic", "PlayBuildSound",
          "LetterReady", "StartHistory", "StartNewspaper", "DeleteKost", "StartEatKost", "ClearPuddle",
          "RestartVevezISpy", "FinishTalkChicken", "StartSprinkler", "BenchStartAction", "PhoneCall", "CheckSounds",
          "GoToHallRightNow", "AllFinishDialog", "RadurShowTalkWindow", "ToAllClearAction", "TomClearAction",
          "RadurClearAction", "DogClearAction", "ToRadurFinishOnlyCurAction", "ToTomFinishOnlyCurAction",
          "ToDogFinishOnlyCurAction", "FirstTimeLoad", "LoadGarden", "InitGarden", "EndMainMenuMode",
          "StartVevezISpy", "FinishVevezISpy", "FinishLetter", "HistoryInfo", "PersSkipCurrentPhrase", "SkipPhrase",
          "LP_EndMultMode", "DogGoToPoint", "ToDog_StartFeedDog", "ToDog_GoEat", "ToDog_StayWithMan",
          "TomTalkWithChicken", "ChickenGoToPoint", "TomCatchChicken", "StartFeedHen", "PeopleCallButterfly",
          "ScareButterflies", "UnScareButterflies", "GetChair", "SitChair", "StandChair", "ShowBall", "HideBall",
          "TakePhone", "DropPhone", "DownAmbar", "GoToAmbar"}) {
        send(Message(name));
        // Only the bystander's lines are compared, because a handler may well tell other objects
        // something.
        EXPECT_EQ(calls("msg Bystander"), Calls{}) << name;
    }
}

TEST_F(GardenMessages, HelpModeIsSetAndCleared)
{
    garden->AcceptMessage(Message("HelpMode"));
    EXPECT_TRUE(garden->helpMode);
    garden->AcceptMessage(Message("EndHelpMode"));
    EXPECT_FALSE(garden->helpMode);
}

TEST_F(GardenMessages, PersonsAndPropsAreToldInOrder)
{
    addPersons();
    for (const char* name : {"Kreslo", "Ball"})
        add(name);
    struct Case
    {
        Message message;
        Calls expected;
    } cases[] = {
        {Message("EndMainMenuMode"), {"msg LittlePeople EndMainMenuMode", "msg Tom EndMainMenuMode"}},
        {Message("PersSkipCurrentPhrase"), {"msg Tom SkipCurrentPhrase", "msg LittlePeople SkipCurrentPhrase"}},
        {Message("SkipPhrase"), {"msg LittlePeople SkipPhrase"}},
        {Message("LP_EndMultMode"), {"msg LittlePeople EndMultMode"}},
        {Message("FinishVevezISpy"),
         {"msg LittlePeople EndMainMenuMode", "msg Tom EndMainMenuMode", "msg Linda EndMainMenuMode",
          "msg Dog EndMainMenuMode"}},
        {Message("DogGoToPoint", "here"), {"msg Dog DogGoToPoint here"}},
        {Message("ToDog_StartFeedDog", "now"), {"msg Dog ToDog_StartFeedDog now"}},
        {Message("SitChair", "1"), {"msg Kreslo SitChair 1"}},
        {Message("HideBall"), {"msg Ball HideBall"}},
    };
    for (const Case& c : cases) {
        send(c.message);
        EXPECT_EQ(calls("msg"), c.expected) << c.message.getPublisher();
    }
}

TEST_F(GardenMessages, TheVevezGameSwitchesTheMode)
{
    // Progress is stored before the game starts, so the test can tell whether starting it wipes
    // the record.
    const std::vector<IPoint> progress = {IPoint(2, 1)};
    game.info.SetPurchaseProgress("Bench", progress);
    garden->AcceptMessage(Message("StartVevezISpy", "Level1"));
    EXPECT_EQ(garden->mode, Garden::kVevezMode);
    EXPECT_EQ(game.info.GetPurchaseProgress("Bench"), progress) << "kept without start_debug";
    Message debug("StartVevezISpy", "Level1");
    debug.getVariables().setInt("start_debug", 1);
    garden->AcceptMessage(debug);
    // An emptied record does not read back as an empty list but as a default, so the test can only
    // ask that the stored value is gone.
    EXPECT_NE(game.info.GetPurchaseProgress("Bench"), progress) << "emptied, so the default shows";
    garden->AcceptMessage(Message("FinishVevezISpy"));
    EXPECT_EQ(garden->mode, Garden::kNormalMode);
}

TEST_F(GardenMessages, TheSprinklerNeedsItsPurchaseBought)
{
    // Fills the indexes 0 to 12, which makes the sprinkler number 13, the place where the handler
    // looks for it.
    fillPurchasesTo(13);
    addPurchase("Sprinkler", {{"SprinklerOld"}, {"SprinklerEur"}});
    for (int n = 1; n <= 6; ++n)
        add("Polivalka" + std::to_string(n));
    send(Message("StartSprinkler"));
    EXPECT_EQ(calls("msg"), Calls{}) << "the sprinkler is not bought";

    // Choosing variant 1 counts as buying. Only that variant's object is switched on, not
    // SprinklerOld, and the six Polivalka objects follow in number order.
    garden->purchases[13].chosenVariant = 1;
    send(Message("StartSprinkler"));
    EXPECT_EQ(calls("msg"), (Calls{"msg SprinklerEur On", "msg Polivalka1 On", "msg Polivalka2 On", "msg Polivalka3 On",
                                   "msg Polivalka4 On", "msg Polivalka5 On", "msg Polivalka6 On"}));
}

TEST_F(GardenMessages, TheBenchesAndThePhoneFollowTheirPurchases)
{
    fillPurchasesTo(9);
    addPurchase("Bench", {{"BenchOld"}, {"BenchP0Mex", "BenchP1Mex"}});
    // The bench already holds index 9, so this adds 10 to 18 and the phone lands on 19.
    fillPurchasesTo(19);
    addPurchase("Phone", {{"Phone0"}, {"Phone1"}, {"Phone2"}});
    garden->purchases[9].chosenVariant = 1;
    // The chosen variant decides who is told: both objects of the bench's second variant get the
    // message, but only Phone2 of the three phones.
    garden->purchases[19].chosenVariant = 2;
    struct Case
    {
        Message message;
        Calls expected;
    } cases[] = {
        {Message("BenchStartAction", "sit"),
         {"msg BenchP0Mex BenchStartAction sit", "msg BenchP1Mex BenchStartAction sit"}},
        {Message("PhoneCall"), {"msg Phone2 StartDzin"}},
        {Message("TakePhone"), {"msg Phone2 StartDisappear {pause=0}"}},
        {Message("DropPhone"), {"msg Phone2 StartAppear {pause=0.2}"}},
    };
    for (const Case& c : cases) {
        send(c.message);
        EXPECT_EQ(calls("msg"), c.expected) << c.message.getPublisher();
    }
}

TEST_F(GardenMessages, TheBoneComesWithGoEatAndGoesOnce)
{
    add("Dog");
    garden->AcceptMessage(Message("DeleteKost"));
    EXPECT_EQ(garden->bone, nullptr);
    garden->AcceptMessage(Message("StartEatKost")); // no bone: nothing happens

    // The dog is told GoEat without the prefix, and the bone appears at a fixed place that does
    // not come from the message.
    send(Message("ToDog_GoEat"));
    ASSERT_NE(garden->bone, nullptr);
    EXPECT_EQ(garden->bone->GetX(), 465.0f);
    EXPECT_EQ(garden->bone->GetY(), 544.0f);
    EXPECT_EQ(calls("msg"), Calls{"msg Dog GoEat"});
    garden->AcceptMessage(Message("StartEatKost"));
    EXPECT_TRUE(garden->bone->eating);

    // A second bone takes the place of the first.
    garden->AcceptMessage(Message("ToDog_GoEat"));
    ASSERT_NE(garden->bone, nullptr);
    // The first bone was being eaten, so a false here proves that a new bone was made and the old
    // one was not kept.
    EXPECT_FALSE(garden->bone->eating);

    garden->AcceptMessage(Message("DeleteKost"));
    EXPECT_EQ(garden->bone, nullptr);
    // Deleting again with no bone left must do nothing.
    garden->AcceptMessage(Message("DeleteKost"));
    EXPECT_EQ(garden->bone, nullptr);
}

TEST_F(GardenMessages, HensEatOnEitherSideOfThePoint)
{
    add("Chicken1");
    add("Chicken2");
    // The first hen takes direction 8 minus the arrow and the second the arrow plus 2. With arrow
    // 5 that is 3 and 7, so from (100, 100) they stand at (115, 85) and (85, 115).
    struct Case
    {
        int arrow;
        Calls expected;
    } cases[] = {
        {0,
         {"msg Chicken1 StartEat {arrow=8 pos=IPoint(100,130)}",
          "msg Chicken2 StartEat {arrow=2 pos=IPoint(130,100)}"}},
        // 6 + 2 is past the last direction, so the second hen faces 6 - 5.
        {6,
         {"msg Chicken1 StartEat {arrow=2 pos=IPoint(130,100)}",
          "msg Chicken2 StartEat {arrow=1 pos=IPoint(115,115)}"}},
        {5,
         {"msg Chicken1 StartEat {arrow=3 pos=IPoint(115,85)}",
          "msg Chicken2 StartEat {arrow=7 pos=IPoint(85,115)}"}},
    };
    for (const Case& c : cases) {
        Message feed("StartFeedHen");
        feed.getVariables().setPoint("pos", IPoint(100, 100));
        feed.getVariables().setInt("arrow", c.arrow);
        send(feed);
        EXPECT_EQ(calls("msg"), c.expected) << "arrow " << c.arrow;
    }
}

TEST(HenFeedPosition, StepsRoundThePointAndMirrorsPastFour)
{
    // Directions 0 to 4 run down the side of larger x in steps of 15. Past 4 the function takes
    // the place of 8 - d and mirrors its x: 5 becomes 3, whose (215, 285) turns into (185, 285).
    // So 0 and 8 give the same place.
    const IPoint p(200, 300);
    const IPoint expected[] = {IPoint(200, 330), IPoint(215, 315), IPoint(230, 300), IPoint(215, 285),
                               IPoint(200, 270), IPoint(185, 285), IPoint(170, 300), IPoint(185, 315),
                               IPoint(200, 330)};
    for (int d = 0; d <= 8; ++d)
        EXPECT_EQ(HenFeedPosition(p, d), expected[d]) << "d " << d;
    // A direction outside the table gives the point itself. This holds also when only the mirrored
    // value falls outside, as 8 - 9 = -1 does.
    EXPECT_EQ(HenFeedPosition(p, -1), p);
    EXPECT_EQ(HenFeedPosition(p, 9), p) << "9 mirrors to -1";
}

TEST_F(GardenMessages, TheNearerHenIsChosenAndATiePicksTheFirst)
{
    EXPECT_EQ(garden->NearestChicken(IPoint(0, 0)), "") << "no hens";
    add("Chicken1")->x = 0.0f;
    EXPECT_EQ(garden->NearestChicken(IPoint(500, 0)), "Chicken1") << "the only hen";
    add("Chicken2")->x = 100.0f;
    // At 50 both hens are 50 away and the first wins. At 51 the distances are 51 and 49, so the
    // choice changes.
    EXPECT_EQ(garden->NearestChicken(IPoint(50, 0)), "Chicken1");
    EXPECT_EQ(garden->NearestChicken(IPoint(51, 0)), "Chicken2");

    Message talk("TomTalkWithChicken");
    // This message carries its point as posChicken, while ChickenGoToPoint calls it pos. Under the
    // wrong name the point counts as absent.
    talk.getVariables().setPoint("posChicken", IPoint(90, 5));
    send(talk);
    EXPECT_EQ(garden->chickenInPlay, "Chicken2");
    EXPECT_EQ(calls("msg"), Calls{"msg Chicken2 TomTalkWithChicken {posChicken=IPoint(90,5)}"});
    // These two messages have no point, so they go to the hen that the talk put in play.
    for (const char* name : {"FinishTalkChicken", "TomCatchChicken"}) {
        send(Message(name));
        EXPECT_EQ(calls("msg"), Calls{"msg Chicken2 " + std::string(name)});
    }
    // A new point chooses again: (10, 0) is nearer to the first hen, which takes over from the
    // second.
    Message go("ChickenGoToPoint");
    go.getVariables().setPoint("pos", IPoint(10, 0));
    send(go);
    EXPECT_EQ(garden->chickenInPlay, "Chicken1");
}

TEST_F(GardenMessages, CatchingWithoutAChickenIsReported)
{
    add("Chicken1");
    // There is a hen in the garden, but no scene has chosen her. The catch looks only at the hen
    // in play, so this is reported all the same.
    send(Message("TomCatchChicken"));
    EXPECT_EQ(calls("msg"), Calls{});
    EXPECT_NE(log.logged().find("No chicken for catch: Assertion failed"), std::string::npos) << log.logged();
}

TEST_F(GardenMessages, AMissingValueIsLoggedByTheMessageAndDoesNothing)
{
    for (const char* name : {"Chicken1", "Chicken2", "Dog"})
        add(name);
    // Builds a message and lets the caller fill in its variables, so each case below shows just
    // what it supplies.
    auto with = [](const std::string& name, std::function<void(VariableSet&)> fill) {
        Message m(name);
        fill(m.getVariables());
        return m;
    };
    // Each message lacks something its handler needs. In the third the arrow is there but as a
    // string, and a value of the wrong type counts as absent too.
    const Message cases[] = {
        with("StartFeedHen", [](VariableSet& v) { v.setPoint("pos", IPoint(1, 1)); }),
        with("StartFeedHen", [](VariableSet& v) { v.setInt("arrow", 2); }),
        with("StartFeedHen", [](VariableSet& v) { v.setPoint("pos", IPoint(1, 1)); v.setString("arrow", "2"); }),
        with("ChickenGoToPoint", [](VariableSet&) {}),
        with("TomTalkWithChicken", [](VariableSet& v) { v.setPoint("pos", IPoint(1, 1)); }),
        with("ToDog_StayWithMan", [](VariableSet& v) { v.setPoint("pos1", IPoint(1, 1)); }),
        with("PeopleCallButterfly", [](VariableSet&) {}),
        with("HistoryInfo", [](VariableSet& v) { v.setString("typeHistory", "endgame"); }),
    };
    for (const Message& m : cases) {
        // A capture for each case, so that a line logged for an earlier message cannot satisfy the
        // check for this one.
        GlobalLogCapture caught;
        send(m);
        EXPECT_EQ(calls("msg"), Calls{}) << m.getPublisher();
        EXPECT_NE(caught.logged().find("\"" + m.getPublisher() + "\" lacks"), std::string::npos)
            << m.getPublisher() << ": " << caught.logged();
    }
    // The failed ChickenGoToPoint and TomTalkWithChicken must not leave a hen in play, even though
    // two are at hand.
    EXPECT_EQ(garden->chickenInPlay, "");

    Message stay("ToDog_StayWithMan");
    stay.getVariables().setPoint("pos1", IPoint(1, 2));
    stay.getVariables().setPoint("pos2", IPoint(3, 4));
    send(stay);
    EXPECT_EQ(calls("msg"), Calls{"msg Dog StayWithMan {pos1=IPoint(1,2) pos2=IPoint(3,4)}"});
}

TEST_F(GardenMessages, TheTradeHouseSoundFollowsTheStories)
{
    // Iter5History4 silences the house even when Iter4History4 has been shown, and so does having
    // no story at all. Iter4History4 alone turns the sound on at full volume with a delay of 80.
    // Once Iter4History5 has followed, it plays at 0.3 without a delay.
    struct Case
    {
        std::vector<const char*> shown;
        float delay;
        int active;
        float volume;
    } cases[] = {
        {{"Iter5History4", "Iter4History4"}, -1.0f, 0, 0.0f},
        {{}, -1.0f, 0, 0.0f},
        {{"Iter4History4"}, 80.0f, 1, 1.0f},
        {{"Iter4History4", "Iter4History5"}, -1.0f, 1, 0.3f},
    };
    for (const Case& c : cases) {
        // Fresh game information for each case, so that stories shown in one do not count in the
        // next.
        ScopedGameInfo stories;
        for (const char* story : c.shown)
            stories.info.SetShowHistory(story);
        // This entry replaces the whole sound list and starts at volume 0, so a volume above that
        // can only have been set by the handler.
        auto entry = boost::make_shared<GardenSounds::Music>();
        entry->purchase = "trade_house";
        entry->volumeFactor = 0.0f;
        garden->sounds.entries = {entry};
        garden->AcceptMessage(Message("CheckSounds"));
        EXPECT_EQ(garden->tradeHouseSoundDelay, c.delay) << c.shown.size();
        EXPECT_EQ(entry->active, c.active) << c.shown.size();
        EXPECT_FLOAT_EQ(entry->volumeFactor, c.volume) << c.shown.size();
    }
}

TEST_F(GardenMessages, ClearPuddleEmptiesEveryPuddle)
{
    for (int i = 0; i < 2; ++i) {
        // The puddles are put into the garden directly and half of the check is their start: at
        // 0.8 they have something to lose, and both must end at 0.
        garden->puddles.push_back(std::make_unique<GardenPuddle>("GardenPuddle"));
        garden->puddles.back()->level = 0.8f;
    }
    garden->AcceptMessage(Message("ClearPuddle"));
    for (auto& puddle : garden->puddles)
        EXPECT_EQ(puddle->level, 0.0f);
}

TEST_F(GardenMessages, TheBarnComesDownWithItsEffect)
{
    EffectScope effects;
    TempFolder bank;
    WriteAll(bank.file("barn.xml"), "<Effects version='2'><Effect name='ambar_old'><ParticleSystem name='s'"
                                    " numOfParticles='2' lifeInitial='1' startTime='1'/></Effect></Effects>");
    // The effect has to be in the library before DownAmbar is sent, because the handler starts it
    // by its name, ambar_old.
    ASSERT_TRUE(EffectLibrary::Instance().loadXml(bank.file("barn.xml"), "SceneTest"));
    garden->AcceptMessage(Message("DownAmbar"));
    ASSERT_NE(garden->barnEffect, nullptr);
    EXPECT_EQ(OnlyEffectAt(garden->barnEffects), FPoint(266, 582));
}

// A widget standing in for the shop: it writes down what it is sent.
class ShopRecorder : public GUI::Widget
{
public:
    // The name matters, as the garden's messages for the shop are delivered to the widget called
    // Shop.
    ShopRecorder() : GUI::Widget("Shop") {}
    // Keeps only the message's name, in order of arrival. Data and variables are not recorded.
    void AcceptMessage(const Message& message) override { seen.push_back(message.getPublisher()); }
    Calls seen;
};

// Adds the two receivers outside the scene: a Shop widget in the GUI and Lua functions that write
// their calls into gm_called. Tests set gm_story to choose what StartGarden returns, send a
// message, and then read called() and shop->seen.
class GardenScriptMessages : public GardenMessages
{
protected:
    void SetUp() override
    {
        GardenMessages::SetUp();
        // Scripting must be ready before the Lua functions below can be defined.
        EnsureGameScripting();
        auto* layer = new Layer("Shop");
        layer->addWidget(shop);
        Core::guiManager.addLayer(layer);
        // Each function appends to gm_called and does not overwrite it, so the text shows the
        // order and number of calls. Emptying it here gives each test a clean start.
        Core::DoString("gm_called = ''\n"
                       "function GoToHallRightNow() gm_called = gm_called .. '[hall]' end\n"
                       "function AfterLetterFunc(text) gm_called = gm_called .. '[letter ' .. text .. ']' end\n"
                       "function StartGarden() gm_called = gm_called .. '[start]' return gm_story end");
    }
    void TearDown() override
    {
        // The Lua state outlives the test, so the functions are taken out again, or a later test's
        // garden would call them.
        Core::DoString("GoToHallRightNow = nil AfterLetterFunc = nil StartGarden = nil gm_story = nil");
        // The shop's layer leaves the GUI before the base class takes down the rest. The test
        // should not touch the shop after this.
        Core::guiManager.clear();
        GardenMessages::TearDown();
    }
    static std::string called()
    {
        // gm_called has to be a string by now, which SetUp sees to. The cast fails on nil.
        return luabind::object_cast<std::string>(luabind::globals(Core::MainLuaState)["gm_called"]);
    }

    // Made anew for each test, since the framework builds a new fixture every time. SetUp hands it
    // to the layer, and the test itself does not delete it.
    ShopRecorder* shop = new ShopRecorder;
};

TEST_F(GardenScriptMessages, StoriesLettersAndTheHallGoToTheScriptAndTheShop)
{
    // A message named "No Story" is the script's way to say there is nothing to tell: StartGarden
    // is called, but the shop hears nothing.
    Core::DoString("gm_story = Message('No Story')");
    garden->AcceptMessage(Message("InitGarden"));
    EXPECT_EQ(called(), "[start]");
    EXPECT_EQ(shop->seen, Calls{}) << "no story to tell";

    Core::DoString("gm_story = Message('Iter1History1') gm_story:getVariables():setString('typeHistory', 'story')");
    garden->AcceptMessage(Message("InitGarden"));
    EXPECT_EQ(shop->seen, Calls{"Iter1History1"});

    garden->AcceptMessage(Message("FinishLetter", "Letter2"));
    garden->AcceptMessage(Message("GoToAmbar"));
    // The record runs through the whole test, so both InitGarden messages show as [start]. The
    // letter's name arrives as the argument of AfterLetterFunc, and GoToAmbar calls the hall
    // function.
    EXPECT_EQ(called(), "[start][start][letter Letter2][hall]");
    EXPECT_EQ(shop->seen, (Calls{"Iter1History1", "EndHistory"}));

    // Only the first case has both the type "endgame" and a name. Taking away either one, the name
    // in the second or the type in the third, keeps HistoryInfo from the shop.
    struct Case
    {
        const char* name;
        const char* type;
        bool passed;
    } cases[] = {{"Iter5History6", "endgame", true}, {"", "endgame", false}, {"Iter2History1", "story", false}};
    for (const Case& c : cases) {
        shop->seen.clear();
        Message info("HistoryInfo");
        info.getVariables().setString("nameHistory", c.name);
        info.getVariables().setString("typeHistory", c.type);
        garden->AcceptMessage(info);
        EXPECT_EQ(shop->seen, c.passed ? Calls{"HistoryInfo"} : Calls{}) << c.name << " " << c.type;
    }
}

} // namespace
