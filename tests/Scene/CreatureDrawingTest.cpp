// Birds and butterflies read back from the real device: the perspective
// camera shows the scene plane at scale 1, so each shows at its scene point.
#include "SceneDrawingTest.h"

#include "BirdTestSupport.h"
#include "Scene/BaseButterfly.h"

namespace {

class CreatureDrawing : public SceneDrawingTest
{
protected:
    // The threshold lies well above half brightness, so a point drawn at half alpha (about 128)
    // does not count as lit.
    bool lit(int x, int y) { return grey(x, y) > 200; }
};

TEST_F(CreatureDrawing, APerchedBirdShowsItsStandPictureAtItsPlace)
{
    // Each picture is filed opaque over its whole 20 x 20, so the edges measured below are those
    // of the quad, not of a shape inside the picture.
    for (const char* id : {"BirdRight9", "BirdRightRight9", "BirdBody9", "BirdStand9", "BirdHead9",
                           "BirdHeadLeft9"})
        White(id, 20, 20);
    std::vector<PointSet> sets;
    std::vector<GardenLeaves*> branches;
    XmlText xml(BirdElement(1, "9"));
    Bird bird(xml.root(), "Bird", 1, &sets, &branches);
    // Without these pictures the points around the stand picture stay dark, so each unlit check
    // below tests the stand picture's own edges.
    bird.shadow = bird.head = bird.headLeft = nullptr;
    bird.SetActive(true);
    bird.x = 300.0f;
    bird.y = 400.0f;
    bird.heading = 180.0f; // facing left: not mirrored
    // Draw has to pop each matrix it pushes. The depths of both stacks are taken first and
    // compared after the drawing.
    const int world = dev->GetMatrixStackDepth(1);
    const int projection = dev->GetMatrixStackDepth(2);
    bird.Draw();
    // The stand picture spans (300, 409) to (320, 429).
    EXPECT_TRUE(lit(301, 410));
    EXPECT_TRUE(lit(318, 427));
    // These four points lie two or three pixels outside the left, right, top and bottom edges, so
    // a small shift in any direction fails the test.
    EXPECT_FALSE(lit(298, 419));
    EXPECT_FALSE(lit(322, 419));
    EXPECT_FALSE(lit(310, 406));
    EXPECT_FALSE(lit(310, 432));
    EXPECT_EQ(dev->GetMatrixStackDepth(1), world);
    EXPECT_EQ(dev->GetMatrixStackDepth(2), projection);

    // The first drawing has to go, or its pixels would still light (310, 419). Mirrored about x =
    // 300, the span 300 to 320 becomes 280 to 300.
    clear();
    bird.heading = 0.0f; // facing right: mirrored about its place
    bird.Draw();
    EXPECT_TRUE(lit(290, 419));
    EXPECT_FALSE(lit(310, 419));
}

TEST_F(CreatureDrawing, AFlyingBirdShowsItsBodyAboutItsPlaceWithTheWingsBeside)
{
    for (const char* id : {"BirdRight8", "BirdRightRight8", "BirdStand8", "BirdHead8", "BirdHeadLeft8"})
        White(id, 20, 20);
    // The body is narrower than the wings: upright about x = 500 it reaches only 495 to 505, so
    // the points at 490 and 510 can be lit only by something beside it.
    White("BirdBody8", 10, 20);
    std::vector<PointSet> sets;
    std::vector<GardenLeaves*> branches;
    XmlText xml(BirdElement(1, "8"));
    Bird bird(xml.root(), "Bird", 1, &sets, &branches);
    bird.SetActive(true);
    bird.state = Bird::kFlying;
    bird.x = 500.0f;
    bird.y = 400.0f;
    bird.heading = 90.0f; // up the screen: the body stands upright
    bird.tilt = 0.0f;
    bird.Draw();
    EXPECT_TRUE(lit(500, 409));
    EXPECT_TRUE(lit(500, 417));
    EXPECT_TRUE(lit(490, 418)); // the wings beside the body, above its middle
    EXPECT_TRUE(lit(510, 418));
    EXPECT_FALSE(lit(500, 440));
    EXPECT_FALSE(lit(500, 380));
}

TEST_F(CreatureDrawing, AButterflyShowsBothWingsAboutItsPlaceAtItsAlpha)
{
    BaseButterfly butterfly("Butterfly");
    EXPECT_EQ(butterfly.x, 0.0f);
    EXPECT_EQ(butterfly.t, 1.0f);
    // The starting wait is checked as a range, from 0 up to but not including 10, because its
    // exact value is not fixed here.
    EXPECT_GE(butterfly.waitTimer, 0.0f);
    EXPECT_LT(butterfly.waitTimer, 10.0f);
    butterfly.Reset();
    EXPECT_EQ(butterfly.x, 1000.0f);
    EXPECT_EQ(butterfly.y, 300.0f);
    EXPECT_EQ(butterfly.yBound, 0.0f);
    butterfly.EndWait();
    EXPECT_EQ(butterfly.waitTimer, 0.0f);

    butterfly.texture = White("bf-wing", 20, 10);
    butterfly.x = 600.0f;
    butterfly.y = 300.0f;
    butterfly.yBound = -400.0f; // the depth key does not move it
    butterfly.tilt = 0.0f;
    butterfly.heading = 90.0f;
    const int world = dev->GetMatrixStackDepth(1);
    dev->ClearDepth();
    butterfly.Draw();
    EXPECT_TRUE(lit(590, 300));
    EXPECT_TRUE(lit(610, 300));
    EXPECT_FALSE(lit(625, 300));
    EXPECT_FALSE(lit(600, 308));

    // Both the picture and the depth are reset. Half-transparent white over the white already
    // there would stay at 255 and hide the alpha.
    clear();
    dev->ClearDepth();
    butterfly.appearAlpha = 0.5f;
    butterfly.Draw();
    // White at alpha 0.5 over black gives 0.5 x 255, about 128; the tolerance of 3 allows for
    // rounding in the blend.
    EXPECT_NEAR(grey(610, 300), 128, 3);
    EXPECT_EQ(dev->GetMatrixStackDepth(1), world);
}

} // namespace
