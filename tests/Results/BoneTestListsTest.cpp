// The bone test tool's lists and texture timeline as plain objects: what
// the pointer hovers, what a click sends to a recording "BoneTestWidget",
// "NEW" at the end of every animation list, the drawing order switched
// bone by bone, and the timeline's steps dragged, removed and added.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include "Core/GUIManager.h"
#include "Core/GlobalLogCapture.h"
#include "Core/InputState.h"
#include "Core/Layer.h"
#include "Results/AnimNameList.h"
#include "Results/AvatarsNameList.h"
#include "Results/BoneNameList.h"
#include "Results/BoneVisibleList.h"
#include "Results/TextureStepTimeline.h"
#include "ResultsTestSupport.h"
#include "Support/TestTexts.h"

namespace {

// The tool's layer with a widget that records what it is sent, while it lives.
class BoneTestLists : public DeviceTest
{
protected:
    // The lists reach the tool by name, through the layer "BoneTestWidget" and the widget of the
    // same name in it, so both must be registered before a click.
    void SetUp() override
    {
        DeviceTest::SetUp();
        // Names made of "A", which the block fonts draw as grey cells.
        RegisterBlockFont("arial", 200);
        // The two fonts differ in grey, 200 against 100, so that a pixel tells which of them drew
        // an entry.
        RegisterBlockFont("arial_green", 100);
        auto* layer = new Layer("BoneTestWidget");
        tool = new RecordingWidget("BoneTestWidget");
        layer->addWidget(tool);
        Core::guiManager.addLayer(layer);
        Core::inputState.reset();
    }
    void TearDown() override
    {
        Core::inputState.reset();
        // This destroys the layer and the recording widget with it; "tool" must not be used
        // afterwards.
        Core::guiManager.clear();
        DeviceTest::TearDown();
    }

    // The middle of entry i of a list at the position.
    static IPoint Over(const std::string& text, int i, IPoint position)
    {
        // The entry's rectangle is relative to the list, so the list's position is added. The text
        // has to be the one the entry shows, since its width depends on it.
        const IRect r = BoneNameList::EntryRect(text, i);
        return position + IPoint(r.x + r.width / 2, r.y + r.height / 2);
    }
    std::vector<std::string> received() const
    {
        // Each message becomes its publisher and, if it has any, its data, as in "Select Bone A",
        // so that a whole sequence can be compared at once.
        std::vector<std::string> names;
        for (const Message& m : tool->received)
            names.push_back(m.getPublisher() + (m.getData().empty() ? "" : " " + m.getData()));
        return names;
    }

