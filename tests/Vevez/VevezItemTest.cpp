// A vevez item on a step clock: its flight to the counter and its fade, the
// click that finds it, its hit test under turn and mirror, the editor's
// wheel, drag and mirror, and the attributes it writes back.
#include <gtest/gtest.h>

#include <cmath>

#include <tinyxml.h>

#include "Core/InputState.h"
#include "VevezFieldSupport.h"
#include "math/MathUtils.h"

namespace {

// Takes a single item through its life by hand and checks each stage against worked numbers: Idle
// until a click or a "Find" message, Flying to the counter at (750, 23), Fading, then Gone, when
// UpdateItem returns true. The tests choose the time of each update themselves, so no real clock
// is involved. The fixture's controller takes the count when the item lands, and the script log
// shows that call. The later tests turn to the hit test, the editor's input and the saved
// attributes, often by setting the item's fields directly.
class VevezItemTest : public VevezFieldTest
{
protected:
    // A 100 x 60 picture with its corner at (100, 300).
    std::shared_ptr<VevezISpyItem> picture(const std::string& more = "")
    {
        // The parsed element dies when this returns, so the item must have taken what it needs
        // from the node by then.
        const ParsedElement element(ItemXml("Thing", "TestPic", 100, 300, more));
        auto item = std::make_shared<VevezISpyItem>(element.node());
        item->UpdateItem(0.0f);
        return item;
    }
    void countOne()
    {
        Message init("Init", "Things");
        init.getVariables().setInt("count_item", 1);
        controller->AcceptMessage(init);
        // Reading the log also empties it, so a later read holds only what came after the Init
        // message.
        logicCalls();
    }
};

TEST_F(VevezItemTest, AFoundPictureArcsUpwardAndEndsCentredOnTheCounter)
{
    auto item = picture();
    ASSERT_EQ(item->Width(), 100);
    ASSERT_TRUE(item->MouseDown(IPoint(150, 330)));
    EXPECT_EQ(item->state, VevezISpyItem::Flying);
    EXPECT_FALSE(item->MouseDown(IPoint(150, 330))) << "a flying item is not clicked again";

    // Half-way (c = 0.5) the arc lifts the eased path by its full 200.
    item->UpdateItem(0.5f / 0.7f);
    // The flight clock runs at 0.7 a second, so 0.5 / 0.7 s brings it to 0.5. drawPosition is the
    // top left corner, so half the picture comes off the counter's point: the corner travels from
    // (100, 300) to (750 - 50, 23 - 30) = (700, -7).
    const float e = ease(0.5f, 0.3f, 0.2f);
    EXPECT_NEAR(item->drawPosition.y, 300.0f + (23.0f - 30.0f - 300.0f) * e + 200.0f, 0.01f);
    EXPECT_NEAR(item->drawPosition.x, 100.0f + (750.0f - 50.0f - 100.0f) * e, 0.01f);

    // The extra millisecond carries the clock past 1 in spite of float rounding, so the flight
    // ends within this update.
    item->UpdateItem(0.5f / 0.7f + 0.001f);
    EXPECT_EQ(item->state, VevezISpyItem::Fading);
    EXPECT_NEAR(item->GetCenter().x, 750.0f, 0.01f);
    EXPECT_NEAR(item->GetCenter().y, 23.0f, 0.01f);
}

TEST_F(VevezItemTest, TheArrivalCountsOneItemAndTheFadeEndsAtAlphaZero)
{
    countOne();
    auto item = picture();
    item->AcceptMessage(Message("Find"));
    const float flight = SecondsUntil([&] { return item->state == VevezISpyItem::Fading; },
                                      [&](float dt) { item->UpdateItem(dt); });
    // 1 / 0.7 is about 1.429 s, and steps of 0.01 s first pass it at 1.43, hence a tolerance just
    // over one step. A flight that never ended would read -1.
    EXPECT_NEAR(flight, 1.0f / 0.7f, 0.011f);
    EXPECT_EQ(controller->GetCount(), 0);
    EXPECT_EQ(logicCalls(), "OnFindItem//0;");

    const float fade = SecondsUntil([&] { return item->state == VevezISpyItem::Gone; },
                                    [&](float dt) { item->UpdateItem(dt); });
    EXPECT_NEAR(fade, 2.0f / 3.0f, 0.011f);
    EXPECT_EQ(item->alpha, 0.0f);
    EXPECT_TRUE(item->UpdateItem(0.01f)) << "gone: the field drops it";
    EXPECT_EQ(controller->GetCount(), 0) << "counted once";
}

TEST_F(VevezItemTest, AFlightWithoutAControllerStillEnds)
{
    controller.reset();
    ASSERT_EQ(VevezISpy::current, nullptr);
    auto item = picture();
    item->AcceptMessage(Message("Find"));
    // The predicate does the updating here and the step does nothing. The result would be -1 if
    // the item were still there after 60 s, and 0 if the first update dropped it.
    EXPECT_GT(SecondsUntil([&] { return item->UpdateItem(0.01f); }, [](float) {}), 0.0f);
}

TEST_F(VevezItemTest, TheHitTestFollowsTheTurnTheSizeAndTheMirror)
{
    // Unturned, the picture reaches 50 sideways and 30 up or down from its centre. (150, 375) lies
    // 45 below it, a hit only once the quarter turn swaps the two reaches; (110, 330) lies 40 to
    // the left and is lost by the same turn, or at half size, where the reach is 25.
    const struct
    {
        float angle;
        float size;
        IPoint point;
        bool hit;
    } cases[] = {
        {0.0f, 1.0f, IPoint(150, 330), true},
        {0.0f, 1.0f, IPoint(150, 375), false},
        // A quarter turn stands the picture up about its centre (150, 330).
        {90.0f, 1.0f, IPoint(150, 375), true},
        {90.0f, 1.0f, IPoint(110, 330), false},
        {0.0f, 2.0f, IPoint(60, 330), true},
        {0.0f, 0.5f, IPoint(110, 330), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.angle) + " x" + std::to_string(c.size) + " at " + std::to_string(c.point.x) +
                     "," + std::to_string(c.point.y));
        auto item = picture();
        item->angle = c.angle;
        item->size = c.size;
        EXPECT_EQ(item->HitTest(c.point), c.hit);
        // HitTest also leaves its answer in underMouse, so the call changes the item.
        EXPECT_EQ(item->underMouse, c.hit);
    }
}

