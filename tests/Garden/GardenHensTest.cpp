// The garden's hens and cow as the real classes: the factory's rows and the
// hens' list, feeding and Tom's scenes reaching the real hens, the coop
// rotation while the coop is bought, and the design fade of the animals.
#include "GardenPersonsSupport.h"

#include "People/Chicken.h"
#include "People/Cow.h"
#include "People/PersParent.h"
#include "math/Random.h"

namespace {

// Puts hens made by the garden's own factory into a live garden, drives them with messages or with
// Update, and reads the outcome from the hens' action lists, pass counts and alpha, or from
// garden->chickens. The hens have to be in place before a message is sent, since the garden picks
// its receivers while it handles the message.
class GardenHens : public GardenPersonsTest
{
protected:
    void SetUp() override
    {
        GardenPersonsTest::SetUp();
        // A fixed seed makes the random draws the same on each run, so a test that depends on them
        // gives one result.
        math::SeedRandom(3);
    }
    // CreateObject only makes the hen and lists it in garden->chickens. Entering it in
    // garden->objects is left to the caller, and without that entry a lookup by name would not
    // find it. The position is set again by hand, so it does not rest on how the class reads its
    // element.
    Chicken* hen(const std::string& name, int x, int y)
    {
        const XmlText element("<Object name='" + name + "' type='Chicken' x='" + std::to_string(x) + "' y='" +
                              std::to_string(y) + "'/>");
        GardenObject* made = garden->CreateObject("Chicken", element.root(), name);
        made->x = static_cast<float>(x);
        made->y = static_cast<float>(y);
        garden->objects[name] = made;
        return dynamic_cast<Chicken*>(made);
    }
    // Searches in queue order and gives null when no walk is queued. The pointer leads into the
    // hen's own actions, so read it before another message or Update changes them.
    static const PersonAction* FirstWalk(const Chicken* hen)
    {
        for (const PersonAction& a : hen->GetActions())
            if (a.kind == PersonAction::kWalk)
                return &a;
        return nullptr;
    }
    void send(const Message& message) { garden->AcceptMessage(message); }
};

TEST_F(GardenHens, TheFactoryMakesHensIntoTheGardensListAndTheCow)
{
    Chicken* first = hen("Chicken1", 100, 100);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsInGarden());
    const XmlText cow("<Object name='Cow' type='Cow'/>");
    // The cow is never entered in garden->objects, so the test has to own it and free it.
    std::unique_ptr<GardenObject> made(garden->CreateObject("Cow", cow.root(), "Cow"));
    EXPECT_NE(dynamic_cast<Cow*>(made.get()), nullptr);
    EXPECT_EQ(garden->chickens, (std::list<Chicken*>{first}));

    // A second hen of a name already read goes at once, and out of the list.
    garden->chickens.clear();
    const XmlText section("<Objects><Object name='Hen' type='Chicken'/><Object name='Hen' type='Chicken'/></Objects>");
    garden->LoadObjects(section.root());
    ASSERT_EQ(garden->chickens.size(), 1u);
    EXPECT_EQ(garden->chickens.front(), object("Hen"));
}

TEST_F(GardenHens, AReloadKeepsTheHensItKeepsInTheListAndListsARemadeOneOnce)
{
    Chicken* kept = hen("Chicken1", 100, 100);
    hen("Chicken2", 200, 100);
    // Chicken1 is not named here and so stays, while Chicken2 is made anew. The old Chicken2 must
    // leave the list and the new one joins at the back, which gives two entries and not three.
    const XmlText section("<Objects><Object name='Chicken2' type='Chicken' x='300'/></Objects>");
    garden->ReloadObjects(section.root());
    ASSERT_EQ(garden->chickens.size(), 2u);
    EXPECT_EQ(garden->chickens.front(), kept) << "the coop rotation still reaches it";
    EXPECT_EQ(garden->chickens.back(), object("Chicken2"));
}

