// The load screen's pictures: a sprite drawn by its corner and turned about
// its whole-pixel centre, and a cloud on its circle about (512, -2000),
// moving, tilting and coming back beyond the other edge.
#include "LoadScreenTestSupport.h"

#include <cmath>

#include "Screens/LSCloud.h"
#include "Screens/LSSprite.h"
#include "math/MathUtils.h"

namespace {

// Builds single sprites and clouds from small XML elements, advances or draws them, and compares
// their fields and the pixels on the black frame with values worked out by hand. The parsed
// elements stay in the fixture's list, so they outlive the objects a test body holds. Clouds are
// asked for by their centre, because the circle they travel on is defined by it, and the helper
// turns that into the corner the element carries.
class LoadSprites : public LoadScreenTest
{
protected:
    template <class Kind>
    std::unique_ptr<Kind> make(const std::string& element)
    {
        xmls.push_back(std::make_unique<XmlText>(element));
        return std::make_unique<Kind>(xmls.back()->root());
    }
    std::unique_ptr<LSCloud> cloud(float centreX, float centreY, float speed)
    {
        // "cloud" is 60 x 40: the corner lies (30, 20) from the centre.
        return make<LSCloud>(Object("Cloud", "cloud", centreX - 30.0f, centreY - 20.0f, 0.0f,
                                    "speed=\"" + std::to_string(speed) + "\""));
    }
    std::vector<std::unique_ptr<XmlText>> xmls;
};

TEST_F(LoadSprites, ASpriteStandsOnItsCornerInItsColourAndNeverChanges)
{
    auto sprite = make<LSSprite>(Object("Sprite", "red", 100.0f, 50.0f, 3.0f));
    EXPECT_EQ(sprite->width, 40);
    EXPECT_EQ(sprite->height, 20);
    EXPECT_FLOAT_EQ(sprite->bound, 3.0f);
    run(*sprite, 1.0f, 10);
    // Half alpha over black leaves 255 * 128 / 255 = 128 of red. The lit pixels run from (100, 50)
    // to (139, 69), so the three dark samples lie just past the left, right and upper edges.
    sprite->color = Color(255, 255, 255, 128);
    drawOnly(*sprite);
    EXPECT_TRUE(near(pixel(100, 50), {128, 0, 0}, 6)) << pixel(100, 50);
    EXPECT_TRUE(near(pixel(139, 69), {128, 0, 0}, 6));
    EXPECT_TRUE(isNear(99, 50, 0xFF000000u));
    EXPECT_TRUE(isNear(140, 50, 0xFF000000u));
    EXPECT_TRUE(isNear(100, 70, 0xFF000000u));
}

TEST_F(LoadSprites, AnOddWidthTurnsAboutTheWholePixelLeftOfItsMiddle)
{
    // 101 wide at x 200: turned half round about x 250 it covers 199 to 299.
    struct Case
    {
        float angle;
        int firstLit, lastLit;
    };
    // The pivot is 200 + 101 / 2 = 250 in whole numbers. A half turn sends x to 500 - x, so the
    // edges 200 and 301 become 300 and 199, one pixel further left than unturned.
    const Case cases[] = {{0.0f, 200, 300}, {math::Pi, 199, 299}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        auto sprite = make<LSSprite>(Object("Sprite", "odd", 200.0f, 300.0f, 0.0f));
        sprite->angle = c.angle;
        drawOnly(*sprite);
        EXPECT_TRUE(isNear(c.firstLit, 305, kWhiteArgb));
        EXPECT_TRUE(isNear(c.lastLit, 305, kWhiteArgb));
        EXPECT_TRUE(isNear(c.firstLit - 1, 305, 0xFF000000u));
        EXPECT_TRUE(isNear(c.lastLit + 1, 305, 0xFF000000u));
    }
}

TEST_F(LoadSprites, ACloudAtTheTopOfItsCircleMovesLeftAndTiltsByItsSpeed)
{
    auto c = cloud(512.0f, 600.0f, 20.0f);
    // The radius is 600 + 2000, the centre's distance from (512, -2000). One second at 0.02
    // radians then moves x by 2600 * sin(0.02), about 52 to the left.
    EXPECT_FLOAT_EQ(c->angularSpeed, 0.02f);
    EXPECT_NEAR(c->radius, 2600.0f, 1e-2f);
    EXPECT_NEAR(c->phase, math::Pi / 2.0f, 1e-5f);
    EXPECT_NEAR(c->halfDiagonal, std::sqrt(60.0f * 60.0f + 40.0f * 40.0f) / 2.0f, 1e-4f);

    c->Update(1.0f);
    EXPECT_NEAR(c->angle, 0.02f, 1e-6f);
    EXPECT_NEAR(c->center.x, 512.0f - 2600.0f * std::sin(0.02f), 0.05f);
    EXPECT_LT(c->center.y, 600.0f) << "it sinks towards the edge";
    EXPECT_NEAR(c->pos.x, c->center.x - 30.0f, 1e-3f);
    EXPECT_NEAR(c->pos.y, c->center.y - 20.0f, 1e-3f);
}

TEST_F(LoadSprites, ACloudGoneBeyondAnEdgeComesBackBeyondTheOtherAtTheSameHeight)
{
    struct Case
    {
        float speed;
        float startX;   // just inside the edge it travels towards
        float beyondX;  // where the centre comes back
    };
    const float half = std::sqrt(60.0f * 60.0f + 40.0f * 40.0f) / 2.0f;
    const Case cases[] = {{20.0f, -half + 1.0f, 1024.0f + half}, {-20.0f, 1024.0f + half - 1.0f, -half}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.speed);
        auto c = cloud(k.startX, 500.0f, k.speed);
        // Small steps until it is past the edge, then one step more.
        FPoint gone;
        for (int i = 0; i < 1000; ++i) {
            // Each step moves the centre about half a pixel, so it is caught less than a pixel
            // past the edge and its mirror image lies within 1 of beyondX.
            c->Update(0.01f);
            if (k.speed > 0 ? c->center.x < -half : c->center.x > 1024.0f + half) {
                gone = c->center;
                break;
            }
        }
        ASSERT_NE(gone.x, 0.0f) << "it never left";
        // The wrap comes in the update after the one that crossed the edge. A step of zero time
        // shows it without any travel mixed in.
        c->Update(0.0f);
        EXPECT_NEAR(c->center.x, 1024.0f - gone.x, 0.05f) << "the mirror image about x 512";
        EXPECT_NEAR(std::fabs(c->center.x - k.beyondX), 0.0f, 1.0f);
        EXPECT_NEAR(c->center.y, gone.y, 0.05f);
        c->Update(0.01f);
        // One comparison serves both directions: x must shrink for a positive speed and grow for a
        // negative one.
        EXPECT_EQ(k.speed > 0, c->center.x < 1024.0f - gone.x) << "it goes on the same way";
    }
}

TEST_F(LoadSprites, ACloudWithoutSpeedStandsStillAndNeverWraps)
{
    // The centre starts far beyond the left limit of about -36, where a moving cloud would be sent
    // to the other side.
    auto c = cloud(-200.0f, 500.0f, 0.0f);
    run(*c, 1.0f, 100);
    EXPECT_FLOAT_EQ(c->angle, 0.0f);
    EXPECT_NEAR(c->center.x, -200.0f, 0.05f);
    EXPECT_NEAR(c->center.y, 500.0f, 0.05f);
}

} // namespace
