// The garden's developer keys: only in developer mode, who else hears them
// (the persons, the music script, the vevez board), the screensaver's way
// out, the switches of both editors, the point editor's sets, lists,
// deletion and save, the object editor's moves, depths, looks and walk
// through the scene, the auras, rain, the people, and the reloads of the
// scene files and the persons' settings.
#include "GardenEditorSupport.h"

#include <luabind/luabind.hpp>

#include "Core/LuaHost.h"
#include "Core/MessageManager.h"
#include "Scene/ButterflyBirdFile.h"

namespace {

using Names = std::vector<std::string>;

// Typed characters arrive as their own positive code, 'e' as 101. Keys without a character arrive
// as the negated Windows virtual key code, so F12, code 123, is -123. Shift stays positive because
// the tests hold it down through hold() and do not send it as a key press.
constexpr int kShift = 16;
constexpr int kF1 = -112;
constexpr int kF3 = -114;
constexpr int kF5 = -116;
constexpr int kF9 = -120;
constexpr int kF11 = -122;
constexpr int kF12 = -123;
constexpr int kPageUp = -33;
constexpr int kPageDown = -34;
constexpr int kDelete = -46;
constexpr int kEscape = -27;
constexpr int kLeft = -37;
constexpr int kUp = -38;
constexpr int kRight = -39;
constexpr int kDown = -40;
// The B key as a key, not the letter: 'b' would arrive as 98 and 'B' as 66.
constexpr int kB = -66;

// Replaces the Lua functions the garden calls on keys with recorders, so a test can read which
// were called and in what order. heard() and told() both hand over what has gathered and empty it,
// so each check sees just what came after the previous one.
class GardenKeys : public GardenEditorTest
{
protected:
    void SetUp() override
    {
        GardenEditorTest::SetUp();
        // Each function appends to the one global string, which keeps the order of the calls: key
        // 'm' gives "[track 109][next]".
        Core::DoString("heard = ''\n"
                       "function PlayGardenTrackOnKey(k) heard = heard .. '[track ' .. k .. ']' end\n"
                       "function StartNextGardenTrack() heard = heard .. '[next]' end\n"
                       "function GoToHallRightNow() heard = heard .. '[hall]' end");
        // Drops messages queued during the set-up, so that they are not taken for the answer to a
        // key.
        Core::messageManager.ClearAll();
    }
    void TearDown() override
    {
        // The Lua state is shared through Core, so the recorders are taken out again. Otherwise a
        // later test could call them.
        Core::DoString("PlayGardenTrackOnKey = nil StartNextGardenTrack = nil GoToHallRightNow = nil");
        Core::messageManager.ClearAll();
        GardenEditorTest::TearDown();
    }
    static std::string heard()
    {
        // object_cast needs a value it can turn into a string. The set-up and the reset on the
        // next line both leave one, even when nothing was called.
        const std::string text = luabind::object_cast<std::string>(luabind::globals(Core::MainLuaState)["heard"]);
        Core::DoString("heard = ''");
        return text;
    }
    // The garden's messages to its objects and persons, taken.
    static Names told()
    {
        Names out;
        // Keeps the entries that begin with "msg ". Others, such as the "buy" calls, are left out
        // and go with the clear below.
        for (const std::string& call : SceneCalls())
            if (call.compare(0, 4, "msg ") == 0)
                out.push_back(call);
        SceneCalls().clear();
        return out;
    }
    // Sets the selection without a mouse press and in the given order. The order counts, as some
    // keys act on the first object alone.
    void select(std::initializer_list<GardenObject*> objects) { garden->editSelection.assign(objects); }
};

// Keys that would switch an editor, hide the people or change the music are sent with developer
// mode off. None of that may happen, and each code must reach the object as a KeyPress instead.
TEST_F(GardenKeys, OutsideDeveloperModeNoKeyActsAndTheObjectsGetIt)
{
    box("Well", 0, 0, 10, 10);
    game.info.setBool("DevMode", false);
    // Drops what adding the box may have recorded, so the comparison below holds the four key
    // presses and nothing else.
    SceneCalls().clear();
    for (int code : {kF12, int('e'), int('>'), int('m')})
        key(code);
    EXPECT_EQ(garden->pointEditMode, 0);
    EXPECT_EQ(garden->objectEditMode, 0);
    EXPECT_TRUE(garden->showPeople);
    EXPECT_EQ(heard(), "");
    EXPECT_EQ(told(), (Names{"msg Well KeyPress -123", "msg Well KeyPress 101", "msg Well KeyPress 62",
                             "msg Well KeyPress 109"}));
}

// The key does two things: it asks for the window to be closed and it still opens the point
// editor, so closing must not swallow it.
TEST_F(GardenKeys, TheScreensaverClosesOnAKeyThatStillActs)
{
    game.info.SetScreenSaverMode(true);
    key(kF12);
    EXPECT_NE(log.logged().find("Garden key press"), std::string::npos) << log.logged();
    EXPECT_EQ(TakeReports(), Names{"CloseWindow/"});
    EXPECT_EQ(garden->pointEditMode, 1);
}

// The persons hear a key while no points are edited and the object editor is at 0 or 1. Mode 2 or
// either point mode keeps it from them. The music script hears it in all five cases.
TEST_F(GardenKeys, ThePersonsAndTheMusicScriptHearKeysUnlessAnEditorTakesThem)
{
    addPersons();
    struct Case
    {
        int pointMode, objectMode;
        bool personsHear;
    } cases[] = {{0, 0, true}, {0, 1, true}, {0, 2, false}, {1, 0, false}, {2, 1, false}};
    for (const Case& c : cases) {
        garden->pointEditMode = c.pointMode;
        // F12 sets the mode and this pointer together. Here the mode is set by hand, so the
        // pointer has to be set as well, or a point mode would run with no sets to edit.
        garden->editedPointSets = c.pointMode ? &garden->butterflyPoints : nullptr;
        garden->objectEditMode = c.objectMode;
        SceneCalls().clear();
        key('a');
        const Names expected = c.personsHear ? Names{"msg LittlePeople KeyPress 97", "msg Tom KeyPress 97",
                                                     "msg Dog KeyPress 97"}
                                             : Names{};
        EXPECT_EQ(told(), expected) << c.pointMode << " " << c.objectMode;
        EXPECT_EQ(heard(), "[track 97]");
    }
}

// F12 and 'm' both have an effect in the ordinary garden, so their silence here shows that this
// mode comes before the developer keys, the persons and the music script.
TEST_F(GardenKeys, InTheVevezGameTheBoardAloneGetsTheKeys)
{
    addPersons();
    garden->mode = Garden::kVevezMode;
    SceneCalls().clear();
    key(kF12);
    key('m');
    EXPECT_EQ(garden->pointEditMode, 0);
    EXPECT_EQ(told(), Names{});
    EXPECT_EQ(heard(), "");
}

// The track function gets the key before the key's own action runs, which is why "[track 109]"
// stands ahead of "[next]".
TEST_F(GardenKeys, TheMusicThePeopleAndTheHallKeys)
{
    key('m');
    EXPECT_EQ(heard(), "[track 109][next]");
    key('x');
    EXPECT_EQ(heard(), "[track 120][hall]");
    key('>');
    EXPECT_FALSE(garden->showPeople);
    key('>');
    EXPECT_TRUE(garden->showPeople);
}

TEST_F(GardenKeys, KeyZStartsARainAtOnceAndStopsIt)
{
    // Starting with the switch off shows that the key can start a rain regardless, and that it
    // does not leave the switch on.
    garden->rainEnabled = false;
    key('z');
    EXPECT_TRUE(garden->rainRunning);
    EXPECT_FALSE(garden->rainEnabled) << "the switch is put back";
    EXPECT_FLOAT_EQ(garden->rainDuration, 40.0f);
    EXPECT_LT(garden->GetRainPhase(), 0.01f);
    // Turned on by hand so that the false found after the second press is the work of stopping the
    // rain.
    garden->rainEnabled = true;
    key('z');
    EXPECT_FALSE(garden->rainEnabled) << "StopRain switches the rain off";
}

// Without shift the key opens mode 2, with shift mode 1, and while the editor is open it closes
// it. The capital letter works like the small one.
TEST_F(GardenKeys, KeyESwitchesTheObjectEditorAndTellsTheAnimations)
{
    box("Well", 0, 0, 10, 10);
    SceneCalls().clear();
    key('e');
    EXPECT_EQ(garden->objectEditMode, 2);
    // Something must be selected before the editor closes, or the check for an empty selection
    // would prove nothing.
    select({object("Well")});
    key('E');
    EXPECT_EQ(garden->objectEditMode, 0);
    EXPECT_TRUE(garden->editSelection.empty());
    // The developer's keys themselves reach no object.
    EXPECT_EQ(told(), Names{"msg Well StartAnimationPurchase"});
    // Shift stays down for the next press, which therefore opens mode 1 instead of mode 2.
    hold(kShift);
    key('e');
    EXPECT_EQ(garden->objectEditMode, 1);
    EXPECT_EQ(told(), Names{"msg Well StopAnimationPurchase"});
}

// The mode and the pointer to the edited sets change together, and the pointer is null again when
// editing ends.
TEST_F(GardenKeys, F12RunsThroughButterfliesAndBirdsBackToNoEditing)
{
    const int expected[] = {1, 2, 0};
    const std::vector<PointSet>* sets[] = {&garden->butterflyPoints, &garden->birdPoints, nullptr};
    for (int n = 0; n < 3; ++n) {
        key(kF12);
        EXPECT_EQ(garden->pointEditMode, expected[n]);
        EXPECT_EQ(garden->editedPointSets, sets[n]);
    }
}

// Starts each test in the butterfly point editor with three sets: Bench with two points, Roof with
// one and Tree with none, enough to see wrapping and to tell the sets apart.
class PointKeys : public GardenKeys
{
protected:
    void SetUp() override
    {
        GardenKeys::SetUp();
        garden->butterflyPoints = {pointSet("Bench", 0, {IRect(10, 10, 20, 20), IRect(50, 50, 60, 60)}),
                                   pointSet("Roof", 1, {IRect(100, 100, 200, 200)}),
                                   pointSet("Tree", 2)};
        key(kF12);
    }
};

// The steps build on one another from set 0. Page down goes to the lower index and wraps from 0 to
// 2, and page up goes from 2 back to 0.
TEST_F(PointKeys, ThePageKeysStepThroughTheSetsWrappingAtBothEnds)
{
    struct Step
    {
        int key, set;
    } steps[] = {{kPageDown, 2}, {kPageDown, 1}, {kPageUp, 2}, {kPageUp, 0}, {kPageUp, 1}};
    for (const Step& s : steps) {
        key(s.key);
        EXPECT_EQ(garden->selectedPointSet, s.set) << s.key;
    }
}

// A function key's number is the list it chooses, except F11, which leads back to list 0. The pick
// is dropped because it points into the list that was shown before.
TEST_F(PointKeys, TheFunctionKeysChooseTheListAndDropThePick)
{
    struct Case
    {
        int key, list;
    } cases[] = {{kF1, 1}, {kF3, 3}, {kF5, 5}, {kF11, 0}};
    for (const Case& c : cases) {
        // In the first round this lands on the start of Bench's first point, so there is a pick
        // for the key to drop.
        pressAt(10, 10);
        garden->MouseUp(IPoint(10, 10));
        key(c.key);
        EXPECT_EQ(garden->editPointList, c.list) << c.key;
        EXPECT_EQ(garden->selectedPoint, nullptr);
        EXPECT_EQ(garden->selectedPointIndex, -1);
        EXPECT_EQ(garden->selectedPointOwner, -1);
    }
}

// Three things are made to differ: the set the point belongs to, the set chosen with the page
// keys, and the list Bench itself uses. Deleting must follow the pick and leave the other two
// alone.
TEST_F(PointKeys, DeleteRemovesThePickedPointFromTheSetItWasPickedIn)
{
    garden->butterflyPoints[0].SetListIndex(4);
    // The set chosen with the page keys is another one than the point's.
    garden->selectedPointSet = 1;
    // Two and one units off (50, 50), the start of Bench's second point, which is close enough to
    // pick it.
    pressAt(52, 49);
    garden->MouseUp(IPoint(52, 49));
    ASSERT_EQ(garden->selectedPointOwner, 0);
    key(kDelete);
    const PointSet& bench = garden->butterflyPoints[0];
    // The point left over is the one at (10, 10), so the picked point went and not its neighbour.
    ASSERT_EQ(bench.lists[0].size(), 1u);
    EXPECT_EQ(bench.lists[0][0].start, math::Vector3(10, 10, 0));
    EXPECT_EQ(bench.GetListIndex(), 4) << "the set's own list stays in use";
    EXPECT_EQ(garden->butterflyPoints[1].lists[0].size(), 1u);
    EXPECT_EQ(garden->selectedPoint, nullptr);
    // Nothing picked: nothing goes.
    key(kDelete);
    EXPECT_EQ(bench.lists[0].size(), 1u);
}

// Saving must put the new sets into the existing file without losing elements the garden does not
// know. The sets are then read back to show that the file still loads.
TEST_F(PointKeys, F9SavesTheSetsAndKeepsTheRestOfTheFile)
{
    folder.write(Scene::kButterflyBirdFile,
                 "<Menu><Butterfly><Points Number='0' name='Old'/></Butterfly>"
                 "<Birds><Points Number='0' name='Well'/><Bird Number='1' type='3' note='letter'/>"
                 "<PointsForSat name='Fence'/><Extra keep='1'/></Birds></Menu>");
    garden->LoadButterflyBirdPoints();
    // The fixture left the editor in mode 1, so three presses lead through 2 and 0 back to 1. That
    // sets the edited sets anew after the load.
    key(kF12);
    key(kF12);
    key(kF12);
    ASSERT_EQ(garden->pointEditMode, 1);
    // "Old" came from the file without points. The right press gives it its first one, which is
    // found again after the reload with its end at (300, 400).
    rightPressAt(300, 400);
    key(kF9);
    const std::string saved = folder.read(Scene::kButterflyBirdFile);
    // The bird the scene leaves out and what no reader knows stay.
    EXPECT_NE(saved.find("type=\"3\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("<Extra keep=\"1\" />"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<PointsForSat name=\"Fence\" />"), std::string::npos) << saved;
    EXPECT_LT(saved.find("name=\"Well\""), saved.find("<Bird ")) << "the sets stand where they stood";

    // A copy, since the garden's own sets are cleared on the next line. What is there after
    // loading can then only come from the saved file.
    const std::vector<PointSet> before = garden->butterflyPoints;
    garden->butterflyPoints.clear();
    garden->LoadButterflyBirdPoints();
    ASSERT_EQ(garden->butterflyPoints.size(), before.size());
    ASSERT_EQ(garden->butterflyPoints[0].lists[0].size(), 1u);
    EXPECT_EQ(garden->butterflyPoints[0].lists[0][0].end, math::Vector3(300, 400, -10));
    ASSERT_EQ(garden->birdPoints.size(), 1u);
    EXPECT_EQ(garden->birdPoints[0].GetName(), "Well");

    // A file that no longer reads is left alone.
    folder.write(Scene::kButterflyBirdFile, "<Menu><Butterfly>");
    // The file is now cut off in the middle. Writing the sets over it would destroy what is left,
    // so the key must log the failure and keep the text as it is.
    key(kF9);
    EXPECT_EQ(folder.read(Scene::kButterflyBirdFile), "<Menu><Butterfly>");
    EXPECT_NE(log.logged().find("Cannot read Butterfly_Bird.xml to save the point sets"), std::string::npos);
}

// Pressing 'e' without shift opens mode 2, the object editor that moves objects and changes their
// depth and look.
class ObjectKeys : public GardenKeys
{
protected:
    void SetUp() override
    {
        GardenKeys::SetUp();
        key('e');
        ASSERT_EQ(garden->objectEditMode, 2);
    }
};

// The rows run on from one another and nothing is reset between them. With shift an arrow moves by
// 1, and up raises y. Without shift, up and down change yBound by 1 and right and left by 16: 0,
// -1, 15, 16, 0.
TEST_F(ObjectKeys, ArrowsMoveWithShiftAndChangeTheDepthWithout)
{
    Box* a = box("A", 100, 100, 10, 10);
    Box* b = box("B", 200, 100, 10, 10);
    // The second object starts 50 deeper and must stay 50 apart, which shows that the keys add to
    // each object's depth rather than give all the same one.
    b->yBound = 50;
    select({a, b});
    struct Step
    {
        int key;
        bool shift;
        float x, y, yBound;
    } steps[] = {
        {kDown, true, 100, 99, 0}, {kRight, true, 101, 99, 0}, {kUp, true, 101, 100, 0}, {kLeft, true, 100, 100, 0},
        {kDown, false, 100, 100, -1}, {kRight, false, 100, 100, 15}, {kUp, false, 100, 100, 16},
        {kLeft, false, 100, 100, 0},
    };
    for (const Step& s : steps) {
        hold(kShift, s.shift);
        key(s.key);
        EXPECT_EQ(a->GetX(), s.x) << s.key << " " << s.shift;
        EXPECT_EQ(a->GetY(), s.y) << s.key << " " << s.shift;
        EXPECT_EQ(a->yBound, s.yBound) << s.key << " " << s.shift;
        EXPECT_EQ(b->yBound, s.yBound + 50) << s.key << " " << s.shift;
    }
}

// A yBound of 1000 or more goes to 0 and anything below goes to 1000, so 999 becomes 1000 and 1500
// becomes 0. The first object alone changes, and the second keeps its 7.
TEST_F(ObjectKeys, BSwitchesTheFirstObjectBetweenBackgroundAndNormal)
{
    struct Case
    {
        float before, after;
    } cases[] = {{1000, 0}, {999, 1000}, {0, 1000}, {1500, 0}};
    Box* first = box("First", 0, 0, 10, 10);
    Box* second = box("Second", 0, 0, 10, 10);
    select({first, second});
    for (const Case& c : cases) {
        first->yBound = c.before;
        second->yBound = 7;
        key(kB);
        EXPECT_EQ(first->yBound, c.after) << c.before;
        EXPECT_EQ(second->yBound, 7.0f);
    }
}

TEST_F(ObjectKeys, EscapeBringsTheSelectionToTheMouse)
{
    Box* a = box("A", 100, 100, 10, 10);
    Box* b = box("B", 150, 120, 10, 10);
    // The fraction shows that the move is cut to whole units while the object keeps its own .6.
    a->x = 100.6f;
    select({a, b});
    garden->MouseMove(IPoint(300, 200));
    garden->mouseHeld = true;
    key(kEscape);
    // 300 - 100.6 truncates to 199.
    EXPECT_FLOAT_EQ(a->GetX(), 299.6f);
    // The first object sets the move, here 199 across and 200 - 100 = 100 up. The second is moved
    // by the same amount, to 150 + 199 = 349 and 120 + 100 = 220, so the two keep their distance.
    EXPECT_EQ(a->GetY(), 200.0f);
    EXPECT_EQ(b->GetX(), 349.0f);
    EXPECT_EQ(b->GetY(), 220.0f);
    // The key also ends a drag that was under way, so the next mouse move does not pull the
    // objects along.
    EXPECT_FALSE(garden->mouseHeld);
}

// The digit is the variant, held at the purchase's last one: '3' gives 1 for Fence with its two
// variants, '5' gives 3 for Orchard with four. It reaches each purchase that has the object in
// some variant, even one not chosen now. Pond never shows either object and stays at 0.
TEST_F(ObjectKeys, ADigitChoosesTheLookOfThePurchasesThatShowTheObject)
{
    Box* gate = box("Gate", 0, 0, 10, 10);
    GardenObject* tree = parent("Tree", {"Apple:0:0:5:5"});
    addPurchase("Fence", {{}, {"Gate", "Post"}});
    addPurchase("Orchard", {{"Tree"}, {"Tree2"}, {"Tree3"}, {"Tree4"}});
    addPurchase("Pond", {{}, {"Water"}});
    struct Case
    {
        GardenObject* first;
        int key;
        int fence, orchard, pond;
    } cases[] = {
        {gate, '3', 1, 0, 0},
        {gate, '0', 0, 0, 0},
        {tree->FirstChild(), '2', 0, 2, 0},
        {tree, '5', 0, 3, 0},
    };
    for (const Case& c : cases) {
        select({c.first});
        key(c.key);
        EXPECT_EQ(garden->purchases[0].chosenVariant, c.fence) << char(c.key);
        EXPECT_EQ(garden->purchases[1].chosenVariant, c.orchard) << char(c.key);
        EXPECT_EQ(garden->purchases[2].chosenVariant, c.pond) << char(c.key);
    }
}

// The walk goes by name, with each object's children right after it: A, C, C1, D. B is disabled
// and so is the child C2, so both are passed over. Page down takes the same way backwards, and
// both directions wrap.
TEST_F(ObjectKeys, ThePageKeysWalkTheMapAndTheChildrenOfEnabledObjects)
{
    box("A", 0, 0, 5, 5);
    box("B", 0, 0, 5, 5, false);
    GardenObject* c = parent("C", {"C1:0:0:5:5", "C2:0:0:5:5"});
    box("D", 0, 0, 5, 5);
    c->GetChildren()[1]->SetEnabled(false);
    select({object("A")});
    const Names up = {"C", "C1", "D", "A", "C"};
    for (const std::string& name : up) {
        key(kPageUp);
        ASSERT_EQ(garden->editSelection.size(), 1u);
        EXPECT_EQ(garden->editSelection.front()->name, name) << "page up";
    }
    const Names down = {"A", "D", "C1", "C", "A"};
    for (const std::string& name : down) {
        key(kPageDown);
        EXPECT_EQ(garden->editSelection.front()->name, name) << "page down";
    }
}

// With nothing to land on, the walk must stop once it is round. Otherwise the key would never
// return.
TEST_F(ObjectKeys, TheWalkEndsAfterOneRoundWhenNothingIsEnabled)
{
    Box* a = box("A", 0, 0, 5, 5, false);
    box("B", 0, 0, 5, 5, false);
    // C1 itself is not switched off here. It is skipped because its parent is disabled.
    parent("C", {"C1:0:0:5:5"})->SetEnabled(false);
    select({a});
    key(kPageUp);
    key(kPageDown);
    EXPECT_EQ(selection(), Names{"A"});
    // An object outside the walk stays selected as well.
    Box loose("Loose", 5, 5);
    select({&loose});
    key(kPageUp);
    EXPECT_EQ(selection(), Names{"Loose"});
}

// Each of these keys works on the first selected object or on the whole selection, so an empty one
// has to be caught before front() is used.
TEST_F(ObjectKeys, TheEditorKeysWaitForASelection)
{
    Box* a = box("A", 100, 100, 10, 10);
    addPurchase("Fence", {{}, {"A"}});
    for (int code : {kPageUp, kDown, kB, kEscape, int('1')})
        key(code);
    EXPECT_TRUE(garden->editSelection.empty());
    EXPECT_EQ(a->yBound, 0.0f);
    EXPECT_EQ(garden->purchases[0].chosenVariant, 0);
}

// Opens mode 1, the editor for auras, which needs shift held while 'e' is pressed.
class AuraKeys : public GardenKeys
{
protected:
    void SetUp() override
    {
        GardenKeys::SetUp();
        hold(kShift);
        key('e');
        // Released again so that the keys the tests send afterwards arrive without shift.
        hold(kShift, false);
        ASSERT_EQ(garden->objectEditMode, 1);
    }
    Box* active(const std::string& name, bool enabled = true)
    {
        Box* made = box(name, 0, 0, 5, 5, enabled);
        // Marks the box as an active object. The page keys and the aura arrows in this mode pass
        // over boxes without the mark.
        made->activeObject = true;
        return made;
    }
};

// Of the five boxes A and D are both enabled and active, so the list has two entries and a step
// either way leads from one to the other.
TEST_F(AuraKeys, ThePageKeysStepThroughTheEnabledActiveObjects)
{
    active("A");
    box("B", 0, 0, 5, 5);
    active("C", false);
    active("D");
    Box* plain = box("E", 0, 0, 5, 5);
    select({object("A")});
    key(kPageUp);
    EXPECT_EQ(selection(), Names{"D"});
    key(kPageUp);
    EXPECT_EQ(selection(), Names{"A"});
    key(kPageDown);
    EXPECT_EQ(selection(), Names{"D"});
    // From an object off the list the walk starts at its first entry.
    select({plain});
    key(kPageDown);
    // The unlisted box counts as standing at A, and a page down from there wraps to D.
    EXPECT_EQ(selection(), Names{"D"});
}

// The aura's offset starts at (0, 0). Two steps right and one left give 1, one up and two down
// give -1. Two selected objects, or one that is not active, leave the key without effect.
TEST_F(AuraKeys, ArrowsMoveTheAuraOfOneSelectedActiveObject)
{
    Box* a = active("A");
    Box* b = active("B");
    Box* plain = box("P", 0, 0, 5, 5);
    select({a});
    for (int code : {kRight, kRight, kUp, kDown, kDown, kLeft})
        key(code);
    EXPECT_EQ(a->auraPosition, IPoint(1, -1));
    EXPECT_EQ(a->GetX(), 0.0f) << "the object stays";
    select({a, b});
    key(kRight);
    EXPECT_EQ(a->auraPosition, IPoint(1, -1)) << "two selected";
    select({plain});
    key(kRight);
    EXPECT_EQ(plain->auraPosition, IPoint(0, 0)) << "not an active object";
}

// A good file replaces the objects and purchases and empties the selection, which would otherwise
// point to an object that is gone. A file that cannot be read must leave the scene as it was.
TEST_F(GardenKeys, KeyUReloadsTheSceneFileAndAnUnreadableOneChangesNothing)
{
    folder.write("Purchases.xml",
                 SceneFile(PlainObject("Well", "x='5' y='6'"), "<Purchase name='WellP'><Specimen/><Specimen>"
                                                               "<Object name='Well'/></Specimen></Purchase>",
                           PlainObject("Snowman")));
    box("Well", 0, 0, 10, 10);
    select({object("Well")});
    key('u');
    ASSERT_NE(object("Well"), nullptr);
    EXPECT_EQ(object("Well")->GetX(), 5.0f) << "made anew from the file";
    ASSERT_EQ(garden->purchases.size(), 1u);
    EXPECT_EQ(garden->purchases[0].name, "WellP");
    EXPECT_EQ(garden->finishedObjects.count("Snowman"), 1u);
    EXPECT_TRUE(garden->editSelection.empty()) << "the old object went";

    folder.write("Purchases.xml", "<Scene><Objects>");
    // Differs from the 5 in the earlier file, so finding 9 afterwards shows that the object was
    // neither made again nor moved.
    object("Well")->x = 9;
    key('u');
    EXPECT_EQ(object("Well")->GetX(), 9.0f);
    EXPECT_EQ(garden->purchases.size(), 1u);
}

// The ordinary edition reads Purchases.xml and the premium one Premium/Purchases.xml. The two x
// values, 5 and 7, tell which file was used.
TEST_F(GardenKeys, KeyYReloadsTheObjectsOfTheEditionsSceneFile)
{
    folder.write("Purchases.xml", SceneFile(PlainObject("Well", "x='5'")));
    folder.write("Premium/Purchases.xml", SceneFile(PlainObject("Well", "x='7'")));
    folder.write("Puddles.xml", "<Puddles><Puddle texture='' x='1' y='2'/></Puddles>");
    key('y');
    ASSERT_NE(object("Well"), nullptr);
    EXPECT_EQ(object("Well")->GetX(), 5.0f);
    EXPECT_EQ(garden->puddles.size(), 1u);
    // The edition is looked up at each press, so the same key now reads the other file.
    game.info.SetPremium(true);
    key('y');
    EXPECT_EQ(object("Well")->GetX(), 7.0f);
    EXPECT_EQ(garden->puddles.size(), 2u) << "the puddles are added again";
}

// The three persons hear the key itself first, and the dog then also gets a LoadSettings message.
TEST_F(GardenKeys, KeyJReloadsThePersonsSettings)
{
    addPersons();
    SceneCalls().clear();
    key('j');
    EXPECT_EQ(told(), (Names{"msg LittlePeople KeyPress 106", "msg Tom KeyPress 106", "msg Dog KeyPress 106",
                             "msg Dog LoadSettings"}));
}

} // namespace
