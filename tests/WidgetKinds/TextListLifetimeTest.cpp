// The selected row's pulse of the text lists outlives no controller manager
// that deletes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "Core/ControllerManager.h"
#include "GUI/TextList.h"
#include "KindsTestSupport.h"

namespace {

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

    Core::controllerManager.clear();
    EXPECT_EQ(GUI::ActiveTextListPulse(), nullptr);
    // Drawing and updating the list no longer reach the deleted controller.
    list->Draw();
    list->Update(0.1f);
    Core::controllerManager.update(0.1f);

    // The next "Set" makes a fresh pulse that the manager runs.
    list->AcceptMessage(Message("Set", "c"));
    GUI::ActiveTextListItemController* pulse = GUI::ActiveTextListPulse();
    ASSERT_NE(pulse, nullptr);
    EXPECT_TRUE(IsListed(pulse));
    Core::controllerManager.FlushAdded();
    Core::controllerManager.update(0.25f);
    EXPECT_GT(pulse->pulse, 0);
    list->Draw();
}

} // namespace
