// The ambient kinds: dust motes that live only on the opaque part of their
// mask, the column of light rays, and the clock whose hands follow a local
// time the test sets.
#include <algorithm>

#include "ISpy/DustInLight.h"
#include "ISpy/ISpyClock.h"
#include "ISpy/ISpyLightRays.h"
#include "ItemTestSupport.h"

namespace {

class AmbientItems : public ItemTest
{
protected:
    std::unique_ptr<DustInLight> dust(const std::string& attributes)
    {
        return make<DustInLight>("<picture textureId='dot' x='0' y='0' objectId='dust'><attributes type='DustInLight' "
                                 "Dot='dot' " +
                                 attributes + "/></picture>");
    }
};

std::tm At(int hour, int minute, int second = 0)
{
    std::tm t{};
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

TEST_F(AmbientItems, MoteSizesComeFromTheirRangeOnlyWhenBothEndsAreGiven)
{
    picture("dot", 4, 4);
    picture("LightMask1", 100, 100);
    const struct
    {
        const char* attributes;
        float low, high;
    } cases[] = {
        {"", 0.3f, 0.5f},
        {"scaleMin='1'", 0.3f, 0.5f},
        {"scaleMax='2'", 0.3f, 0.5f},
        {"scaleMin='1' scaleMax='2'", 1.0f, 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        const auto item = dust(c.attributes);
        ASSERT_EQ(item->motes.size(), 50u);
        for (const DustInLight::Mote& m : item->motes) {
            EXPECT_GE(m.size, c.low);
            EXPECT_LT(m.size, c.high);
        }
    }
}

TEST_F(AmbientItems, MotesLiveOnlyOnTheMaskAndAnEmptyMaskDropsThemWithOneLine)
{
    picture("dot", 4, 4);
    // Opaque on the left half only; beyond the picture counts as clear.
    picture("half", 100, 60, [](int x, int) { return x < 50 ? 0xFFFFFFFFu : 0u; });
    picture("clear", 100, 60, [](int, int) { return 0u; });

    const auto lit = dust("Mask='half' N='30'");
    ASSERT_EQ(lit->motes.size(), 30u);
    for (int frame = 0; frame < 300; ++frame) {
        lit->Update(0.05f);
        for (const DustInLight::Mote& m : lit->motes) {
            ASSERT_LT(m.x, 50.0f) << "frame " << frame;
            ASSERT_LT(m.y, 60.0f) << "frame " << frame;
            ASSERT_LT(m.phase, 1.0f);
        }
    }
    EXPECT_EQ(lit->motes.size(), 30u) << "every mote is renewed when its life ends";

    const auto dark = dust("Mask='clear' N='30'");
    EXPECT_TRUE(dark->motes.empty());
    dark->Update(0.1f);
    EXPECT_EQ(GlobalLogCapture::count(logged(), "has no opaque pixel where motes may go"), 1u) << logged();
    EXPECT_TRUE(logHas("the mask \"clear\" of the picture \"dust\"")) << logged();
}

TEST_F(AmbientItems, RaysStackFromTheBottomToTheTopOfTheirColumnAndExtraRaysStayAtTheTop)
{
    picture("p", 4, 4);
    const auto rays = make<ISpyLightRays>("<picture textureId='p' x='0' y='0' objectId='rays'><attributes "
                                          "type='LightRays' N='60' downX='10' downY='260' upY='450'/></picture>");
    ASSERT_EQ(rays->rays.size(), 60u);
    for (std::size_t i = 0; i < rays->rays.size(); ++i) {
        SCOPED_TRACE(i);
        const float y = i >= 40 ? 450.0f : 260.0f + 190.0f * float(i) / 40.0f;
        EXPECT_NEAR(rays->rays[i].y, y, 1e-3f);
        const float side = y > 400.0f ? 80.0f : (y < 340.0f ? -80.0f : 0.0f);
        EXPECT_FLOAT_EQ(rays->rays[i].x, side - 10.0f);
        EXPECT_FLOAT_EQ(rays->rays[i].slant, -18.0f);
    }
    EXPECT_FALSE(logHas("downX")) << logged();

    // The faint part of the rays comes up to 8 and stays there.
    for (int frame = 0; frame < 100; ++frame)
        rays->Update(0.05f);
    EXPECT_FLOAT_EQ(rays->dimAlpha, 8.0f);
    EXPECT_FLOAT_EQ(rays->brightAlpha, 32.0f);

    const auto unshifted = make<ISpyLightRays>(
        "<picture textureId='p' x='0' y='0' objectId='rays2'><attributes type='LightRays'/></picture>");
    EXPECT_EQ(unshifted->rays.size(), 40u);
    EXPECT_TRUE(logHas("the light rays \"rays2\" have no \"downX\"")) << logged();
}

TEST_F(AmbientItems, TheHandsFollowTheLocalTime)
{
    picture("dial", 80, 80);
    auto clock = make<ISpyClock>("<picture textureId='dial' x='0' y='0' objectId='clock'><attributes type='Clock' "
                                 "tx='40' ty='40' addY='4' Radius='30'/></picture>");
    const struct
    {
        std::tm time;
        float hour, minute, second;
    } cases[] = {
        {At(15, 30), 105.0f, 180.0f, 0.0f},
        {At(0, 0), 0.0f, 0.0f, 0.0f},
        {At(12, 0), 360.0f, 0.0f, 0.0f},
        {At(23, 45, 20), 352.5f, 270.0f, 120.0f},
    };
    for (const auto& c : cases) {
        clock->localTime = [&c] { return c.time; };
        const ISpyClock::HandAngles angles = clock->Angles();
        EXPECT_FLOAT_EQ(angles.hour, c.hour) << c.time.tm_hour << ":" << c.time.tm_min;
        EXPECT_FLOAT_EQ(angles.minute, c.minute) << c.time.tm_hour << ":" << c.time.tm_min;
        EXPECT_FLOAT_EQ(angles.second, c.second) << c.time.tm_hour << ":" << c.time.tm_min;
    }

    // The clock never flies: a find only keeps the frame time.
    clock->OnMessage([] {
        Message find("FindPurchase");
        find.getVariables().setPoint("pos", IPoint(10, 10));
        return find;
    }());
    clock->Update(0.25f);
    EXPECT_FLOAT_EQ(clock->frameTime, 0.25f);
    EXPECT_FLOAT_EQ(clock->progress, 0.0f);
    EXPECT_TRUE(board.received.empty());
}

TEST_F(AmbientItems, WithoutAllThreeHandPicturesTheHandsAreStripsOfTheRadius)
{
    picture("dial", 80, 80);
    // Red hand pictures that must not be used while one of the three is missing.
    picture("hour", 6, 20, [](int, int) { return 0xFFFF0000u; });
    picture("minute", 4, 28, [](int, int) { return 0xFFFF0000u; });
    auto clock = make<ISpyClock>("<picture textureId='dial' x='100' y='100' objectId='clock'><attributes type='Clock' "
                                 "h='hour' m='minute' tx='40' ty='40' addY='4' Radius='30'/></picture>");
    EXPECT_TRUE(clock->drawnHands);
    EXPECT_FLOAT_EQ(clock->handLength, 30.0f);
    clock->localTime = [] { return At(15, 30); };

    clear();
    clock->Draw();
    // The darkest of the few columns around a hand's line at a height.
    const auto darkest = [](int x, int y) {
        int least = 255;
        for (int dx = -2; dx <= 2; ++dx)
            least = std::min(least, pixel(x + dx, y).r);
        return least;
    };
    const int cx = 140, cy = 140; // the hands' centre on the screen
    // The second hand points up, the minute hand down, both drawn 4 short
    // of the centre; the hour hand stands at 105 degrees, not up or down.
    EXPECT_LT(darkest(cx, cy + 20), 200) << "second hand";
    EXPECT_LT(darkest(cx, cy + 24), 200) << "the second hand reaches its full length";
    EXPECT_GT(darkest(cx, cy + 28), 240) << "and no further";
    EXPECT_LT(darkest(cx, cy - 15), 200) << "minute hand";
    EXPECT_GT(darkest(cx - 15, cy), 240) << "nothing points left";
    int hour = 255; // along 105 degrees, 15 from the centre
    for (int dy = -2; dy <= 2; ++dy)
        hour = std::min(hour, pixel(cx + 14, cy - 4 + dy).r);
    EXPECT_LT(hour, 200) << "hour hand";
    for (int y = cy - 30; y <= cy + 30; ++y)
        for (int x = cx - 30; x <= cx + 30; ++x)
            ASSERT_FALSE(pixel(x, y).r > 200 && pixel(x, y).g < 60) << "a red hand picture at " << x << ", " << y;
}

} // namespace
