// The help overlay's darkening: the rectangles that cover the screen around
// its shade pictures, worked out from a "Rects" element or from the
// pictures' rectangles, and what the set draws.
#include <gtest/gtest.h>

#include <set>

#include "InterfaceTestSupport.h"
#include "Interface/FadeRectSet.h"
#include "Interface/FadeTexture.h"
#include "math/Random.h"

// Where gtest looks for a rectangle's printer.
static void PrintTo(const IRect& r, std::ostream* out)
{
    *out << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}

namespace {

using Rects = std::vector<IRect>;

// How often each cell of the grid the rectangles' edges cut the target
// into is covered; cells outside the target are left out.
struct Coverage
{
    int holes = 0;
    int overlaps = 0;
};

Coverage Cover(const Rects& rects, int width, int height)
{
    std::set<int> xs{0, width}, ys{0, height};
    for (const IRect& r : rects) {
        xs.insert({r.x, r.x + r.width});
        ys.insert({r.y, r.y + r.height});
    }
    Coverage c;
    for (auto x = xs.begin(); std::next(x) != xs.end(); ++x) {
        for (auto y = ys.begin(); std::next(y) != ys.end(); ++y) {
            if (*x < 0 || *std::next(x) > width || *y < 0 || *std::next(y) > height)
                continue;
            // Twice the cell's middle, to stay in integers.
            const int mx = *x + *std::next(x), my = *y + *std::next(y);
            int n = 0;
            for (const IRect& r : rects)
                n += 2 * r.x < mx && mx < 2 * (r.x + r.width) && 2 * r.y < my && my < 2 * (r.y + r.height);
            c.holes += n == 0;
            c.overlaps += n > 1;
        }
    }
    return c;
}

TEST(FadeRects, WithoutPicturesOneRectangleCoversTheTarget)
{
    EXPECT_EQ(FadeRectSet::CoverAround({}, 1024, 768), (Rects{IRect(0, 0, 1024, 768)}));
}

TEST(FadeRects, OnePictureIsFramedByFiveRectanglesInWalkOrder)
{
    const Rects got = FadeRectSet::CoverAround({IRect(100, 100, 50, 50)}, 1024, 768);
    const Rects want{IRect(100, 100, 50, 50), IRect(0, 0, 100, 768),  IRect(150, 100, 874, 668),
                     IRect(100, 150, 50, 618), IRect(100, 0, 50, 100), IRect(150, 0, 874, 100)};
    EXPECT_EQ(got, want);
}

// A picture in the screen's corner takes that corner: the walk must not lay
// a shade rectangle over it.
TEST(FadeRects, APictureInTheCornerIsNotShadedOver)
{
    const Rects got = FadeRectSet::CoverAround({IRect(0, 0, 100, 50)}, 1024, 768);
    const Coverage c = Cover(got, 1024, 768);
    EXPECT_EQ(c.holes, 0);
    EXPECT_EQ(c.overlaps, 0);
}

// Pictures that stay apart and inside the target, on a grid (so that their
// edges line up with each other's and the target's) and anywhere.
TEST(FadeRects, RandomPicturesAreCoveredAroundWithoutGapOrOverlap)
{
    math::SeedRandom(40);
    for (int trial = 0; trial < 400; ++trial) {
        const bool onGrid = trial % 2 == 0;
        Rects pictures;
        const int wanted = RandomBetween(1, 9);
        for (int tries = 0; int(pictures.size()) < wanted && tries < 200; ++tries) {
            IRect r;
            if (onGrid) {
                r.width = 64 * RandomBetween(1, 4);
                r.height = 64 * RandomBetween(1, 4);
                r.x = 64 * RandomBetween(0, (1024 - r.width) / 64 + 1);
                r.y = 64 * RandomBetween(0, (768 - r.height) / 64 + 1);
            } else {
                r.width = RandomBetween(5, 300);
                r.height = RandomBetween(5, 300);
                r.x = RandomBetween(0, 1024 - r.width + 1);
                r.y = RandomBetween(0, 768 - r.height + 1);
            }
            bool apart = true;
            for (const IRect& p : pictures)
                apart = apart && (r.x + r.width <= p.x || p.x + p.width <= r.x || r.y + r.height <= p.y ||
                                  p.y + p.height <= r.y);
            if (apart)
                pictures.push_back(r);
        }
        const Rects got = FadeRectSet::CoverAround(pictures, 1024, 768);
        SCOPED_TRACE("trial " + std::to_string(trial));
        ASSERT_TRUE(std::equal(pictures.begin(), pictures.end(), got.begin())) << "the pictures come first";
        for (std::size_t i = pictures.size(); i < got.size(); ++i)
            ASSERT_TRUE(got[i].width > 0 && got[i].height > 0) << ::testing::PrintToString(got[i]);
        const Coverage c = Cover(got, 1024, 768);
        ASSERT_EQ(c.holes, 0);
        ASSERT_EQ(c.overlaps, 0);
    }
}

class FadeRectLoading : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FilePicture("frHole", 50, 50);
        FilePicture("frWide", 200, 40);
    }
    GlobalLogCapture log;
};

