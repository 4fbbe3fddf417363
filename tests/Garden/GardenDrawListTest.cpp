// The garden's depth order (the hall's, but for equal keys) and what its
// object pass and its enabled-flag refresh take into the scene: purchases'
// variants, the start objects, the farmer's objects and the rain drops.
#include "GardenSceneTestSupport.h"

#include <algorithm>

#include "Scene/DrawDepth.h"

namespace {

using GardenDrawList = GardenSceneTest;

// One comparison of two objects, a and b, each given by y, yBound and rectangle. aFirst is the
// answer expected from CompareDrawDepth and from DrawsBefore with false; aFirstInHall is the one
// expected with true, and they differ just for equal keys.
struct DepthCase {
    const char* what;
    float ay, ayBound, by, byBound;
    IRect ar, br;
    bool aFirst;
    // The hall's order, which takes the higher of two equal keys first.
    bool aFirstInHall;
};

TEST(GardenDrawDepth, KeysFollowTheBoundsRuleTheHallShares)
{
    // The larger key goes first. In "1000 against 999" a has 0 + 1000 = 1000 and b has 2 + 999 =
    // 1001, so b leads although a's rectangle stands far higher. In "equal keys, a higher" both
    // keys are 110: the garden puts neither first, the hall takes a for its y of 110 against 100.
    const DepthCase cases[] = {
        // Both bounds above 999: the rectangles' tops decide, whatever y says.
        {"both 1000, a's rect lower on screen", 900, 1000, 0, 1000, IRect(0, 50, 10, 10), IRect(0, 10, 10, 10), true,
         true},
        {"both 1000, b's rect lower", 0, 1000, 900, 1000, IRect(0, 10, 10, 10), IRect(0, 50, 10, 10), false, false},
        // One bound of 999: y + yBound for both.
        {"1000 against 999", 0, 1000, 2, 999, IRect(0, 500, 10, 10), IRect(0, 0, 1, 1), false, false},
        {"999 against 1000", 5, 999, 0, 1000, IRect(0, 0, 1, 1), IRect(0, 500, 10, 10), true, true},
        {"plain keys", 100, 10, 50, 10, IRect(), IRect(), true, true},
        {"equal keys", 100, 10, 100, 10, IRect(), IRect(), false, false},
        {"equal keys, a higher", 110, 0, 100, 10, IRect(), IRect(), false, true},
    };
    for (const DepthCase& c : cases) {
        RecordingObject a("A", c.ay, c.ayBound, c.ar), b("B", c.by, c.byBound, c.br);
        EXPECT_EQ(CompareDrawDepth(&a, &b), c.aFirst) << c.what;
        EXPECT_EQ(DrawsBefore(&a, &b, false), c.aFirst) << c.what;
        EXPECT_EQ(DrawsBefore(&a, &b, true), c.aFirstInHall) << c.what;
    }
}

// The rule mixes two measures, so it can run in a circle. That is no strict weak ordering, which
// std::sort requires, so no certain order is expected of the cycle, just that no pointer is lost
// or doubled.
TEST(GardenDrawDepth, ACycleOfThreeSortsWithinTheList)
{
    // A before B by their rectangles, B before C and C before A by y + yBound.
    RecordingObject a("A", 0, 1000, IRect(0, 400, 10, 100));
    RecordingObject b("B", 200, 1000, IRect(0, 50, 10, 50));
    // The keys are A 1000, B 1200 and C 1100. B beats C and C beats A by key, but A and B both
    // have a bound of 1000, so their tops of 500 and 100 put A before B.
    RecordingObject c("C", 600, 500);
    ASSERT_TRUE(CompareDrawDepth(&a, &b));
    ASSERT_TRUE(CompareDrawDepth(&b, &c));
    ASSERT_TRUE(CompareDrawDepth(&c, &a));
    for (int round = 0; round < 3; ++round) {
        std::vector<GardenObject*> list = {&a, &b, &c};
        // The three rotations start the sort from each place in the circle: A B C, B C A and C A
        // B.
        std::rotate(list.begin(), list.begin() + round, list.end());
        SortByDrawDepth(list);
        ASSERT_EQ(list.size(), 3u);
        for (GardenObject* o : {&a, &b, &c})
            EXPECT_EQ(std::count(list.begin(), list.end(), o), 1);
    }

    // Without a cycle the order is fixed: keys 30, 20 and 10, the largest first.
    RecordingObject near("Near", 10, 0), mid("Mid", 20, 0), far("Far", 30, 0);
    std::vector<GardenObject*> list = {&near, &far, &mid};
    SortByDrawDepth(list);
    EXPECT_EQ(list, (std::vector<GardenObject*>{&far, &mid, &near}));
}

TEST_F(GardenDrawList, DrawsDeepFirstWithThePurchasesShownVariants)
{
    // RoadOld belongs to no purchase, yet the pass enables and draws it. Its key of 0 puts it
    // last, nearest the viewer.
    add("RoadOld", 0, 0);
    addPurchase("Bench", {{"BenchOld"}, {"BenchNew"}});
    addPurchase("Well", {{"WellOld"}, {"WellNew"}});
    // The index picks the look: 1 shows BenchNew, while Well stays at 0 and shows WellOld. The
    // look not shown is neither drawn nor enabled.
    garden->purchases[0].chosenVariant = 1;
    garden->objects["BenchNew"]->y = 300;
    garden->objects["WellOld"]->y = 100;
    garden->objects["WellNew"]->y = 100;
    garden->DrawObjects();
    EXPECT_EQ(calls("draw"), (std::vector<std::string>{"draw BenchNew", "draw WellOld", "draw RoadOld"}));
    EXPECT_EQ(enabledNames(), (std::vector<std::string>{"BenchNew", "RoadOld", "WellOld"}));

    // The shop's preview replaces the chosen variant of the active purchase.
    SceneCalls().clear();
    // Purchase 1 is Well, so the preview swaps WellOld for WellNew while its chosenVariant stays
    // 0. Bench is not the active purchase and keeps its own look.
    garden->activePurchase = 1;
    garden->previewVariantOn = true;
    garden->previewVariant = 1;
    garden->DrawObjects();
    EXPECT_EQ(calls("draw"), (std::vector<std::string>{"draw BenchNew", "draw WellNew", "draw RoadOld"}));
}

TEST_F(GardenDrawList, TheFirstStartHidesTheFourStartObjects)
{
    // All five objects are in the one look shown, so Fence is the control: it must stay on while
    // the flag hides the other four.
    addPurchase("Store", {{"StoreP1Old", "StoreP1Amer", "Lantern1P1Amer", "BarnGateOutsideOld", "Fence"}});
    gameInfo->setBool("FirstGameStart", true);
    garden->DrawObjects();
    EXPECT_EQ(enabledNames(), (std::vector<std::string>{"Fence"}));

    // The same garden draws again, so the hiding must be decided anew in each pass and not stick
    // to the objects.
    gameInfo->setBool("FirstGameStart", false);
    garden->DrawObjects();
    EXPECT_EQ(enabledNames().size(), 5u);
}

TEST_F(GardenDrawList, TheFarmersObjectsAndThePresentPeopleJoin)
{
    RecordingObject* farmer = add("LittlePeople");
    // The names are taken out from between commas, blanks, brackets and slashes, giving Ball, Box
    // and Vedro. Nothing matches no object in the map and must do no harm. Linda has an object but
    // no Active flag, so she stays out.
    farmer->answer = "Ball, Box(Vedro)/Nothing";
    for (const char* name : {"Ball", "Box", "Vedro", "Tom", "Dog", "Linda"})
        add(name);
    gameInfo->setLocalBool("ActiveTom", true);
    gameInfo->setLocalBool("ActiveDog", true);
    garden->DrawObjects();
    EXPECT_EQ(enabledNames(), (std::vector<std::string>{"Ball", "Box", "Dog", "Tom", "Vedro"}));

    // The refresh enables the same, people even while they are hidden.
    garden->showPeople = false;
    // Clearing the flags by hand makes the next list the work of RefreshEnabledObjects alone, not
    // a remainder of the draw before it.
    for (auto& entry : garden->objects)
        entry.second->SetEnabled(false);
    garden->RefreshEnabledObjects();
    EXPECT_EQ(enabledNames(), (std::vector<std::string>{"Ball", "Box", "Dog", "Tom", "Vedro"}));
    // Unlike the refresh, the object pass heeds showPeople: Tom and Dog drop out, the farmer's
    // objects stay.
    garden->DrawObjects();
    EXPECT_EQ(enabledNames(), (std::vector<std::string>{"Ball", "Box", "Vedro"}));
}

TEST_F(GardenDrawList, TheRainShowsDropsByItsLevel)
{
    for (int n = 0; n < 50; ++n)
        add("GardenDrop" + std::to_string(n));
    // How many drops are on; -1 unless they are the first ones.
    auto dropsShown = [this] {
        int count = 0;
        while (count < 50 && garden->objects["GardenDrop" + std::to_string(count)]->IsEnabled())
            ++count;
        // Comparing with the total catches gaps and strangers: with drops 0, 1 and 7 on, count
        // stops at 2 but three names are enabled, so the result is -1.
        return static_cast<int>(enabledNames().size()) == count ? count : -1;
    };
    // The expected counts fit level times 80, rounded and capped at the fifty drops: 0.6 gives 48,
    // 0.006 gives 0.48 and so none, 0.007 gives 0.56 and so one.
    const std::pair<float, int> levels[] = {{0.6f, 48}, {1.0f, 50}, {0.0f, 0}, {0.006f, 0}, {0.007f, 1}};
    for (const auto& level : levels) {
        garden->rainRunning = true;
        garden->rainLevel = level.first;
        garden->DrawObjects();
        EXPECT_EQ(dropsShown(), level.second) << level.first;
        garden->RefreshEnabledObjects();
        EXPECT_EQ(dropsShown(), level.second) << level.first;
    }
    // rainLevel still holds 0.007 from the last round, which showed one drop, so the zero comes
    // from rainRunning alone.
    garden->rainRunning = false;
    garden->DrawObjects();
    EXPECT_EQ(dropsShown(), 0);
}

TEST_F(GardenDrawList, AnEditSelectionObjectDrawsOnlyInAnEditMode)
{
    RecordingObject* picked = add("Picked");
    // The purchase shows Picked, so it would be drawn if it were not in the selection. In an edit
    // mode it is drawn once, not once for each list it is in.
    addPurchase("P", {{"Picked"}});
    garden->editSelection.push_back(picked);
    garden->DrawObjects();
    EXPECT_TRUE(calls("draw").empty());
    garden->objectEditMode = 1;
    garden->DrawObjects();
    EXPECT_EQ(calls("draw"), (std::vector<std::string>{"draw Picked"}));
}

} // namespace

