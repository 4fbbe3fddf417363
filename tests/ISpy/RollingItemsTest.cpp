// The rolling items on a step clock: the mouse's push along the track and
// its cap, the bounce at the far end and the free pass at the start, the
// capped time step, the shake that leaves the hit test alone, the balloon's
// bounce and height limit, the floating ball's sway, and the data that
// would divide by zero or leave a wheel without its picture.
#include <cmath>

#include "ISpy/ISpyBubble.h"
#include "ISpy/ISpyRoll.h"
#include "ISpy/ISpyRollRotateWater.h"
#include "ItemTestSupport.h"

namespace {

// A 20 x 20 ball at (100, 100) on a track 100 units to the right; halfway
// along it covers x 150 to 170.
class RollingItems : public ItemTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, then the one picture that the items and the test
        // wheels name as their texture is registered.
        ItemTest::SetUp();
        picture("ball", 20, 20);
    }

    // The track runs from pos0 (0, 0) to pos1 (100, 0), relative to the picture's place. Extra
    // attributes are spliced into the same element and children become its child elements, such as
    // wheels. The type string and Item are given separately, so a caller must keep the two in
    // step.
    template <class Item>
    std::unique_ptr<Item> rolling(const std::string& type, const std::string& attributes = "",
                                  const std::string& children = "")
    {
        return make<Item>("<picture textureId='ball' x='100' y='100' objectId='ball1' name='Ball'>"
                          "<attributes type='" + type + "' pos0_x='0' pos0_y='0' pos1_x='100' pos1_y='0' " +
                          attributes + ">" + children + "</attributes></picture>");
    }

    // A stroke of dx (at most 15 either way) ending over the ball halfway
    // along its track.
    static void stroke(ISpyRollingItem& item, int dx)
    {
        // The first point gives the item something to measure from; the second, dx further on, is
        // the move that pushes.
        item.MouseMove(IPoint(160 - dx, 110));
        item.MouseMove(IPoint(160, 110));
    }
};

TEST_F(RollingItems, TheMouseOnlyPushesWhenItMovesAndThePushIsCapped)
{
    auto ball = rolling<ISpyRoll>("Roll", "AddV='50'");
    ball->MouseMove(IPoint(160, 110));
    ball->MouseMove(IPoint(160, 110));
    // Half a second of updates shows that two moves to the same point leave no hidden push: a new
    // item starts at rollPos 0.5 and stays there.
    for (int i = 0; i < 50; ++i)
        ball->Update(0.01f);
    EXPECT_FLOAT_EQ(ball->rollPos, 0.5f);
    EXPECT_FLOAT_EQ(ball->velocity, 0.0f);

    stroke(*ball, 10);
    ball->Update(0.01f);
    // The result is exactly 100, not 99, so the cap comes after the friction: 10 * 50 = 500, less
    // 1, then cut to 100.
    EXPECT_FLOAT_EQ(ball->velocity, 100.0f) << "500 pushed, capped at 100";
    EXPECT_GT(ball->rollPos, 0.5f) << "to larger x, toward the end";

    // A new item, so that no speed is left over from the first. The push of -10 * 0.5 = -5 stays
    // far below the cap, which lets the friction of 100 * 0.01 = 1 show.
    auto back = rolling<ISpyRoll>("Roll", "AddV='0.5'");
    stroke(*back, -10);
    back->Update(0.01f);
    EXPECT_FLOAT_EQ(back->velocity, -4.0f) << "-5 less the friction of 100 h";
}

TEST_F(RollingItems, ItBouncesFromTheEndWithABrakeAndPassesTheStartFreely)
{
    auto ball = rolling<ISpyRoll>("Roll");
    // One step from here crosses the end. The sign of rollPos tells the leg: 0 to 1 runs out, -1
    // to 0 runs back, and a positive velocity raises it on both legs. That is why the bounce flips
    // rollPos and not the velocity.
    ball->rollPos = 0.999f;
    ball->velocity = 100.0f;
    ball->Update(0.01f);
    EXPECT_FLOAT_EQ(ball->rollPos, -1.0f) << "still at the end, now running back";
    EXPECT_FLOAT_EQ(ball->velocity, 79.0f) << "friction 1, end brake 20";
    // At -1 the ball is drawn in the same place as at 1, so the flip causes no jump.
    EXPECT_EQ(ball->Shift(), IPoint(100, 0));

    // Across the start (where the sign changes), losing only friction.
    ball->rollPos = -0.001f;
    // 50 less the friction of 1 gives 49; the end's brake of 20 would leave 29.
    ball->velocity = 50.0f;
    ball->Update(0.01f);
    EXPECT_GT(ball->rollPos, 0.0f);
    EXPECT_FLOAT_EQ(ball->velocity, 49.0f);
}

