// The board's money panel with its stacks and coins: the number that runs
// to the total, a customer's stack that may be taken once it lies, a found
// coin item's five coins in flight, the amount paid on arrival, the coins'
// paths, the waiting stack's jumps and glitter, and the icon's spin.
#include <filesystem>
#include <map>

#include "Core/EffectsContainer.h"
#include "Core/ResourceManagerImpl.h"
#include "ISpy/ISpyMoneyCounter.h"
#include "Render/Animation.h"
#include "ItemTestSupport.h"

namespace {

// Drives an ISpyMoneyCounter through small frames and checks both what it shows and what it pays.
// Stacks enter through AddCoins, a customer's under an id and a found coin's under -1; once
// collected, their coins fly off and the payment reaches the widget as an "AddISpyMoney" message,
// which run turns into a timed Payment. MoneySpin lives outside the panel, so a fresh panel does
// not reset it and the fixture zeroes it before and after the test.
class MoneyPanel : public ItemTest
{
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        WriteAll(effects_.file("money.xml"),
                 "<Effects version='2'>"
                 "<Effect name='CoinsTrain'><ParticleSystem name='t' numOfParticles='2' lifeInitial='1'"
                 " startTime='1'/></Effect>"
                 "<Effect name='glitter'><ParticleSystem name='g' numOfParticles='2' lifeInitial='1'"
                 " startTime='1'/></Effect>"
                 "</Effects>");
        // A failed load here ends the test before its body runs, as the glitter checks need these
        // effects in the library.
        ASSERT_TRUE(EffectLibrary::Instance().loadXml(effects_.file("money.xml"), "MoneyPanel"));
        MoneySpin = 0.0f;
    }
    void TearDown() override
    {
        MoneySpin = 0.0f;
        ItemTest::TearDown();
    }

    // Runs the panel in frames of dt and notes when the widget is paid.
    void run(float seconds, float dt = 0.01f)
    {
        // Half a frame is taken off the end so that rounding gathered in t cannot add a frame:
        // run(1.5f) makes 150 frames of 0.01, the last starting near 1.49, below the limit of
        // 1.495. run(0.0f) makes none.
        for (float t = 0.0f; t < seconds - dt / 2; t += dt) {
            panel.Update(dt);
            clock += dt;
            // The widget's list keeps growing, so paidCount marks how far it has been read. A
            // message is looked at once and stamped with the clock after the frame that sent it.
            while (paidCount < int(widget->received.size())) {
                Message& m = widget->received[std::size_t(paidCount++)];
                if (m.is("AddISpyMoney"))
                    payments.push_back({clock, m.getVariables().getInt("money")});
            }
        }
    }

    struct Payment
    {
        float at;
        int money;
    };

    ISpyMoneyCounter panel;
    // Advances in run alone; a test that calls panel.Update itself has to set it by hand.
    float clock = 0.0f;
    std::vector<Payment> payments;

private:
    int paidCount = 0;
    TempFolder effects_;
};