namespace {

using GardenHover = GardenSceneTest;

TEST_F(GardenHover, DesignModeFindsThePurchaseUnderThePeople)
{
    addPurchase("Bench", {{"BenchOld"}, {"BenchNew"}});
    addPurchase("Well", {{"WellOld"}, {"WellNew"}});
    garden->purchases[0].chosenVariant = 1;
    garden->purchases[1].chosenVariant = 1;
    // A key of -10 puts LittlePeople in front of both purchases, and it is under the mouse
    // throughout, so design mode must look past it to find anything.
    add("LittlePeople", -10, 0)->underMouse = true;
    gameInfo->setLocalBool("ActiveJoe", true);
    garden->mode = Garden::kDesignMode;

    garden->objects["BenchNew"]->underMouse = true;
    // A value other than zero makes the restart visible when the hover goes from nothing to
    // purchase 0.
    garden->auraClock = 5.0f;
    garden->DrawObjects();
    EXPECT_EQ(garden->designHoverObject, "BenchNew");
    EXPECT_EQ(garden->hoverPurchase, 0);
    EXPECT_FLOAT_EQ(garden->auraClock, 0.0f);

    // To the other purchase's object: the aura starts again.
    garden->objects["BenchNew"]->underMouse = false;
    garden->objects["WellNew"]->underMouse = true;
    garden->auraClock = 3.0f;
    garden->DrawObjects();
    EXPECT_EQ(garden->hoverPurchase, 1);
    EXPECT_FLOAT_EQ(garden->auraClock, 0.0f);
    // The mouse stays on the same purchase, so the clock must keep its value. The pass itself does
    // not advance it either.
    garden->auraClock = 3.0f;
    garden->DrawObjects();
    EXPECT_FLOAT_EQ(garden->auraClock, 3.0f);

    // The unbought look of a purchase is not hovered; nothing else is there.
    garden->purchases[1].chosenVariant = 0;
    garden->objects["WellOld"]->underMouse = true;
    garden->DrawObjects();
    EXPECT_EQ(garden->designHoverObject, "");
    EXPECT_EQ(garden->hoverPurchase, -1);
}

TEST_F(GardenHover, OutsideDesignModeThePeopleCount)
{
    addPurchase("Bench", {{"BenchOld"}});
    add("LittlePeople", -10, 0)->underMouse = true;
    gameInfo->setLocalBool("ActiveJoe", true);
    garden->objects["BenchOld"]->underMouse = true;
    // Set by hand as a leftover, to show that the pass clears it when the person in front takes
    // the hover from the bench.
    garden->hoverPurchase = 0;
    garden->DrawObjects();
    EXPECT_EQ(garden->hoverObject, "LittlePeople");
    EXPECT_EQ(garden->hoverPurchase, -1);
    garden->objects["LittlePeople"]->underMouse = false;
    garden->objects["BenchOld"]->underMouse = false;
    garden->DrawObjects();
    EXPECT_EQ(garden->hoverObject, "");
}

} // namespace
