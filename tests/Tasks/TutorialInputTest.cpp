// The tutorial's share of the mouse, through the real input path: an owner
// widget in a shown layer runs it through its task queue and gets what the
// tutorial lets through. Clicks that continue, the aura and its script, the
// owner's button and the target field.
#include <gtest/gtest.h>

#include <algorithm>

#include "App/GameFixture.h"
#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/LuaHost.h"
#include "Core/ResourceManagerImpl.h"
#include "Interface/HandButtonSimple.h"
#include "TutorialTestSupport.h"
#include "WidgetKinds/KindsTestSupport.h"

namespace {

using S = TaskTutorial::DialogState;

// Compares the whole string, so a partial text does not count. Neither order nor number matters:
// one entry from any earlier moment is enough, which is why the tests empty the list between their
// clicks.
bool Saw(const TutorialOwner& owner, const std::string& what)
{
    return std::find(owner.seen.begin(), owner.seen.end(), what) != owner.seen.end();
}

// The mouse goes in at the live layer, reaches the owner widget, and the owner's task queue offers
// it to the tutorial first. What the tutorial lets through ends up in the owner's "seen" list, so
// each test checks both sides of a click: the tutorial's state and the owner's list.
class TutorialInput : public TutorialTest
{
protected:
    void SetUp() override
    {
        TutorialTest::SetUp();
        static int count = 0;
        // The registry keeps the layer after the test, so the counter gives each test a layer name
        // of its own.
        live = std::make_unique<LiveLayer>("tutorialInput" + std::to_string(++count));
        player = live->add(new TutorialOwner);
    }
    void TearDown() override
    {
        // The layer outlives the test in the registry: it must not keep the task.
        player->queue.AcceptMessage(Message("Stop"));
        // The queue was handed a bare pointer to the tutorial, so the "Stop" above has to come
        // before the tutorial is destroyed. The base fixture goes last, as its SetUp ran first.
        live.reset();
        tutorial.reset();
        TutorialTest::TearDown();
    }

    // The steps loaded on a tutorial of the layer's owner, the first of the
    // names started through the owner's task queue and shown.
    void Show(const std::string& stepsXml, const std::string& name)
    {
        // This destroys the tutorial of an earlier Show. A test that calls Show twice must
        // therefore send "Stop" in between, or the queue would still point at the old task.
        tutorial = std::make_unique<TaskTutorial>(player, &player->buttons);
        folder->write("Input.xml", TutorialXml(stepsXml));
        tutorial->LoadTutorials("Input.xml");
        ASSERT_TRUE(player->queue.AddTask(tutorial.get(), "Input"));
        ASSERT_TRUE(tutorial->AddTutorial(name, true));
        player->queue.AcceptMessage(Message("Start"));
        // At most 100 updates of 0.125, that is 12.5 s of tutorial time: a step that never shows
        // fails the check below and does not hang the test.
        for (int i = 0; i < 100 && tutorial->GetState() != S::kShown; ++i)
            player->Update(0.125f);
        // A fatal check in a helper returns from the helper only; the calling test goes on to its
        // next line.
        ASSERT_EQ(tutorial->GetState(), S::kShown);
        // Drops what the owner got during the start, so that the tests see only the results of
        // their own mouse input.
        player->seen.clear();
    }
    // Runs whole updates of 0.125 and rounds up: 0.375 makes three of them, and so would 0.3. The
    // step is exact in binary, so the sum does not drift.
    void Wait(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 0.125f)
            player->Update(0.125f);
    }

    std::unique_ptr<LiveLayer> live;
    TutorialOwner* player = nullptr; // the layer's
    std::unique_ptr<TaskTutorial> tutorial;
};

TEST_F(TutorialInput, AClickContinuesAStepWithoutButtonOnlyAfterItHasShownAWhile)
{
    Show("<tutorial_info name='Go' textId='tutShort' continueWithoutButton='true'/>", "Go");
    live->click(600, 100);
    EXPECT_EQ(tutorial->GetState(), S::kShown) << "too early: the click goes on to the owner";
    EXPECT_TRUE(Saw(*player, "owner's press"));
    EXPECT_FALSE(Saw(*player, "TutorialClickWithoutButton"));

    // Three updates add 0.375, just past the 0.3 that a step's clickDelay has when its file gives
    // none; two would add only 0.25.
    Wait(0.375f);
    live->click(600, 100);
    EXPECT_TRUE(Saw(*player, "TutorialClickWithoutButton"));
    EXPECT_EQ(tutorial->GetState(), S::kDialogHides);
}

TEST_F(TutorialInput, AClickAnywhereAnswersTheOkButtonOfABlockingStep)
{
    Show("<tutorial_info name='Ok' textId='tutShort' continue='true' mouse_down_block='true'>"
         "<posOk x='0' y='0'/></tutorial_info>",
         "Ok");
    // The OK button stands at posOk (0, 0), and this point is far from it on purpose: the click
    // need not hit the button to answer it.
    live->click(900, 700);
    EXPECT_EQ(tutorial->GetState(), S::kDialogHides);
    EXPECT_FALSE(Saw(*player, "owner's press")) << "the block keeps the press from the owner";
}

