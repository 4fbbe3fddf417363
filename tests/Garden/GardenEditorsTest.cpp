// The garden's developer editors with the mouse: the object editor picks the
// smallest object under the mouse, selects it or a whole purchase look,
// sets the pivot, drags the selection and saves with the right button; the
// point editor adds a point with the right button, picks points and drags
// them.
#include "GardenEditorSupport.h"

namespace {

// The Windows virtual-key codes of Shift and Control, which hold() marks as down or up.
constexpr int kShift = 16;
constexpr int kControl = 17;

class ObjectEditor : public GardenEditorTest
{
protected:
    void SetUp() override
    {
        GardenEditorTest::SetUp();
        garden->objectEditMode = 2;
    }
    // The word "none" stands for a null pickedObject, so a missed pick shows up as a failed
    // comparison.
    std::string picked() const { return garden->pickedObject ? garden->pickedObject->name : "none"; }
};

TEST_F(ObjectEditor, TheSmallestRectangleUnderTheMouseIsPickedWhateverTheOrder)
{
    struct Case
    {
        const char* what;
        std::string small, large;
        float smallDepth, largeDepth;
    } cases[] = {
        {"small first by name", "A_Small", "B_Large", 0, 0},
        {"small last by name", "Z_Small", "B_Large", 0, 0},
        // The large one drawn over the small one changes nothing.
        {"large drawn on top", "Z_Small", "B_Large", 500, 0},
    };
    for (const Case& c : cases) {
        // The map's objects are deleted here and the map emptied at once. If the old entries
        // stayed, box() would delete the same pointer again when a name comes back, as B_Large
        // does.
        for (auto& entry : garden->objects)
            delete entry.second;
        garden->objects.clear();
        box(c.large, 100, 100, 200, 200)->yBound = c.largeDepth;
        box(c.small, 150, 150, 20, 20)->yBound = c.smallDepth;
        // This point lies in both rectangles, 400 and 40000 pixels large, so the area decides. The
        // next one, (120, 120), lies in the large one alone.
        garden->MouseMove(IPoint(160, 160));
        EXPECT_EQ(picked(), c.small) << c.what;
        garden->MouseMove(IPoint(120, 120));
        EXPECT_EQ(picked(), c.large) << c.what;
    }
}

TEST_F(ObjectEditor, PickingTakesChildrenAndLeavesOutHiddenObjectsAndTheGround)
{
    box("Ground", 0, 0, 1000, 1000);
    // With 25 pixels this is the smallest rectangle at (102, 102) and would win over Apple's 100
    // if disabled objects counted.
    box("Hidden", 100, 100, 5, 5, false);
    // The children's rectangles stand in scene coordinates: Apple spans 100 to 110 and Crown 90 to
    // 130 both ways, so (110, 110) misses Apple by its open edges and falls to Crown.
    parent("Tree", {"Apple:100:100:10:10", "Crown:90:90:40:40"});
    struct Case
    {
        int x, y;
        std::string picked;
    } cases[] = {
        {102, 102, "Apple"},
        {125, 125, "Crown"},
        // The left and bottom edges belong to the rectangle, the right and
        // top ones do not.
        {100, 100, "Apple"},
        {110, 110, "Crown"},
        // A rectangle of a million pixels is never picked.
        {500, 500, "none"},
    };
    for (const Case& c : cases) {
        garden->MouseMove(IPoint(c.x, c.y));
        EXPECT_EQ(picked(), c.picked) << c.x << "," << c.y;
    }
}

TEST_F(ObjectEditor, APressSelectsThePickedObjectAndShiftItsWholeLook)
{
    box("BenchA", 100, 100, 20, 20);
    box("BenchB", 200, 100, 20, 20);
    box("BenchC", 300, 100, 20, 20);
    box("Other", 500, 100, 20, 20);
    addPurchase("Well", {{"Other"}});
    // The three benches stand in the second look, and the test never chooses it: the search for
    // the pressed object's look must go through the looks, not just the one shown.
    addPurchase("Bench", {{}, {"BenchA", "BenchB", "BenchC"}});

    pressAt(205, 105);
    EXPECT_EQ(selection(), (std::vector<std::string>{"BenchB"}));
    // The anchor is the object's own position, not the mouse at (205, 105).
    EXPECT_EQ(garden->editAnchor, IPoint(200, 100));
    garden->MouseUp(IPoint(205, 105));

    // Shift selects the three objects of the look, and a drag moves them
    // together.
    hold(kShift);
    pressAt(205, 105);
    hold(kShift, false);
    EXPECT_EQ(selection(), (std::vector<std::string>{"BenchA", "BenchB", "BenchC"}));
    // The drag goes on after Shift is released. From (205, 105) to (225, 95) in two steps is +20
    // and -10 in all, so BenchA goes from (100, 100) to (120, 90), and the others keep their
    // distances from it.
    garden->MouseMove(IPoint(215, 100));
    garden->MouseMove(IPoint(225, 95));
    garden->MouseUp(IPoint(225, 95));
    for (const char* name : {"BenchA", "BenchB", "BenchC"})
        EXPECT_EQ(object(name)->GetY(), 90.0f) << name;
    EXPECT_EQ(object("BenchA")->GetX(), 120.0f);
    EXPECT_EQ(object("BenchC")->GetX(), 320.0f);
    EXPECT_EQ(object("Other")->GetX(), 500.0f);

    // Shift and Control put the first selected object's pivot at the mouse.
    hold(kShift);
    hold(kControl);
    pressAt(130, 97);
    EXPECT_EQ(selection().size(), 3u);
    // The pivot is counted from the object's position after the drag: 130 - 120 = 10 across and 97
    // - 90 = 7 up. The press leaves the selection of three as it was.
    EXPECT_EQ(object("BenchA")->GetPivotX(), 10.0f);
    EXPECT_EQ(object("BenchA")->GetPivotY(), 7.0f);
    hold(kShift, false);
    hold(kControl, false);
    garden->MouseUp(IPoint(130, 97));

    // A press on nothing empties the selection.
    pressAt(900, 700);
    EXPECT_TRUE(garden->editSelection.empty());
}

TEST_F(ObjectEditor, ShiftOnAChildSelectsItsParentWithAllChildren)
{
    parent("Tree", {"Apple:100:100:10:10", "Pear:150:100:10:10"});
    box("Loose", 400, 100, 10, 10);
    // The look names the parent alone, so the press on Pear has to go up to Tree to find it, then
    // down to all its children. Fence is in the look too but is not among the objects selected.
    addPurchase("Orchard", {{}, {"Tree", "Fence"}});
    // Shift stays down to the end of the test, so the press on Loose asks for a whole look as
    // well. TearDown resets the key states.
    hold(kShift);
    pressAt(152, 102);
    EXPECT_EQ(selection(), (std::vector<std::string>{"Tree", "Apple", "Pear"}));
    garden->MouseUp(IPoint(152, 102));
    // An object of no look selects nothing.
    pressAt(402, 102);
    EXPECT_TRUE(garden->editSelection.empty());
}

TEST_F(ObjectEditor, TheRightButtonSavesThePremiumSceneFileInDeveloperModeOnly)
{
    folder.write("Premium/Purchases.xml", SceneFile("<Object name='Well' type='staticTexture' texID='' x='1' y='2' "
                                                    "keep='yes'/>",
                                                    "<Purchase name='WellP'><Specimen/></Purchase>"));
    game.info.SetPremium(true);
    // The object stands at (40, 50) while the file has (1, 2), so an x of 40 in the file proves a
    // save. The search text leaves out the closing quote, so the number may be written with
    // decimals.
    box("Well", 40, 50, 10, 10);
    addPurchase("WellP", {{}, {"Well"}});
    garden->purchases.back().chosenVariant = 1;

    game.info.setBool("DevMode", false);
    // Without developer mode the press must leave the file's position alone and log the reason.
    // The same press is repeated below with the mode on.
    rightPressAt(45, 55);
    EXPECT_EQ(folder.read("Premium/Purchases.xml").find("x=\"40"), std::string::npos);
    EXPECT_NE(log.logged().find("developer mode"), std::string::npos) << log.logged();
    EXPECT_TRUE(garden->editSelection.empty()) << "the right button selects nothing";

    game.info.setBool("DevMode", true);
    rightPressAt(45, 55);
    const std::string saved = folder.read("Premium/Purchases.xml");
    EXPECT_NE(saved.find("x=\"40"), std::string::npos) << saved;
    EXPECT_NE(saved.find("keep=\"yes\""), std::string::npos) << "what the object does not write stays";
    // This short form, with a name and no position, is the entry in the purchase's look. The
    // file's Specimen was empty before, so the save writes the looks as well as the objects.
    EXPECT_NE(saved.find("<Object name=\"Well\" />"), std::string::npos) << saved;
}

class PointEditor : public GardenEditorTest
{
protected:
    void SetUp() override
    {
        GardenEditorTest::SetUp();
        // The four numbers of each IRect are read as two ends, not as a size: Bench runs from
        // (100, 100) to (200, 100), Roof from (100, 102) to (400, 400). Their first ends lie two
        // pixels apart on purpose.
        garden->butterflyPoints = {pointSet("Bench", 0, {IRect(100, 100, 200, 100)}),
                                   pointSet("Roof", 1, {IRect(100, 102, 400, 400)})};
        // This key code opens the point editor. A failed assertion in SetUp keeps the test body
        // from running, and the tests below rely on mode 1.
        key(-123);
        ASSERT_EQ(garden->pointEditMode, 1);
    }
};

TEST_F(PointEditor, TheRightButtonAddsAPointAtTheMouseThatDragsAtOnce)
{
    garden->selectedPointSet = 1;
    // The point must go to list 3 of set 1, not to the list the set itself uses. Loading filled
    // list 0 alone, so the new segment is the single one there.
    garden->editPointList = 3;
    rightPressAt(300, 250);
    PointSet& roof = garden->butterflyPoints[1];
    EXPECT_EQ(roof.GetListIndex(), 0) << "the set's own list is in use again";
    ASSERT_EQ(roof.lists[3].size(), 1u);
    EXPECT_EQ(roof.lists[3][0].start, math::Vector3(300, 250, -10));
    EXPECT_EQ(roof.lists[3][0].end, math::Vector3(300, 250, -10));
    // Both ends start at the mouse and the second one is selected, so the drag that follows
    // stretches the segment from its fixed start.
    ASSERT_EQ(garden->selectedPoint, &roof.lists[3][0].end);
    EXPECT_EQ(garden->selectedPointIndex, 0);
    EXPECT_EQ(garden->selectedPointOwner, 1);
    EXPECT_TRUE(garden->mouseHeld);

    garden->MouseMove(IPoint(310, 245));
    EXPECT_EQ(roof.lists[3][0].end, math::Vector3(310, 245, -10));
    EXPECT_EQ(roof.lists[3][0].start, math::Vector3(300, 250, -10));
    garden->MouseUp(IPoint(310, 245));
    garden->MouseMove(IPoint(330, 245));
    EXPECT_EQ(roof.lists[3][0].end.x, 310.0f) << "released, the point stays";
}

TEST_F(PointEditor, APressPicksTheNearestEndOfTheLastSetWithOne)
{
    // An owner of -1 means that nothing is picked. The index names the segment, not the end, so it
    // is 0 for either end and the coordinates tell which one was taken.
    struct Case
    {
        int x, y;
        int owner, index;
        float pickedX, pickedY;
    } cases[] = {
        // Both sets have a point there: the last one wins.
        {101, 101, 1, 0, 100, 102},
        {198, 98, 0, 0, 200, 100},
        {397, 403, 1, 0, 400, 400},
        // Four pixels away is too far.
        {204, 100, -1, -1, 0, 0},
    };
    // The press at (397, 403) is 3 off on both axes, about 4.2 in a straight line, and still
    // picks; (204, 100) is 4 off on one axis and does not. So straight-line distance is not the
    // measure.
    for (const Case& c : cases) {
        pressAt(c.x, c.y);
        EXPECT_EQ(garden->selectedPointOwner, c.owner) << c.x << "," << c.y;
        EXPECT_EQ(garden->selectedPointIndex, c.index) << c.x << "," << c.y;
        if (c.owner >= 0) {
            ASSERT_NE(garden->selectedPoint, nullptr);
            EXPECT_EQ(garden->selectedPoint->x, c.pickedX);
            EXPECT_EQ(garden->selectedPoint->y, c.pickedY);
        } else {
            EXPECT_EQ(garden->selectedPoint, nullptr);
        }
        // Without the release, the MouseMove inside the next pressAt would drag the point picked
        // here and spoil the later cases.
        garden->MouseUp(IPoint(c.x, c.y));
    }
    // A picked point follows the mouse; the other end stays.
    pressAt(198, 98);
    // The point moves by the mouse's step and does not jump to it: +10 and -10 take (200, 100) to
    // (210, 90), keeping the two pixels between mouse and point.
    garden->MouseMove(IPoint(208, 88));
    EXPECT_EQ(garden->butterflyPoints[0].GetPoint2(0), math::Vector3(210, 90, 0));
    EXPECT_EQ(garden->butterflyPoints[0].GetPoint(0), math::Vector3(100, 100, 0));
}

TEST_F(PointEditor, ThePointEditorTakesThePressFromTheObjectEditorAndTheGarden)
{
    // Well covers 190 to 220 across and 90 to 120 up, so Bench's end at (200, 100) lies inside it
    // and one press could serve either editor.
    box("Well", 190, 90, 30, 30);
    garden->objectEditMode = 2;
    garden->MouseMove(IPoint(200, 100));
    EXPECT_EQ(garden->pickedObject, object("Well")) << "the object editor still picks";
    garden->MouseDown(IPoint(200, 100));
    EXPECT_TRUE(garden->editSelection.empty());
    EXPECT_EQ(garden->selectedPointOwner, 0);
    garden->MouseMove(IPoint(205, 100));
    EXPECT_EQ(object("Well")->GetX(), 190.0f) << "the drag moves the point only";
    EXPECT_EQ(garden->butterflyPoints[0].GetPoint2(0).x, 205.0f);
}

} // namespace
