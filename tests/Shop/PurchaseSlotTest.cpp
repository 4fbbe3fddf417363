// The purchase slots and the variant buttons of the shop: where the designs
// of a purchase stand, how long their end animation lasts, the bought slot's
// tick over its first seconds, and the wiggle only for what the money covers.
#include <gtest/gtest.h>

#include "ShopWidgetSupport.h"
#include "Interface/MyToolTip.h"
#include "Shop/MoneyCounter.h"
#include "Shop/PurchaseSlot.h"
#include "Shop/SlotIcons.h"
#include "Shop/VariantButton.h"

namespace {

// Checks the buttons and slots on their own, without a shop: each test builds them straight from a
// small catalogue table and then moves them on by hand in frames of 0.01 s. SetUp writes the two
// catalogues into the working folder before the tables load them by their bare names, one purchase
// with a single design and one with three. The buttons are handed pointers to the fixture's
// tooltip and shown price, and the slots a pointer to a money counter, so these have to outlive
// whatever is built on them.
class SlotsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.write("one.xml", CatalogueXml(1, 1));
        folder.write("three.xml", CatalogueXml(1, 3));
        one.LoadFile("one.xml");
        three.LoadFile("three.xml");
    }
    // The default target (-1, -1) leaves the button to work out its place from the catalogue; a
    // real point such as (50, 60) is used as it stands.
    VariantButton variant(const SlotIcons& table, int design, IPoint target = IPoint(-1, -1))
    {
        return VariantButton(table, 100.0f, 50.0f, 0, design, 0.0f, SlotIcons::kFirstPrice, &tooltip, &shownPrice,
                             target);
    }
    // Seconds of 0.01 s frames until the button has gone (at most 5 s).
    static float lifetime(VariantButton& button)
    {
        float t = 0.0f;
        // The limit of 5 s turns a button that does not end into a wrong number instead of a test
        // that hangs.
        while (!button.IsGone() && t < 5.0f) {
            button.Update(0.01f);
            t += 0.01f;
        }
        return t;
    }

    WorkingFolder folder;
    ScopedGameInfo game;
    SlotIcons one;
    SlotIcons three;
    MyToolTip tooltip{"", IPoint(0, 0), IPoint(0, 0), 200, "#HintMarket", false};
    int shownPrice = 0;
};

TEST_F(SlotsTest, TheDesignsStandAroundTheirPointTheSecondOnIt)
{
    // "PosIcons" of the catalogue is (400, 300).
    EXPECT_EQ(variant(one, 0).GetTargetPosition(), IPoint(295, 300)) << "a single design stands 105 left";
    // The places are 400 + (design - 1) x 105, which gives 295, 400 and 505.
    EXPECT_EQ(variant(three, 0).GetTargetPosition(), IPoint(295, 300));
    EXPECT_EQ(variant(three, 1).GetTargetPosition(), IPoint(400, 300));
    EXPECT_EQ(variant(three, 2).GetTargetPosition(), IPoint(505, 300));
    EXPECT_EQ(variant(three, 1, IPoint(50, 60)).GetTargetPosition(), IPoint(50, 60)) << "a given target";

    VariantButton flying = variant(three, 2);
    EXPECT_EQ(flying.GetPosition().x, 100.0f) << "starts at the slot";
    for (int i = 0; i < 50; ++i)
        flying.Update(0.01f);
    EXPECT_EQ(flying.GetState(), VariantButton::FlyingIn);
    // One frame more than the second needs, so that the rounding of a hundred added 0.01f steps
    // cannot leave the flight just short of its end.
    for (int i = 0; i < 51; ++i)
        flying.Update(0.01f);
    EXPECT_EQ(flying.GetState(), VariantButton::Shown) << "a flight takes one second";
    EXPECT_NEAR(flying.GetPosition().x, 505.0f, 0.01f);
}

