// The text list's two controllers (the scroll step and the program-wide
// pulse of the selected row) and what the list tells its scroll buttons.
#include <gtest/gtest.h>

#include <memory>

#include "Core/ControllerManager.h"
#include "GUI/TextList.h"
#include "KindsTestSupport.h"
#include "math/MathUtils.h"

namespace {

using Strings = std::vector<std::string>;

GUI::TextList* MakeList(int itemCount, int rows)
{
    std::string items;
    for (int i = 0; i < itemCount; ++i)
        items += "<item>" + std::string(1, char('a' + i)) + "</item>";
    XmlText xml("<ListBox width='200' step='10' numOfItems='" + std::to_string(rows) +
                "'><position x='500' y='400'/><items>" + items + "</items></ListBox>");
    return new GUI::TextList("list", xml.root());
}

TEST(TextListScrollStep, OffsetAndFadeFollowTheTimeBeforeEachUpdate)
{
    struct Case
    {
        bool towardsEnd;
        int offsets[4];
        int topAfter;
        int currentAfter;
    };
    // The values come from the time passed before each update; the first
    // update moves the rows by one pixel already.
    const Case cases[] = {
        {true, {1, 2, 5, 7}, 2, 1},
        {false, {-1, -2, -5, -7}, 0, 2},
    };
    const int fades[4] = {0, 63, 127, 191};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.towardsEnd ? "towards the end" : "towards the start");
        std::unique_ptr<GUI::TextList> list(MakeList(6, 3));
        list->top = 1;
        list->current = 2;
        GUI::TextList::ScrollTextController step(list.get(), c.towardsEnd);
        EXPECT_EQ(step.name, "ScrollTextController");
        EXPECT_FLOAT_EQ(step.duration, 0.2f);
        EXPECT_TRUE(list->scrolling);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FALSE(step.isFinished());
            step.Update(0.05f);
            EXPECT_EQ(list->scrollOffset, c.offsets[i]) << "update " << i;
            EXPECT_EQ(list->scrollFade, fades[i]) << "update " << i;
        }
        step.Update(0.01f);
        EXPECT_TRUE(step.isFinished());
        EXPECT_EQ(list->scrollOffset, 0);
        EXPECT_EQ(list->top, c.topAfter);
        EXPECT_EQ(list->current, c.currentAfter);
        EXPECT_FALSE(list->scrolling);
    }
}

TEST(TextListPulse, IsOneProgramWideControllerThatRampsUpAndDown)
{
    // The pulse is a controller of the program, not of the widget kit.
    ::ActiveTextListItemController pulse;
    EXPECT_EQ(pulse.name, "ActiveTextListItemController");
    EXPECT_EQ(pulse.pulse, 0);
    EXPECT_TRUE(pulse.rising);
    EXPECT_FLOAT_EQ(pulse.phase, 0.0f);

    // 1.4 ramps a second: after 0.25 s the phase is 0.35 on the way up.
    pulse.Update(0.25f);
    EXPECT_NEAR(pulse.phase, 0.35f, 1e-5f);
    EXPECT_EQ(pulse.pulse, int(255.0f * ease(pulse.phase, 0.3f, 0.3f)));
    EXPECT_TRUE(pulse.rising);

    // Past the top it turns and comes down from 255.
    pulse.Update(0.5f);
    EXPECT_FALSE(pulse.rising);
    EXPECT_NEAR(pulse.phase, 0.05f, 1e-5f);
    EXPECT_EQ(pulse.pulse, int(255.0f - 255.0f * ease(pulse.phase, 0.3f, 0.3f)));
    EXPECT_GT(pulse.pulse, 240);
    EXPECT_FALSE(pulse.isFinished());
}

// A stand-in for a scroll button that notes the commands it gets.
class NotingWidget : public GUI::Widget
{
public:
    NotingWidget(const std::string& name_, Strings& log_) : GUI::Widget(name_), log(log_) {}
    void AcceptMessage(const Message& m) override
    {
        log.push_back(name + ":" + m.getPublisher() + "=" + std::to_string(m.getIntegerParam()));
    }
    Strings& log;
};

TEST(TextListButtons, TheDownButtonIsToldFirstThenTheUpButton)
{
    LiveLayer live("listButtons");
    Strings told;
    GUI::TextList* list = live.add(MakeList(5, 3));
    live.add(new NotingWidget("up", told));
    live.add(new NotingWidget("down", told));
    list->scrollUpButton = "up";
    list->scrollDownButton = "down";

    struct Case
    {
        const char* item;
        Strings expected;
    };
    const Case cases[] = {
        {"a", {"down:Active=1", "up:Active=0"}},
        {"c", {"down:Active=1", "up:Active=0"}},
        {"d", {"down:Active=1", "up:Active=1"}},
        {"e", {"down:Active=0", "up:Active=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        told.clear();
        list->AcceptMessage(Message("Set", c.item));
        EXPECT_EQ(told, c.expected);
    }

    // At the end already: no step, and the buttons are not told.
    told.clear();
    list->AcceptMessage(Message("ScrollDown"));
    EXPECT_FALSE(list->scrolling);
    EXPECT_TRUE(told.empty());

    // A step ends with the buttons told again.
    list->AcceptMessage(Message("ScrollUp"));
    EXPECT_EQ(told, (Strings{"down:Active=0", "up:Active=1"}));
    told.clear();
    Core::controllerManager.FlushAdded();
    Core::controllerManager.update(0.25f);
    Core::controllerManager.update(0.0f);
    EXPECT_EQ(list->top, 1);
    EXPECT_EQ(told, (Strings{"down:Active=1", "up:Active=1"}));
    Core::controllerManager.clear();
}

} // namespace
