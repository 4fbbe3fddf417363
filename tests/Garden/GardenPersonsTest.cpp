// What the garden asks of its persons: the finish of their behaviour on the
// clear messages and the click actions, leaving a dialog, the farmer's
// and Tom's messages of a click on a purchase, and who holds a dialog place.
#include "GardenSceneTestSupport.h"

#include "People/PeopleParent.h"
#include "People/PersParent.h"
#include "math/Random.h"

namespace {

using Calls = std::vector<std::string>;

// A garden person that writes down how it is told to finish its behaviour
// ("finish Name now" or "finish Name later"), leaving a dialog ("exit Name")
// and the messages it gets, as the recording objects do.
class Person : public PeopleParent
{
public:
    explicit Person(const std::string& name)
        : PeopleParent(XmlText("<Object name='" + name + "' x='100' y='100'/>").root(), name, kPeople, true)
    {
    }
    void FastFinishCurrentBehaviuor(bool now) override
    {
        SceneCalls().push_back("finish " + name + (now ? " now" : " later"));
    }
    void ExitDialog() override { SceneCalls().push_back("exit " + name); }
    void AcceptMessage(const Message& message) override
    {
        std::string call = "msg " + name + " " + message.getPublisher() +
                           (message.getData().empty() ? "" : " " + message.getData());
        std::string list;
        for (const auto& value : message.getVariables().values())
            list += (list.empty() ? "" : " ") + value.first + "=" + VariableSet::valueText(value.second);
        SceneCalls().push_back(list.empty() ? call : call + " {" + list + "}");
    }
};

class GardenPersons : public GardenSceneTest
{
protected:
    void SetUp() override
    {
        GardenSceneTest::SetUp();
        // The persons walk on no map here.
        PersParent::Shared() = PersParent::SharedMaps();
        PersParent::Shared().garden.loaded = true;
        for (const char* name : {"LittlePeople", "Tom", "Linda", "Dog"})
            garden->objects[name] = new Person(name);
    }
    void TearDown() override
    {
        GardenSceneTest::TearDown();
        PersParent::Shared() = PersParent::SharedMaps();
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

} // namespace
