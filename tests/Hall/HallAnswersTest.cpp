// What the rest of the game asks of the hall: the people's purchase looks
// and walking places, the scripts' random purchases, and the shop's design
// queries, with and without a hall.
#include "HallTestSupport.h"

#include "People/HallObjectState.h"

namespace {

using HallAnswers = HallTest;

TEST_F(HallAnswers, ThePeopleSeeTheHallsLooksOnlyWhileThereIsAHall)
{
    // Set before a hall exists: state 24 is read from this value, while state 2 must stay 0,
    // because with no hall nothing is bought.
    game.info.setLocalInt("StatePaintBox", 2);
    EXPECT_EQ(GetHallObjectState(2), 0) << "no hall: nothing bought";
    makeHall(HallFile("", HallPurchaseXml("Roof", {{}, {}}) + HallPurchaseXml("Kamin", {{}, {}}) +
                              HallPurchaseXml("Table", {{}, {}, {}})));
    // A state is asked for by the purchase's index: the Table stands third, so index 2 gives its
    // look 2, while index 1, the untouched Kamin, gives 0.
    hall->Purchases()[2].chosenVariant = 2;
    EXPECT_EQ(GetHallObjectState(2), 2);
    EXPECT_EQ(GetHallObjectState(1), 0);
    EXPECT_EQ(GetHallObjectState(24), 2) << "the paint box is the player's own state";
}

TEST_F(HallAnswers, TheDesignQueriesNameOnlyAHoveredObjectOfAPerObjectPurchase)
{
    // Written before the hall is made. Kamin is listed here and the Roof is not, which is why only
    // Kamin names its hovered object below.
    folder.write("NewPurchases.xml", "<New><Purchases name='Kamin'/></New>");
    makeHall(HallFile("", HallPurchaseXml("Roof", {{}, {"r"}}) + HallPurchaseXml("Kamin", {{"a", "b"}, {"c", "d"}})));
    auto activeObject = [this] {
        Message answer = hall->QueryState(Message("GetDesignActiveObject"));
        return answer.getVariables().getString("namePurchase") + "/" +
               std::to_string(answer.getVariables().getInt("num"));
    };
    EXPECT_EQ(hall->QueryState(Message("GetDesignActivePerchase")).getPublisher(), "-1");
    EXPECT_EQ(activeObject(), "/-1");

    // A look is chosen, the purchase is hovered and the ref is valid, so only the Roof's absence
    // from the list can keep the object query at "/-1".
    hall->Purchases()[0].chosenVariant = 1;
    hall->SetDesignHoverPurchase(0);
    hall->DesignHoverRef() = PurchaseRef{1, 0};
    EXPECT_EQ(hall->QueryState(Message("GetDesignActivePerchase")).getPublisher(), "0");
    EXPECT_EQ(activeObject(), "/-1") << "the roof is not designed object by object";

    hall->Purchases()[1].chosenVariant = 1;
    // The per-object list starts from the chosen look, so chosenVariant has to be set first.
    hall->InitObjectVariants(1);
    hall->SetDesignHoverPurchase(1);
    hall->DesignHoverRef() = PurchaseRef{1, 1};
    EXPECT_EQ(activeObject(), "Kamin/1");
    EXPECT_TRUE(hall->QueryState(Message("SomethingElse")).getPublisher().empty());
}

TEST_F(HallAnswers, RefreshingEnablesTheChosenLooksAndTheActivePeopleOnly)
{
    makeHall(HallFile(HallObject("Old") + HallObject("New") + HallObject("Tom") + HallObject("Linda") +
                          HallObject("Stray"),
                      HallPurchaseXml("Roof", {{"Old"}, {"New"}})));
    game.info.setLocalBool("ActiveTom", true);
    // All five start enabled, so one found off the screen later was switched off by the refresh.
    for (const char* name : {"Old", "New", "Tom", "Linda", "Stray"})
        object(name)->SetEnabled(true);
    hall->RefreshEnabledObjects();
    EXPECT_TRUE(hall->IsObjectOnScreen("Old"));
    EXPECT_TRUE(hall->IsObjectOnScreen("Tom"));
    for (const char* name : {"New", "Linda", "Stray"})
        EXPECT_FALSE(hall->IsObjectOnScreen(name)) << name;
    hall->Purchases()[0].chosenVariant = 1;
    hall->RefreshEnabledObjects();
    EXPECT_FALSE(hall->IsObjectOnScreen("Old"));
    EXPECT_TRUE(hall->IsObjectOnScreen("New"));
}

} // namespace
