// The hint jar: which clicks it refuses, how a hint sends a butterfly to the
// point the board names, the lid's flight times, the jar's return to taking
// clicks, and the requests of a found hint item.
#include <vector>

#include "Core/Cursor.h"
#include "GUI/Widget.h"
#include "HintTestSupport.h"
#include "ISpy/QuestBanka.h"
#include "Menus/MyCursor.h"
#include "Support/CursorApplication.h"

namespace {

using Lid = QuestBankaLid;
using Fly = QuestButterfly;

// Updates of 0.01 s until the predicate holds; the time they took, or -1
// after `limit` seconds.
template <class Pred>
float secondsUntil(Pred pred, const std::function<void(float)>& update, float limit = 20.0f)
{
    // The predicate is tested before the first update, so a condition that already holds gives 0.
    // On a timeout the result is -1, which falls outside every range the tests expect, so a stage
    // that never comes fails the check instead of hanging the run.
    float t = 0.0f;
    while (!pred()) {
        update(0.01f);
        t += 0.01f;
        if (t > limit)
            return -1.0f;
    }
    return t;
}

class HintJar : public HintTest
{
protected:
    // The jar holding two roaming butterflies, the mouse over it.
    void SetUp() override
    {
        // The base goes first: it stores the two hints the jar is filled from and creates the
        // widget that is given its answers below.
        HintTest::SetUp();
        jar = std::make_unique<QuestBanka>();
        // Clicks are judged by the last mouse move, so a test that clicks without this move would
        // be refused.
        jar->MouseMove(IPoint(937, 57));
        widget->answer = "NotEmpty";
        widget->point = FPoint(1000.0f, 300.0f);
    }
    void TearDown() override
    {
        // The jar goes before the base clears the screens and deletes the effect observer, because
        // its lid holds effects.
        jar.reset();
        HintTest::TearDown();
    }
    std::vector<int> butterflyStates() const
    {
        std::vector<int> states;
        for (const auto& b : jar->butterflies)
            states.push_back(b->GetState());
        return states;
    }
    std::unique_ptr<QuestBanka> jar;
};

TEST_F(HintJar, AClickIsRefusedSilentlyAndOnlyRecordsThatTheJarTookIt)
{
    const struct
    {
        const char* name;
        std::function<void(QuestBanka&)> arrange;
        // The expected ISpyJarTookClick: a click over the jar sets it even when Click returns
        // false.
        bool overJar;
    } cases[] = {
        {"not under the mouse", [](QuestBanka& j) { j.MouseMove(IPoint(987, 57)); }, false},
        {"the jar not ready", [](QuestBanka& j) { j.state = QuestBanka::JarPulse; }, true},
        {"no hints left", [](QuestBanka&) { gameInfo->setLocalInt("HintsCount", 0); }, true},
        {"no customer waiting", [](QuestBanka&) { customerWaiting = false; }, true},
        {"no butterfly to send",
         [](QuestBanka& j) {
             for (auto& b : j.butterflies)
                 b->StartArrival();
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        jar = std::make_unique<QuestBanka>();
        jar->MouseMove(IPoint(937, 57));
        gameInfo->setLocalInt("HintsCount", 2);
        customerWaiting = true;
        // This flag and the widget's records outlive the jar, so without a reset one case would
        // see what the case before it left.
        ISpyJarTookClick = false;
        widget->asked.clear();
        widget->received.clear();
        c.arrange(*jar);
        // Taken after arrange, which may itself change the state, so that only the click's own
        // changes are compared.
        const int jarState = jar->state;
        const int hintsBefore = hints();
        const std::vector<int> before = butterflyStates();

        // The click point is the same in every case. The first case is still refused, because the
        // mouse was last moved to 987, 50 away from the middle.
        EXPECT_FALSE(jar->Click(IPoint(937, 57)));
        EXPECT_EQ(ISpyJarTookClick, c.overJar);
        EXPECT_EQ(jar->state, jarState);
        EXPECT_EQ(hints(), hintsBefore);
        EXPECT_EQ(butterflyStates(), before);
        EXPECT_EQ(jar->lid.GetState(), Lid::LidIdle);
        // A refusal comes before the board is consulted: it is neither asked for a point nor told
        // to spend a hint.
        EXPECT_TRUE(widget->asked.empty());
        EXPECT_TRUE(widget->received.empty());
    }
}

TEST_F(HintJar, TheMouseIsOverTheJarCloserThanFiftyToItsMiddle)
{
    const struct
    {
        IPoint point;
        bool over;
    } cases[] = {{{937, 57}, true}, {{986, 57}, true}, {{987, 57}, false}, {{937, 8}, true}, {{937, 7}, false}};
    // The limit is strict: 986 - 937 = 49 is over the jar and 50 is not; vertically 57 - 8 = 49 is
    // over and 57 - 7 = 50 is not.
    for (const auto& c : cases) {
        jar->MouseMove(c.point);
        EXPECT_EQ(jar->IsUnderMouse(), c.over) << c.point.x << ", " << c.point.y;
    }
}

TEST_F(HintJar, OverTheJarTheCursorIsAHandWhicheverCursorThePlayerUses)
{
    // No layer "Shop" anywhere: the jar's hand does not depend on one.
    ASSERT_FALSE(Core::guiManager.hasLayer("Shop"));
    CursorApplication application;
    MyCursor cursor;
    // The handler is shared by all widgets, so the old one is put back at the end, before the
    // local cursor is destroyed.
    Core::CursorHandler* savedHandler = GUI::Widget::cursorHandler();
    GUI::Widget::setCursorHandler(&cursor);
    for (const bool custom : {true, false}) {
        SCOPED_TRACE(custom ? "the custom cursor" : "the engine's cursor");
        application.customCursor = custom;
        cursor.SetCursorType(0);
        cursor.Core::Cursor::SetNormal();
        // SetUp left the mouse over the jar, so it is moved off first to make the next move an
        // entry in both rounds.
        jar->MouseMove(IPoint(987, 57));
        jar->MouseMove(IPoint(937, 57));
        if (custom) {
            EXPECT_EQ(cursor.GetCursorType(), 2) << "the finger";
        } else {
            // Here the type stays 0; the hand comes from the active state, which
            // ChooseSystemCursor turns into the system's hand.
            EXPECT_EQ(cursor.GetCursorType(), 0);
            EXPECT_TRUE(cursor.isActiveOrPressed());
            EXPECT_EQ(Core::ChooseSystemCursor(cursor), Platform::SystemCursor::Hand);
        }
        jar->MouseMove(IPoint(987, 57));
        EXPECT_EQ(cursor.GetCursorType(), 0);
    }
    GUI::Widget::setCursorHandler(savedHandler);
}

TEST_F(HintJar, AHintSendsTheLastFreeButterflyToTheNamedPointAndOpensTheLid)
{
    jar->butterflies.push_back(std::make_unique<QuestButterfly>("quest_butterfly")); // Gone: never sent
    // The Gone butterfly now sits last, at index 2, so the last one free to go is index 1.
    QuestButterfly* sent = jar->butterflies[1].get();

    ASSERT_TRUE(jar->Click(IPoint(937, 57)));
    EXPECT_TRUE(ISpyJarTookClick);
    // The board is asked first, then told to spend the hint.
    ASSERT_EQ(widget->asked.size(), 1u);
    EXPECT_TRUE(widget->asked[0].is("GetHintPosition"));
    ASSERT_EQ(widget->received.size(), 1u);
    EXPECT_TRUE(widget->received[0].is("Hint"));
    EXPECT_EQ(sent->GetState(), Fly::RiseOut);
    EXPECT_EQ(jar->butterflies[0]->GetState() == Fly::RiseOut, false);
    // The board's point is shifted into the butterfly's coordinates: x is 1000 - 799 - 143 = 58, y
    // is 300 - 25 = 275.
    EXPECT_FLOAT_EQ(sent->target.x, 1000.0f - 799.0f - 143.0f);
    EXPECT_FLOAT_EQ(sent->target.y, 300.0f - 25.0f);
    EXPECT_EQ(jar->state, QuestBanka::JarPulse);
    // An accepted click also drops the hover, although the mouse has not moved.
    EXPECT_FALSE(jar->IsUnderMouse());
    EXPECT_EQ(jar->lid.GetState(), Lid::LidFlyOff);
    EXPECT_EQ(jar->lid.effects.proxies().size(), 1u);
}

TEST_F(HintJar, ABoardWithNothingToShowKeepsTheHint)
{
    widget->answer = "Empty";
    EXPECT_FALSE(jar->Click(IPoint(937, 57)));
    EXPECT_TRUE(ISpyJarTookClick);
    // The question is still asked, but no "Hint" follows, and the jar stays ready for another try.
    EXPECT_EQ(CountNamed(widget->asked, "GetHintPosition"), 1);
    EXPECT_TRUE(widget->received.empty());
    EXPECT_EQ(jar->state, QuestBanka::JarReady);
    for (const auto& b : jar->butterflies)
        EXPECT_NE(b->GetState(), Fly::RiseOut);
}

TEST_F(HintJar, TheLidIsAwayForItsFourStagesAndASecondOpenWhileOpenAddsThreeSeconds)
{
    Lid lid;
    const auto update = [&](float dt) { lid.Update(dt); };
    // Builds a predicate for one lid state; s is captured by value because the predicate outlives
    // this call.
    const auto in = [&](int s) { return [&lid, s] { return lid.GetState() == s; }; };
    lid.Open();
    EXPECT_NEAR(secondsUntil(in(Lid::LidOpen), update), 0.7f, 0.015f);
    lid.Open(); // nothing while flying off, 3 s more while open
    // The lid has only just opened, so its usual 3 s and the added 3 s make 6 s. The tolerance
    // allows for one step of 0.01 s and rounding.
    EXPECT_NEAR(secondsUntil(in(Lid::LidReturn), update), 6.0f, 0.015f);
    EXPECT_NEAR(secondsUntil(in(Lid::LidSettle), update), 1.2f, 0.015f);
    EXPECT_NEAR(secondsUntil(in(Lid::LidIdle), update), 0.5f, 0.015f);
    EXPECT_NEAR(lid.offset.x, 0.0f, 0.5f);
    EXPECT_NEAR(lid.offset.y, 0.0f, 0.5f);

    lid.Open();
    update(0.3f);
    // Of the 0.7 s flight 0.4 s is left, then the plain 3 s open: 3.4 s in all, where a counted
    // second call would give 6.4 s.
    lid.Open(); // still flying off: no change of the time
    // Each change of stage drops the rest of its frame.
    EXPECT_NEAR(secondsUntil(in(Lid::LidReturn), update), 0.4f + 3.0f, 0.03f);
}

TEST_F(HintJar, AfterAHintTheJarTakesClicksOnceTheLidIsBackAndTheJarHoldsAButterfly)
{
    ASSERT_TRUE(jar->Click(IPoint(937, 57)));
    const auto update = [&](float dt) { jar->Update(dt); };
    // The pulse ends after 1 s, long before the lid is back, so the jar then has to wait for it.
    EXPECT_NEAR(secondsUntil([&] { return jar->state == QuestBanka::JarWaitLid; }, update), 1.0f, 0.015f);
    // 0.7 + 3 + 1.2 + 0.5 s of the lid, then a reset and a settle of 0.2 s.
    EXPECT_NEAR(secondsUntil([&] { return jar->state == QuestBanka::JarReady; }, update), 5.4f - 1.0f + 0.2f, 0.07f);

    // An empty jar waits for a butterfly earned on the board.
    gameInfo->setLocalInt("HintsCount", 0);
    // The state is set by hand, and rebuilding with no hints leaves it waiting. The lid is no
    // longer away, so the missing butterfly is what holds the jar back.
    jar->state = QuestBanka::JarWaitLid;
    jar->RebuildButterflies();
    EXPECT_TRUE(jar->butterflies.empty());
    update(1.0f);
    EXPECT_EQ(jar->state, QuestBanka::JarWaitLid);
    addButterflyRequest = true;
    openLidRequest = true;
    // One update takes both requests and clears them, so each is served once.
    update(0.01f);
    EXPECT_FALSE(addButterflyRequest);
    EXPECT_FALSE(openLidRequest);
    ASSERT_EQ(jar->butterflies.size(), 1u);
    EXPECT_EQ(jar->butterflies[0]->GetState(), Fly::WaitAtItem);
    EXPECT_EQ(jar->lid.GetState(), Lid::LidFlyOff);
    // The lid has to make its whole trip of about 5.4 s again. Only a lower bound is checked, and
    // a timeout's -1 fails it too.
    EXPECT_GT(secondsUntil([&] { return jar->state == QuestBanka::JarReady; }, update), 5.0f);
}

TEST_F(HintJar, RebuildingMakesAButterflyPerStoredHintAndPutsTheLidBack)
{
    // Opened first, so that an idle lid afterwards shows that rebuilding reset it.
    jar->lid.Open();
    gameInfo->setLocalInt("HintsCount", 4);
    jar->RebuildButterflies();
    // The two earlier butterflies are replaced; adding to them would give six.
    EXPECT_EQ(jar->butterflies.size(), 4u);
    for (const auto& b : jar->butterflies)
        EXPECT_EQ(b->GetState(), Fly::FlyToSeat);
    EXPECT_EQ(jar->lid.GetState(), Lid::LidIdle);
    EXPECT_EQ(jar->state, QuestBanka::JarReady);
}

} // namespace
