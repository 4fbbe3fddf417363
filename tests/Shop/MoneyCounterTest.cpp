// The money counter: "Cash" follows every change at once, the display
// counts toward it in tenths of what remains at its own pace, a delay holds
// it still, only a draw at the origin lets it run, and money coming in
// flashes it.
#include <gtest/gtest.h>

#include <vector>

#include "Shop/MoneyCounter.h"
#include "Support/ScopedGameInfo.h"

namespace {

class MoneyCounterTest : public ::testing::Test
{
protected:
    // Reads the stored value, not the counter's own, with -1 if there is none.
    int cash() const { return game.info.getLocalInt("Cash", -1); }

    // One frame as an owner runs it: draw at the origin, then update.
    static void frame(MoneyCounter& counter, float dt)
    {
        // The order matters: a draw at the origin allows one update to run, so updating first
        // would use the permission of the frame before.
        counter.Draw(FPoint(0, 0));
        counter.Update(dt);
    }

    // The steps the display makes until it shows the total, a frame of dt
    // at a time.
    static std::vector<int> steps(MoneyCounter& counter, float dt)
    {
        // Frames that leave the display unchanged are not recorded, so the list holds the sizes of
        // the steps and not their timing. The limit of 100000 frames ends the loop for a counter
        // that never arrives.
        std::vector<int> out;
        for (int i = 0; i < 100000 && counter.GetShownMoney() != counter.GetMoney(); ++i) {
            const int before = counter.GetShownMoney();
            frame(counter, dt);
            if (counter.GetShownMoney() != before)
                out.push_back(counter.GetShownMoney() - before);
        }
        return out;
    }

    ScopedGameInfo game;
};

TEST_F(MoneyCounterTest, ANewCounterShowsTheStoredTotalAtOnceAndWithoutCashStartsFromStartCash)
{
    game.info.setLocalInt("Cash", 500);
    MoneyCounter stored;
    EXPECT_EQ(stored.GetMoney(), 500);
    EXPECT_EQ(stored.GetShownMoney(), 500);

    // The default serves only where no "Cash" can be read: a new player
    // gets "StartCash" stored when made.
    ScopedGameInfo nobody("");
    nobody.info.setInt("StartCash", 300);
    MoneyCounter started;
    EXPECT_EQ(started.GetShownMoney(), 300);
}

TEST_F(MoneyCounterTest, CashEqualsTheMoneyAfterEveryOperationEvenBelowZero)
{
    game.info.setLocalInt("Cash", 100);
    MoneyCounter counter;
    counter.Add(40, 0.0f);
    EXPECT_EQ(cash(), 140);
    // The delay of one second concerns the display only: without a single frame run, the stored
    // value is already 140 - 200 = -60.
    counter.Spend(200, 1.0f);
    EXPECT_EQ(cash(), -60);
    counter.Add(-15, 0.0f);
    EXPECT_EQ(cash(), -75);
    counter.Set(900);
    EXPECT_EQ(cash(), 900);
    EXPECT_EQ(counter.GetMoney(), 900);
}

TEST_F(MoneyCounterTest, AnAddedAmountWaitsItsDelayThenCountsUpByTenthsOfWhatRemains)
{
    game.info.setLocalInt("Cash", 500);
    MoneyCounter counter;
    counter.Add(1000, 1.0f);
    EXPECT_EQ(cash(), 1500);
    // 19 frames of 0.05 s make 0.95 s, still within the delay of one second.
    for (int i = 0; i < 19; ++i)
        frame(counter, 0.05f);
    EXPECT_EQ(counter.GetShownMoney(), 500);
    EXPECT_EQ(counter.GetCountGlow(), 0.0f) << "the delay holds the glow too";

    const std::vector<int> seen = steps(counter, 0.05f);
    // Six steps from the front and ten from the back are compared below, so with fewer than 16 the
    // two ranges would overlap or run outside the vector.
    ASSERT_GE(seen.size(), 16u);
    // Each step is a tenth of the remainder, rounded down: 1000 gives 100, 900 gives 90, 810 gives
    // 81, 729 gives 72, 657 gives 65 and 592 gives 59. Below 20 left, each step is 1, hence the
    // ten ones at the end.
    EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + 6), (std::vector<int>{100, 90, 81, 72, 65, 59}));
    EXPECT_EQ(std::vector<int>(seen.end() - 10, seen.end()), std::vector<int>(10, 1));
    EXPECT_EQ(counter.GetShownMoney(), 1500);
}

TEST_F(MoneyCounterTest, SpendingCountsDownAtOnceAndFasterThanAdding)
{
    game.info.setLocalInt("Cash", 1000);
    MoneyCounter counter;
    counter.Spend(250, 0.0f);
    EXPECT_EQ(cash(), 750);
    const std::vector<int> seen = steps(counter, 0.05f);
    ASSERT_GE(seen.size(), 3u);
    // 250 left gives 25, 225 gives 22 and 203 gives 20, the fractions dropped toward zero.
    EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + 3), (std::vector<int>{-25, -22, -20}));
    EXPECT_EQ(seen.back(), -1);

}

