// The butterfly on a step clock: the points it reads, the wave of the mouse
// that scares it, the flight to a point far enough away (or none), the box
// that holds it until it opens, its grey on the device, the turn of its
// figure over a flight, and the findable flight once it is found.
#include <cmath>
#include <string>
#include <vector>

#include "Core/InputState.h"
#include "ISpy/ISpyButterfly.h"
#include "ItemTestSupport.h"

namespace {

// A 20 x 40 white wing at (100, 100): the body's axis is the board column
// 110, the near zone runs from y 120 to 160 within 20 of it, the alert zone
// 120 around (110, 120).
class ButterflyItem : public ItemTest
{
protected:
    // The input state is global, so it is emptied before and after each test; a mouse place left
    // by one test could otherwise count towards a wave in the next. The client height of 768 goes
    // with the 767 in frame().
    void SetUp() override
    {
        ItemTest::SetUp();
        picture("wing", 20, 40);
        Core::inputState.reset();
        Core::inputState.setClientSize(1024, 768);
    }
    void TearDown() override
    {
        Core::inputState.reset();
        ItemTest::TearDown();
    }

    // Point n as its four attributes.
    static std::string point(int n, float x, float y, float s = 1.0f, float bright = 1.0f)
    {
        // std::to_string prints six decimals, so point(2, 100, 0) gives x2='100.000000'
        // y2='0.000000' s2='1.000000' bright2='1.000000'. The leading space lets several points be
        // joined as they are.
        const std::string d = std::to_string(n);
        return " x" + d + "='" + std::to_string(x) + "' y" + d + "='" + std::to_string(y) + "' s" + d + "='" +
               std::to_string(s) + "' bright" + d + "='" + std::to_string(bright) + "'";
    }
    std::unique_ptr<ISpyButterfly> butterfly(const std::string& attributes)
    {
        return make<ISpyButterfly>("<picture textureId='wing' x='100' y='100' objectId='fly' name='Butterfly'>"
                                   "<attributes type='Butterfly' " +
                                   attributes + "/></picture>");
    }
    // Home and a point 100 to the right.
    std::unique_ptr<ISpyButterfly> twoPoints(const std::string& more = "")
    {
        // Coordinates are offsets from the picture's own place: with the picture at (100, 100),
        // the second point puts it at (200, 100).
        return butterfly(point(1, 0, 0) + point(2, 100, 0) + " " + more);
    }

    // The mouse at a board point, then one frame.
    static void frame(ISpyButterfly& fly, const IPoint& mouse, float dt = 0.05f)
    {
        // The board is shifted right by the field offset, and the input takes y counted from the
        // bottom of the 768 rows: board y 130 goes in as 637. UpdateFlight is called directly, so
        // one frame is exactly one step of dt.
        const IPoint screen = mouse + IPoint(GetFieldOffsetX(), 0);
        Core::inputState.OnMouse(screen.x, 767 - screen.y);
        fly.UpdateFlight(dt);
    }
    // In, out and in again, each step one frame of dt.
    static void wave(ISpyButterfly& fly, float dt = 0.05f)
    {
        // kAlert is 80 below the zone's centre (110, 120), so it is out of the near zone but still
        // within the alert radius of 120. These three steps are just enough for a scare.
        for (const IPoint& at : {kNear, kAlert, kNear})
            frame(fly, at, dt);
    }
    // Time advances in whole steps of 0.05 s. Callers ask for 2.1 s to get safely past the 2 s
    // that a flight of 100 units takes.
    static void flyOn(ISpyButterfly& fly, float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 0.05f)
            fly.UpdateFlight(0.05f);
    }

    static const IPoint kNear, kAlert, kOutside;
};

// These places fit only a butterfly sitting at home. Its zones move with it, so after a flight the
// tests work from topLeft instead.
const IPoint ButterflyItem::kNear(110, 130);
const IPoint ButterflyItem::kAlert(110, 200);
const IPoint ButterflyItem::kOutside(500, 500);

