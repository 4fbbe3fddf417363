// The findable item: the size it lands at, whether it is asked for, how it
// leaves play, and its flight from "FindPurchase" to "OnEndFlyItem".
#include <cmath>

#include "ISpy/ISpyPurchase.h"
#include "ItemTestSupport.h"

namespace {

// Builds ISpyPurchase items from small XML descriptions and moves them by hand through their
// states: Placed, then Rising and Flying after "FindPurchase", and Gone at the end. The widget
// stands for the one who is asked whether an item is wanted and told to hide shadows, the board
// for the one who hears "OnEndFlyItem". Most tests use the item at (300, 400) with the object id
// "cup".
class PurchaseFlight : public ItemTest
{
protected:
    std::unique_ptr<ISpyPurchase> purchase(int w, int h, const std::string& extra = "")
    {
        // The size is part of the picture's id, so items of different sizes never share a picture.
        const std::string id = "p" + std::to_string(w) + "x" + std::to_string(h);
        picture(id, w, h);
        return make<ISpyPurchase>("<picture textureId='" + id + "' x='300' y='400' objectId='cup' name='Cup'>" +
                                  extra + "</picture>");
    }

    static Message findAt(const IPoint& pos)
    {
        Message message("FindPurchase");
        message.getVariables().setPoint("pos", pos);
        return message;
    }

