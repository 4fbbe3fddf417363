// One heart: the trembling and its burst, the joy after its delay, and the
// burst heart hidden until the customer is freed.
#include "CustomerTestSupport.h"

namespace {

using HeartEffects = CustomerTest;

TEST_F(HeartEffects, BreakOnABreakingHeartKeepsItsTimer)
{
    CustomerHeart heart(0, 0);
    heart.Break();
    EXPECT_EQ(1.5f, heart.breakTimer);
    heart.Update(1.0f);
    heart.Break(5.0f);
    EXPECT_FLOAT_EQ(0.5f, heart.breakTimer);
    EXPECT_TRUE(heart.IsBreaking());
    EXPECT_TRUE(heart.IsAlive());
}

TEST_F(HeartEffects, ABurstHeartStaysHiddenUntilReset)
{
    CustomerHeart heart(0, 0);
    heart.Break(0.2f);
    heart.Update(0.1f);
    heart.Draw(IPoint(0, 0));
    EXPECT_TRUE(heart.IsAlive()); // still trembling
    heart.Update(0.1f);
    heart.Draw(IPoint(0, 0));
    EXPECT_FALSE(heart.IsAlive());
    EXPECT_FALSE(heart.IsBreaking());
    for (int i = 0; i < 5; ++i) {
        heart.Update(0.5f);
        heart.Draw(IPoint(0, 0));
    }
    EXPECT_FALSE(heart.IsAlive());
    heart.Reset();
    EXPECT_TRUE(heart.IsAlive());
    EXPECT_EQ(CustomerHeart::Shown, heart.state);
}

TEST_F(HeartEffects, JoyStartsAfterItsDelay)
{
    CustomerHeart heart(0, 0);
    heart.Joy(0.2f);
    EXPECT_TRUE(heart.joyPending);
    heart.Update(0.15f);
    EXPECT_EQ(CustomerHeart::Shown, heart.state);
    heart.Update(0.1f);
    EXPECT_EQ(CustomerHeart::Rejoicing, heart.state);
    EXPECT_FALSE(heart.joyPending);

    CustomerHeart now(0, 0);
    now.Joy(0.0f);
    EXPECT_EQ(CustomerHeart::Rejoicing, now.state);
    // A saved heart that was trembling rejoices whole.
    CustomerHeart saved(0, 0);
    saved.Break();
    saved.StopBreaking();
    saved.Joy(0.0f);
    saved.Update(2.0f);
    saved.Draw(IPoint(0, 0));
    EXPECT_TRUE(saved.IsAlive());
}

} // namespace