TEST_F(TutorialInput, TheAurasOpaquePixelsCallItsScriptAndLetThePressThrough)
{
    EnsureGameScripting();
    // The function joins publisher and data into one string, so a single comparison below checks
    // both. The global is set anew here, so that no earlier call can count.
    Core::DoString("tutAura = ''\n"
                   "function OnTutAura(message) tutAura = message:getPublisher() .. '/' .. message:getData() end\n");
    static Layer* garden = nullptr;
    // The layer goes into the global GUI manager and stays there, so a repeated run in the same
    // process finds it and must not add a second one. Its widget then still holds old messages,
    // hence the clear below.
    if (!Core::guiManager.hasLayer("Garden")) {
        garden = new Layer("Garden");
        garden->addWidget(new TutorialOwner("Garden"));
        Core::guiManager.addLayer(garden);
    }
    // The cast relies on the "Garden" widget being a TutorialOwner, as the one added above is.
    auto& gardenWidget = static_cast<TutorialOwner&>(*Core::guiManager.getLayer("Garden")->getWidget("Garden"));
    gardenWidget.seen.clear();
    // The aura picture is opaque only in its lower left quarter.
    Show("<tutorial_info name='Info'><Aura name='Bed' texture='tutAura' x='100' y='100' script='OnTutAura'/>"
         "</tutorial_info>",
         "Info");
    // The step takes its aura's name, though it was queued as "Info".
    EXPECT_EQ(tutorial->CurrentStepName(), "Bed");

    live->move(120, 120);
    EXPECT_TRUE(Saw(gardenWidget, "HideAllQuestToolTips")) << "moving onto the aura";
    gardenWidget.seen.clear();

    // This is 80 from the aura's position on both axes, outside the opaque quarter, while (120,
    // 120) is only 20 away and inside it.
    live->click(180, 180);
    EXPECT_EQ(tutorial->GetState(), S::kShown) << "the transparent part is not the aura";
    EXPECT_FALSE(Saw(*player, "owner's press")) << "and the press is taken";
    EXPECT_EQ(LuaGlobal<std::string>("tutAura"), "");

    live->click(120, 120);
    EXPECT_EQ(LuaGlobal<std::string>("tutAura"), "OnClickTutorialAura/TaskTutorial");
    EXPECT_EQ(tutorial->GetState(), S::kDialogHides);
    EXPECT_TRUE(Saw(*player, "owner's press")) << "the owner acts on its target";
    EXPECT_TRUE(Saw(gardenWidget, "HideAllQuestToolTips"));
    EXPECT_EQ(log->logged().find("LUA: Error"), std::string::npos);
}

TEST_F(TutorialInput, TheFieldAndTheOwnersButtonLetTheMouseThroughAndTheButtonCloses)
{
    Show("<tutorial_info name='Field' textId='tutShort' mouse_down_block='true' mouse_move_block='true'>"
         "<Field x='300' y='300' width='50' height='50'/></tutorial_info>",
         "Field");
    // The field runs from 300 to 350 on both axes, so y = 350 lies exactly on its edge.
    live->click(320, 350);
    EXPECT_TRUE(Saw(*player, "owner's press")) << "inside the field, edges included";
    player->seen.clear();
    live->click(400, 400);
    EXPECT_FALSE(Saw(*player, "owner's press")) << "elsewhere the step blocks";
    // MouseMove returns true when the tutorial keeps the move for itself. The two points are
    // neighbours: x = 300 is the field's first column, 299 is just outside.
    EXPECT_FALSE(tutorial->MouseMove(IPoint(300, 300)));
    EXPECT_TRUE(tutorial->MouseMove(IPoint(299, 300)));
    player->queue.AcceptMessage(Message("Stop"));

    // The owner's button, drawn by the owner where it stands.
    auto& resources = Core::ResourceManagerImpl::Instance();
    Render::Texture* picture = resources.GetTexture("tutButton");
    HandButtonSimple start("StartGame", player, IPoint(700, 200), picture, picture, picture);
    // The map holds a bare pointer to a button on this test's stack, and the tutorial reads the
    // same map. The entry has to go before the test body ends, because TearDown runs after the
    // button is gone.
    player->buttons["StartGame"] = &start;
    beginFrame();
    start.Layout(IPoint(0, 0), 1.0f);
    Show("<tutorial_info name='Press' textId='tutShort' mouse_down_block='true' mouse_move_block='true'>"
         "<control_buttons><button name='StartGame'/></control_buttons></tutorial_info>",
         "Press");
    EXPECT_EQ(tutorial->GetControlButton(), &start);
    EXPECT_FALSE(tutorial->MouseMove(IPoint(700, 200))) << "the owner's button gets the move";
    EXPECT_TRUE(tutorial->MouseMove(IPoint(100, 600)));
    tutorial->Update(0.125f);
    EXPECT_TRUE(start.HasTutorialMark());
    live->move(700, 200);
    live->down(700, 200);
    EXPECT_EQ(tutorial->GetState(), S::kShown);
    // The press alone leaves the dialog shown; only the release over the button completes the
    // click and closes it.
    live->up(700, 200);
    EXPECT_EQ(tutorial->GetState(), S::kDialogHides) << "the completed press closes the dialog";
    // The task is stopped before its button is taken from the map, so it does not run on with a
    // button that is about to disappear.
    player->queue.AcceptMessage(Message("Stop"));
    player->buttons.clear();
}

} // namespace
