// The lawn: its leaves scattered on the picture's opaque pixels, their
// flight, the picture fading in leaf by leaf while it is bought, its aura
// and what it saves.
#include "SceneDrawingTest.h"

#include "Scene/GardenGazone.h"
#include "math/Random.h"

namespace {

// A lawn of the id's picture at (100, 100).
std::unique_ptr<GardenGazone> Lawn(const std::string& texId, const std::string& keys = "")
{
    FileMask("Listik", 8, 8); // the leaves' picture
    XmlText xml("<Object type='Gazone' texID='" + texId + "' x='100' y='100' yBound='0' " + keys + "/>");
    return std::make_unique<GardenGazone>(xml.root(), "Lawn");
}

TEST(Lawn, APauseOtherThanMinus1000BecomesTheLawnsBuyPause)
{
    CreatorScope creator;
    FileMask("lw-grass", 10, 10);
    XmlText xml("<Object type='Gazone' texID='lw-grass' x='0' y='0' yBound='0' buyPause='2'>"
                "<Children><Child name='Stone' type='Plain' x='0' y='0' yBound='0'/></Children></Object>");
    GardenGazone lawn(xml.root(), "Lawn");
    lawn.StartBuying(true, -1000.0f);
    EXPECT_FLOAT_EQ(lawn.buyPause, 2.0f);
    EXPECT_FLOAT_EQ(lawn.buyCountdown, 2.0f);
    EXPECT_FLOAT_EQ(lawn.lawnAlpha, 0.0f);
    EXPECT_TRUE(lawn.buying);
    EXPECT_FALSE(lawn.GetChildren().at(0)->buying); // children are not armed
    lawn.StartBuying(true, 3.0f);
    EXPECT_FLOAT_EQ(lawn.buyPause, 3.0f);
    EXPECT_FLOAT_EQ(lawn.buyCountdown, 3.0f);
}

TEST(Lawn, LeavesLandOnlyOnOpaquePixels)
{
    // Opaque on the left half only; 40 x 50 x 0.013 = 26 tries.
    FileMask("lw-half", 40, 50, [](int x, int) { return x < 20; });
    auto lawn = Lawn("lw-half");
    math::SeedRandom(5);
    lawn->ScatterLeaves();
    EXPECT_GT(lawn->leafCount, 5);
    EXPECT_LT(lawn->leafCount, 26);
    EXPECT_EQ(lawn->leafCount, static_cast<int>(lawn->leaves.size()));
    for (const GazoneLeaf& leaf : lawn->leaves) {
        const float spotX = leaf.xPath.getGlobalFrame(1.0f);
        const float spotY = leaf.yPath.getGlobalFrame(1.0f);
        EXPECT_LT(spotX, 20.0f);
        EXPECT_GE(spotY, 0.0f);
        // From up to 60 off, 10 above its spot halfway, fading in over the first quarter.
        EXPECT_LE(std::abs(leaf.xPath.getGlobalFrame(0.0f) - spotX), 60.0f);
        EXPECT_FLOAT_EQ(leaf.yPath.getGlobalFrame(0.5f), spotY + 10.0f);
        EXPECT_FLOAT_EQ(leaf.alphaPath.getGlobalFrame(0.0f), 0.0f);
        EXPECT_FLOAT_EQ(leaf.alphaPath.getGlobalFrame(0.25f), 255.0f);
        EXPECT_GE(leaf.delay, 0.0f);
        EXPECT_LT(leaf.delay, 0.6f);
        EXPECT_GE(leaf.speed, 0.5f);
        EXPECT_LT(leaf.speed, 1.3f);
        EXPECT_GE(leaf.scale, 0.2f);
        EXPECT_LT(leaf.scale, 0.4f);
    }
    // The same seed scatters the same lawn.
    math::SeedRandom(5);
    auto again = Lawn("lw-half");
    again->ScatterLeaves();
    ASSERT_EQ(again->leaves.size(), lawn->leaves.size());
    EXPECT_EQ(again->leaves.back().delay, lawn->leaves.back().delay);
}

TEST(Lawn, ThePictureGainsATenthPerLandedLeafOfTen)
{
    FileMask("lw-ten", 10, 77); // 770 x 0.013: ten leaves
    auto lawn = Lawn("lw-ten", "buyPause='0.5'");
    lawn->StartBuying(true, -1000.0f);
    ASSERT_EQ(lawn->leafCount, 10);
    lawn->Update(0.25f);
    lawn->Update(0.25f);
    EXPECT_EQ(lawn->leaves.size(), 10u); // the pause: no leaf moves
    for (const GazoneLeaf& leaf : lawn->leaves)
        EXPECT_EQ(leaf.t, 0.0f);

    float elapsed = 0.0f;
    std::size_t left = 10;
    while (lawn->buying && elapsed < 5.0f) {
        lawn->Update(0.05f);
        elapsed += 0.05f;
        if (lawn->leaves.size() < left) {
            left = lawn->leaves.size();
            EXPECT_NEAR(lawn->lawnAlpha, 1.0f - left / 10.0f, 1e-5);
        }
        if (!lawn->leaves.empty()) {
            EXPECT_TRUE(lawn->buying);
        }
    }
    EXPECT_FALSE(lawn->buying);
    EXPECT_FLOAT_EQ(lawn->lawnAlpha, 1.0f);
    // Each leaf lands delay + 1 / speed after the pause: at most about 2.6 s.
    EXPECT_GT(elapsed, 0.76f);
    EXPECT_LT(elapsed, 2.7f);
}

TEST(Lawn, LeavesLandingTogetherLeaveAtOnceAndTheOthersKeepTheirOrder)
{
    FileMask("lw-ten", 10, 77); // ten leaves
    auto lawn = Lawn("lw-ten");
    lawn->StartBuying(true, 0.0f);
    ASSERT_EQ(lawn->leafCount, 10);
    // Each leaf told apart by its delay; three of them on their spots already.
    for (std::size_t i = 0; i < lawn->leaves.size(); ++i) {
        lawn->leaves[i].delay = 1.0f + static_cast<float>(i);
        lawn->leaves[i].t = (i == 1 || i == 4 || i == 9) ? 1.0f : 0.0f;
    }
    lawn->Update(0.1f);
    ASSERT_EQ(lawn->leaves.size(), 7u);
    const float kept[] = {1, 3, 4, 6, 7, 8, 9}; // the delays left, less the update's 0.1
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_NEAR(lawn->leaves[i].delay, kept[i] - 0.1f, 1e-5f) << i;
    EXPECT_NEAR(lawn->lawnAlpha, 0.3f, 1e-5f);
    EXPECT_TRUE(lawn->buying);
}

TEST(Lawn, APictureWithoutOpaquePixelsEndsBuyingOnceThePauseHasRunOut)
{
    FileMask("lw-clear", 20, 20, [](int, int) { return false; });
    auto lawn = Lawn("lw-clear", "buyPause='0.5'");
    lawn->StartBuying(true, -1000.0f);
    EXPECT_EQ(lawn->leafCount, 0);
    lawn->Update(0.25f);
    lawn->Update(0.25f);
    EXPECT_TRUE(lawn->buying);
    lawn->Update(0.25f);
    EXPECT_FALSE(lawn->buying);
}

TEST(Lawn, IsActiveOnlyForExactlyTrueAndNeverSavesItsAuraAlpha)
{
    FileMask("lw-grass", 10, 10);
    FileMask("lw-aura", 10, 10);
    EXPECT_FALSE(Lawn("lw-grass")->activeObject);
    EXPECT_FALSE(Lawn("lw-grass", "activeObject='1'")->activeObject);
    auto lawn = Lawn("lw-grass", "activeObject='true' texAuraID='lw-aura' alphaAura='0.2'");
    EXPECT_TRUE(lawn->activeObject);
    EXPECT_EQ(Saved(*lawn), "<Object name=\"Lawn\" x=\"100\" y=\"100\" yBound=\"0\" activeObject=\"true\" "
                            "type=\"Gazone\" texID=\"lw-grass\" texAuraID=\"lw-aura\"><posAura x=\"0\" y=\"0\" />"
                            "</Object>");
}

class LawnDrawing : public SceneDrawingTest
{
};

TEST_F(LawnDrawing, TheAuraPeaksAt0Point7WhateverAlphaAuraSays)
{
    White("lwd-grass", 20, 20);
    White("lwd-aura", 20, 20);
    auto lawn = Lawn("lwd-grass", "texAuraID='lwd-aura' alphaAura='0.2'");
    lawn->auraPosition = IPoint(40, 0);
    lawn->DrawAura(3.14159265f / 7.0f);
    EXPECT_NEAR(grey(150, 110), 143, 2); // 0.56 of white
    EXPECT_EQ(grey(110, 110), 0);
}

TEST_F(LawnDrawing, WhileBoughtThePictureShowsAtTheLawnAlphaUnderItsLeaves)
{
    White("lwd-grass", 20, 20);
    Render::Texture* leafPicture = White("lwd-leaf", 10, 10);
    auto lawn = Lawn("lwd-grass");
    math::SeedRandom(3);
    lawn->StartBuying(true, -1000.0f);
    ASSERT_EQ(lawn->leafCount, 5); // 400 x 0.013
    lawn->lawnAlpha = 0.5f;
    // Every leaf at the end of its flight, on its spot at full alpha.
    for (GazoneLeaf& leaf : lawn->leaves) {
        leaf.t = 1.0f;
        leaf.picture = leafPicture;
    }
    lawn->Draw();
    int lit = 0, half = 0;
    for (int px = 100; px < 120; ++px)
        for (int py = 100; py < 120; ++py) {
            const int g = grey(px, py);
            lit += g > 250;
            half += std::abs(g - 127) <= 2;
        }
    EXPECT_GT(lit, 0);  // leaves
    EXPECT_GT(half, 0); // the picture at half alpha between them
    EXPECT_EQ(lit + half, 400);
    lawn->buying = false;
    clear();
    lawn->Draw();
    EXPECT_EQ(grey(105, 105), 255); // whole once bought
}

} // namespace