TEST_F(FadeRectLoading, TexturesBecomePicturesOtherTypesAreSkippedAndIncompleteOnesLogged)
{
    XmlText xml("<Rects><Rect type='Texture' textureId='frHole' x='100' y='100'/><Rect type='Frame' x='5'/>"
                "<Rect textureId='frWide'/><Rect type='Texture' x='3' y='4'/>"
                "<Rect type='Texture' textureId='frWide' x='600' y='300'/></Rects>");
    FadeRectSet set;
    set.Load(xml.root());
    ASSERT_GE(set.rects.size(), 2u);
    EXPECT_EQ(set.rects[0], IRect(100, 100, 50, 50));
    EXPECT_EQ(set.rects[1], IRect(600, 300, 200, 40));
    ASSERT_EQ(set.items.size(), set.rects.size());
    EXPECT_NE(dynamic_cast<FadeTexture*>(set.items[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<FadeTexture*>(set.items[1].get()), nullptr);
    for (std::size_t i = 2; i < set.items.size(); ++i) {
        EXPECT_EQ(dynamic_cast<FadeTexture*>(set.items[i].get()), nullptr) << "a plain shade rectangle";
        EXPECT_EQ(set.items[i]->GetRect(), set.rects[i]);
    }
    const Coverage c = Cover(set.rects, 1024, 768);
    EXPECT_EQ(c.holes, 0);
    EXPECT_EQ(c.overlaps, 0);
    const std::string logged = log.logged();
    EXPECT_NE(logged.find("without \"type\""), std::string::npos) << logged;
    EXPECT_NE(logged.find("without \"textureId\""), std::string::npos) << logged;
}

TEST_F(FadeRectLoading, NoElementEmptiesTheSet)
{
    XmlText xml("<Rects><Rect type='Texture' textureId='frHole' x='100' y='100'/></Rects>");
    FadeRectSet set;
    set.Load(xml.root());
    ASSERT_FALSE(set.items.empty());
    set.Load(nullptr);
    EXPECT_TRUE(set.rects.empty());
    EXPECT_TRUE(set.items.empty());
}

class FadeRectDrawing : public DeviceTest
{
};

// White under everything: the shade halves it, the picture shows as it is.
TEST_F(FadeRectDrawing, TheShadeDarkensAtHalfAlphaAroundThePicture)
{
    FileDevicePicture(*dev, "frRed", 40, 40, [](int, int) { return 0xFFFF0000u; });
    XmlText xml("<Rects><Rect type='Texture' textureId='frRed' x='300' y='200'/></Rects>");
    FadeRectSet set;
    set.Load(xml.root());
    WhiteScreen(*dev);
    set.Draw();
    EXPECT_TRUE(near(pixel(320, 220), Rgb{255, 128, 128})) << "the picture, also at half alpha";
    for (const IPoint p : {IPoint(10, 10), IPoint(320, 100), IPoint(1000, 700), IPoint(320, 500)})
        EXPECT_TRUE(near(pixel(p.x, p.y), Rgb{128, 128, 128}, 3)) << p.x << ", " << p.y;
}

} // namespace