TEST_F(RollingItems, AtTheStartTheMouseCannotPushAndLongFramesRunAsShortOnes)
{
    auto still = rolling<ISpyRoll>("Roll", "AddV='5'");
    // At the start the ball covers x 100 to 120, so both points below lie on it. Elsewhere on the
    // track this stroke of 10 would push by 10 * 5 = 50.
    still->rollPos = 0.0f;
    still->MouseMove(IPoint(105, 110));
    still->MouseMove(IPoint(115, 110));
    still->Update(0.01f);
    EXPECT_FLOAT_EQ(still->velocity, 0.0f);

    // Two equal items get the same speed and one update each. Equal results after 0.05 and 0.01
    // mean that the longer step counted for no more than 0.01.
    auto slow = rolling<ISpyRollRotate>("RollRotate");
    auto fast = rolling<ISpyRollRotate>("RollRotate");
    slow->velocity = fast->velocity = 60.0f;
    slow->Update(0.05f);
    fast->Update(0.01f);
    EXPECT_FLOAT_EQ(slow->velocity, fast->velocity);
    EXPECT_FLOAT_EQ(slow->rollPos, fast->rollPos);
}

TEST_F(RollingItems, TheShakeFollowsTheDistanceButNotTheHitTest)
{
    auto calm = rolling<ISpyRoll>("Roll");
    // The distance is near 50 halfway along the track, so the sine's argument is about 0.03 * 50 =
    // 1.5 radians, close to its peak, and the shake about 7.98.
    auto shaky = rolling<ISpyRoll>("Roll", "vibration='8' vibration_scale='0.03'");
    for (ISpyRoll* ball : {calm.get(), shaky.get()}) {
        ball->velocity = 50.0f;
        ball->Update(0.01f);
    }
    EXPECT_FLOAT_EQ(calm->shake, 0.0f);
    EXPECT_NEAR(shaky->shake, 8.0f * std::sin(0.03f * shaky->Rolled()), 1e-4f);
    // The shake must be large here, or the hit tests below would pass even if they followed it.
    EXPECT_GT(std::fabs(shaky->shake), 7.0f);
    // The picture's rows, not its shaken place, answer the mouse.
    const IPoint p = shaky->Shift();
    // Row 100 is the picture's top row and row 99 lies just above it. A hit area moved down by the
    // shake would miss the first point, and one moved up would take in the second, so either sign
    // is noticed.
    EXPECT_TRUE(shaky->IsPointInside(IPoint(100, 100) + p + IPoint(5, 0)));
    EXPECT_FALSE(shaky->IsPointInside(IPoint(100, 99) + p + IPoint(5, 0)));
    EXPECT_EQ(shaky->GetTopLeft(), IPoint(100, 100) + p);
}

TEST_F(RollingItems, ABalloonStartsAtItsLimitAndBouncesOffTheGround)
{
    // Twenty units of dy make one of height: 100 / 20 = 5 and 300 / 20 = 15. Without dy the limit
    // is 15 as well.
    const struct
    {
        const char* dy;
        float limit;
    } limits[] = {{nullptr, 15.0f}, {"300", 15.0f}, {"100", 5.0f}};
    for (const auto& c : limits) {
        // A null dy leaves the attribute out altogether, which is not the same case as an empty
        // value.
        auto balloon = rolling<ISpyBubble>("Bubble", c.dy ? std::string("dy='") + c.dy + "'" : std::string());
        EXPECT_FLOAT_EQ(balloon->heightLimit, c.limit) << (c.dy ? c.dy : "no dy");
        EXPECT_FLOAT_EQ(balloon->height, c.limit);
    }

    auto balloon = rolling<ISpyBubble>("Bubble");
    // The step adds gravity first, -500 - 10 = -510, which carries the balloon below the ground;
    // it is then set on 0 and sent up at 357.
    balloon->height = 0.001f;
    balloon->heightSpeed = -500.0f;
    balloon->Update(0.01f);
    EXPECT_FLOAT_EQ(balloon->height, 0.0f);
    EXPECT_FLOAT_EQ(balloon->heightSpeed, 0.7f * 510.0f) << "gravity 10, then 70 % back up";

    // Floating, it is hit where it floats; never while it flies.
    balloon->height = 2.0f;
    // A height of 2 lifts the picture by 2 * 20 = 40, so a point on the resting ball is moved up
    // by as much.
    const IPoint floating = IPoint(160, 105) - IPoint(0, 40);
    EXPECT_TRUE(balloon->IsPointInside(floating));
    balloon->state = ISpyPurchase::Flying;
    EXPECT_FALSE(balloon->IsPointInside(floating));
}