TEST_F(ButterflyItem, ItReadsPointsOneToNineUntilTheFirstIncompleteOne)
{
    std::string ten;
    for (int n = 1; n <= 9; ++n)
        ten += point(n, float(n) * 30.0f, 0, 1, 1);
    // The tenth point is complete, so only the limit of nine can keep it out.
    ten += " x10='1' y10='1' s10='1' bright10='1'";
    // Point 3 lacks its size. Point 4 is complete but must stay unread, because the list ends at
    // the first gap and does not close over it.
    const std::string gap = point(1, 0, 0) + point(2, 50, 0) + " x3='90' y3='0' bright3='1'" + point(4, 120, 0);
    const struct
    {
        const char* what;
        std::string attributes;
        int count;
    } cases[] = {{"ten points", ten, 9}, {"no s3", gap, 2}, {"one", point(1, 5, 7, 0.5f, 0.3f), 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto fly = butterfly(c.attributes);
        EXPECT_EQ(fly->pointCount, c.count);
        ASSERT_EQ(int(fly->points.size()), c.count);
        EXPECT_EQ(fly->brights.size(), fly->points.size());
    }
    auto one = butterfly(point(1, 5, 7, 0.5f, 0.3f));
    // current keeps the offset in x and y and the size in z; topLeft is home plus that offset, 100
    // + 5 and 100 + 7.
    EXPECT_EQ(one->current, math::Vector3(5.0f, 7.0f, 0.5f));
    EXPECT_EQ(one->topLeft, IPoint(105, 107)) << "it starts on its first point";
    EXPECT_EQ(one->homeTopLeft, IPoint(100, 100));
    // The curves must answer before any flight has started, with the first point's size and
    // brightness. A path of no length must not turn the bank into a NaN either.
    EXPECT_FLOAT_EQ(one->sizeCurve.getGlobalFrame(0.0f), 0.5f);
    EXPECT_FLOAT_EQ(one->brightCurve.getGlobalFrame(0.0f), 0.3f);
    EXPECT_TRUE(std::isfinite(one->bankCurve.getGlobalFrame(0.5f)));

    auto level = butterfly(point(1, 0, 0));
    EXPECT_FLOAT_EQ(level->bankCurve.getGlobalFrame(0.5f), 0.0f) << "a flight of no length keeps it level";
    auto none = butterfly("");
    EXPECT_EQ(none->pointCount, 1);
    EXPECT_TRUE(logHas("the butterfly \"fly\" has no point 1")) << logged();
}

TEST_F(ButterflyItem, InOutAndInWithinAFifthOfASecondEachScaresIt)
{
    auto quick = twoPoints();
    frame(*quick, kOutside);
    wave(*quick);
    EXPECT_EQ(quick->flightState, ISpyButterfly::InFlight);
    EXPECT_EQ(quick->target, math::Vector3(100.0f, 0.0f, 1.0f)) << "the only point far enough away";
    EXPECT_NEAR(quick->duration, 2.0f, 1e-3f) << "50 units a second";

    auto slow = twoPoints();
    // Five frames of 0.05 s at each place put 0.25 s between crossings, over the limit of 0.2 s.
    // Five crossings are more than a scare takes, so it is the lapsed timer that keeps it perched.
    for (const IPoint& at : {kNear, kAlert, kNear, kAlert, kNear})
        for (int i = 0; i < 5; ++i)
            frame(*slow, at);
    EXPECT_EQ(slow->flightState, ISpyButterfly::Perched) << "a quarter of a second between steps";

    // Outside the alert zone the count and its timer wait.
    auto paused = twoPoints();
    frame(*paused, kNear);
    // A full second outside is five times the limit, yet the first crossing still counts, and the
    // two that follow complete the three.
    for (int i = 0; i < 20; ++i)
        frame(*paused, kOutside);
    EXPECT_EQ(paused->crossings, 1);
    frame(*paused, kAlert);
    frame(*paused, kNear);
    EXPECT_EQ(paused->flightState, ISpyButterfly::InFlight);
}

TEST_F(ButterflyItem, AFlightEndsOnItsPointAndNeedsAPointFarEnoughAway)
{
    auto fly = twoPoints();
    wave(*fly);
    ASSERT_EQ(fly->flightState, ISpyButterfly::InFlight);
    flyOn(*fly, 2.1f);
    EXPECT_EQ(fly->flightState, ISpyButterfly::Perched);
    EXPECT_NEAR(fly->current.x, 100.0f, 0.5f);
    EXPECT_NEAR(fly->current.y, 0.0f, 8.0f) << "give or take a wing beat";
    // topLeft is in whole pixels, so the fraction of current is cut off before comparing. position
    // has to move by the same offset as topLeft.
    EXPECT_EQ(fly->topLeft.x - fly->homeTopLeft.x, int(fly->current.x));
    EXPECT_EQ(fly->position - fly->homePosition, fly->topLeft - fly->homeTopLeft);

    // The mouse still stands at kNear, about 100 from the body's new place and so inside the alert
    // zone. It is taken away before the next waves begin.
    frame(*fly, kOutside);
    for (int i = 0; i < 3; ++i) {
        // The same spot on the body as kNear, worked out anew each round because the butterfly has
        // moved. The point 60 lower is 70 from the body's centre: alert, but not near.
        const IPoint onIt = fly->topLeft + IPoint(10, 30);
        for (const IPoint& at : {onIt, onIt + IPoint(0, 60), onIt})
            frame(*fly, at);
        ASSERT_EQ(fly->flightState, ISpyButterfly::InFlight) << i;
        EXPECT_GE(std::fabs(fly->target.x - fly->current.x), 20.0f) << "never to where it sits";
        flyOn(*fly, 2.1f);
    }

    // Nowhere 20 away on an axis: it stays, and the choice ends.
    auto cramped = butterfly(point(1, 0, 0) + point(2, 10, 19) + point(3, -19, -5));
    // The point (10, 19) is about 21.5 away in a straight line but less than 20 on either axis, so
    // the distance is judged per axis. With no candidate, the choice must still return.
    cramped->StartFlight();
    EXPECT_EQ(cramped->flightState, ISpyButterfly::Perched);
    wave(*cramped);
    EXPECT_EQ(cramped->flightState, ISpyButterfly::Perched);
    auto single = butterfly(point(1, 0, 0));
    wave(*single);
    EXPECT_EQ(single->flightState, ISpyButterfly::Perched);
}

TEST_F(ButterflyItem, InItsBoxItIsUnseenUntilTheBoxOpensThenFliesOnceAndStays)
{
    auto fly = twoPoints("parentBox='chest'");
    EXPECT_FALSE(fly->IsPointInside(IPoint(110, 120))) << "not found while unseen";
    clear();
    fly->Draw();
    // Column 115 lies within the right wing, so a butterfly that was drawn would light this pixel.
    EXPECT_EQ(pixel(115, 120).r, 0);
    wave(*fly);
    EXPECT_EQ(fly->flightState, ISpyButterfly::Perched) << "never scared";

    // Neither another box's opening nor its own find message may let it out; the OpenBox must
    // carry the id given as parentBox.
    fly->AcceptMessage(Message("OpenBox", "other"));
    fly->AcceptMessage(Message("OnFindISpyItem", "fly"));
    EXPECT_TRUE(fly->inBox);
    fly->AcceptMessage(Message("OpenBox", "chest"));
    EXPECT_FALSE(fly->inBox);
    ASSERT_EQ(fly->flightState, ISpyButterfly::InFlight);
    const math::Vector3 first = fly->target;
    flyOn(*fly, 1.0f);
    // A repeated message halfway through must not send it elsewhere: after 2.1 s in all it has
    // landed, on the target it chose first.
    fly->AcceptMessage(Message("OpenBox", "chest"));
    flyOn(*fly, 1.1f);
    EXPECT_EQ(fly->flightState, ISpyButterfly::Perched);
    EXPECT_EQ(fly->target, first);

    fly->AcceptMessage(Message("OpenBox", "chest"));
    const IPoint onIt = fly->topLeft + IPoint(10, 30);
    // Six quick frames in and out are twice what scares a butterfly that never had a box.
    for (int i = 0; i < 3; ++i)
        for (const IPoint& at : {onIt, onIt + IPoint(0, 60)})
            frame(*fly, at);
    EXPECT_EQ(fly->flightState, ISpyButterfly::Perched) << "it stays where it landed";
    EXPECT_TRUE(fly->IsPointInside(onIt));

    // One with nowhere to go still comes out of its box.
    auto stay = butterfly(point(1, 0, 0) + " parentBox='chest'");
    stay->AcceptMessage(Message("OpenBox", "chest"));
    EXPECT_FALSE(stay->inBox);
    EXPECT_TRUE(stay->IsPointInside(IPoint(110, 120)));
}

TEST_F(ButterflyItem, ItsBrightnessDarkensOnlyBelowOne)
{
    const struct
    {
        float bright;
        int grey;
    } cases[] = {{0.5f, 128}, {0.25f, 64}, {1.0f, 255}, {1.5f, 255}};
    // The expected grey is brightness times 255: 0.5 gives 127.5 and 0.25 gives 63.75, within a
    // tolerance of 1. At 1.5 the white wing simply stays at 255.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bright);
        auto fly = butterfly(point(1, 0, 0, 1.0f, c.bright));
        clear();
        fly->Draw();
        EXPECT_NEAR(pixel(120, 120).r, c.grey, 1) << "the right wing";
        EXPECT_NEAR(pixel(100, 120).r, c.grey, 1) << "the left wing, mirrored about the body";
        // Wings 20 wide on either side of column 110 reach from 90 to 130, so 85 and 135 must stay
        // black.
        EXPECT_EQ(pixel(135, 120).r, 0);
        EXPECT_EQ(pixel(85, 120).r, 0);
    }
}

