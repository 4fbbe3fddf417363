// The click limiter: quick clicks within its window block the board's mouse
// for the penalty time and show a penalty; the board builds it from its
// settings. Also the customers' id set and its pick among the lowest ids.
#include <set>
#include <string>
#include <vector>

#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "ISpy/ClickModerator.h"
#include "ISpy/ISpyField.h"
#include "ISpy/ISpyIdSet.h"
#include "ISpyTestSupport.h"
#include "ItemTestSupport.h"
#include "math/Random.h"

namespace {

// Three clicks are allowed within 2 s, and the block lasts 1 s; the cases below are worked out
// from these numbers.
const char* const kSettings = "<ISpySettings><ClickModerator><ControlPeriod value='2'/><MaxClicks value='3'/>"
                              "<Penalty value='1'/></ClickModerator></ISpySettings>";

class ClickLimiter : public ISpyTest
{
protected:
    ClickLimiter()
    {
        // The limiter's messages are received by the widget in the layer of this name. The layer
        // goes to the global GUI manager, so the destructor clears the manager and the test never
        // deletes the widget itself.
        Layer* layer = new Layer("ISpyField");
        widget = new RecordingFieldWidget;
        layer->addWidget(widget);
        Core::guiManager.addLayer(layer);
    }
    ~ClickLimiter() override { Core::guiManager.clear(); }

    // Frames of 0.1 s from 0; a click at each listed frame, after that
    // frame's update. Whether each click blocked.
    static std::vector<bool> clicksAt(ClickModerator& limiter, const std::vector<int>& frames)
    {
        std::vector<bool> blocked;
        // Frames count from 0 in each call, while the limiter's own clock carries on. Equal
        // entries click with no time between them, and {0, 5, 10, 15} puts the last click after 15
        // updates, at 1.5 s.
        int frame = 0;
        for (int at : frames) {
            for (; frame < at; ++frame)
                limiter.Update(0.1f);
            blocked.push_back(limiter.OnClick(IPoint(300, 200)));
        }
        return blocked;
    }

    RecordingFieldWidget* widget = nullptr; // the layer registry's
};

TEST_F(ClickLimiter, TheClickAfterTheAllowedOnesWithinTheWindowBlocks)
{
    PictureXml settings(kSettings);
    const struct
    {
        const char* name;
        std::vector<int> frames;
        std::vector<bool> blocked;
    } cases[] = {
        {"the fourth at 1.5 s", {0, 5, 10, 15}, {false, false, false, true}},
        {"the fourth at 2.6 s, after the first left the window", {0, 5, 10, 26}, {false, false, false, false}},
        {"a fifth after a block counts afresh", {0, 5, 10, 15, 16}, {false, false, false, true, false}},
    };
    // At 1.5 s the first click is still inside the 2 s window, so the fourth is one too many; at
    // 2.6 s those at 0 and 0.5 s have left it. The click at 1.6 s falls during the block yet
    // returns false: OnClick tells whether this click starts a block, and IsBlocked whether one is
    // running.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The widget is shared by the cases, so its messages are emptied for each; the limiter is
        // built anew.
        widget->received.clear();
        ClickModerator limiter(settings.root());
        EXPECT_EQ(clicksAt(limiter, c.frames), c.blocked);
        const int blocks = int(std::count(c.blocked.begin(), c.blocked.end(), true));
        ASSERT_EQ(int(widget->received.size()), blocks);
        for (Message& m : widget->received) {
            EXPECT_TRUE(m.is("Penalty"));
            EXPECT_EQ(m.getVariables().getInt("penalty"), -5);
            // The penalty is shown 50 below the click, which was at (300, 200).
            EXPECT_EQ(m.getVariables().getPoint("pos"), IPoint(300, 250));
        }
    }
}

TEST_F(ClickLimiter, ABlockLastsUntilTheClockPassesThePenaltyAndResetFreesAtOnce)
{
    PictureXml settings(kSettings);
    ClickModerator limiter(settings.root());
    EXPECT_EQ(clicksAt(limiter, {0, 0, 0, 0}).back(), true);
    EXPECT_TRUE(limiter.IsBlocked());
    // A block restarts the clock from zero and forgets the clicks, so the penalty is measured from
    // the blocking click and later clicks count from nothing.
    EXPECT_FLOAT_EQ(limiter.clock, 0.0f);
    EXPECT_TRUE(limiter.clickTimes.empty());
    // Quarters are exact in binary, so four of them make exactly 1.0 and the comparison at the
    // limit is really tested; steps of 0.1 could land on either side.
    for (int i = 0; i < 4; ++i)
        limiter.Update(0.25f);
    EXPECT_TRUE(limiter.IsBlocked()) << "the clock is at the penalty, not past it";
    limiter.Update(0.25f);
    EXPECT_FALSE(limiter.IsBlocked());

    clicksAt(limiter, {0, 0, 0, 0});
    // Half the penalty is still to run here, so it is Reset that ends the block.
    limiter.Update(0.5f);
    limiter.Reset();
    EXPECT_FALSE(limiter.IsBlocked());
    EXPECT_FLOAT_EQ(limiter.clock, 0.0f);
    // Three clicks pass again, so Reset leaves no earlier click in the count.
    EXPECT_EQ(clicksAt(limiter, {0, 0, 0}), (std::vector<bool>{false, false, false}));
}

