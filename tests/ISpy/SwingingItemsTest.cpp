// The swinging items on a step clock: the pendulum's kick by a sweep across
// its rectangle and the sweeps too fast or too early to kick, its capped
// step and its turn the other way, the bounded swing that stops dead at its
// ends and for good once found, the lantern's flame and light, and a weight
// of 0.
#include <cmath>

#include "ISpy/ISpyMovingPurchase.h"
#include "ISpy/ISpyMovingPurchase2.h"
#include "ISpy/ISpyMovingWithLight.h"
#include "ItemTestSupport.h"

namespace {

// A 20 x 40 picture at (100, 100); the pendulum's push rectangle is large
// enough for every sweep below.
class SwingingItems : public ItemTest
{
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        picture("ladle", 20, 40);
    }

    template <class Item>
    std::unique_ptr<Item> swinging(const std::string& type, const std::string& attributes)
    {
        return make<Item>("<picture textureId='ladle' x='100' y='100' objectId='ladle1' name='Ladle'>"
                          "<attributes type='" + type + "' " + attributes + "/></picture>");
    }
    std::unique_ptr<ISpyMovingPurchase> pendulum(const std::string& more)
    {
        return swinging<ISpyMovingPurchase>("Moving", "CenterX='300' CenterY='300' RectWidth='1000' "
                                                      "RectHeight='1000' TranslationPointX='10' "
                                                      "TranslationPointY='0' " + more);
    }
    // The mouse at x then at x + dx, each followed by an update of dt.
    static void sweep(ISpyItem& item, int x, int dx, float dt = 0.0f)
    {
        item.MouseMove(IPoint(x, 300));
        item.Update(dt);
        item.MouseMove(IPoint(x + dx, 300));
        item.Update(dt);
    }
};

