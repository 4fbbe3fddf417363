// The text list and the controllers that animate it: whichever goes first,
// the other does not reach it afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "Core/ControllerManager.h"
#include "GUI/TextList.h"
#include "KindsTestSupport.h"

namespace {

// A new controller waits in the added list until FlushAdded moves it to the running one, so both
// are searched. Only addresses are compared, so c is never dereferenced.
bool IsListed(const IController* c)
{
    const auto& running = Core::controllerManager.controllers();
    const auto& added = Core::controllerManager.addedControllers();
    return std::find(running.begin(), running.end(), c) != running.end() ||
           std::find(added.begin(), added.end(), c) != added.end();
}

TEST(TextListPulse, ClearingTheControllerManagerStopsThePulseUntilTheNextSet)
{
    XmlText xml("<ListBox width='200' step='10' numOfItems='2'><position x='10' y='10'/>"
                "<items><item>a</item><item>b</item><item>c</item></items></ListBox>");
    std::unique_ptr<GUI::TextList> list(new GUI::TextList("list", xml.root()));
    list->AcceptMessage(Message("Set", "b"));
    ASSERT_NE(GUI::ActiveTextListPulse(), nullptr);
    EXPECT_TRUE(IsListed(GUI::ActiveTextListPulse()));

    // Clearing deletes the pulse, so the shared pointer has to become null with it; Draw below
    // would otherwise read a deleted object.
    Core::controllerManager.clear();
    EXPECT_EQ(GUI::ActiveTextListPulse(), nullptr);
    // Drawing and updating the list no longer reach the deleted controller.
    list->Draw();
    list->Update(0.1f);
    Core::controllerManager.update(0.1f);

    // The next "Set" makes a fresh pulse that the manager runs.
    list->AcceptMessage(Message("Set", "c"));
    // The pointer is fetched anew, because the earlier pulse went with the clear.
    GUI::ActiveTextListItemController* pulse = GUI::ActiveTextListPulse();
    ASSERT_NE(pulse, nullptr);
    EXPECT_TRUE(IsListed(pulse));
    Core::controllerManager.FlushAdded();
    Core::controllerManager.update(0.25f);
    EXPECT_GT(pulse->pulse, 0);
    list->Draw();
}

// Returns a list halfway through a step, owned by the caller. With four items and two rows, top =
// 2 is the last position, so there is room to scroll up; the 0.1 s update covers half of the 0.2 s
// step.
GUI::TextList* MakeScrollingList()
{
    XmlText xml("<ListBox width='200' step='10' numOfItems='2'><position x='10' y='10'/>"
                "<items><item>a</item><item>b</item><item>c</item><item>d</item></items></ListBox>");
    auto* list = new GUI::TextList("list", xml.root());
    list->top = 2;
    list->AcceptMessage(Message("ScrollUp"));
    Core::controllerManager.FlushAdded();
    Core::controllerManager.update(0.1f);
    return list;
}

// A step that is cut short ends like a full one: top goes from 2 to 1, the offset returns to 0 and
// the selection stays as it was mid-step.
TEST(TextListScroll, AStepCutShortByClearingTheManagerLandsTheList)
{
    Core::controllerManager.clear();
    std::unique_ptr<GUI::TextList> list(MakeScrollingList());
    ASSERT_TRUE(list->scrolling);
    ASSERT_NE(list->scroller, nullptr);
    const int current = list->current;
    Core::controllerManager.clear();
    EXPECT_FALSE(list->scrolling);
    EXPECT_EQ(list->scroller, nullptr);
    EXPECT_EQ(list->scrollOffset, 0);
    EXPECT_EQ(list->top, 1);
    EXPECT_EQ(list->current, current);
    // Not stuck: the next step is taken.
    list->AcceptMessage(Message("ScrollUp"));
    EXPECT_TRUE(list->scrolling);
    Core::controllerManager.clear();
}

TEST(TextListScroll, AListDeletedMidStepEndsTheStep)
{
    Core::controllerManager.clear();
    GUI::TextList* list = MakeScrollingList();
    // Taken before the delete, since the list's own field cannot be read afterwards.
    IController* step = list->scroller;
    ASSERT_NE(step, nullptr);
    delete list;
    // The step outlives the list because the manager holds it; the list's destructor has to clear
    // this back pointer.
    EXPECT_EQ(static_cast<GUI::TextList::ScrollTextController*>(step)->list, nullptr);
    // The step has run 0.1 s and gets 0.05 s more, short of its 0.2 s, so it is the lost list and
    // not the time that ends it.
    Core::controllerManager.update(0.05f);
    Core::controllerManager.update(0.0f);
    EXPECT_TRUE(Core::controllerManager.controllers().empty());
}

TEST(TextListScroll, AStepThatEndsForgetsItsList)
{
    Core::controllerManager.clear();
    std::unique_ptr<GUI::TextList> list(MakeScrollingList());
    // 0.1 s from the helper plus 0.15 s passes the step's 0.2 s; after the following update the
    // finished step has left the running list.
    Core::controllerManager.update(0.15f);
    Core::controllerManager.update(0.0f);
    EXPECT_FALSE(list->scrolling);
    EXPECT_EQ(list->scroller, nullptr);
    EXPECT_EQ(list->top, 1);
    EXPECT_TRUE(Core::controllerManager.controllers().empty());
}

} // namespace
