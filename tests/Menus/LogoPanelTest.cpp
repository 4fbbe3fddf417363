// The logo panel on a step clock: its drop with the bounce and its slide
// out, the glints held back while it drops, the leaves' mouse-driven swing,
// and "LogoPanel.xml" with an object it does not know, drawn on the
// headless device.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Core/GlobalLogCapture.h"
#include "Menus/LogoBlick.h"
#include "Menus/LogoLeave.h"
#include "Menus/LogoPanel.h"
#include "Menus/LogoPanelWidget.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"
#include "Support/WorkingFolder.h"
#include "WidgetKinds/KindsTestSupport.h"
#include "math/Random.h"

namespace {

// The tests build the panel from an XML file in a working folder, move its time on by hand through
// Update and check its progress, its offset and the state of its objects; some also draw it and
// read pixels back. The suite makes the pictures once, under the IDs the file refers to. SetUp
// then finds the leaf and the glint among the objects, and the tests look straight into them.
// SetState jumps to an end state at once, while ChangeState needs updates to get there.
constexpr Rgb kBoard{230, 160, 40};

// A board, a leaf of 40 x 80 hanging from (20, 78) at (500, 400), a glint
// over the board that waits 2 s after the drop and a kind it does not know.
const char* const kPanelFile =
    "<LogoPanel>"
    "<object type='Simple' x='100' y='200' texID='logoTestBoard'/>"
    "<object type='Leave' x='500' y='400' texID='logoTestLeaf' amp='3' timeScale='1' dx='2' dy='1' reaction='2'>"
    "<PosCenter x='20' y='78'/></object>"
    "<object type='Blick' x='100' y='200' texID='logoTestBoard' pause_start='2' pause_down='3' pause_up='5'"
    " time_scale='0.5' alpha_real='80' row='4' col='8'/>"
    "<object type='Sparkle' x='0' y='0' texID='logoTestBoard'/>"
    "</LogoPanel>";

class LogoPanelTest : public DeviceTest
{
public:
    static void SetUpTestSuite()
    {
        // The base comes first, since the pictures below are made on its device.
        DeviceTest::SetUpTestSuite();
        FileDevicePicture(*dev, "logoTestBoard", 60, 30, [](int, int) { return OpaqueArgb(kBoard); });
        FileDevicePicture(*dev, "logoTestLeaf", 40, 80, [](int, int) { return OpaqueArgb(Rgb{40, 160, 40}); });
    }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DeviceTest::SetUp());
        // Seeded before the panel is built, so random values drawn during its construction are the
        // same in every run.
        math::SeedRandom(7);
        // The panel takes no path, so its file has to be in the working folder before the
        // constructor runs.
        working.write("LogoPanel.xml", kPanelFile);
        panel = std::make_unique<LogoPanel>();
        // Four objects in the file give three here, as the unknown kind is dropped. A fatal check,
        // because the next lines index up to 2.
        ASSERT_EQ(panel->Objects().size(), 3u);
        leaf = dynamic_cast<LogoLeave*>(panel->Objects()[1].get());
        blick = dynamic_cast<LogoBlick*>(panel->Objects()[2].get());
        ASSERT_NE(leaf, nullptr);
        ASSERT_NE(blick, nullptr);
    }
    // Steps of 1/64 s, which add up without rounding.
    void run(float seconds, float dt = 1.0f / 64.0f)
    {
        // Stopping half a step early keeps a rounding error in the sum from adding a step: 0.5 s
        // at 1/64 s gives 32 steps, the last one starting at 31/64.
        for (float t = 0.0f; t < seconds - dt / 2; t += dt)
            panel->Update(dt);
    }

    WorkingFolder working;
    GlobalLogCapture log;
    std::unique_ptr<LogoPanel> panel;
    // Both point into objects the panel owns and are valid only as long as it is.
    LogoLeave* leaf = nullptr;
    LogoBlick* blick = nullptr;
};

TEST_F(LogoPanelTest, TheFileGivesItsObjectsWithTheirKeys)
{
    EXPECT_EQ(panel->Objects()[0]->position, IPoint(100, 200));
    EXPECT_EQ(leaf->sway.pivot, IPoint(20, 78));
    EXPECT_EQ(leaf->sway.amp, 3.0f);
    EXPECT_EQ(leaf->reaction, 2.0f);
    // The file gives no phase, so only its range can be checked.
    EXPECT_GE(leaf->sway.phase, 0.0f);
    EXPECT_LT(leaf->sway.phase, 3.0f);
    EXPECT_EQ(blick->alphaNormal, 80);
    EXPECT_EQ(blick->alphaAdditive, 255) << "unless given";
    EXPECT_EQ(blick->rows, 4);
    EXPECT_EQ(blick->columns, 8);
    EXPECT_EQ(blick->timeScale, 0.5f);
    EXPECT_NE(log.logged().find("Sparkle"), std::string::npos) << "the unknown kind is skipped: " << log.logged();
    // A new panel is out of view and counts as moving out, which is why a first "ChangeState"
    // without data brings it in.
    EXPECT_TRUE(panel->IsMovingOut());
    EXPECT_EQ(panel->GetProgress(), 0.0f);
}

