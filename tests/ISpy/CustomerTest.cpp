// One customer: when it shows after its start, the waiting clock against
// the heart limits, the relaxed switch, the pay, the labels and the word mix,
// the find of an item with its streak bonuses, the coins of a gone customer
// and the landing of an item at the bubble.
#include <set>

#include "CustomerTestSupport.h"
#include "Tasks/TaskTutorial.h"

namespace {

// A customer started with the photo tutorial's first step current or not.
class Arrival : public CustomerTest
{
protected:
    void SetUp() override
    {
        // The file gives the tutorial a TrainISpyPhoto1 entry, which a row of the table can then
        // put up with AddTutorial.
        CustomerTest::SetUp();
        write("steps.xml", "<Tutorial><tutorials><tutorial_info name='TrainISpyPhoto1'/></tutorials></Tutorial>");
        tutorial.LoadTutorials("steps.xml");
        CurrentISpyTutorial = &tutorial;
    }
    void TearDown() override
    {
        // The global points at a member of this fixture, so it is cleared before the fixture goes;
        // otherwise the next test would start with a dangling pointer.
        CurrentISpyTutorial = nullptr;
        CustomerTest::TearDown();
    }
    // The ring is counted by the log line its sample leaves when it is not found. The log keeps
    // growing over the rows, so callers compare two counts instead of expecting an absolute
    // number.
    std::size_t rings() const { return GlobalLogCapture::count(logged(), "Sample not found: ISpyCustomerCome"); }