    // Updates of dt until the item is gone (at most max); the updates taken.
    static int flyUntilGone(ISpyPurchase& item, float dt, int max = 1000)
    {
        int frames = 0;
        while (item.state != ISpyPurchase::Gone && frames < max) {
            item.Update(dt);
            ++frames;
        }
        return frames;
    }
};

// The scale is the smaller of 80 / length and 40 / height, at most 1, and a tall picture is
// measured lying down. So 30 x 100 gives min(80 / 100, 40 / 30) = 0.8, 100 x 100 gives 40 / 100 =
// 0.4, and 20 x 20 would give 2 and stays at 1.
TEST_F(PurchaseFlight, ALandedPictureFitsEightyByFortyAndNeverGrows)
{
    const struct
    {
        int w, h;
        float flyScale;
        float endAngleFrom; // the end angle lies in [from, from + 20)
    } cases[] = {
        {30, 100, 0.8f, 80.0f}, // tall: on its side
        {100, 100, 0.4f, -10.0f},
        {100, 20, 0.8f, -10.0f},
        {20, 20, 1.0f, -10.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        const auto item = purchase(c.w, c.h);
        EXPECT_FLOAT_EQ(item->flyScale, c.flyScale);
        EXPECT_GE(item->endAngle, c.endAngleFrom);
        EXPECT_LT(item->endAngle, c.endAngleFrom + 20.0f);
        EXPECT_FLOAT_EQ(item->scaleCurve.getGlobalFrame(1.0f), c.flyScale);
        EXPECT_FLOAT_EQ(item->scaleCurve.getGlobalFrame(0.0f), 1.0f);
    }
    const auto missing = make<ISpyPurchase>("<picture textureId='none' x='0' y='0' objectId='m' name='M'/>");
    EXPECT_FLOAT_EQ(missing->flyScale, 1.0f) << "no picture, no size to fit";
}

TEST_F(PurchaseFlight, OnlyTheExactAnswerItemFoundMeansAskedFor)
{
    const auto item = purchase(20, 20);
    // The near misses differ by a word, by case alone, or are empty, so a loose comparison would
    // show up.
    for (const char* answer : {"ItemFound", "ItemNotFound", "itemfound", ""}) {
        SCOPED_TRACE(answer);
        widget->answer = answer;
        EXPECT_EQ(item->IsNeeded(), std::string(answer) == "ItemFound");
        EXPECT_TRUE(widget->asked.back().is("Is Need", "cup"));
    }
}

TEST_F(PurchaseFlight, LeavingPlayHidesTheShadowsAndComingBackRestoresTheLiftedShadow)
{
    const auto item = purchase(20, 20, "<attributes no_flying_shadow=''/>");
    EXPECT_TRUE(item->noShadow);
    EXPECT_FALSE(item->IsTaken());
    item->SetActive(false);
    EXPECT_EQ(item->state, ISpyPurchase::Gone);
    EXPECT_TRUE(item->IsTaken());
    item->SetActive(true);
    EXPECT_EQ(item->state, ISpyPurchase::Placed);
    // Coming back clears the flag even though the item's own attribute had set it.
    EXPECT_FALSE(item->noShadow);
    item->Hide();
    EXPECT_EQ(item->state, ISpyPurchase::Gone);
    EXPECT_TRUE(item->noShadow);
    // One from SetActive(false) and one from Hide; coming back sends nothing.
    ASSERT_EQ(widget->received.size(), 2u);
    for (const Message& m : widget->received)
        EXPECT_TRUE(m.is("HideShadow", "cup"));
}

// The flight's speed is 1000 divided by the path's length, at most 1.2, so paths shorter than
// about 833 are capped. The length is summed over 16 steps and starts at the origin, which adds
// the leg to the first key at (300, 400, -200), about 538 long.
TEST_F(PurchaseFlight, TheSpeedCountsThePathFromTheOriginAndIsCapped)
{
    const auto far = purchase(20, 20);
    far->OnMessage(findAt(IPoint(60, 600)));
    ASSERT_EQ(far->flightPath.keys().size(), 4u);
    EXPECT_EQ(far->flightPath.keys().front().value, math::Vector3(300.0f, 400.0f, -200.0f));
    // The 10 taken off both coordinates equals half the 20 x 20 picture, so y is 600 - 10 = 590.
    EXPECT_EQ(far->flightTarget, math::Vector3(60.0f - 204.0f - 10.0f, 590.0f, 0.0f));
    float length = 0.0f, fromFirstKey = 0.0f;
    math::Vector3 previous(0.0f, 0.0f, 0.0f);
    for (int i = 0; i <= 16; ++i) {
        const math::Vector3 at = far->flightPath.getGlobalFrame(float(i) / 16.0f);
        length += (at - previous).Length();
        // The step at i = 0 is the leg from the origin, left out here so that both ways of
        // measuring can be compared.
        if (i > 0)
            fromFirstKey += (at - previous).Length();
        previous = at;
    }
    EXPECT_NEAR(far->flightSpeed, 1000.0f / length, 1e-4f);
    EXPECT_GT(1000.0f / fromFirstKey, 1.2f) << "measured from the first key it would be capped";

    // A short hop near the origin: the measure is short, the speed capped.
    picture("near", 20, 20);
    const auto hop = make<ISpyPurchase>("<picture textureId='near' x='0' y='0' objectId='h' name='H'/>");
    // The target works out as (224 - 204 - 10, 20 - 10) = (10, 10), next to the item at (0, 0).
    hop->OnMessage(findAt(IPoint(224, 20)));
    EXPECT_FLOAT_EQ(hop->flightSpeed, 1.2f);
}

TEST_F(PurchaseFlight, AFoundItemRisesFliesLandsOnceAndTellsTheBoard)
{
    const auto item = purchase(30, 100);
    item->OnMessage(findAt(IPoint(60, 600)));
    EXPECT_EQ(item->state, ISpyPurchase::Rising);
    EXPECT_NE(item->trail, nullptr);

    const float dt = 0.01f;
    int rising = 0;
    while (item->state == ISpyPurchase::Rising) {
        item->Update(dt);
        ++rising;
        if (item->state == ISpyPurchase::Rising) {
            EXPECT_LE(item->lift, 20.0f);
        }
    }
    // 1 / 1.2 is 0.833 s, or 83.3 frames of 0.01 s, so the 84th frame completes the rise.
    EXPECT_EQ(rising, 84) << "1 / 1.2 s";
    EXPECT_EQ(item->state, ISpyPurchase::Flying);
    EXPECT_FLOAT_EQ(item->lift, 20.0f);
    EXPECT_TRUE(item->glowOn);

    const int flying = flyUntilGone(*item, dt);
    // The capped speed also needs 83.3 frames; 83 leaves room for rounding.
    EXPECT_GE(flying, 83) << "at most 1.2 of the way a second";
    EXPECT_EQ(item->flightPosition, item->flightTarget);
    EXPECT_FLOAT_EQ(item->scale, 0.8f);
    EXPECT_FLOAT_EQ(item->flightAngle, item->endAngle);
    EXPECT_FLOAT_EQ(item->shadowFade, 1.0f);
    // Frames after the end must not report the landing again.
    for (int i = 0; i < 50; ++i)
        item->Update(dt);
    ASSERT_EQ(CountNamed(board.received, "OnEndFlyItem"), 1);
    EXPECT_EQ(board.received.back().getData(), "cup");
    EXPECT_TRUE(item->IsTaken());
}

TEST_F(PurchaseFlight, WithoutATrailOrALandingPointTheItemStillBehaves)
{
    EffectLibrary::Instance().clear();
    const auto item = purchase(20, 20);
    // Without a landing point the item has nowhere to fly, so it must stay in play and can still
    // be found later.
    Message noPoint("FindPurchase");
    item->OnMessage(noPoint);
    EXPECT_EQ(item->state, ISpyPurchase::Placed);
    EXPECT_TRUE(logHas("without \"pos\"")) << logged();

    // The trail would be created at this moment, which is why the library had to be emptied before
    // it.
    item->AcceptMessage(findAt(IPoint(500, 300)));
    EXPECT_EQ(item->trail, nullptr);
    flyUntilGone(*item, 0.02f);
    EXPECT_EQ(CountNamed(board.received, "OnEndFlyItem"), 1);
}

// The slide covers 230 a second to the left. At 0.25 s that is 57.5 less a swing of 69, which puts
// the item 11.5 to the right of its start; at 0.75 s it is 172.5 with no swing left. The three
// steps add up to exactly 1 in floating point, so the last one ends the slide. Unlike a flight, it
// does not report to the board.
TEST_F(PurchaseFlight, ASlideRunsLeftForOneSecondAndEnds)
{
    const auto item = purchase(20, 20);
    item->state = ISpyPurchase::Sliding;
    item->slideStart = math::Vector3(600.0f, 300.0f, 0.0f);
    item->Update(0.25f);
    EXPECT_NEAR(item->flightPosition.x, 600.0f - (57.5f - 69.0f), 1e-3f) << "a swing back first";
    item->Update(0.5f);
    EXPECT_NEAR(item->flightPosition.x, 600.0f - 172.5f, 1e-3f);
    item->Update(0.25f);
    EXPECT_EQ(item->state, ISpyPurchase::Gone);
    EXPECT_EQ(CountNamed(board.received, "OnEndFlyItem"), 0);
}

TEST_F(PurchaseFlight, APlacedItemDrawsWhereItLiesAndAGoneOneNotAtAll)
{
    const auto item = purchase(20, 20);
    clear();
    item->Draw();
    EXPECT_GT(pixel(310, 410).r, 200);
    // The picture covers x from 300 to 319, so 325 lies just outside it.
    EXPECT_EQ(pixel(325, 410).r, 0);
    item->Hide();
    clear();
    item->Draw();
    EXPECT_EQ(pixel(310, 410).r, 0);

    // Rising: drawn about its centre at its own place, a little larger.
    item->SetActive(true);
    // Hide left the item gone, so SetActive has to bring it back before it can be found again.
    item->OnMessage(findAt(IPoint(700, 300)));
    // Well inside the 0.83 s rise, when the item is still at its place but already enlarged.
    item->Update(0.2f);
    EXPECT_GT(item->scale, 1.0f);
    clear();
    item->Draw();
    EXPECT_GT(pixel(310, 410).r, 200);
    // Growth is about the centre, so a larger picture spills over its right edge at 320.
    EXPECT_GT(pixel(320, 410).r, 200) << "grown past its right edge";
}

} // namespace