TEST_F(LogoPanelTest, SetStateInShowsItAtOnceAndStartsTheGlintsStartPause)
{
    panel->SetState("in");
    EXPECT_EQ(panel->GetProgress(), 1.0f);
    EXPECT_EQ(panel->VerticalOffset(), 0.0f);
    // A negative glint time is a wait still to run, here pause_start. It passes in plain seconds:
    // at the glint's time_scale of 0.5 the 2 s below would only bring it to -1.
    EXPECT_EQ(blick->glintTime, -2.0f);
    run(2.0f);
    EXPECT_GE(blick->glintTime, 0.0f) << "the first sweep after the start pause";

    panel->SetState("out");
    EXPECT_EQ(panel->GetProgress(), 0.0f);
    EXPECT_TRUE(panel->IsMovingOut());
}

TEST_F(LogoPanelTest, ChangeStateInDropsItInOneSecondWithTheGlintsHeldBack)
{
    panel->ChangeState("in");
    EXPECT_FALSE(panel->IsMovingOut());
    // Ten seconds of waiting outlast the drop of one second, so no sweep can begin before the end
    // of the drop sets the real pause.
    EXPECT_EQ(blick->glintTime, -10.0f);
    EXPECT_FLOAT_EQ(panel->VerticalOffset(), 800.0f) << "from 800 above";
    run(0.5f);
    EXPECT_NEAR(panel->GetProgress(), 0.5f, 1e-4f);
    EXPECT_NEAR(panel->VerticalOffset(), -20.0f, 0.5f) << "past its place: the bounce";
    EXPECT_LT(blick->glintTime, -9.0f) << "no glint while it drops";
    run(0.5f);
    EXPECT_EQ(panel->GetProgress(), 1.0f);
    EXPECT_EQ(panel->VerticalOffset(), 0.0f);
    // The step that ends the drop still moves the glint on by 1/64 s, from -2 to about -1.984,
    // hence the tolerance of 0.02.
    EXPECT_NEAR(blick->glintTime, -2.0f, 0.02f) << "its end sets the start pause (the step then runs on)";

    panel->ChangeState("out");
    run(0.25f);
    EXPECT_NEAR(panel->GetProgress(), 0.5f, 1e-4f) << "out twice as fast";
    // The same progress of 0.5 gave -20 on the way in: the way out follows a curve of its own,
    // without the bounce.
    EXPECT_NEAR(panel->VerticalOffset(), 250.0f, 0.5f) << "rising as it leaves";
    // Twice the quarter second that is left, so this also checks that the progress stops at 0.
    run(0.5f);
    EXPECT_EQ(panel->GetProgress(), 0.0f);
}

TEST_F(LogoPanelTest, TwoChangeStateMessagesFromOutGiveInThenOut)
{
    panel->AcceptMessage(Message("ChangeState"));
    EXPECT_FALSE(panel->IsMovingOut());
    EXPECT_EQ(blick->glintTime, -10.0f);
    panel->AcceptMessage(Message("ChangeState"));
    EXPECT_TRUE(panel->IsMovingOut());
}

TEST_F(LogoPanelTest, TheObjectsMoveOnlyWhileSomeOfThePanelShowsAndTakeTheMouseOnlyWhenItIsIn)
{
    const float phase = leaf->sway.phase;
    run(1.0f);
    EXPECT_EQ(leaf->sway.phase, phase) << "out of view, nothing moves";
    panel->ChangeState("in");
    run(0.5f);
    EXPECT_GT(leaf->sway.phase, phase);
    // The point is the middle of the 40 x 80 leaf at (500, 400), so a leaf at rest would be hit.
    panel->MouseMove(IPoint(520, 440));
    EXPECT_FALSE(leaf->mouseOver) << "not while dropping";
    run(0.5f);
    // Sent again because the move made during the drop was ignored, not kept for later.
    panel->MouseMove(IPoint(520, 440));
    EXPECT_TRUE(leaf->mouseOver);
}

TEST_F(LogoPanelTest, ALeafNeverSwingsPastTenDegreesAndSettlesAfterTheMouseLeaves)
{
    panel->SetState("in");
    float widest = 0.0f;
    // The mouse sweeps rightwards across the leaf again and again.
    for (int i = 0; i < 400; ++i) {
        // x goes 500, 510, 520, 530, 540 and back to 500, at half the leaf's height, so new pushes
        // arrive while it is still swinging.
        panel->MouseMove(IPoint(500 + 10 * (i % 5), 440));
        panel->Update(0.01f);
        widest = std::max(widest, std::fabs(leaf->SwingAngle()));
    }
    EXPECT_GT(widest, 5.0f) << "the mouse did swing it";
    EXPECT_LE(widest, 10.0f);
    // The leaf learns that the mouse has left only from a move, so one well outside it is sent.
    // The 4000 steps after it give the swing 40 s to die down.
    panel->MouseMove(IPoint(900, 700));
    EXPECT_FALSE(leaf->mouseOver);
    for (int i = 0; i < 4000; ++i) {
        panel->Update(0.01f);
        // The maximum carries on from the first loop, so the limit of ten degrees holds for the
        // settling too.
        widest = std::max(widest, std::fabs(leaf->SwingAngle()));
    }
    EXPECT_LE(widest, 10.0f);
    EXPECT_LT(std::fabs(leaf->SwingAngle()), 0.5f) << "back at rest";
}