    TaskTutorial tutorial{nullptr, nullptr};
};

TEST_F(Arrival, TheCollectorAndThePhotoTutorialsCustomerShowAtOnceAndSilently)
{
    const struct
    {
        const char* what;
        bool collector;
        bool photoStep;
        int stage; // when the customer is started
        // A fixed start has equal ends. The later customer's start is random, hence a range. A
        // negative clock is the time still to pass before the customer comes: -2 means two
        // seconds.
        float clockFrom, clockTo;
        bool showsBeforePlay;
        bool rings;
    } cases[] = {
        {"a collector, as its opening dialog closes", true, false, LevelState::OpeningDialog, 0.0f, 0.0f, true, false},
        {"a collector before the level runs", true, false, LevelState::Idle, 0.0f, 0.0f, true, false},
        {"the photo tutorial's customer before the level runs", false, true, LevelState::Idle, 0.0f, 0.0f, true,
         false},
        {"the photo tutorial's customer during play", false, true, LevelState::Playing, 0.0f, 0.0f, true, false},
        {"a first wave waits for play and its pause", false, false, LevelState::Idle, -2.0f, -2.0f, false, false},
        {"a later customer comes after a while and rings", false, false, LevelState::Playing, -3.5f, -0.7f, false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ISpyCollectorLevel = c.collector ? 1 : 0;
        // One tutorial serves all the rows, so a step put up by an earlier row is cleared before
        // this row decides whether it wants one.
        tutorial.AcceptMessage(Message("Clear"));
        if (c.photoStep) {
            ASSERT_TRUE(tutorial.AddTutorial("TrainISpyPhoto1", false));
        }
        auto customer = place(100, 200, "pause_start='2'");
        // The stage is set before Start, because Start chooses the clock by it: the same place
        // begins at -2 before the level runs and between -3.5 and -0.7 during play.
        LevelState = c.stage;
        customer->Start(nullptr, asking({"a"}));
        EXPECT_GE(customer->clock, c.clockFrom);
        EXPECT_LE(customer->clock, c.clockTo);

        const std::size_t before = rings();
        // 0.6 s is enough to slide in from clock 0, yet too short for the latest customer: even a
        // start at -0.7 stands at -0.1 by then.
        run(*customer, 0.6f);
        EXPECT_EQ(c.showsBeforePlay, customer->state == CustomerWaiting) << "slid in at once";
        LevelState = LevelState::Playing;
        // Long enough for the slowest row. The first wave needs its 2 s pause and the slide; a
        // later customer starting at -3.5 has already used 0.6 s of play, so 4.6 s cover its wait
        // and its slide.
        run(*customer, 4.0f);
        EXPECT_EQ(CustomerWaiting, customer->state);
        EXPECT_EQ(c.rings ? 1u : 0u, rings() - before);
    }
}

using Hearts = CustomerTest;

// The waiting time at which the customer first counts fewer hearts.
struct HeartLoss
{
    // The number of items asked for, which multiplies each heart limit.
    int items;
    float breaks3; // heart3 starts trembling
    // The clock when the count of hearts falls to 2, 1 and 0. With limits of 20, 30 and 40 one
    // item gives just those times, and two items give 40, 60 and 80.
    float lost3, lost2, lost1;
};

TEST_F(Hearts, BreakAtTheLimitsTimesTheItemsLeft)
{
    // The trembling begins 1.5 s before the loss whatever the number of items: 20 - 1.5 = 18.5 for
    // one item, 2 x 20 - 1.5 = 38.5 for two. Only the limit is multiplied, not the length of the
    // trembling.
    for (const HeartLoss& c : {HeartLoss{1, 18.5f, 20.0f, 30.0f, 40.0f}, HeartLoss{2, 38.5f, 40.0f, 60.0f, 80.0f}}) {
        SCOPED_TRACE(c.items);
        auto customer = place();
        arrive(*customer, asking(c.items == 1 ? std::vector<std::string>{"a"} : std::vector<std::string>{"a", "b"}));
        // Negative until the first trembling is seen, so later frames of the same trembling don't
        // overwrite the time.
        float breaks = -1.0f;
        std::vector<float> lost;
        int hearts = 3;
        // The bound of 90 lies beyond the last limit of 80. If a heart is never lost the loop
        // still ends, and the size check below reports it.
        while (customer->clock < 90.0f && lost.size() < 3) {
            frame(*customer, 0.01f);
            if (breaks < 0.0f && customer->heart3.IsBreaking())
                breaks = customer->clock;
            if (customer->hearts < hearts) {
                hearts = customer->hearts;
                lost.push_back(customer->clock);
            }
        }
        // The loss is noticed at the end of a 0.01 s frame and the clock is a sum of such steps,
        // so the times are compared within three frames.
        EXPECT_NEAR(c.breaks3, breaks, 0.03f);
        ASSERT_EQ(3u, lost.size());
        EXPECT_NEAR(c.lost3, lost[0], 0.03f);
        EXPECT_NEAR(c.lost2, lost[1], 0.03f);
        EXPECT_NEAR(c.lost1, lost[2], 0.03f);
        // With no heart left the customer waits on.
        run(*customer, 5.0f);
        EXPECT_EQ(CustomerWaiting, customer->state);
    }
}

TEST_F(Hearts, ALastFindDuringTheTremblingKeepsThatHeart)
{
    auto customer = place();
    arrive(*customer, asking({"a"}));
    // 19 s lies between the start of the trembling at 18.5 and the loss of the heart at 20.
    run(*customer, 19.0f);
    ASSERT_TRUE(customer->heart3.IsBreaking());
    // The point (-1, -1) is on no item; with true the find succeeds all the same. The other tests
    // use this call to find items without caring where they lie.
    ASSERT_TRUE(customer->OnMouseDown(IPoint(-1, -1), true));
    EXPECT_EQ(CustomerServed, customer->state);
    EXPECT_FALSE(customer->heart3.IsBreaking());
    // Trembling left running would have burst the heart about one second into this run.
    run(*customer, 3.0f);
    EXPECT_TRUE(customer->heart3.IsAlive());
}

TEST_F(Hearts, RelaxOffPullsALateClockBackBeforeTheNextHeart)
{
    auto customer = place();
    arrive(*customer, asking({"a"}));
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        // Each pass sets the clock again, as the message has just pulled it back. No frame runs in
        // between, so the customer still counts three hearts although the clock is past the limit
        // of 20.
        customer->clock = 25.0f; // past n x limit3 with three hearts
        customer->AcceptMessage(Message("CheckRelaxedCustomers"));
        // The new clock is drawn around 6 s before the limit, within 3 s either way: from 11 up to
        // but not including 17 for one item.
        ASSERT_GE(customer->clock, 20.0f - 6.0f - 3.0f);
        ASSERT_LT(customer->clock, 20.0f - 6.0f + 3.0f);
        seen.insert(int(customer->clock));
    }
    // Whole seconds from 11 to 16 are possible; more than three different ones show that the clock
    // is drawn anew each time and not set to a fixed value.
    EXPECT_GT(seen.size(), 3u);
    // Still relaxed, or a clock below the limit: nothing changes.
    customer->clock = 18.0f;
    customer->AcceptMessage(Message("CheckRelaxedCustomers"));
    EXPECT_EQ(18.0f, customer->clock);
    board.relaxedCustomers = 1;
    customer->clock = 25.0f;
    customer->AcceptMessage(Message("CheckRelaxedCustomers"));
    EXPECT_EQ(25.0f, customer->clock);
}

TEST_F(Hearts, FreeDrawsEachLimitAroundItsTuning)
{
    auto customer = place();
    // place() replaces the drawn limits with fixed ones, so Free is called again to get random
    // ones to look at.
    customer->Free();
    for (auto limit : {std::make_pair(customer->limit1, 40.0f), std::make_pair(customer->limit2, 30.0f),
                       std::make_pair(customer->limit3, 20.0f), std::make_pair(customer->relaxLimit1, 60.0f),
                       std::make_pair(customer->relaxLimit3, 40.0f)}) {
        EXPECT_GE(limit.first, limit.second - 3.0f);
        EXPECT_LT(limit.first, limit.second + 3.0f);
    }
    // Free reads the collector level when it is called, so the level is set first. The limit of
    // 3000 s then takes the place of the tuned 20.
    ISpyCollectorLevel = 1;
    customer->Free();
    EXPECT_EQ(3000.0f, customer->limit3);
}

using Pay = CustomerTest;

TEST_F(Pay, BasePlusARandomAmountPlusHeartsPlusExcessItems)
{
    std::set<int> spread;
    for (int seed = 0; seed < 300; ++seed) {
        // Seeding comes before place(), because Free inside it draws random numbers too. Each seed
        // thus gives a repeatable customer, and 300 of them are enough to meet both ends of the
        // spread.
        math::SeedRandom(unsigned(seed));
        auto customer = place();
        customer->Start(nullptr, asking({"a", "b", "c"}));
        spread.insert(customer->baseMoney - 50);
        // Three hearts at 10 each make 30, and the two items beyond the first make 2 x 5 = 10.
        // With a base from 45 to 54 the pay runs from 85 to 94.
        EXPECT_EQ(customer->baseMoney + 30 + 10, customer->ComputePay());
    }
    EXPECT_EQ(-5, *spread.begin());
    EXPECT_EQ(4, *spread.rbegin());

    auto customer = place();
    customer->Start(nullptr, asking({"a"}));
    // One heart adds 10, and a single item has no excess to pay for.
    customer->hearts = 1;
    EXPECT_EQ(customer->baseMoney + 10, customer->ComputePay());
    // ComputePay looks at the collector level when called, even for a customer already started,
    // and then returns the flat Money_Collector without base, hearts or items.
    ISpyCollectorLevel = 1;
    EXPECT_EQ(77, customer->ComputePay());
}

using Labels = CustomerTest;

TEST_F(Labels, MixWordsSwapsTheHalvesOfEachLoweredWord)
{
    // An odd word is cut before its middle letter: "red" is r + ed and becomes "edr", "apple" is
    // ap + ple and becomes "pleap". A space goes before every word, so the result begins with one.
    EXPECT_EQ(" edr pleap", Customer::MixWords("red apple"));
    EXPECT_EQ(" edr pleap", Customer::MixWords("Red APPLE"));
    // Two-byte letters count as one character each.
    EXPECT_EQ(" око\xd1\x8f\xd0\xb1\xd0\xbb", Customer::MixWords("\xd0\xaf\xd0\x91\xd0\x9b\xd0\x9e\xd0\x9a\xd0\x9e"));
}

TEST_F(Labels, TheTextForTheItemsLeftOrTheRequestName)
{
    auto customer = place();
    customer->Start(nullptr, asking({"a", "b"}));
    // asking() stores the texts in the order "1 left", "2 left", so the text for n items is the
    // one at index n - 1.
    EXPECT_EQ("2 left", customer->shownLabel.getSource());
    ItemRequest bare = asking({"a"});
    // Without texts the label falls back to the request's name, which asking() takes from the
    // first id.
    bare.texts.clear();
    customer->Start(nullptr, bare);
    EXPECT_EQ("a", customer->shownLabel.getSource());
    // The mode is set before Start, which makes the label. The text "1 left" is mixed word by
    // word: "1" has nothing to swap and "left" becomes "ftle".
    state.info.setLocalString("ISpyMode", "wordMix");
    customer->Start(nullptr, asking({"ab"}));
    EXPECT_EQ(" 1 ftle", customer->shownLabel.getSource());
}

using Finds = CustomerTest;

TEST_F(Finds, AClickOnARequestedItemSendsItOffAndTellsTheBoard)
{
    auto customer = place();
    ItemRequest request = asking({"far"});
    request.items.push_back(purchase("near", 300, 300));
    request.texts.push_back("2 left");
    arrive(*customer, request);
    // The items are 4 x 4 pictures at (0, 0) and (300, 300), so (50, 50) hits neither while (301,
    // 301) hits the second, even though it is not first in the request.
    EXPECT_FALSE(customer->OnMouseDown(IPoint(50, 50), false));
    ASSERT_TRUE(customer->OnMouseDown(IPoint(301, 301), false));
    EXPECT_TRUE(request.items[1]->IsTaken());
    EXPECT_FALSE(request.items[0]->IsTaken());
    ASSERT_EQ(1, CountNamed(board.received, "OnFindISpyItem"));
    EXPECT_EQ(CustomerWaiting, customer->state); // one item is still to be found
    // A blocked mouse finds nothing.
    board.clickModerator = std::make_unique<ClickModerator>(nullptr);
    // The block also holds for the call with true, and "far" is still there to be found, so the
    // refusal comes from the block alone.
    board.clickModerator->blocked = true;
    EXPECT_FALSE(customer->OnMouseDown(IPoint(-1, -1), true));
}

TEST_F(Finds, StreakBonuses)
{
    auto customer = place();
    arrive(*customer, asking({"a", "b", "c", "d", "e", "f"}));
    customer->OnMouseDown(IPoint(-1, -1), true);
    EXPECT_EQ(0, CountNamed(widget->received, "CreateBonus"));
    // No time passes between the two finds, so the second one counts as quick and earns the speed
    // bonus.
    customer->OnMouseDown(IPoint(-1, -1), true);
    EXPECT_EQ(1, CountNamed(widget->received, "CreateBonus"));

    // With photo time left and a streak of 2, the next three finds bring the streak to 3, 4 and 5.
    // Each sends CreatePhotoBonus with that number in place of CreateBonus, and after 5 the streak
    // returns to 0. Five of the six items are found, so the customer is not yet served.
    board.findStreak = 2;
    board.photoTimeLeft = 5.0f;
    std::vector<int> bonuses;
    for (int i = 0; i < 3; ++i)
        customer->OnMouseDown(IPoint(-1, -1), true);
    for (Message& m : widget->received)
        if (m.is("CreatePhotoBonus"))
            bonuses.push_back(m.getVariables().getInt("bonus"));
    EXPECT_EQ((std::vector<int>{3, 4, 5}), bonuses);
    EXPECT_EQ(1, CountNamed(widget->received, "CreateBonus"));
    EXPECT_EQ(0, board.findStreak);
    EXPECT_EQ(25 + 10 + 15 + 25, board.GetMoneyCounter().GetMoney()) << "the speed bonus, then the streak's three";
}

struct CoinSpot
{
    int dx, dy; // from the spot's centre, position + (140, 55)
    bool taken;
};

TEST_F(Finds, ClickOrHoverOnTheCoinsOfAGoneCustomerFreesThePlace)
{
    // A non-zero offset shows that it is taken into account; the fixture's TearDown puts the old
    // value back.
    fieldOffsetX = 10.0f;
    // The spot reaches less than 35 to each side and less than 25 up and down: (34, 24) is still
    // on the coins, while 35 across or 25 down is already off.
    for (bool hover : {false, true})
        for (const CoinSpot& c : {CoinSpot{0, 0, true}, CoinSpot{34, 24, true}, CoinSpot{-34, -24, true},
                                  CoinSpot{35, 0, false}, CoinSpot{0, 25, false}}) {
            SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy) + (hover ? " hover" : " click"));
            auto customer = place(100, 200);
            customer->state = CustomerGone;
            // Mouse points are in screen coordinates, so the field offset is subtracted: the
            // centre for a place at (100, 200) is (230, 255).
            const IPoint point(100 + 140 + c.dx - 10, 200 + 55 + c.dy);
            widget->received.clear();
            if (hover)
                customer->OnMouseMove(point);
            else
                EXPECT_EQ(c.taken, customer->OnMouseDown(point, false));
            EXPECT_EQ(c.taken ? CustomerFree : CustomerGone, customer->state);
            // The conditional covers the whole left side, so 1 is expected just for a hover that
            // takes the coins. A click that takes them sends no SetActive.
            EXPECT_EQ(hover && c.taken ? 1 : 0, CountNamed(widget->received, "SetActive"));
        }
}