TEST_F(GardenHens, FeedingSendsTheTwoRealHensToTheirSidesOfTheGrain)
{
    Chicken* first = hen("Chicken1", 100, 100);
    Chicken* second = hen("Chicken2", 700, 100);
    // This hen stands nearest to the grain, 100 across from it against 400 and 200 for the others,
    // yet it gets nothing: feeding does not choose by distance.
    Chicken* third = hen("Chicken3", 400, 100);
    Message feed("StartFeedHen");
    feed.getVariables().setPoint("pos", IPoint(500, 300));
    feed.getVariables().setInt("arrow", 2);
    send(feed);
    const PersonAction* walk1 = FirstWalk(first);
    const PersonAction* walk2 = FirstWalk(second);
    ASSERT_TRUE(walk1 && walk2);
    EXPECT_EQ(walk1->target, IPoint(470, 300)) << "direction 6, 30 to the left";
    EXPECT_EQ(walk1->arrow, 6);
    EXPECT_EQ(walk2->target, IPoint(500, 270)) << "direction 4, 30 below";
    EXPECT_EQ(walk2->arrow, 4);
    EXPECT_EQ(FirstWalk(third), nullptr) << "the garden feeds two";
}

TEST_F(GardenHens, TomsScenesReachTheNearestRealHenAndACatchWithoutOneIsReported)
{
    // No hen has been chosen for a scene yet, so there is nobody to catch.
    send(Message("TomCatchChicken"));
    EXPECT_NE(log.logged().find("No chicken for catch"), std::string::npos);

    hen("Chicken1", 100, 100);
    Chicken* second = hen("Chicken2", 600, 400);
    Message go("ChickenGoToPoint");
    go.getVariables().setPoint("pos", IPoint(580, 390));
    send(go);
    // The point (580, 390) is close to the second hen at (600, 400). Her name is remembered, and
    // that is how the catch below finds her without a position of its own.
    EXPECT_EQ(garden->chickenInPlay, "Chicken2");
    ASSERT_NE(FirstWalk(second), nullptr);
    EXPECT_EQ(FirstWalk(second)->target, IPoint(580, 390));
    Message caught("TomCatchChicken");
    caught.getVariables().setString("state", "chickenAnger");
    caught.getVariables().setInt("numRound", 1);
    send(caught);
    ASSERT_FALSE(second->GetActions().empty());
    EXPECT_EQ(second->GetActions().front().animationName, "Chicken_Jump") << "the chase begins";
}

TEST_F(GardenHens, WhileTheCoopIsBoughtAllHensButOneGoInTurn)
{
    Chicken* first = hen("Chicken1", 100, 100);
    Chicken* second = hen("Chicken2", 200, 100);
    Chicken* third = hen("Chicken3", 300, 100);
    // Twelve purchases fill the indexes 0 to 11, so the last of them is the coop.
    for (int n = 0; n < 12; ++n)
        addPurchase("P" + std::to_string(n), {{}, {}});
    garden->Update(0.01f);
    for (const Chicken* h : {first, second, third})
        EXPECT_EQ(h->GetPassCount(), 5) << "the coop (purchase 11) is not bought";

    garden->purchases[11].chosenVariant = 1;
    // All three hens start level at 5, and the tie goes to the first in the list, which stays out.
    // The two that are sent drop to 0.
    garden->Update(0.01f);
    EXPECT_EQ(first->GetPassCount(), 5) << "the first with the fewest choices stays out";
    EXPECT_EQ(second->GetPassCount(), 0);
    EXPECT_EQ(third->GetPassCount(), 0);
    ASSERT_NE(FirstWalk(second), nullptr);
    EXPECT_EQ(FirstWalk(second)->target, IPoint(965, 210));
    garden->Update(0.01f);
    EXPECT_EQ(first->GetPassCount(), 5) << "not again before the others have chosen twice";
}

TEST_F(GardenHens, TheCowAndTheFirstTwoHensFadeWithThePeople)
{
    for (const char* name : {"Chicken1", "Chicken2", "Chicken3"})
        hen(name, 100, 100);
    const XmlText element("<Object name='Cow' type='Cow'/>");
    // The factory lists hens by itself but not the cow, so she has to be entered by name for
    // Update to find her.
    garden->objects["Cow"] = garden->CreateObject("Cow", element.root(), "Cow");
    garden->mode = Garden::kDesignMode;
    garden->peopleFade = 0.5f;
    garden->Update(0.05f);
    for (const char* name : {"Cow", "Chicken1", "Chicken2"})
        EXPECT_FLOAT_EQ(object(name)->appearAlpha, 0.25f) << name;
    // Only the first two hens follow the fade. A third keeps full alpha even in design mode.
    EXPECT_EQ(object("Chicken3")->appearAlpha, 1.0f);
}

} // namespace