TEST_F(MoneyCounterTest, ACountMakesAtMostOneStepPerPeriodRisingAndFalling)
{
    // The periods are the shortest time between two steps, rising and falling. Over one second
    // they allow at most 40 and 66 steps.
    const struct { int change; float period; } paces[] = {{+1000, 0.025f}, {-1000, 0.015f}};
    for (const auto& pace : paces) {
        game.info.setLocalInt("Cash", 2000);
        MoneyCounter counter;
        counter.Add(pace.change, 0.0f);
        int count = 0;
        for (int i = 0; i < 100; ++i) {
            const int before = counter.GetShownMoney();
            frame(counter, 0.01f);
            count += counter.GetShownMoney() != before;
        }
        // One second of short frames: a step once the time gathered passes the period.
        EXPECT_LE(count, int(1.0f / pace.period)) << pace.change;
        // The lower bound is two thirds, 26 and 44 steps, because a step can only fall on a frame:
        // with frames of 0.01 s, a period of 0.025 s is passed on the third one.
        EXPECT_GE(count, int(1.0f / pace.period) * 2 / 3) << pace.change;
    }
}

TEST_F(MoneyCounterTest, SmallDifferencesStepByTheirTenthOrByOne)
{
    // Whole number division drops the fraction, so -25 steps by -2. For -3 the tenth would be 0
    // and the count would never end, so the step is at least one in the direction of the total.
    const struct { int diff; int step; } cases[] = {{15, 1}, {-25, -2}, {10, 1}, {-3, -1}, {11, 1}};
    for (const auto& c : cases) {
        game.info.setLocalInt("Cash", 1000);
        MoneyCounter counter;
        counter.Set(1000 + c.diff);
        frame(counter, 0.05f);
        EXPECT_EQ(counter.GetShownMoney() - 1000, c.step) << c.diff;
    }
}

TEST_F(MoneyCounterTest, ResetCountsFromTheOldShownValueToWhatAnotherScreenStored)
{
    game.info.setLocalInt("Cash", 500);
    MoneyCounter counter;
    // Writes past the counter, which knows nothing of the new total until Reset reads it.
    game.info.setLocalInt("Cash", 800);
    counter.Reset();
    EXPECT_EQ(counter.GetMoney(), 800);
    EXPECT_EQ(counter.GetShownMoney(), 500);
    const std::vector<int> seen = steps(counter, 0.05f);
    // The remainder is 800 - 500 = 300, and its tenth is 30.
    EXPECT_EQ(seen.front(), 30);
    EXPECT_EQ(counter.GetShownMoney(), 800);
}

TEST_F(MoneyCounterTest, OnlyADrawAtTheOriginLetsTheNextUpdateRun)
{
    game.info.setLocalInt("Cash", 0);
    MoneyCounter counter;
    counter.Update(0.05f); // armed from the start: this one runs
    counter.Add(1000, 0.0f);
    for (int i = 0; i < 20; ++i) {
        counter.Draw(FPoint(10, 0));
        counter.Update(0.05f);
    }
    EXPECT_EQ(counter.GetShownMoney(), 0) << "drawn only away from the origin it stands still";

    // The permission does not add up: the second draw changes nothing and the first update uses
    // it. If both updates ran, the display would stand at 190.
    counter.Draw(FPoint(0, 0));
    counter.Draw(FPoint(0, 0));
    counter.Update(0.05f);
    counter.Update(0.05f);
    EXPECT_EQ(counter.GetShownMoney(), 100) << "two draws and two updates make one step";
}

TEST_F(MoneyCounterTest, MoneyComingInFlashesByItsAmountUpToAThirdAndTheFlashFades)
{
    game.info.setLocalInt("Cash", 0);
    MoneyCounter small;
    small.Add(20, 0.0f);
    EXPECT_FLOAT_EQ(small.GetPulseAlpha(), 0.2f);
    EXPECT_FLOAT_EQ(small.GetPulseLevel(), 1.045f);
    // Ten frames of 0.05 s are the half second in which 0.2 fades.
    for (int i = 0; i < 10; ++i)
        frame(small, 0.05f);
    EXPECT_NEAR(small.GetPulseAlpha(), 0.0f, 1e-6f) << "0.2 fades in half a second";
    EXPECT_EQ(small.GetPulseLevel(), 1.0f);

    MoneyCounter big;
    // 20 gave 0.2, a hundredth of the amount, so 1000 would give 10 without the limit of 0.33. The
    // level has a limit of its own, reached by repeated adds.
    big.Add(1000, 0.0f);
    EXPECT_FLOAT_EQ(big.GetPulseAlpha(), 0.33f);
    for (int i = 0; i < 10; ++i)
        big.Add(1000, 0.0f);
    EXPECT_FLOAT_EQ(big.GetPulseLevel(), 1.35f);

    MoneyCounter spent;
    spent.Spend(100, 0.0f);
    EXPECT_EQ(spent.GetPulseAlpha(), 0.0f);
    EXPECT_EQ(spent.GetPulseLevel(), 1.0f) << "spending never flashes";
}

TEST_F(MoneyCounterTest, TheCountGlowRisesToHalfWhileCountingAndEndsHalfASecondAfter)
{
    game.info.setLocalInt("Cash", 0);
    MoneyCounter counter;
    // Five to go means five steps of one, as a tenth of 5 is 0. The first frame brings the glow to
    // 0.1 and the four after it to 0.5.
    counter.Set(5);
    frame(counter, 0.1f);
    EXPECT_FLOAT_EQ(counter.GetCountGlow(), 0.1f);
    steps(counter, 0.1f);
    EXPECT_FLOAT_EQ(counter.GetCountGlow(), 0.5f);
    // 0.4 s after the count the glow still stands above half; the 0.2 s that follow pass the half
    // second and end it.
    for (int i = 0; i < 4; ++i)
        frame(counter, 0.1f);
    EXPECT_GT(counter.GetCountGlow(), 0.5f);
    frame(counter, 0.2f);
    EXPECT_EQ(counter.GetCountGlow(), 0.0f);
}

} // namespace