TEST_F(Finds, ThePayLiesOnTheDeskAsFourCoinsUntilTheGoneCustomersCoinsAreTaken)
{
    for (bool hover : {false, true}) {
        SCOPED_TRACE(hover ? "hover" : "click");
        ISpyMoneyCounter& panel = board.GetMoneyCounter();
        // The board outlives the round, so the stack left by the first round is removed before the
        // second one counts stacks.
        panel.Clear();
        board.findStreak = 0; // the first round's quick find must not pay a bonus here
        auto customer = place(100, 200);
        arrive(*customer, asking({"a"}));
        customer->OnMouseDown(IPoint(-1, -1), true);
        // The find alone does not pay. The landing serves the customer, lays the coins and starts
        // the leaving.
        customer->AcceptMessage(Message("OnEndFlyItem", "a"));
        ASSERT_EQ(CustomerLeaving, customer->state);
        ASSERT_EQ(panel.stacks.size(), 1u);
        ISpyMoneyStack& stack = *panel.stacks.front();
        EXPECT_EQ(stack.GetId(), 200) << "the place's y";
        EXPECT_EQ(stack.place, IPoint(100, 200));
        ASSERT_EQ(stack.coins.size(), 4u);
        EXPECT_EQ(stack.coins.front()->amount, customer->pay);
        EXPECT_EQ(panel.GetMoney(), 0) << "paid when the coins reach the panel";

        // The customer leaves for 2.5 s, so 2.6 s bring it to CustomerGone. The panel runs on the
        // same frames, which shows that the stack stays on the desk until someone takes it.
        for (float t = 0.0f; t < 2.6f; t += 0.02f) {
            frame(*customer, 0.02f);
            panel.Update(0.02f);
        }
        ASSERT_EQ(CustomerGone, customer->state);
        const IPoint spot(100 + 140, 200 + 55);
        if (hover)
            customer->OnMouseMove(spot);
        else
            EXPECT_TRUE(customer->OnMouseDown(spot, false));
        EXPECT_TRUE(stack.collected);
        EXPECT_EQ(CustomerFree, customer->state);
    }

    // A collector's customers pay at the end of the level, not on the desk.
    ISpyCollectorLevel = 1;
    board.GetMoneyCounter().Clear();
    auto collector = place(100, 200);
    arrive(*collector, asking({"a", "b"}));
    collector->OnMouseDown(IPoint(-1, -1), true);
    collector->OnMouseDown(IPoint(-1, -1), true);
    collector->AcceptMessage(Message("OnEndFlyItem", "a"));
    collector->AcceptMessage(Message("OnEndFlyItem", "b"));
    EXPECT_TRUE(board.GetMoneyCounter().stacks.empty());
}