TEST_F(ClickLimiter, SettingsWithoutTheLimiterNeverBlockAndUnreadableNumbersAreZero)
{
    const struct
    {
        const char* name;
        const char* xml;
        const char* logLine;
        bool firstBlocks;
    } cases[] = {
        {"no element", "<ISpySettings/>", "the settings have no \"ClickModerator\"", false},
        {"no limit", "<ISpySettings><ClickModerator><ControlPeriod value='2'/><Penalty value='1'/>"
                     "</ClickModerator></ISpySettings>",
         "\"ClickModerator\" of the settings has no \"MaxClicks\"", false},
        {"a limit that is no number", "<ISpySettings><ClickModerator><ControlPeriod value='2'/>"
                                      "<MaxClicks value='many'/><Penalty value='1'/></ClickModerator></ISpySettings>",
         nullptr, true},
    };
    // A missing element or limit switches blocking off, while a limit that cannot be read becomes
    // 0, so the very first click is already over it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PictureXml settings(c.xml);
        ClickModerator limiter(settings.root());
        if (c.logLine) {
            EXPECT_TRUE(logHas(c.logLine)) << logged();
        }
        // Fifty clicks at the same moment: none can leave the window, so any limit below fifty
        // would show.
        const std::vector<bool> blocked = clicksAt(limiter, std::vector<int>(50, 0));
        EXPECT_EQ(blocked.front(), c.firstBlocks);
        if (!c.firstBlocks) {
            EXPECT_EQ(std::count(blocked.begin(), blocked.end(), true), 0);
        }
    }
}

TEST_F(ClickLimiter, TheBoardBuildsItsLimiterFromItsSettings)
{
    PictureXml settings(kSettings);
    ISpyField board;
    EXPECT_EQ(board.clickModerator, nullptr);
    board.LoadSettings(settings.root());
    ASSERT_NE(board.clickModerator, nullptr);
    EXPECT_FLOAT_EQ(board.clickModerator->controlPeriod, 2.0f);
    EXPECT_EQ(board.clickModerator->maxClicks, 3);
    EXPECT_FLOAT_EQ(board.clickModerator->penaltyTime, 1.0f);
}

TEST(IdSet, IdsMoveBetweenTheHalvesOnlyFromAvailable)
{
    ISpyIdSet ids;
    // An empty set answers -1, which callers must not take for an id.
    EXPECT_EQ(ids.PickRandomLow(0), -1);
    // 3 is marked twice but kept once, hence three ids.
    for (int id : {9, 3, 7, 3})
        ids.Mark(id);
    EXPECT_EQ(ids.available.size(), 3u);
    ids.Take(7);
    ids.Take(5);
    EXPECT_FALSE(ids.IsAvailable(7));
    EXPECT_FALSE(ids.IsAvailable(5));
    EXPECT_EQ(ids.inUse.size(), 1u) << "an id never marked is never in use";
    // 7 is already in use and no longer available, so taking it again changes nothing.
    ids.Take(7);
    EXPECT_EQ(ids.inUse.size(), 1u);
    ids.MoveBack();
    EXPECT_TRUE(ids.IsAvailable(7));
    EXPECT_TRUE(ids.inUse.empty());
    ids.Clear();
    EXPECT_TRUE(ids.available.empty());
}

TEST(IdSet, ThePickLeavesOutTheHighestIds)
{
    // n is how many of the highest ids are left out, but the lowest always stays: four ids less 2
    // leave {3, 7}, and three less 10 still leave {3}. Zero or a negative n leaves out none.
    const struct
    {
        std::vector<int> ids;
        int n;
        std::set<int> picks;
    } cases[] = {
        {{3, 7, 9}, 2, {3}},
        {{3, 7, 9, 12}, 2, {3, 7}},
        {{3, 7, 9}, 3, {3}},
        {{3, 7, 9}, 10, {3}},
        {{3, 7, 9}, 0, {3, 7, 9}},
        {{3, 7, 9}, -4, {3, 7, 9}},
    };
    // A set seed makes the draws repeatable, and 60 draws from at most three candidates leave
    // practically no chance of missing one.
    math::SeedRandom(11);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        ISpyIdSet ids;
        for (int id : c.ids)
            ids.Mark(id);
        std::set<int> picks;
        for (int i = 0; i < 60; ++i)
            picks.insert(ids.PickRandomLow(c.n));
        EXPECT_EQ(picks, c.picks);
        EXPECT_EQ(ids.available.size(), c.ids.size()) << "a pick takes nothing";
    }
}

} // namespace