TEST_F(SwingingItems, APendulumIsKickedOnlyByAMeasuredSweepOfModerateSpeed)
{
    const struct
    {
        const char* name;
        const char* attributes;
        int dx;
        float speed;
    } cases[] = {
        {"no AddV never swings", "", 100, 0.0f},
        {"a step of 100 kicks", "AddV='1'", 100, 100.0f * 8.0f / 1500.0f / 1.2f},
        {"a step to the left kicks back", "AddV='1'", -100, -100.0f * 8.0f / 1500.0f / 1.2f},
        {"a step of 400 is too fast", "AddV='1'", 400, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = pendulum(c.attributes);
        sweep(*item, 500, c.dx);
        EXPECT_NEAR(item->swingSpeed, c.speed, 1e-5f);
    }

    // The very first point has nothing to measure from, however far it is.
    auto item = pendulum("AddV='1'");
    item->MouseMove(IPoint(200, 300));
    item->Update(0.0f);
    EXPECT_FLOAT_EQ(item->swingSpeed, 0.0f);
}

TEST_F(SwingingItems, APendulumStepsAtMostATenthOfASecondAndRevTurnsItTheOtherWay)
{
    auto slow = pendulum("AddV='1'");
    auto fast = pendulum("AddV='1'");
    auto reversed = pendulum("AddV='1' rev='true'");
    for (ISpyMovingPurchase* item : {slow.get(), fast.get(), reversed.get()})
        sweep(*item, 500, 100);
    slow->Update(0.25f);
    fast->Update(0.1f);
    reversed->Update(0.1f);
    EXPECT_FLOAT_EQ(slow->swingAngle, fast->swingAngle);
    EXPECT_FLOAT_EQ(slow->swingSpeed, fast->swingSpeed);
    ASSERT_GT(fast->swingAngle, 0.0f);

    EXPECT_FLOAT_EQ(reversed->DrawnAngle(), -fast->swingAngle);
    const FPoint child(130.0f, 120.0f);
    EXPECT_FLOAT_EQ(fast->GetChildTransform(child, true).z, fast->swingAngle);
    EXPECT_FLOAT_EQ(reversed->GetChildTransform(child, true).z, -fast->swingAngle);
    // A child hung at the pivot is where the swing leaves it; one below it
    // is carried sideways.
    EXPECT_NEAR(fast->GetChildTransform(FPoint(110.0f, 100.0f), false).x, 0.0f, 1e-5f);
    EXPECT_LT(fast->GetChildTransform(FPoint(110.0f, 140.0f), false).x, 0.0f);
}

TEST_F(SwingingItems, ABoundedSwingStopsDeadAtItsEndsAndForGoodOnceFound)
{
    auto flat = swinging<ISpyMovingPurchase2>("Moving2", "");
    for (int x = 100; x < 120; x += 2) {
        flat->MouseMove(IPoint(x, 110));
        flat->Update(0.02f);
        EXPECT_FLOAT_EQ(flat->kindValue, 0.0f);
    }

    auto item = swinging<ISpyMovingPurchase2>("Moving2", "angle_max='30'");
    item->swingVelocity = 5000.0f;
    item->Update(0.02f);
    EXPECT_FLOAT_EQ(item->swing, 1.0f);
    EXPECT_FLOAT_EQ(item->swingVelocity, 0.0f);
    EXPECT_FLOAT_EQ(item->kindValue, 30.0f);
    item->Update(0.02f); // the pull back starts
    item->Update(0.02f);
    EXPECT_LT(item->swing, 1.0f) << "it falls back from the end";

    item->state = ISpyPurchase::Rising;
    item->Update(0.02f);
    item->state = ISpyPurchase::Placed;
    item->swingVelocity = 500.0f;
    item->Update(0.02f);
    EXPECT_FLOAT_EQ(item->kindValue, 0.0f) << "found, it never swings again";
}

TEST_F(SwingingItems, AMouseStrokeOverTheBoundedSwingKicksItByTheStepBefore)
{
    auto item = swinging<ISpyMovingPurchase2>("Moving2", "angle_max='30' ves='2' AddV='1'");
    item->MouseMove(IPoint(105, 110));
    item->MouseMove(IPoint(110, 110));
    EXPECT_FLOAT_EQ(item->swingVelocity, 0.0f) << "the first points only start the measure";
    item->MouseMove(IPoint(118, 110));
    EXPECT_FLOAT_EQ(item->swingVelocity, 5.0f * 10.0f);
    // The rectangle defaults to the picture; outside it nothing kicks.
    item->MouseMove(IPoint(300, 300));
    EXPECT_FLOAT_EQ(item->swingVelocity, 5.0f * 10.0f);
}

TEST_F(SwingingItems, AWeightOfZeroIsReportedAndTheItemStaysStill)
{
    auto item = swinging<ISpyMovingPurchase2>("Moving2", "angle_max='30' ves='0'");
    EXPECT_TRUE(logHas("\"ladle1\" has \"ves\" 0: it stays still")) << logged();
    for (int x = 100; x < 120; x += 3) {
        item->MouseMove(IPoint(x, 110));
        item->Update(0.02f);
    }
    EXPECT_FLOAT_EQ(item->kindValue, 0.0f);
    EXPECT_TRUE(std::isfinite(item->swingVelocity));
}

TEST_F(SwingingItems, ALanternsFlameNeedsAllThreeKeysAndItsLightStaysInRange)
{
    const struct
    {
        const char* attributes;
        bool flame;
    } cases[] = {
        {"tongue='ladle' tongue_x='5' tongue_y='2'", true},
        {"tongue_x='5' tongue_y='2'", false},
        {"tongue='ladle' tongue_y='2'", false},
        {"tongue='ladle' tongue_x='5'", false},
    };
    for (const auto& c : cases) {
        auto lantern = swinging<ISpyMovingWithLight>("MovingWithLight", c.attributes);
        EXPECT_EQ(bool(lantern->tongueTexture), c.flame) << c.attributes;
    }

    auto lantern = swinging<ISpyMovingWithLight>("MovingWithLight", "angle_max='40' light='ladle'");
    for (int i = 0; i < 20000; ++i) {
        lantern->flickerTime = float(i) * 0.01f;
        lantern->swingAngle = float(i % 81) - 40.0f;
        ASSERT_LE(lantern->LightLevel(), 1.0f);
        ASSERT_GE(lantern->FlameAlpha(), 0.5f);
        ASSERT_LE(lantern->FlameAlpha(), 1.0f);
    }

    // Hit only on its picture without a rectangle; the mouse over it kicks
    // on every update.
    EXPECT_FALSE(lantern->IsPointInside(IPoint(99, 99)));
    lantern->flickerTime = 0.0f;
    lantern->MouseMove(IPoint(105, 110));
    lantern->MouseMove(IPoint(110, 110));
    lantern->Update(0.05f);
    EXPECT_FLOAT_EQ(lantern->flickerTime, 0.01f) << "its clock runs on the capped step";
    EXPECT_GT(lantern->swing, 0.0f);
}

} // namespace