TEST_F(SlotsTest, TheBoughtDesignGoesLast)
{
    VariantButton bought = variant(three, 1);
    VariantButton other = variant(three, 0);
    bought.StartChosen(true, 0.65f);
    other.StartChosen(false, 0.0f);
    EXPECT_TRUE(bought.EndedByPurchase());
    // The second argument of StartChosen slows the end animation: its rate is 2 - 0.65 = 1.35 a
    // second, about 0.74 s in all, against 1 / 2 = 0.5 s for the others. The tolerance allows for
    // one frame and a half.
    EXPECT_NEAR(lifetime(bought), 1.0f / 1.35f, 0.015f);
    EXPECT_NEAR(lifetime(other), 0.5f, 0.015f);

    VariantButton restarted = variant(three, 2);
    restarted.StartChosen(false, 0.0f);
    restarted.StartChosen(true, 0.65f);
    // Had the second call been taken, the rate would read 1.35.
    EXPECT_NEAR(restarted.GetChosenRate(), 2.0f, 1e-6f) << "a second end animation is ignored";
    restarted.FlyOut(true, 0.0f);
    EXPECT_EQ(restarted.GetState(), VariantButton::FlyingIn);
    EXPECT_FALSE(restarted.EndedByPurchase()) << "flying in again forgets the purchase";
}

TEST_F(SlotsTest, ABoughtSlotWaitsThenFadesItsShadowInAndWipesItsTick)
{
    MoneyCounter money;
    PurchaseSlot slot(three, &money, nullptr, nullptr, IPoint(169, 45), 0, false);
    slot.SetAvailableAnimated(false);
    EXPECT_FALSE(slot.IsAvailable());
    struct Step {
        float at;
        float shadowAlpha;
        float tick;
    };
    // Shadow alpha 1.5 x progress, tick fraction 2 x (progress - 0.5).
    const Step steps[] = {{0.3f, 0.0f, 0.0f}, {0.4f, 0.0f, 0.0f}, {0.9f, 0.75f, 0.0f},
                          {1.0667f, 1.0f, 0.33f}, {1.4f, 1.0f, 1.0f}, {2.0f, 1.0f, 1.0f}};
    float now = 0.0f;
    for (const Step& step : steps) {
        // The clock runs on from step to step, so only the missing frames are added. The progress
        // is the time less a wait of 0.4 s, up to 1: at 0.9 s it is 0.5, giving a shadow of 0.75
        // and no tick yet. The small margin stops rounding from adding a frame.
        while (now < step.at - 1e-4f) {
            slot.Update(0.01f);
            now += 0.01f;
        }
        const float p = slot.GetTickProgress();
        EXPECT_NEAR(std::clamp(1.5f * p, 0.0f, 1.0f), step.shadowAlpha, 0.03f) << step.at;
        EXPECT_NEAR(std::max(0.0f, 2.0f * (p - 0.5f)), step.tick, 0.03f) << step.at;
    }
    slot.SetAvailable(false);
    EXPECT_FLOAT_EQ(slot.GetTickProgress(), 1.0f) << "without the animation the tick is there at once";
}

TEST_F(SlotsTest, OnlyAnAvailableSlotTheMoneyMoreThanCoversWiggles)
{
    game.info.setLocalInt("Cash", 100);
    MoneyCounter money;
    struct Case {
        int cash;
        bool available;
        bool wiggles;
    };
    // The slot costs 10 x the price multiplier.
    const int price = PurchaseSlot(three, &money, nullptr, nullptr, IPoint(0, 0), 0, false).GetPrice();
    // Having exactly the price is not enough to wiggle; one more is.
    const Case cases[] = {{price + 1, true, true}, {price, true, false}, {price - 1, true, false},
                          {price + 1, false, false}};
    for (const Case& c : cases) {
        money.Set(c.cash);
        // A new slot for each case, so that a wiggle begun in one cannot show in the next.
        PurchaseSlot slot(three, &money, nullptr, nullptr, IPoint(0, 0), 0, false);
        slot.SetAvailable(c.available);
        slot.StartWiggle(2.0f);
        EXPECT_EQ(slot.GetWiggle() > 0.0f, c.wiggles) << c.cash << (c.available ? " available" : " bought");
    }
}

} // namespace