TEST_F(Finds, TheLastLandingServesTheCustomerAndTheHeartsRejoice)
{
    auto customer = place();
    arrive(*customer, asking({"a", "b"}));
    // A landing that matches none of the requested items changes nothing and sends no message.
    customer->AcceptMessage(Message("OnEndFlyItem", "nobody"));
    EXPECT_EQ(2u, customer->request.items.size());
    EXPECT_EQ(0, CountNamed(widget->received, "Find GroupItem"));

    customer->AcceptMessage(Message("OnEndFlyItem", "a"));
    EXPECT_EQ("b", customer->nextItem->objectId);
    EXPECT_EQ("1 left", customer->shownLabel.getSource());
    EXPECT_EQ(1, CountNamed(widget->received, "Find GroupItem"));

    // Finding everything makes the customer Served, but the pay and the leaving wait until the
    // last item has landed.
    customer->OnMouseDown(IPoint(-1, -1), true);
    customer->OnMouseDown(IPoint(-1, -1), true);
    ASSERT_EQ(CustomerServed, customer->state);
    customer->AcceptMessage(Message("OnEndFlyItem", "b"));
    EXPECT_EQ(CustomerLeaving, customer->state);
    EXPECT_EQ(2.5f, customer->clock);
    EXPECT_EQ("b", customer->lastItem->objectId);
    // Three hearts give 30 and the one item beyond the first gives 5; the item that landed earlier
    // still counts.
    EXPECT_EQ(customer->baseMoney + 30 + 5, customer->pay);
    ASSERT_EQ(1, CountNamed(widget->received, "Find Item"));
    // Three hearts kept: heart3 at once, heart2 0.1 s and heart1 0.2 s later.
    EXPECT_EQ(CustomerHeart::Rejoicing, customer->heart3.state);
    EXPECT_NE(CustomerHeart::Rejoicing, customer->heart2.state);
    // 0.15 s falls between the two delays, so heart2 has begun and heart1 has not; another 0.1 s
    // makes 0.25 and passes the second delay.
    run(*customer, 0.15f);
    EXPECT_EQ(CustomerHeart::Rejoicing, customer->heart2.state);
    EXPECT_NE(CustomerHeart::Rejoicing, customer->heart1.state);
    run(*customer, 0.1f);
    EXPECT_EQ(CustomerHeart::Rejoicing, customer->heart1.state);
}

} // namespace