    RecordingWidget* tool = nullptr; // owned by its layer
};

TEST_F(BoneTestLists, AClickOnAHoveredNameSendsItsMessagesAndANameListWithNothingHoveredSendsNothing)
{
    const std::vector<std::string> names{"AAA", "A", "AA"};
    const IPoint at(50, 10);
    struct Case
    {
        const char* kind;
        std::unique_ptr<BoneNameList> list;
        std::vector<std::string> sent;
        // What Click answers when nothing is hovered: the plain bone list says false, the two
        // lists built on it say true.
        bool idleAnswer;
    };
    // The animation and customer lists send their own message first and then the bone list's
    // "Select Bone" with the same name, so whoever receives them must put up with a bone name that
    // is no bone.
    Case cases[] = {
        {"bones", std::make_unique<BoneNameList>(names, at), {"Select Bone A"}, false},
        {"animations", std::make_unique<AnimNameList>(names, at), {"Select Animation A", "Select Bone A"}, true},
        {"customers", std::make_unique<AvatarsNameList>(names, at), {"Select Customer A", "Select Bone A"}, true},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The three lists share one recording widget, so what the list before sent has to go
        // first.
        tool->received.clear();
        BoneNameList& list = *c.list;
        EXPECT_EQ(list.Click(), c.idleAnswer) << "nothing hovered yet";
        EXPECT_TRUE(tool->received.empty());

        list.MouseMove(Over("A", 1, at));
        EXPECT_EQ(list.hover, 1);
        EXPECT_TRUE(list.Click());
        EXPECT_EQ(received(), c.sent);
        // A click remembers the entry as selected and gives up the hover. A second click without a
        // pointer move therefore sends nothing.
        EXPECT_EQ(list.selected, 1);
        EXPECT_EQ(list.hover, -1);

        tool->received.clear();
        EXPECT_EQ(list.Click(), c.idleAnswer) << "the click took the hover away";
        EXPECT_TRUE(tool->received.empty());
        list.MouseMove(at + IPoint(-5, 300));
        EXPECT_EQ(list.hover, -1) << "left of every entry";
    }
}

TEST_F(BoneTestLists, AnEntryIsHitUpToItsEdgesAndOverlappingLinesGoToTheFirstInANameListTheLastInTheDrawnList)
{
    BoneNameList list({"AA", "AA"}, IPoint(0, 0));
    const IRect first = BoneNameList::EntryRect("AA", 0);
    // Entries go down from 600 in steps of 15: 600, 585 and so on.
    EXPECT_EQ(first.y, 600);
    EXPECT_EQ(BoneNameList::EntryRect("AA", 1).y, 585);
    // Both edges count as inside, so an entry is hit at x + width and missed one unit further. By
    // the same rule a rectangle of no size is still hit at its own corner.
    list.MouseMove(IPoint(first.x + first.width, first.y + first.height));
    EXPECT_EQ(list.hover, 0) << "the far corner belongs to the entry";
    list.MouseMove(IPoint(first.x + first.width + 1, first.y + 5));
    EXPECT_EQ(list.hover, -1);
    EXPECT_TRUE(list.HitRect(IPoint(3, 4), IRect(3, 4, 0, 0)));

    // The lines stand 15 apart and the font is taller: their bands overlap.
    const IRect second = BoneNameList::EntryRect("AA", 1);
    // Entry 1 starts at 585 and reaches into entry 0 only if it is taller than 15. Without that
    // overlap the point below would prove nothing.
    ASSERT_GT(second.y + second.height, first.y);
    const IPoint both(1, first.y);
    // The same point lies in both entries. The name list keeps the first match, the drawn list the
    // last.
    list.MouseMove(both);
    EXPECT_EQ(list.hover, 0);
    BoneVisibleList drawn({{"AA", true}, {"AA", true}}, IPoint(0, 0));
    drawn.MouseMove(both);
    EXPECT_EQ(drawn.hover, 1);
}

TEST_F(BoneTestLists, NewIsAlwaysTheLastAnimationAndAClickOnItAsksForANewAnimation)
{
    // "NEW" is there even when the figure has no animations.
    EXPECT_EQ(AnimNameList({}, IPoint(0, 0)).names, std::vector<std::string>{"NEW"});
    AnimNameList list({"AA", "A"}, IPoint(0, 0));
    EXPECT_EQ(list.names, (std::vector<std::string>{"AA", "A", "NEW"}));
    list.MouseMove(Over("NEW", 2, IPoint(0, 0)));
    ASSERT_EQ(list.hover, 2);
    EXPECT_TRUE(list.Click());
    // Exactly one message goes out: "NEW" sends neither "Select Animation" nor the "Select Bone"
    // that follows for real names.
    ASSERT_EQ(tool->received.size(), 1u);
    EXPECT_TRUE(tool->received[0].is("New Animation", ""));
    EXPECT_EQ(list.selected, -1) << "NEW is never the chosen animation";
}

TEST_F(BoneTestLists, TheDrawnListSwitchesTheHoveredBoneAndSaysWhichAndHow)
{
    BoneVisibleList drawn({{"A", true}, {"AAA", false}}, IPoint(200, 0));
    // The text shows the state in its first two characters, a plus and a space for a drawn bone
    // and two spaces for one left out, so names stay aligned.
    EXPECT_EQ(BoneVisibleList::EntryText(drawn.entries[0]), "+ A");
    EXPECT_EQ(BoneVisibleList::EntryText(drawn.entries[1]), "  AAA");
    EXPECT_TRUE(drawn.Click()) << "answers true with nothing hovered";
    EXPECT_TRUE(tool->received.empty());

    const IRect r = BoneNameList::EntryRect("  AAA", 1, 2);
    drawn.MouseMove(IPoint(200 + r.x + r.width, r.y + 2));
    EXPECT_EQ(drawn.hover, 1) << "two units past the text still hit it";
    // The pointer is not moved between the two clicks. This list keeps its hover after a click,
    // unlike the name lists, so a second click switches the same bone back.
    for (bool visible : {true, false}) {
        tool->received.clear();
        EXPECT_TRUE(drawn.Click());
        EXPECT_EQ(drawn.entries[1].draw, visible);
        ASSERT_EQ(tool->received.size(), 1u);
        Message& sent = tool->received[0];
        EXPECT_TRUE(sent.is("Change Bone Visible", ""));
        EXPECT_EQ(sent.getVariables().getString("name"), "AAA");
        // The message carries the state after the switch, not the one before it.
        EXPECT_EQ(sent.getVariables().getBool("visible"), visible);
    }
    EXPECT_TRUE(drawn.entries[0].draw) << "the other bone stays as it was";
}

TEST_F(BoneTestLists, AListsClickWithoutTheToolsLayerIsLoggedInPlainWords)
{
    // From here on "tool" is gone with its layer, so just the log can be looked at.
    Core::guiManager.clear();
    GlobalLogCapture log;
    BoneNameList list({"A"}, IPoint(0, 0));
    list.MouseMove(Over("A", 0, IPoint(0, 0)));
    // The click counts as taken although its message finds no receiver.
    EXPECT_TRUE(list.Click());
    EXPECT_NE(log.logged().find("Layer BoneTestWidget not found!"), std::string::npos) << log.logged();

    // The layer is back but empty, which is a different message in the log. The pointer has to
    // move again because the first click cleared the hover.
    Core::guiManager.addLayer(new Layer("BoneTestWidget"));
    list.MouseMove(Over("A", 0, IPoint(0, 0)));
    list.Click();
    EXPECT_NE(log.logged().find("no widget \"BoneTestWidget\" in its layer; \"Select Bone\" goes nowhere"),
              std::string::npos)
        << log.logged();
}

TEST_F(BoneTestLists, ListsStandOnTheirPanelsAndTheHoveredAndChosenEntriesAreGreen)
{
    // Column 0 for the animations, column 1 (moved by 100) for the drawing order.
    AnimNameList animations({"AAA", "AAA"}, IPoint(10, 0));
    // "NEW" is added behind the two names, so entry 1 is still the second "AAA".
    animations.selected = 1;
    BoneVisibleList drawn({{"AAA", true}}, IPoint(10, 0));
    animations.Draw();
    // The shift is pushed and popped around this one list, so that nothing drawn later is moved by
    // 100 as well.
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(100.0f, 0.0f, 0.0f));
    drawn.Draw();
    Render::device->PopMatrix();
    EXPECT_TRUE(near(pixel(50, 100), {0, 20, 0}));
    EXPECT_TRUE(near(pixel(150, 100), {0, 100, 0}));
    // The entries' cells: the first in "arial", the chosen one in "arial_green".
    const IRect first = BoneNameList::EntryRect("AAA", 0), chosen = BoneNameList::EntryRect("AAA", 1);
    // The bands of the two entries overlap, so entry 0 is sampled near its top and entry 1 near
    // its bottom, where the other does not reach.
    EXPECT_TRUE(near(pixel(10 + first.x + 4, first.y + first.height - 4), {200, 200, 200}, 8))
        << pixel(10 + first.x + 4, first.y + first.height - 4);
    EXPECT_TRUE(near(pixel(10 + chosen.x + 4, chosen.y + 4), {100, 100, 100}, 8))
        << pixel(10 + chosen.x + 4, chosen.y + 4);
}