// A change is spread evenly over one second, and a new change restarts that second for whatever is
// still outstanding. In the second case 40 is half shown after 0.5 s, so 20 is left; adding 20
// makes 40 pending. Taking 50 from 30 is cut to -30, so the money stops at 0.
TEST_F(MoneyPanel, TheShownNumberReachesTheTotalOneSecondAfterTheLastChange)
{
    const struct
    {
        const char* name;
        int start;
        std::vector<std::pair<float, int>> adds; // (seconds after the last, amount)
        int money;
        float pendingAfterAdds;
    } cases[] = {
        {"more taken than there is", 30, {{0.0f, -50}}, 0, -30.0f},
        {"a second payment soon after", 0, {{0.0f, 40}, {0.5f, 20}}, 60, 40.0f},
        {"nothing to take", 0, {{0.0f, -10}}, 0, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        panel.Clear();
        panel.Add(c.start);
        // Longer than the one second a change needs, so the case starts from a number at rest.
        run(1.5f);
        ASSERT_EQ(panel.ShownMoney(), c.start);
        for (const auto& [wait, amount] : c.adds) {
            run(wait);
            panel.Add(amount);
        }
        EXPECT_EQ(panel.GetMoney(), c.money);
        EXPECT_NEAR(panel.pending, c.pendingAfterAdds, 0.01f);
        const int from = panel.ShownMoney();
        run(0.5f);
        const int half = panel.ShownMoney();
        EXPECT_TRUE((from <= half && half <= c.money) || (from >= half && half >= c.money)) << half;
        // If there was a way to go, the number must not have arrived yet; if there was none, it
        // must not have moved. One comparison covers both.
        EXPECT_NE(half == c.money, from != c.money) << "still running halfway";
        // Together with the half second above this is 1.02 s, a little slack past the full second
        // for rounding.
        run(0.52f);
        EXPECT_EQ(panel.ShownMoney(), c.money);
        EXPECT_FLOAT_EQ(panel.pending, 0.0f);
    }
}

TEST_F(MoneyPanel, ClearEmptiesTheMoneyAndTheDesk)
{
    panel.Add(40);
    panel.AddCoinMoney(15);
    panel.AddCoins(200, 30, 4, 100, 200);
    panel.Clear();
    EXPECT_EQ(panel.GetMoney(), 0);
    EXPECT_EQ(panel.GetCoinMoney(), 0);
    // Checked without running a frame: the shown number drops at once instead of counting down.
    EXPECT_EQ(panel.ShownMoney(), 0);
    EXPECT_TRUE(panel.stacks.empty());
}

TEST_F(MoneyPanel, ACustomersStackMayBeTakenOnceItLiesAndPaysAboutNineTenthsOfASecondLater)
{
    panel.AddCoins(200, 35, 4, 100, 200);
    // The panel owns the stack, so this reference holds until the stack leaves panel.stacks. The
    // last check therefore looks at the list and not at the stack.
    ISpyMoneyStack& stack = *panel.stacks.front();
    run(1.0f);
    panel.SetHover(200, true);
    // One second after the stack appeared is too early, and the refused call must leave no trace:
    // neither the collected flag nor the icon's spin may change.
    panel.Collect(200);
    EXPECT_FALSE(stack.collected) << "its coins are still dropping in";
    EXPECT_EQ(MoneySpin, 0.0f);
    run(0.2f);
    EXPECT_FLOAT_EQ(stack.glow, 0.2f) << "the hover only lights it";
    run(1.4f); // 2.6 s old
    for (const auto& coin : stack.coins)
        EXPECT_EQ(coin->state, ISpyMoneyCoin::Resting);

    panel.Collect(200);
    // The clock at the moment of collection, from which the payment's delay is measured.
    const float hovered = clock;
    EXPECT_TRUE(stack.collected);
    EXPECT_FALSE(stack.hovered);
    EXPECT_FLOAT_EQ(MoneySpin, 128.0f);
    run(1.5f);
    ASSERT_EQ(payments.size(), 1u) << "one coin carries the amount";
    EXPECT_EQ(payments[0].money, 35);
    // This agrees with the found coin's timing in the next test: with four coins the paying one
    // leaves at 0.4 s and flies for 0.5 s. The tolerance covers frames of 0.01 s.
    EXPECT_NEAR(payments[0].at - hovered, 0.9f, 0.03f);
    EXPECT_EQ(panel.GetMoney(), 0) << "the board adds it when the widget tells it";
    run(2.0f);
    EXPECT_TRUE(panel.stacks.empty()) << "a stack goes with its last coin";
}

// The id -1 needs no Collect: the coins set off by themselves. Coin i of five leaves at 0.1 * (5 -
// i) seconds, so coin 4 goes at 0.1 s and coin 0, which carries the amount, at 0.5 s. It pays at
// 1.0 s, after half a second in flight.
TEST_F(MoneyPanel, AFoundCoinsFiveCoinsLeaveATenthApartTheLastFirstAndTheFirstPays)
{
    panel.AddCoins(-1, 12, 5, 400, 300);
    EXPECT_FLOAT_EQ(MoneySpin, 128.0f) << "a found coin's stack counts as collected";
    ISpyMoneyStack& stack = *panel.stacks.front();
    // Plain pointers to coins the stack owns. They are followed during the first 0.55 s and not
    // after, since the later run may remove the stack.
    std::vector<ISpyMoneyCoin*> coins;
    for (const auto& coin : stack.coins)
        coins.push_back(coin.get());
    ASSERT_EQ(coins.size(), 5u);
    EXPECT_EQ(coins[0]->amount, 12);
    const bool trails[] = {true, false, true, false, true};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(coins[std::size_t(i)]->hasTrail, trails[i]) << i;
        EXPECT_TRUE(coins[std::size_t(i)]->direct);
    }

    // A coin has left once it moves along its path: its phase below 1.
    std::map<int, float> left;
    // Steps of a millisecond make the 0.003 s tolerance meaningful. The 550 steps end after the
    // last coin has left and before the first payment is due, so nothing may have been received
    // yet.
    const float dt = 0.001f;
    for (int step = 1; step <= 550; ++step) {
        panel.Update(dt);
        for (int i = 0; i < 5; ++i)
            if (!left.count(i) && coins[std::size_t(i)]->phase < 1.0f)
                left[i] = float(step) * dt;
    }
    ASSERT_EQ(left.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(left[i], 0.1f * float(5 - i), 0.003f) << "coin " << i;
    EXPECT_TRUE(widget->received.empty());
    // The loop above went round run, so the clock is brought up to the 0.55 s already played
    // before payments are timed.
    clock = 0.55f;
    run(0.6f, dt);
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_EQ(payments[0].money, 12);
    EXPECT_NEAR(payments[0].at, 1.0f, 0.003f) << "after the stack's first update";
}

TEST_F(MoneyPanel, CollectingReachesTheFirstStackOfAnIdAndLeavesYoungStacks)
{
    panel.AddCoins(200, 10, 4, 100, 200);
    run(0.2f);
    panel.AddCoins(200, 20, 4, 100, 200);
    run(2.4f);
    panel.AddCoins(300, 30, 4, 100, 300); // 2.6 s, 2.4 s and 0 s old
    // Walks the container anew at each call; index 0 is the stack added first.
    auto stack = [&](int i) -> ISpyMoneyStack& { return **std::next(panel.stacks.begin(), i); };

    panel.SetHover(200, true);
    EXPECT_TRUE(stack(0).hovered);
    EXPECT_FALSE(stack(1).hovered);
    panel.Collect(200);
    EXPECT_TRUE(stack(0).collected);
    EXPECT_FALSE(stack(1).collected) << "only the first of the id";
    panel.SetHover(999, true);
    panel.Collect(999);
    // Still the 128 of the one collection: an id that no stack has is ignored by both calls.
    EXPECT_FLOAT_EQ(MoneySpin, 128.0f);

    panel.CollectAll();
    EXPECT_TRUE(stack(1).collected);
    EXPECT_FALSE(stack(2).collected) << "younger than 2.3 s";
    // Each collected stack adds 128, and no frame has run since the first to slow the spin. Stack
    // 0 is not counted again, or the sum would be higher.
    EXPECT_FLOAT_EQ(MoneySpin, 256.0f);
}

TEST_F(MoneyPanel, ACollectionSpinsTheIconFastAndItComesToRestWithinSeconds)
{
    panel.AddCoins(200, 10, 4, 100, 200);
    run(2.4f);
    panel.Collect(200);
    ASSERT_FLOAT_EQ(MoneySpin, 128.0f);
    run(0.1f);
    const float early = panel.spinFrame;
    EXPECT_GT(early, 10.0f) << "fast at first";
    run(0.5f);
    EXPECT_GT(panel.spinFrame, early);
    run(2.0f);
    EXPECT_EQ(MoneySpin, 0.0f);
    // An exact 0, not a small rest: the icon must stop on frame 0 and not wherever the slowing
    // left it.
    EXPECT_EQ(panel.spinFrame, 0.0f) << "at rest";
}

// The timers start at random values, so the test reads them and runs just past each one instead of
// using fixed times. The ranges do not overlap: the glitter comes within 8 s, the jump not before
// 10 s.
TEST_F(MoneyPanel, AWaitingStackJumpsAndGlittersOnItsTimers)
{
    panel.AddCoins(200, 10, 4, 100, 200);
    ISpyMoneyStack& stack = *panel.stacks.front();
    EXPECT_GE(stack.jumpTimer, 10.0f);
    EXPECT_LT(stack.jumpTimer, 20.0f);
    EXPECT_GE(stack.glitterTimer, 5.0f);
    EXPECT_LT(stack.glitterTimer, 8.0f);

    // The glitter comes first and puts the next jump at least 4 s off.
    const float glitterAt = stack.glitterTimer;
    run(glitterAt + 0.02f);
    // A fresh wait of at least 10 s, less the few hundredths that run went on after the glitter.
    EXPECT_GE(stack.glitterTimer, 9.9f);
    EXPECT_GE(stack.jumpTimer, 3.9f);
    ASSERT_EQ(stack.effects.proxies().size(), 1u);
    const ParticleEffect* glitter = stack.effects.proxies().front()->effect;
    ASSERT_NE(glitter, nullptr);
    // 100 and 200 are the stack's own point, and 40 and 15 equal the offset at which a coin rests
    // from its point.
    EXPECT_FLOAT_EQ(glitter->posX, 100.0f + 83 + 40);
    EXPECT_FLOAT_EQ(glitter->posY, 200.0f + 32 + 15);

    const float jumpAt = stack.jumpTimer;
    // The finer frame stops the run right at the start of the jump, while jump is still above 0.9.
    run(jumpAt + 0.005f, 0.005f);
    // Height and tilt of each coin in stack order. The four rows match the 4 passed to AddCoins;
    // more coins would index past the table.
    const float jumps[4][2] = {{40, 30}, {40, -30}, {60, 40}, {80, -50}};
    int i = 0;
    for (const auto& coin : stack.coins) {
        EXPECT_GT(coin->jump, 0.9f) << i;
        EXPECT_FLOAT_EQ(coin->jumpHeight, jumps[i][0]) << i;
        EXPECT_FLOAT_EQ(coin->jumpTilt, jumps[i][1]) << i;
        ++i;
    }
    EXPECT_GE(stack.glitterTimer, 1.0f);

    panel.CollectAll();
    const float waitingJump = stack.jumpTimer;
    run(0.5f);
    EXPECT_FLOAT_EQ(stack.jumpTimer, waitingJump) << "a collected stack no longer jumps";
}

TEST_F(MoneyPanel, APaymentsCoinsFlyAlongTheDeskAndAFoundCoinsBendTowardThePanel)
{
    const struct
    {
        const char* name;
        bool direct;
        IPoint at; // the coin's point; it rests 40 right and 15 up of it
        FPoint third, twoThirds;
    } cases[] = {
        {"a payment low on the desk", false, IPoint(60, 100), FPoint(235, 80), FPoint(210, 145)},
        {"a payment higher up", false, IPoint(60, 300), FPoint(205, 213.333f), FPoint(210, 345)},
        // d = (-100, -200), bend 75 / |d| turned one way above y 300, the
        // other way below.
        {"a found coin high up", true, IPoint(285, 590), FPoint(192.082f, 171.459f), FPoint(298.790f, 368.105f)},
        {"a found coin low down", true, IPoint(285, 200), FPoint(81.991f, 136.442f), FPoint(177.690f, 212.586f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ISpyMoneyCoin coin(c.at, 0.0f, 0.0f, false, 0, c.direct);
        EXPECT_EQ(coin.rest, c.at + IPoint(40, 15));
        EXPECT_FLOAT_EQ(coin.pathX.getValue(0.0f), 57.0f);
        EXPECT_FLOAT_EQ(coin.pathY.getValue(0.0f), 10.0f);
        EXPECT_NEAR(coin.pathX.getValue(0.33f), c.third.x, 0.01f);
        EXPECT_NEAR(coin.pathY.getValue(0.33f), c.third.y, 0.01f);
        EXPECT_NEAR(coin.pathX.getValue(0.67f), c.twoThirds.x, 0.01f);
        EXPECT_NEAR(coin.pathY.getValue(0.67f), c.twoThirds.y, 0.01f);
        EXPECT_FLOAT_EQ(coin.pathX.getValue(1.0f), float(coin.rest.x));
        EXPECT_FLOAT_EQ(coin.pathY.getValue(1.0f), float(coin.rest.y));
    }
}

TEST_F(MoneyPanel, ACoinDropsInAfterItsWaitAndIsDrawnOnlyOnceItShows)
{
    auto& animations = Core::ResourceManagerImpl::Instance().animationMap();
    if (!animations.Contains("ISpyMoneyAnim")) {
        // Never deleted, so that the picture file stays on disk for as long as the shared
        // animation map may want to read it.
        static TempFolder* sheets = new TempFolder;
        const std::string sheet =
            WritePicture(*dev, sheets->file("coins.png"), 64, 64, [](int, int) { return 0xFFFFFFFFu; });
        std::string description = "<Resources><Animations group=\"MoneyPanel\"><animation id=\"ISpyMoneyAnim\" "
                                  "texture=\"" + sheet + "\"><frames width=\"8\" height=\"8\" count=\"64\"/>"
                                  "<playback play=\"false\"/></animation></Animations></Resources>";
        // The text is handed over as a bare pointer without a length, so it needs a closing zero.
        description.push_back('\0');
        Core::ResourceManagerImpl::Instance().LoadDescriptionText(&description[0]);
    }
    {
        // An earlier test may have filed the demo's own sheet, named from the
        // data folder.
        const std::filesystem::path here = std::filesystem::current_path();
        // The working folder belongs to the whole process, so it is changed for the upload alone
        // and put back straight after.
        std::filesystem::current_path(std::filesystem::path(ORCHAVEL_SOURCE_DIR) / "data");
        animations.Upload("ISpyMoneyAnim");
        std::filesystem::current_path(here);
    }
    ISpyMoneyCoin coin(IPoint(300, 300), 0.5f, 0.0f, false, 0, false);
    ASSERT_TRUE(coin.animation);
    // Taken from the loaded sheet, because its frame size depends on which sheet is in the map.
    // With the 8 by 8 frames made here the pixel read is (344, 319).
    const IPoint middle(coin.animation->frameWidth / 2, coin.animation->frameHeight / 2);
    const auto drawn = [&] {
        clear();
        coin.Draw();
        return pixel(340 + middle.x, 315 + middle.y).r;
    };
    // The wait is 0.5 s: at 0.4 s the coin is waiting, at 0.6 s dropping and at 0.9 s at rest.
    coin.Update(0.4f);
    EXPECT_EQ(coin.state, ISpyMoneyCoin::Waiting);
    EXPECT_LT(drawn(), 30) << "not yet there";
    coin.Update(0.2f);
    EXPECT_EQ(coin.state, ISpyMoneyCoin::Dropping);
    coin.Update(0.3f);
    EXPECT_EQ(coin.state, ISpyMoneyCoin::Resting);
    EXPECT_FLOAT_EQ(coin.current.y, 315.0f);
    EXPECT_GT(drawn(), 150) << "lying at its place";
    coin.StartFly(0.0f);
    EXPECT_EQ(coin.state, ISpyMoneyCoin::Flying);
    EXPECT_FALSE(coin.Update(0.1f));
    EXPECT_LT(coin.current.x, 340.0f) << "on its way";
    // The update that ends the flight still returns false; the one after it returns true.
    EXPECT_FALSE(coin.Update(0.5f));
    EXPECT_EQ(coin.state, ISpyMoneyCoin::Done);
    EXPECT_TRUE(coin.Update(0.01f)) << "nothing left to show";
}

TEST_F(MoneyPanel, WithoutItsEffectsAStackStillFliesAndGlittersUnseen)
{
    // The library is a single shared instance, so this undoes the fixture's load; the next test's
    // SetUp loads the file again.
    EffectLibrary::Instance().clear();
    panel.AddCoins(200, 10, 4, 100, 200);
    run(9.0f); // past the first glitter
    EXPECT_TRUE(panel.stacks.front()->effects.proxies().empty());
    panel.CollectAll();
    panel.AddCoins(-1, 5, 5, 400, 300);
    run(3.0f);
    EXPECT_TRUE(panel.stacks.empty());
    ASSERT_EQ(payments.size(), 2u);
}

} // namespace