TEST_F(ButterflyItem, TheFigureTurnsByTheGlobalAngleAtRestAndIsUprightHalfwayThroughAFlight)
{
    auto turned = twoPoints("angleGlobal='40'");
    auto upright = twoPoints();
    // The figures as a grid of read-back pixels.
    const auto drawn = [this](ISpyButterfly& fly) {
        clear();
        fly.Draw();
        std::vector<int> grid;
        // Every third pixel is enough to tell a turned figure from an upright one, and the area
        // takes in both the start and the middle of the flight.
        for (int y = 40; y < 220; y += 3)
            for (int x = 40; x < 260; x += 3)
                grid.push_back(pixel(x, y).r);
        return grid;
    };
    EXPECT_NE(drawn(*turned), drawn(*upright)) << "perched at the start";
    for (ISpyButterfly* fly : {turned.get(), upright.get()}) {
        fly->StartFlight();
        ASSERT_EQ(fly->flightState, ISpyButterfly::InFlight);
        // Ten steps of 0.1 s are half of the 2 s flight. flightTime is a fraction of the whole, so
        // it reads 0.5 and not 1. Both butterflies take identical steps, which leaves the global
        // angle as the only possible difference between the pictures.
        for (int i = 0; i < 10; ++i)
            fly->UpdateFlight(0.1f);
        EXPECT_NEAR(fly->flightTime, 0.5f, 1e-4f);
    }
    EXPECT_EQ(drawn(*turned), drawn(*upright));
}

TEST_F(ButterflyItem, OnceFoundItFliesToItsCustomerAndLands)
{
    auto fly = twoPoints();
    wave(*fly);
    // One second is half the flight, so it is found in mid-air.
    flyOn(*fly, 1.0f);
    ASSERT_EQ(fly->flightState, ISpyButterfly::InFlight);
    Message find("FindPurchase");
    find.getVariables().setPoint("pos", IPoint(100, 600));
    fly->OnMessage(find);
    ASSERT_TRUE(fly->IsTaken());
    const math::Vector3 where = fly->current;
    // Update, not UpdateFlight, moves the found item. The limit of 200 frames, 4 s, ends the loop
    // even if the landing is never reported.
    for (int i = 0; i < 200 && !CountNamed(board.received, "OnEndFlyItem"); ++i)
        fly->Update(0.02f);
    EXPECT_EQ(CountNamed(board.received, "OnEndFlyItem"), 1);
    EXPECT_EQ(fly->current, where) << "its own flight stopped when it was found";
}

} // namespace