// ---- the texture step timeline

// A timeline at (100, 100) over 2 s with the steps "a" at 0 and "b" at 1.
std::unique_ptr<TextureStepTimeline> TwoSteps()
{
    // The document ends with this function, so the timeline must copy what it needs and keep no
    // pointer to the element.
    TiXmlDocument document;
    document.Parse("<OneBoneAnimation><texture><step name='a' time='0'/><step name='b' time='1'/></texture>"
                   "</OneBoneAnimation>");
    return std::make_unique<TextureStepTimeline>(document.RootElement(), std::vector<std::string>{"a", "b", "c"},
                                                 IPoint(100, 100), "a", 2.0f);
}

// Where a step of that time stands on the screen.
IPoint StepAt(const TextureStepTimeline& timeline, float time)
{
    // A step stands on the axis itself, at the height of the timeline's position.
    return timeline.position + IPoint(timeline.TimeToX(time), 0);
}

TEST_F(BoneTestLists, TheTimelineReadsItsStepsOrStartsWithTheDefaultPicture)
{
    const auto read = TwoSteps();
    ASSERT_EQ(read->steps.size(), 2u);
    EXPECT_EQ(read->steps[1].name, "b");
    EXPECT_EQ(read->steps[1].time, 1.0f);
    // One second is 200 units here, measured from the timeline's left end: 0.999 s is 199.8 and is
    // cut to 199, and 100 units back are 0.5 s.
    EXPECT_EQ(read->TimeToX(1.0f), 200);
    EXPECT_EQ(read->TimeToX(0.999f), 199) << "the whole part";
    EXPECT_EQ(read->XToTime(100), 0.5f);

    TiXmlDocument bare;
    bare.Parse("<OneBoneAnimation><angle/></OneBoneAnimation>");
    const TiXmlElement* withoutSteps = bare.RootElement();
    // No element at all and an element without a texture part are treated alike: one step of the
    // default picture at time 0.
    for (const TiXmlElement* element : {static_cast<const TiXmlElement*>(nullptr), withoutSteps}) {
        TextureStepTimeline fresh(element, {}, IPoint(0, 0), "face", 0.0f);
        ASSERT_EQ(fresh.steps.size(), 1u);
        EXPECT_EQ(fresh.steps[0].name, "face");
        EXPECT_EQ(fresh.steps[0].time, 0.0f);
        // With a length of 0 there is no scale to divide by, and each time has to land on 0.
        EXPECT_EQ(fresh.TimeToX(1.0f), 0) << "a timeline of no length";
    }
}

