// The developer's object editor of the hall: the key that switches it, the
// smallest object under the mouse, a press that selects one object or a
// whole look, dragging and its undo, the keys that re-choose a purchase's
// look, re-layer, nudge and step through the objects and their auras, and
// the right button's save of the purchase file.
#include "HallSceneSupport.h"

#include <fstream>
#include <sstream>

#include "Core/InputState.h"
#include "Platform/Keys.h"
#include "Support/GameScripting.h"
#include "WidgetKinds/KindsTestSupport.h"

namespace {

// A key arrives as its virtual-key code with a minus sign, a character as its own positive code.
// That keeps the key B, -66, apart from the typed 'b'.
constexpr int kLeft = -37;
constexpr int kUp = -38;
constexpr int kRight = -39;
constexpr int kDown = -40;
constexpr int kPageUp = -33;
constexpr int kPageDown = -34;
constexpr int kEscape = -27;
constexpr int kKeyB = -66;

// An object that covers a rectangle about its position and keeps what it
// is told.
class Box : public RecordingObject
{
public:
    Box(const std::string& name, int w, int h) : RecordingObject(name), width(w), height(h) {}
    // The rectangle is worked out from the present position, so a dragged box is also found at its
    // new place. Fractions are cut off.
    IRect GetRect() const override { return IRect(int(x), int(y), width, height); }
    int width, height;
};

class HallEditor : public HallScene
{
protected:
    void SetUp() override
    {
        HallScene::SetUp();
        EnsureGameScripting();
        // The held keys live outside the fixture, so they are cleared before and after each test.
        // A Shift left down would change what a press or a key does in the next one.
        Platform::ResetVirtualKeyStates();
        game.info.setBool("DevMode", true);
        hall->SetMode(Hall::kNormalMode);
    }
    void TearDown() override
    {
        Platform::ResetVirtualKeyStates();
        Core::inputState.reset();
        HallScene::TearDown();
    }
    Box* box(const std::string& name, int x, int y, int w, int h, bool enabled = true)
    {
        auto* made = new Box(name, w, h);
        made->x = float(x);
        made->y = float(y);
        made->SetEnabled(enabled);
        return put(made);
    }
    void key(int code) { hall->AcceptMessage(Message("KeyPress", std::to_string(code))); }
    // Held keys are set in the platform's state and not sent as messages. 16 is Shift and 17 is
    // Control; each stays down until it is released or reset.
    static void hold(int vk, bool down = true) { Platform::SetVirtualKeyState(vk, down); }
    // The mouse comes to the point and the button goes down there.
    void pressAt(int x, int y)
    {
        // The move has to come first, as it finds the object under the mouse that the press then
        // selects.
        hall->MouseMove(IPoint(x, y));
        hall->MouseDown(IPoint(x, y));
    }
    std::vector<std::string> selection() const
    {
        std::vector<std::string> names;
        for (const GardenObject* object : hall->EditorSelection())
            names.push_back(object->name);
        return names;
    }
};

TEST_F(HallEditor, TheKeyESwitchesTheEditorOnlyInDeveloperMode)
{
    key('e');
    EXPECT_EQ(hall->GetEditorMode(), 2);
    key('e');
    EXPECT_EQ(hall->GetEditorMode(), 0);
    hold(16);
    key('e');
    EXPECT_EQ(hall->GetEditorMode(), 1) << "with Shift the aura editor";
    hold(16, false);

    box("Lamp", 0, 0, 10, 10);
    // Something must be selected before the editor is switched off, or the empty selection below
    // would prove nothing.
    pressAt(5, 5);
    ASSERT_EQ(selection(), std::vector<std::string>{"Lamp"});
    key('e');
    EXPECT_EQ(hall->GetEditorMode(), 0);
    EXPECT_TRUE(selection().empty()) << "switching off forgets the selection";

    game.info.setBool("DevMode", false);
    key('e');
    EXPECT_EQ(hall->GetEditorMode(), 0);
}

TEST_F(HallEditor, SwitchingDeveloperModeOffClosesTheEditor)
{
    box("Lamp", 0, 0, 10, 10);
    key('e');
    pressAt(5, 5);
    game.info.setBool("DevMode", false);
    // Changing the flag does not close the editor by itself; the hall sees it at its next update
    // and then drops the selection and the hover too.
    hall->Update(0.1f);
    EXPECT_EQ(hall->GetEditorMode(), 0);
    EXPECT_TRUE(selection().empty());
    EXPECT_EQ(hall->EditorHoverObject(), nullptr);
    HallCalls().clear();
    // An editor that is on holds messages back from the objects, so the lamp hearing this one
    // shows that it is really off.
    send("AddBroken");
    EXPECT_EQ(told("Lamp"), std::vector<std::string>{"msg Lamp AddBroken"});
}

TEST_F(HallEditor, TheMousePicksTheSmallestEnabledObjectUnderIt)
{
    box("Wall", 0, 0, 400, 400);
    box("Lamp", 100, 100, 50, 50);
    box("Cup", 110, 110, 20, 20, false);
    box("Floor", 0, 0, 1000, 1000);
    hall->SetEditorMode(2);
    struct Case
    {
        IPoint at;
        const char* hovered; // "" for none
    };
    // At (120, 120) all four boxes lie under the mouse; without the disabled cup the lamp is the
    // smallest. It covers 100 to 149, so x = 150 falls on the wall. At (500, 500) only the floor
    // is left.
    const Case cases[] = {
        {IPoint(120, 120), "Lamp"}, // the disabled cup does not count
        {IPoint(100, 100), "Lamp"}, // the corner is inside
        {IPoint(150, 120), "Wall"}, // the far edge is not
        {IPoint(500, 500), ""},     // the floor is too large to pick
    };
    for (const Case& c : cases) {
        hall->MouseMove(c.at);
        const GardenObject* hovered = hall->EditorHoverObject();
        EXPECT_EQ(hovered ? hovered->name : std::string(), c.hovered) << c.at.x << "," << c.at.y;
    }
}

TEST_F(HallEditor, APressSelectsTheObjectAndDraggingMovesItUntilEscapePutsItBack)
{
    Box* lamp = box("Lamp", 100, 100, 50, 50);
    hall->SetEditorMode(2);
    HallCalls().clear();
    pressAt(110, 110);
    EXPECT_EQ(selection(), std::vector<std::string>{"Lamp"});
    EXPECT_TRUE(calls("down ").empty()) << "the editor's press reaches no object";
    // The object moves by as much as the mouse: from (110, 110) to (130, 90) is 20 right and 20
    // less in y, so the lamp goes from (100, 100) to (120, 80).
    hall->MouseMove(IPoint(130, 90));
    EXPECT_EQ(IPoint(int(lamp->x), int(lamp->y)), IPoint(120, 80));
    // Escape goes back to where the object stood when the drag began, and the button, still down,
    // no longer moves it.
    key(kEscape);
    EXPECT_EQ(IPoint(int(lamp->x), int(lamp->y)), IPoint(100, 100));
    hall->MouseMove(IPoint(200, 200));
    EXPECT_EQ(IPoint(int(lamp->x), int(lamp->y)), IPoint(100, 100)) << "Escape ended the drag";

    pressAt(120, 120);
    hall->MouseUp(IPoint(120, 120));
    // The same move without a button held: it must leave the lamp where it is, although the lamp
    // is still selected.
    hall->MouseMove(IPoint(300, 300));
    EXPECT_EQ(IPoint(int(lamp->x), int(lamp->y)), IPoint(100, 100)) << "the release ended the drag";
    pressAt(500, 500);
    EXPECT_TRUE(selection().empty()) << "a press on nothing selects nothing";
}

TEST_F(HallEditor, ShiftSelectsTheWholeLookAndShiftControlSetsThePivot)
{
    box("TableA", 100, 100, 50, 50);
    box("TableB", 200, 100, 50, 50);
    box("TableOld", 300, 100, 50, 50);
    HallPurchase table;
    table.name = "Table";
    table.variants = {{"TableOld"}, {"TableA", "TableB"}};
    hall->Purchases().push_back(table);
    hall->SetEditorMode(2);

    hold(16);
    // The press is on TableB, but with Shift the whole look that lists it is taken, in the order
    // of the look. TableOld belongs to another look and stays out.
    pressAt(210, 110);
    hall->MouseUp(IPoint(210, 110));
    EXPECT_EQ(selection(), (std::vector<std::string>{"TableA", "TableB"}));
    hold(17);
    // The pivot is counted from the object's position: (230, 140) less TableA's (100, 100) gives
    // (130, 40). The selection stays as it was.
    pressAt(230, 140);
    hall->MouseUp(IPoint(230, 140));
    EXPECT_EQ(selection(), (std::vector<std::string>{"TableA", "TableB"}));
    const GardenObject* first = hall->FindObject("TableA");
    EXPECT_EQ(IPoint(int(first->GetPivotX()), int(first->GetPivotY())), IPoint(130, 40));
    // Only Control is released. Shift is still down, so the next press again looks for a whole
    // look and finds none.
    hold(17, false);
    pressAt(500, 500);
    EXPECT_TRUE(selection().empty()) << "Shift over no purchase object";
}

TEST_F(HallEditor, DigitKeysChooseTheLookOfThePurchasesOfTheSelection)
{
    box("Lamp", 100, 100, 50, 50);
    box("Other", 300, 100, 50, 50);
    HallPurchase lamps;
    lamps.name = "Lantern";
    lamps.variants = {{"LampOld"}, {"Lamp"}, {"LampNew"}};
    HallPurchase other;
    other.name = "Other";
    other.variants = {{"Other"}, {"OtherNew"}};
    // The lamp is listed only by the first purchase, so a digit may change that one and must leave
    // the second at 0.
    hall->Purchases() = {lamps, other};
    hall->SetEditorMode(2);
    key('5');
    EXPECT_EQ(hall->GetPurchases()[0].chosenVariant, 0) << "nothing selected";
    pressAt(110, 110);
    hall->MouseUp(IPoint(110, 110));
    struct Case
    {
        int key;
        int variant;
    };
    // A digit past the three looks still gives a valid one: 5, 7 and 6 give their remainders by
    // three, 2, 1 and 0, while 3 gives the last look, 2. The cases run on without a reset, so each
    // starts from the look before.
    const Case cases[] = {{'5', 2}, {'1', 1}, {'7', 1}, {'0', 0}, {'6', 0}, {'3', 2}};
    for (const Case& c : cases) {
        key(c.key);
        EXPECT_EQ(hall->GetPurchases()[0].chosenVariant, c.variant) << char(c.key);
        EXPECT_EQ(hall->GetPurchases()[1].chosenVariant, 0) << "the other purchase lists no lamp";
    }
    // Only editor mode 2 chooses looks.
    hall->SetEditorMode(1);
    // The last case left look 2, so a 1 that worked here would show.
    key('1');
    EXPECT_EQ(hall->GetPurchases()[0].chosenVariant, 2);
}

TEST_F(HallEditor, TheKeysOfModeTwoNudgeReLayerAndStepThroughTheObjects)
{
    Box* a = box("A", 100, 100, 50, 50);
    box("B", 300, 100, 50, 50);
    box("C", 500, 100, 50, 50, false);
    box("D", 700, 100, 50, 50);
    hall->SetEditorMode(2);
    pressAt(110, 110);
    hall->MouseUp(IPoint(110, 110));

    key(kUp);
    key(kRight);
    // Up and Right together add 17 to yBound, and Left and Down take the same amount away again.
    EXPECT_FLOAT_EQ(a->yBound, 17.0f);
    key(kLeft);
    key(kDown);
    EXPECT_FLOAT_EQ(a->yBound, 0.0f);
    // With Shift held the same arrows move the object by one: Right once and Up twice turn (100,
    // 100) into (101, 102), and Up makes y larger. yBound is left to the keys without Shift.
    hold(16);
    key(kRight);
    key(kUp);
    key(kUp);
    EXPECT_EQ(IPoint(int(a->x), int(a->y)), IPoint(101, 102));
    key(kLeft);
    key(kDown);
    EXPECT_EQ(IPoint(int(a->x), int(a->y)), IPoint(100, 101));
    hold(16, false);

    // The key B switches yBound between 0 and 1000, so the second press takes back the first.
    key(kKeyB);
    EXPECT_FLOAT_EQ(a->yBound, 1000.0f);
    key(kKeyB);
    EXPECT_FLOAT_EQ(a->yBound, 0.0f);
    key('b');
    EXPECT_FLOAT_EQ(a->yBound, 0.0f) << "the key, not the character";

    // The pages step through the objects in the order they were added, here from A to B, past the
    // disabled C to D, and then round.
    key(kPageUp);
    EXPECT_EQ(selection(), std::vector<std::string>{"B"});
    key(kPageUp);
    EXPECT_EQ(selection(), std::vector<std::string>{"D"}) << "the disabled C is passed by";
    key(kPageUp);
    EXPECT_EQ(selection(), std::vector<std::string>{"A"}) << "round from the end";
    key(kPageDown);
    EXPECT_EQ(selection(), std::vector<std::string>{"D"}) << "and back round from the start";

    // The selected D is disabled as well. The step must come to an end although it can find no
    // enabled object, and it leaves the selection alone.
    for (const char* name : {"A", "B", "D"})
        hall->FindObject(name)->SetEnabled(false);
    key(kPageUp);
    EXPECT_EQ(selection(), std::vector<std::string>{"D"}) << "with nothing enabled the selection stays";
}

TEST_F(HallEditor, InModeOneTheArrowsMoveTheAuraAndThePagesStepThroughTheAuras)
{
    Box* a = box("A", 100, 100, 50, 50);
    box("B", 300, 100, 50, 50);
    Box* c = box("C", 500, 100, 50, 50);
    // Any picture will do as an aura; only whether there is one counts.
    ShapeTexture aura(4, 4);
    a->auraTexture = &aura;
    c->auraTexture = &aura;
    a->auraPosition = IPoint(5, 5);
    hall->SetEditorMode(1);
    pressAt(110, 110);
    hall->MouseUp(IPoint(110, 110));
    // One Right and two Ups turn the aura's (5, 5) into (6, 7) with no Shift held, while the
    // object itself does not move.
    key(kRight);
    key(kUp);
    key(kUp);
    EXPECT_EQ(a->auraPosition, IPoint(6, 7));
    EXPECT_EQ(IPoint(int(a->x), int(a->y)), IPoint(100, 100));
    // A step in this mode stops only at objects that have an aura, so from A it goes past B to C,
    // and from C round to A.
    key(kPageUp);
    EXPECT_EQ(selection(), std::vector<std::string>{"C"}) << "B has no aura";
    key(kPageUp);
    EXPECT_EQ(selection(), std::vector<std::string>{"A"});
    key(kPageDown);
    EXPECT_EQ(selection(), std::vector<std::string>{"C"});
    // The picture is a local of this test, and the boxes still exist when it ends, so their
    // pointers to it are cleared first.
    a->auraTexture = nullptr;
    c->auraTexture = nullptr;
}

TEST_F(HallEditor, WhileTheEditorIsOnNoMessageNorReleaseReachesTheObjects)
{
    box("Lamp", 100, 100, 50, 50);
    hall->SetEditorMode(2);
    HallCalls().clear();
    // No object hears this message while the editor is on. The same one sent again in mode 0
    // arrives, so it was the editor that held it back.
    send("AddBroken");
    EXPECT_TRUE(messages().empty());
    hall->SetEditorMode(0);
    send("AddBroken");
    EXPECT_EQ(told("Lamp"), std::vector<std::string>{"msg Lamp AddBroken"});
}

TEST_F(HallEditor, TheRightButtonSavesWhereTheObjectsNowStand)
{
    // The hall is made from a file here, so that there is a purchase file with the lamp in it to
    // be written again.
    makeHall(HallFile(HallObject("Lamp", "x='10' y='20' yBound='0'"), HallPurchaseXml("Roof", {{"Lamp"}})));
    hall->FindObject("Lamp")->x = 77.0f;
    hall->SetEditorMode(2);
    // The press carries only a point, so the hall learns which button it is from the shared input
    // state. That has to be set before MouseDown, and it is released afterwards.
    Core::inputState.OnRightButtonDown();
    hall->MouseDown(IPoint(0, 0));
    Core::inputState.OnRightButtonUp();
    std::ifstream in(folder.file("Hall_Purchases.xml"));
    std::stringstream text;
    text << in.rdbuf();
    // Only the start of the number is looked for, so the test does not depend on how many decimals
    // are written. The file began with x at 10, so a 77 can come only from the save.
    EXPECT_NE(text.str().find("x=\"77"), std::string::npos) << text.str();
}

} // namespace