TEST_F(VevezItemTest, AnItemWithoutAPictureIsNeverHitAndSavesNoPicture)
{
    const ParsedElement element("<item type='Thing' name='bare' x='1' y='2' yBound='3' angle='0' size='1'/>");
    VevezISpyItem item(element.node());
    EXPECT_FALSE(item.HitTest(IPoint(1, 2)));
    EXPECT_FALSE(item.MouseDown(IPoint(1, 2)));
    TiXmlElement saved("item");
    item.SaveSettings(&saved);
    EXPECT_EQ(saved.Attribute("texID"), nullptr);
    EXPECT_EQ(saved.Attribute("mirror"), nullptr);
}

TEST_F(VevezItemTest, TheWheelTurnsScalesOrMovesTheDepthLineOfTheEditedItemOnly)
{
    // One notch is 5 degrees, kept within a full turn: 358 + 5 gives 3 and 2 - 5 gives 357. For
    // the size it is one pixel of width, 1 / 100 = 0.01 here, so 0.005 would fall to -0.005 and
    // stays. For the depth it is 5, so -2 notches give -10.
    const struct
    {
        int mode;
        float angle;
        float size;
        int step;
        float angleAfter;
        float sizeAfter;
        float yBoundAfter;
    } cases[] = {
        {VevezISpyItem::EditAngle, 358.0f, 1.0f, 1, 3.0f, 1.0f, 0.0f},
        {VevezISpyItem::EditAngle, 2.0f, 1.0f, -1, 357.0f, 1.0f, 0.0f},
        {VevezISpyItem::EditSize, 0.0f, 1.0f, -1, 0.0f, 0.99f, 0.0f},
        // A step past 0 is undone.
        {VevezISpyItem::EditSize, 0.0f, 0.005f, -1, 0.0f, 0.005f, 0.0f},
        {VevezISpyItem::EditDepth, 0.0f, 1.0f, -2, 0.0f, 1.0f, -10.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        auto item = picture();
        item->angle = c.angle;
        item->size = c.size;
        item->editMode = c.mode;
        item->MouseWheel(c.step);
        EXPECT_FLOAT_EQ(item->angle, c.angle) << "not edited: unchanged";
        item->AcceptMessage(Message("ActivateEdit"));
        // The same notch again, now with the item being edited. Had the first one counted, the
        // values below would show a double step.
        item->MouseWheel(c.step);
        EXPECT_NEAR(item->angle, c.angleAfter, 1e-4f);
        EXPECT_NEAR(item->size, c.sizeAfter, 1e-6f);
        EXPECT_FLOAT_EQ(item->yBound, c.yBoundAfter);
    }
    const ParsedElement bare("<item type='Thing' name='bare' x='1' y='2' yBound='3' angle='0' size='1'/>");
    VevezISpyItem blank(bare.node());
    blank.AcceptMessage(Message("ActivateEdit"));
    blank.editMode = VevezISpyItem::EditSize;
    blank.MouseWheel(1);
    EXPECT_FLOAT_EQ(blank.size, 1.0f) << "no picture, no width to step by";
}

TEST_F(VevezItemTest, TheEditorMirrorsByTheRightButtonAndDragsByTheOffset)
{
    VevezISpy::editMode = true;
    auto item = picture();
    item->AcceptMessage(Message("ActivateEdit"));
    // The button's state is read from the shared input state during MouseDown, so it must be down
    // before the press and up again before the drag below.
    Core::inputState.OnRightButtonDown();
    EXPECT_TRUE(item->MouseDown(IPoint(120, 310)));
    Core::inputState.OnRightButtonUp();
    EXPECT_TRUE(item->mirror);
    EXPECT_EQ(item->state, VevezISpyItem::Idle) << "the editor finds nothing";

    // The press is (20, 10) from the item's corner, and the drag keeps that offset: the mouse at
    // (220, 410) puts the corner at (200, 400).
    ASSERT_TRUE(item->MouseDown(IPoint(120, 310)));
    item->MouseMove(IPoint(220, 410));
    EXPECT_FLOAT_EQ(item->x, 200.0f);
    EXPECT_FLOAT_EQ(item->y, 400.0f);
    item->AcceptMessage(Message("DesActivateEdit"));
    item->MouseMove(IPoint(500, 500));
    EXPECT_FLOAT_EQ(item->x, 200.0f) << "only the edited item follows the mouse";
}

TEST_F(VevezItemTest, TheDeveloperKeysChooseWhatTheWheelChangesInDeveloperModeOnly)
{
    auto item = picture();
    // EditDepth is the mode the item starts in, so its key comes last, when the mode has been
    // changed and a switch back can be seen.
    const struct
    {
        int key;
        int mode;
    } keys[] = {{-113, VevezISpyItem::EditAngle}, {-114, VevezISpyItem::EditSize}, {-112, VevezISpyItem::EditDepth}};
    item->AcceptMessage(Message("KeyPress", "-113"));
    EXPECT_EQ(item->editMode, VevezISpyItem::EditDepth) << "without DevMode";
    state.info.setBool("DevMode", true);
    for (const auto& k : keys) {
        item->AcceptMessage(Message("KeyPress", std::to_string(k.key)));
        EXPECT_EQ(item->editMode, k.mode) << k.key;
    }
}

TEST_F(VevezItemTest, TheSaveWritesTheBaseAttributesInTheirOrder)
{
    auto item = picture("mirror='true'");
    item->x = 12.5f;
    TiXmlElement saved("item");
    item->SaveSettings(&saved);
    // The attributes are joined in the order they were added, so a change of order fails as well
    // as a change of value. x was set after loading, which shows that the live field is written.
    std::string order;
    for (const TiXmlAttribute* a = saved.FirstAttribute(); a; a = a->Next())
        order += std::string(a->Name()) + "=" + a->Value() + " ";
    EXPECT_EQ(order, "mirror=true name=Thing100 x=12.5 y=300 yBound=0 type=Thing texID=TestPic angle=0 size=1 ");
}

} // namespace