TEST_F(BoneTestLists, ADraggedStepStopsAtZeroAndAtTheEnd)
{
    const auto timeline = TwoSteps();
    const IPoint b = StepAt(*timeline, 1.0f);
    // MouseDown gets just the point and not the button, so the input state has to be set before it
    // is called.
    Core::inputState.OnLeftButtonDown();
    timeline->MouseMove(b);
    EXPECT_TRUE(timeline->MouseDown(b));
    EXPECT_EQ(timeline->dragged, 1);
    // Taking the flag also clears it, so a change is reported once. Grabbing the step already
    // counts as one.
    EXPECT_TRUE(timeline->TakeChanged());
    EXPECT_FALSE(timeline->TakeChanged());

    timeline->MouseMove(b + IPoint(100, 3));
    // 100 units to the right are half a second, so 1 becomes 1.5; the 3 units upward play no part.
    EXPECT_FLOAT_EQ(timeline->steps[1].time, 1.5f);
    EXPECT_TRUE(timeline->TakeChanged());
    // The pointer would be at (200 + 900) / 200 = 5.5 s, which is held at the end, 2. The move
    // after it goes far below zero and is held at 0.
    timeline->MouseMove(b + IPoint(900, 0));
    EXPECT_FLOAT_EQ(timeline->steps[1].time, 2.0f);
    timeline->MouseMove(b + IPoint(-2000, 0));
    EXPECT_FLOAT_EQ(timeline->steps[1].time, 0.0f);
    // The input state still has the button down; MouseUp alone must end the drag.
    timeline->MouseUp(b);
    EXPECT_EQ(timeline->dragged, -1);
    timeline->MouseMove(b + IPoint(300, 0));
    EXPECT_FLOAT_EQ(timeline->steps[1].time, 0.0f) << "the drag ended with the release";
}