TEST_F(RollingItems, AFloatingBallSwaysOnlyWithANegativeSpeedScale)
{
    auto plain = rolling<ISpyRollRotateWater>("RollRotateWater");
    auto swaying = rolling<ISpyRollRotateWater>("RollRotateWater", "speed_scale='-2' path_scale='3'");
    for (ISpyRollRotateWater* ball : {plain.get(), swaying.get()}) {
        ball->velocity = -50.0f;
        for (int i = 0; i < 10; ++i)
            ball->Update(0.02f);
        // The tilt below is a sum over ten updates, so the ball must still be rolling after the
        // last of them.
        EXPECT_LT(ball->velocity, 0.0f);
    }
    EXPECT_FLOAT_EQ(plain->sway, 0.0f) << "drawn exactly as the plain rolling ball";
    // The tilt grows by the size of speed_scale per second: 0.2 s * 2 = 0.4. The sway is then 0.4
    // * 0.02 * 3 = 0.024, so both use the full update of 0.02.
    EXPECT_FLOAT_EQ(swaying->tilt, 10 * 0.02f * 2.0f);
    EXPECT_FLOAT_EQ(swaying->sway, swaying->tilt * 0.02f * 3.0f);

    // At rest the tilt relaxes to nothing.
    swaying->velocity = 0.0f;
    // In these 0.8 seconds the tilt of 0.4 must come to exactly 0, without swinging past it.
    for (int i = 0; i < 40; ++i)
        swaying->Update(0.02f);
    EXPECT_FLOAT_EQ(swaying->tilt, 0.0f);
}

TEST_F(RollingItems, ARadiusOfZeroIsReportedAndTheItemStaysStill)
{
    const std::string wheel0 = "<koleso x='0' y='0' texture='ball' radius='0'/>";
    auto ball = rolling<ISpyRollRotate>("RollRotate", "Radius='0'");
    auto cart = rolling<ISpyRoll>("Roll", "AddV='5'", wheel0);
    EXPECT_TRUE(logHas("\"ball1\" has \"Radius\" 0: it stays still")) << logged();
    EXPECT_TRUE(logHas("\"ball1\" has a wheel of radius 0: it stays still")) << logged();
    // The casts give the list one common type, since the two items are of different classes.
    for (ISpyRollingItem* item : {static_cast<ISpyRollingItem*>(ball.get()), static_cast<ISpyRollingItem*>(cart.get())}) {
        stroke(*item, 10);
        item->Update(0.01f);
        EXPECT_FLOAT_EQ(item->rollPos, 0.5f);
        clear();
        // Nothing is expected of the drawing except that it completes with a radius of 0.
        item->Draw();
    }
}

TEST_F(RollingItems, AWheelWithoutItsPictureOrRadiusMakesNoItem)
{
    const struct
    {
        const char* name;
        const char* wheel;
        bool made;
    } cases[] = {
        {"a whole wheel", "<koleso x='2' y='3' texture='ball' radius='4'/>", true},
        {"no texture", "<koleso x='2' y='3' radius='4'/>", false},
        {"no radius", "<koleso x='2' y='3' texture='ball'/>", false},
    };
    // The whole wheel comes first, so no message from a failing case can be in the log when its
    // absence is checked.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PictureXml element(std::string("<picture textureId='ball' x='0' y='0' objectId='cart'><attributes type='Roll' "
                                       "pos0_x='0' pos0_y='0' pos1_x='9' pos1_y='0'>") +
                           c.wheel + "</attributes></picture>");
        bool findable = false;
        // The board is asked directly because an empty result is an expected outcome here.
        const ISpyItemPtr item = board.CreateItem(element.root(), findable);
        EXPECT_EQ(bool(item), c.made);
        EXPECT_EQ(logHas("a wheel of the picture \"cart\""), !c.made) << logged();
    }
}

} // namespace