TEST_F(LogoPanelTest, TheFirstMouseMoveOverALeafDoesNotPushIt)
{
    panel->SetState("in");
    panel->MouseMove(IPoint(520, 440));
    ASSERT_TRUE(leaf->mouseOver);
    panel->Update(0.01f);
    EXPECT_EQ(leaf->SwingAngle(), 0.0f) << "no step of the mouse yet";
    // The push comes from the difference between two moves over the leaf: the first only gives a
    // starting point, this one is 10 to the right of it.
    panel->MouseMove(IPoint(530, 440));
    panel->Update(0.01f);
    EXPECT_GT(leaf->SwingAngle(), 0.0f) << "pushed the way the mouse went";
}

TEST_F(LogoPanelTest, StepsLongerThanAHundredthDriveTheSwingAsAHundredth)
{
    panel->SetState("in");
    // Two leaves outside the panel, given only a picture and a place. Both get the same mouse step
    // of 20, so the length of the update is all that differs between them.
    LogoLeave fast, slow;
    for (LogoLeave* l : {&fast, &slow}) {
        l->texture = leaf->texture;
        l->position = leaf->position;
        l->MouseMove(IPoint(510, 440));
        l->MouseMove(IPoint(530, 440));
    }
    for (int i = 0; i < 10; ++i) {
        fast.Update(0.05f);
        slow.Update(0.01f);
        // Exact equality is meant: a step of 0.05 has to go through the same arithmetic as one of
        // 0.01.
        ASSERT_EQ(fast.SwingAngle(), slow.SwingAngle()) << i;
    }
    // Without this, two leaves that never moved would pass as well.
    EXPECT_NE(fast.SwingAngle(), 0.0f);
}

TEST_F(LogoPanelTest, ItIsDrawnWhereItStandsOnItsWayIn)
{
    panel->ChangeState("in");
    run(0.5f);
    clear();
    panel->Draw();
    // The 60 x 30 board at (100, 200), 20 below its place at the bounce.
    EXPECT_TRUE(near(pixel(130, 185), kBoard)) << pixel(130, 185);
    // The offset of -20 takes the board from y 200 to 230 down to 180 to 210, which covers 185 and
    // leaves 222 bare. At rest it is the other way round for 222.
    EXPECT_FALSE(near(pixel(130, 222), kBoard)) << pixel(130, 222);
    run(0.5f);
    clear();
    panel->Draw();
    EXPECT_TRUE(near(pixel(130, 222), kBoard)) << pixel(130, 222);
    // No update follows, so the draw shows that the state alone hides the panel.
    panel->SetState("out");
    clear();
    panel->Draw();
    EXPECT_FALSE(near(pixel(130, 222), kBoard)) << "gone at once";
}

TEST_F(LogoPanelTest, AFileThatCannotBeReadLeavesNoObjects)
{
    // SetUp's panel has already read the file; only the one built next misses it.
    working.remove("LogoPanel.xml");
    LogoPanel empty;
    EXPECT_TRUE(empty.Objects().empty());
    EXPECT_NE(log.logged().find("LogoPanel.xml"), std::string::npos);
    // With no objects the state change, the update and the draw still have to run through.
    empty.SetState("in");
    empty.Update(0.1f);
    empty.Draw();
}

TEST_F(LogoPanelTest, ItsHolderPassesTheStatesAndTheMouse)
{
    // The element holds nothing but a name; the panel inside reads the same "LogoPanel.xml" as the
    // others.
    XmlText element("<LogoPanelWidget name='Logo'/>");
    LogoPanelWidget holder("Logo", element.root());
    holder.AcceptMessage(Message("SetState", "in"));
    EXPECT_EQ(holder.Panel().GetProgress(), 1.0f);
    holder.AcceptMessage(Message("ChangeState", "out"));
    EXPECT_TRUE(holder.Panel().IsMovingOut());
    holder.AcceptMessage(Message("ChangeState"));
    EXPECT_FALSE(holder.Panel().IsMovingOut()) << "without a state it toggles";
    // The point lies on the board's place at rest, x 100 to 160 and y 200 to 230.
    EXPECT_FALSE(holder.MouseDown(IPoint(130, 215))) << "it takes no clicks";
}

} // namespace