TEST_F(BoneTestLists, ATimelineOfOneStepNeitherDragsNorRemovesIt)
{
    TextureStepTimeline timeline(nullptr, {"a"}, IPoint(0, 0), "a", 2.0f);
    const IPoint step = StepAt(timeline, 0.0f);
    Core::inputState.OnLeftButtonDown();
    timeline.MouseMove(step);
    // The step is hit, so the click is taken, but the only step stays at 0 when the pointer moves.
    EXPECT_TRUE(timeline.MouseDown(step));
    timeline.MouseMove(step + IPoint(50, 0));
    EXPECT_EQ(timeline.steps[0].time, 0.0f);
    timeline.MouseUp(step);
    // The left button is released first, so that the next MouseDown sees the right one alone.
    Core::inputState.OnLeftButtonUp();

    Core::inputState.OnRightButtonDown();
    // A timeline keeps at least one step. The right click is refused, and with it the removal.
    EXPECT_FALSE(timeline.MouseDown(step));
    EXPECT_EQ(timeline.steps.size(), 1u);
}

TEST_F(BoneTestLists, ARightClickRemovesTheFirstStepUnderIt)
{
    const auto timeline = TwoSteps();
    // "c" goes in front of "b" at the same time 1, so the order in the list decides which one a
    // click finds.
    timeline->steps.insert(timeline->steps.begin() + 1, TextureStepMark{1.0f, "c"});
    Core::inputState.OnRightButtonDown();
    // The pointer need not be exactly on the step; two units off in both directions still hit it.
    EXPECT_TRUE(timeline->MouseDown(StepAt(*timeline, 1.0f) + IPoint(2, -2)));
    ASSERT_EQ(timeline->steps.size(), 2u);
    EXPECT_EQ(timeline->steps[1].name, "b") << "of two steps at one place, the first goes";
    EXPECT_FALSE(timeline->MouseDown(StepAt(*timeline, 0.5f))) << "no step there";
    EXPECT_FALSE(timeline->MouseDown(IPoint(100, 200))) << "outside the timeline";
    EXPECT_EQ(timeline->steps.size(), 2u);
}

