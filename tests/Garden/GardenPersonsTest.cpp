// What the garden asks of its persons: the finish of their behaviour on the
// clear messages and the click actions, leaving a dialog, the farmer's
// and Tom's messages of a click on a purchase, who holds a dialog place, the
// clearing for a new game, the fade of design mode, the gate they open, and
// that with the hall on show the current persons are the hall's.
#include "GardenPersonsSupport.h"

#include "Hall/Hall.h"
#include "Scene/WallGate.h"
#include "math/Random.h"

namespace {

using Calls = std::vector<std::string>;

class GardenPersons : public GardenPersonsTest
{
protected:
    void SetUp() override
    {
        GardenPersonsTest::SetUp();
        addPersons();
    }
    // The next draw of RandomBetween(0, 3) gives r.
    static void seedFor(int r)
    {
        for (unsigned seed = 1;; ++seed) {
            math::SeedRandom(seed);
            if (RandomBetween(0, 3) == r) {
                math::SeedRandom(seed);
                return;
            }
        }
    }
};

TEST_F(GardenPersons, ClearMessagesFinishTheBehaviourOfThePersonsInOrder)
{
    struct Case
    {
        const char* name;
        Calls expected;
    } cases[] = {
        {"TomClearAction", {"finish Tom later"}},
        {"RadurClearAction", {"finish LittlePeople later"}},
        {"DogClearAction", {"finish Dog later"}},
        {"ToAllClearAction", {"finish LittlePeople later", "finish Tom later", "finish Dog later", "finish Linda later"}},
        {"AllFinishDialog", {"exit LittlePeople", "exit Tom", "exit Linda", "exit Dog"}},
    };
    for (const Case& c : cases) {
        SceneCalls().clear();
        garden->AcceptMessage(Message(c.name));
        EXPECT_EQ(SceneCalls(), c.expected) << c.name;
    }
}

TEST_F(GardenPersons, AClickOnAPurchaseStartsThePersonsActions)
{
    for (int i = 0; i < 4; ++i)
        addPurchase("P" + std::to_string(i), {{}});
    addPurchase("Kennel", {{"KennelOld"}, {"KennelNew"}});
    struct Case
    {
        const char* what;
        const char* purchase;
        int r;
        const char* hover;
        bool kennel;
        Calls expected;
    } cases[] = {
        // The chase cuts short what Tom does at once; the farmer is not told.
        {"coop, chase", "Coop", 1, "Chicken1", false, {"finish Tom now"}},
        {"coop, hen", "Coop", 0, "Chicken1", false,
         {"msg LittlePeople StartAction {name=Chicken nameObject=Chicken1}"}},
        {"coop", "Coop", 2, "Chicken1", false, {"msg LittlePeople StartAction {name=Coop nameObject=Chicken1}"}},
        {"coop, not a hen", "Coop", 0, "CoopNew", false,
         {"msg LittlePeople StartAction {name=Coop nameObject=CoopNew}"}},
        {"sprinkler, Tom", "Sprinkler", 1, "SprinklerEur", false,
         {"msg Tom StartAction Sprinkler", "msg LittlePeople StartAction {name=Sprinkler nameObject=SprinklerEur}"}},
        {"sprinkler", "Sprinkler", 2, "SprinklerEur", false,
         {"msg LittlePeople StartAction {name=Sprinkler nameObject=SprinklerEur}"}},
        {"phone", "House", 1, "Phone2", false, {"msg LittlePeople StartAction {name=Phone nameObject=Phone2}"}},
        {"chair", "House", 1, "Kreslo", false, {"msg LittlePeople StartAction {name=Kreslo nameObject=Kreslo}"}},
        {"ball", "Ball", 0, "Ball", false, {"msg LittlePeople StartAction {name=Ball nameObject=Ball}"}},
        // Once the dog is there it plays with the ball, at once.
        {"ball, dog", "Ball", 0, "Ball", true, {"finish Dog now"}},
    };
    for (const Case& c : cases) {
        garden->purchases[4].chosenVariant = c.kennel ? 1 : 0;
        garden->hoverObject = c.hover;
        seedFor(c.r);
        SceneCalls().clear();
        garden->StartAction(c.purchase, 1, IPoint(10, 10));
        EXPECT_EQ(SceneCalls(), c.expected) << c.what;
    }
}

TEST_F(GardenPersons, TheDialogPlaceIsAskedOfTomTheDogLindaAndTheFarmerInTurn)
{
    const auto person = [this](const char* name) { return static_cast<PeopleParent*>(garden->objects[name]); };
    person("LittlePeople")->SetDialogPlace(1);
    person("Linda")->SetDialogPlace(1);
    person("Dog")->SetDialogPlace(2);
    EXPECT_EQ(garden->FindDialogPerson(1), person("Linda"));
    EXPECT_EQ(garden->FindDialogPerson(2), person("Dog"));
    person("Tom")->SetDialogPlace(2);
    EXPECT_EQ(garden->FindDialogPerson(2), person("Tom"));
    EXPECT_EQ(garden->FindDialogPerson(3), nullptr);
    EXPECT_NE(log.logged().find("No such dialog person us 3"), std::string::npos);
}

TEST_F(GardenPersons, ANewGameResetsTheCurrentPersonsAndParksLinda)
{
    garden->AcceptMessage(Message("DestroyGarden"));
    EXPECT_EQ(calls("msg"), (Calls{"msg LittlePeople Reset", "msg Linda Reset", "msg Tom Reset"}));
    EXPECT_TRUE(currentPersons.linda->IsParked());
    EXPECT_EQ(calls("finish"), (Calls(3, "finish Linda later"))) << "her parking ends what she does";
}

TEST_F(GardenPersons, DesignModeFadesThePersonsOutAndNormalPlayBackIn)
{
    garden->AcceptMessage(Message("SetDesignMode"));
    garden->peopleFade = 0.5f;
    garden->Update(0.05f);
    for (const char* name : {"LittlePeople", "Tom", "Dog", "Linda"})
        EXPECT_FLOAT_EQ(object(name)->appearAlpha, 0.25f) << name;
    garden->Update(0.05f);
    EXPECT_FLOAT_EQ(object("Tom")->appearAlpha, 0.0f);
    // At the end the fade stands until the mode moves it again.
    garden->AcceptMessage(Message("SetNormalMode"));
    garden->Update(0.1f);
    EXPECT_NEAR(object("Dog")->appearAlpha, 0.301f, 1e-4);
}

TEST_F(GardenPersons, TheGateOpensForEachCurrentPersonItAllows)
{
    XmlText xml("<Object type='WallGate' texID='' x='0' y='0' GateFieldX='100' GateFieldY='100' "
                "GateFieldRadius='10'/>");
    const struct
    {
        const char* person;
        const char* flag;
        bool byDefault;
    } persons[] = {
        {"LittlePeople", "ActiveJoe", true}, {"Tom", "ActiveTom", true},
        {"Dog", "ActiveDog", true}, {"Linda", "ActiveLinda", false}};
    for (const auto& p : persons) {
        for (const bool allowed : {false, true}) {
            SCOPED_TRACE(std::string(p.person) + (allowed ? " allowed" : " not allowed"));
            for (const auto& other : persons) {
                object(other.person)->x = 500.0f;
                game.info.setLocalBool(other.flag, false);
            }
            object(p.person)->x = 100.0f;
            object(p.person)->y = 100.0f;
            game.info.setLocalBool(p.flag, allowed);
            WallGate gate(xml.root(), "Gate");
            gate.Update(0.05f);
            EXPECT_EQ(gate.gateState, allowed ? WallGate::kOpening : WallGate::kClosed);
        }
    }
    // The store not saying lets all but Linda through.
    GameInfo fresh;
    fresh.AddNewPlayer("Bo");
    GameInfo* saved = gameInfo;
    gameInfo = &fresh;
    for (const auto& p : persons) {
        for (const auto& other : persons)
            object(other.person)->x = 500.0f;
        object(p.person)->x = 100.0f;
        WallGate gate(xml.root(), "Gate");
        gate.Update(0.05f);
        EXPECT_EQ(gate.gateState == WallGate::kOpening, p.byDefault) << p.person;
    }
    gameInfo = saved;
}

TEST_F(GardenPersons, WhileTheHallIsShownTheGardenTellsTheHallsPersons)
{
    // The hall's persons, made after the garden's, are the current ones.
    RecordedFarmer farmer("HallFarmer", "littlePeople");
    RecordedTom tom("HallTom", "Tom");
    RecordedDog dog("HallDog", "Dog");
    RecordedLinda linda("HallLinda", "Linda");
    struct Case
    {
        Message message;
        Calls expected;
    } cases[] = {
        {Message("EndMainMenuMode"), {"msg HallFarmer EndMainMenuMode", "msg HallTom EndMainMenuMode"}},
        {Message("ToAllClearAction"),
         {"finish HallFarmer later", "finish HallTom later", "finish HallDog later", "finish HallLinda later"}},
        {Message("DogGoToPoint", "here"), {"msg HallDog DogGoToPoint here"}},
        // What the garden tells its own dog by name stays in the garden.
        {Message("ToDog_StartFeedDog"), {"msg Dog ToDog_StartFeedDog"}},
    };
    for (const Case& c : cases) {
        SceneCalls().clear();
        garden->AcceptMessage(c.message);
        EXPECT_EQ(SceneCalls(), c.expected) << c.message.getPublisher();
    }
    static_cast<PeopleParent*>(object("Tom"))->SetDialogPlace(2);
    linda.SetDialogPlace(2);
    EXPECT_EQ(garden->FindDialogPerson(2), &linda) << "the garden's Tom is not a current person";
}

class GardenPersonsLoad : public GardenPersonsTest
{
};

TEST_F(GardenPersonsLoad, TheFirstLoadLeavesTheHallsPersonsCurrentWhileTheHallIsShown)
{
    folder.write("Purchases.xml",
                 SceneFile("<Object name='LittlePeople' type='littlePeople' x='1' y='1'/>"
                           "<Object name='Tom' type='Tom' x='1' y='1'/><Object name='Dog' type='Dog' x='1' y='1'/>"
                           "<Object name='Linda' type='Linda' x='1' y='1'/>"));
    // The hall on show: its farmer is the current one.
    RecordedFarmer inHall("HallFarmer", "littlePeople");
    hallFarmer = &inHall;
    garden->FirstTimeLoad();
    ASSERT_NE(gardenFarmer, nullptr);
    EXPECT_EQ(currentPersons.farmer, &inHall);
    EXPECT_EQ(currentPersons.tom, nullptr) << "the hall has no Tom";
    EXPECT_EQ(gardenTom, object("Tom"));
    hallFarmer = nullptr;

    // With the garden on show, the persons it makes are the current ones.
    garden.reset();
    makeGarden().FirstTimeLoad();
    EXPECT_EQ(currentPersons.farmer, gardenFarmer);
    EXPECT_EQ(currentPersons.linda, gardenLinda);
    EXPECT_NE(gardenLinda, nullptr);
}

} // namespace