TEST_F(BoneTestLists, AClickOnTheBareAxisOpensThePicturesMenuWhoseChoiceAddsAStepThere)
{
    const auto timeline = TwoSteps();
    // The point is (300, 120): inside the timeline but 20 above the axis, too far from the step
    // "b" at (300, 100) to hit it.
    const IPoint there = StepAt(*timeline, 1.0f) + IPoint(0, 20);
    Core::inputState.OnLeftButtonDown();
    // Opening the menu answers false, so the return value does not say that nothing happened.
    EXPECT_FALSE(timeline->MouseDown(there));
    ASSERT_TRUE(timeline->MenuOpen());
    EXPECT_EQ(timeline->menu->position, there);
    EXPECT_EQ(timeline->menu->names, (std::vector<std::string>{"a", "b", "c"}));
    timeline->MouseUp(there);
    Core::inputState.OnLeftButtonUp();

    // A click beside the menu leaves it open; one on its third box chooses "c".
    Core::inputState.OnLeftButtonDown();
    timeline->MouseMove(there + IPoint(-20, 0));
    EXPECT_FALSE(timeline->MouseDown(there + IPoint(-20, 0)));
    EXPECT_TRUE(timeline->MenuOpen());
    // The boxes are stacked upward from the menu's position, kBoxStep apart, so the third starts
    // at 2 * kBoxStep and 5 more is inside it.
    timeline->MouseMove(there + IPoint(50, 2 * TextureStepMenu::kBoxStep + 5));
    EXPECT_EQ(timeline->menu->hover, 2);
    EXPECT_TRUE(timeline->MouseDown(there + IPoint(50, 2 * TextureStepMenu::kBoxStep + 5)));
    EXPECT_FALSE(timeline->MenuOpen());
    ASSERT_EQ(timeline->steps.size(), 3u);
    EXPECT_EQ(timeline->steps[2].name, "c") << "after the step of the same time";
    // The new step takes the place where the menu was opened, 200 units or 1 s, and not the place
    // of the choice, which lies 50 units further right and would give 1.25.
    EXPECT_FLOAT_EQ(timeline->steps[2].time, 1.0f);

    // Save hands over a new element that the caller owns. Stream printing leaves out line breaks,
    // so the whole text can be compared, with times to six decimals.
    const std::unique_ptr<TiXmlElement> saved = timeline->Save();
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    saved->Accept(&printer);
    EXPECT_EQ(printer.Str(), "<texture><step name=\"a\" time=\"0.000000\" /><step name=\"b\" time=\"1.000000\" />"
                             "<step name=\"c\" time=\"1.000000\" /></texture>");
}

TEST_F(BoneTestLists, AddedStepsAreSortedAndKeptInsideTheTimeline)
{
    const auto timeline = TwoSteps();
    Message early("Add Point", "c");
    // "pos" is a point on the screen, so the timeline's own x of 100 comes off first: 50 / 200 =
    // 0.25 s.
    early.getVariables().setPoint("pos", IPoint(100 + 50, 0));
    timeline->AcceptMessage(early);
    Message before("Add Point", "b");
    // Three units left of the axis would be a negative time and is held at 0. The step "a" is
    // already there, and an added step goes behind those of its own time.
    before.getVariables().setPoint("pos", IPoint(97, 0));
    timeline->AcceptMessage(before);
    ASSERT_EQ(timeline->steps.size(), 4u);
    EXPECT_EQ(timeline->steps[0].name, "a");
    EXPECT_EQ(timeline->steps[1].name, "b");
    EXPECT_EQ(timeline->steps[1].time, 0.0f) << "left of the axis is its start";
    EXPECT_EQ(timeline->steps[2].name, "c");
    EXPECT_FLOAT_EQ(timeline->steps[2].time, 0.25f);
    EXPECT_TRUE(timeline->TakeChanged());
    // The timeline does not act on this message, so the steps stay and no change is reported.
    timeline->AcceptMessage(Message("Remove Point", "a"));
    EXPECT_EQ(timeline->steps.size(), 4u);
    EXPECT_FALSE(timeline->TakeChanged());
}

TEST_F(BoneTestLists, ADragOfAStepNoLongerThereIsLoggedAndEnds)
{
    GlobalLogCapture log;
    const auto timeline = TwoSteps();
    // The timeline has two steps, so index 5 points past its end. The move must check the index
    // before it touches a step; it logs the number counted from 1 and gives up the drag.
    timeline->dragged = 5;
    timeline->MouseMove(IPoint(150, 100));
    EXPECT_EQ(timeline->dragged, -1);
    EXPECT_EQ(timeline->steps[1].time, 1.0f);
    EXPECT_NE(log.logged().find("the dragged texture step 6 is not on the timeline any more"), std::string::npos)
        << log.logged();
}

} // namespace
