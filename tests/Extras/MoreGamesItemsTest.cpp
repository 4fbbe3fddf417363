// The decorative items and the TryMore button of the more-games page: which
// type words make which kind, a cloud's drift and return, the branches' own
// sways over their pivot marks, and the button that opens its link only
// when pressed and released over it.
#include <cmath>
#include <memory>
#include <string>

#include "Extras/IfNoButtonTexture.h"
#include "Extras/MVGButton.h"
#include "Extras/MVGCloud.h"
#include "Extras/MVGVetka.h"
#include "MoreGamesTestSupport.h"
#include "Support/RecordingLauncher.h"
#include "math/Random.h"

namespace {

// Each picture has its own colour, and the dark red of the pivot mark is far enough from the
// branch's green to tell which of the two lies on top.
constexpr Rgb kCloud{230, 230, 240}, kBranch{30, 160, 40}, kButton{200, 120, 40}, kFront{40, 40, 200},
    kPivotMark{100, 0, 0};

class MoreGamesItems : public MoreGamesTest
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_NO_FATAL_FAILURE(MoreGamesTest::SetUpTestSuite());
        SolidPicture("MvgItemCloud", 200, 40, kCloud);
        SolidPicture("MvgItemBranch", 60, 20, kBranch);
        SolidPicture("MvgItemFront", 20, 20, kFront);
    }
    void SetUp() override
    {
        MoreGamesTest::SetUp();
        // Branches draw their speed and amplitude at random; a fixed seed makes the test that
        // compares two of them come out the same on each run.
        math::SeedRandom(11);
    }
    // Gives null when the type word is not known, so callers either test the result or use a word
    // known to work.
    static std::shared_ptr<MVGBaseItem> make(const std::string& xml)
    {
        XmlText text(xml);
        return MVGBaseItem::Create(text.root(), nullptr);
    }
    // The cast gives null if the factory made another kind. The picture is 200 wide, which sets
    // how far the cloud has to drift before it returns.
    static std::shared_ptr<MVGCloud> cloud(int x, const std::string& speed)
    {
        return std::dynamic_pointer_cast<MVGCloud>(make("<Item type='MVGCloud' x='" + std::to_string(x) +
                                                        "' y='500' yBound='3' textureId='MvgItemCloud' speed='" +
                                                        speed + "'/>"));
    }
};

TEST_F(MoreGamesItems, TheTypeWordChoosesTheKindExactlyAndEachAnswersItsWord)
{
    struct Case
    {
        const char* type;
        bool made;
    };
    // The word must match in letter case too, and words of the extras menu are not taken.
    // MVGButton is refused because the button is not made by this factory; its test constructs it
    // directly.
    for (Case c : {Case{"MVGBaseItem", true}, Case{"MVGTexture", true}, Case{"MVGCloud", true},
                   Case{"MVGVetka", true}, Case{"IfNoButtonTexture", true}, Case{"mvgtexture", false},
                   Case{"ExtrasTexture", false}, Case{"MVGButton", false}, Case{"", false}}) {
        auto item = make(std::string("<Item type='") + c.type + "' x='5' y='6' yBound='-4' textureId='MvgItemCloud'/>");
        // Stops the test on a mismatch, since the checks below go through the pointer.
        ASSERT_EQ(item != nullptr, c.made) << c.type;
        if (!item)
            continue;
        EXPECT_EQ(item->GetType(), c.type);
        EXPECT_EQ(item->GetYBound(), -4);
        EXPECT_EQ(IPoint(item->x, item->y), IPoint(5, 6));
        // The point lies inside a 200 x 40 picture placed at (5, 6), so the answer no means that
        // these items leave the mouse to others.
        EXPECT_FALSE(item->HitTest(IPoint(10, 10))) << c.type;
    }
    XmlText other("<Item type='Whatever' textureId='MvgItemCloud'/>");
    // Constructed directly, without the factory's choice by word, the item still answers its own
    // kind and not the Whatever of its element.
    EXPECT_EQ(IfNoButtonTexture(other.root(), nullptr).GetType(), "IfNoButtonTexture")
        << "whatever its element says";
}

TEST_F(MoreGamesItems, APictureDrawsWithItsLowerLeftCornerAtItsPlace)
{
    auto picture = make("<Item type='MVGTexture' x='300' y='200' yBound='0' textureId='MvgItemCloud'/>");
    clear();
    // A base item has no picture to show; drawing it must simply pass.
    make("<Item type='MVGBaseItem' x='0' y='0' yBound='0'/>")->Draw();
    picture->Draw();
    // The 200 x 40 picture covers x 300 to 499 and y 200 to 239, so these two points lie just
    // inside opposite corners and the next two just outside the left and top edges.
    EXPECT_TRUE(near(pixel(301, 201), kCloud));
    EXPECT_TRUE(near(pixel(498, 238), kCloud));
    EXPECT_TRUE(near(pixel(299, 220), {0, 0, 0}));
    EXPECT_TRUE(near(pixel(350, 241), {0, 0, 0}));
}

TEST_F(MoreGamesItems, ACloudAtSpeedZeroNeverMoves)
{
    auto still = cloud(100, "0");
    // 1000 updates of 0.1 s are 100 s, long enough for even a slow drift to show.
    for (int i = 0; i < 1000; ++i)
        still->Update(0.1f);
    EXPECT_EQ(still->offset, 0.0f);
}

TEST_F(MoreGamesItems, ACloudPastMinusItsWidthComesBackFromBeyondTheRightEdge)
{
    // 200 wide at x 100: at rest until 100 + offset < -200.
    auto drifting = cloud(100, "50");
    // The offset is set directly to save a long run. The update takes off 50 x 0.02 = 1, and the
    // cloud then covers x -151 to 48: lit at 10, black at 60.
    drifting->offset = -250.0f;
    drifting->Update(0.02f);
    EXPECT_FLOAT_EQ(drifting->offset, -251.0f);
    clear();
    drifting->Draw();
    EXPECT_TRUE(near(pixel(10, 510), kCloud)) << "drawn at x + offset";
    EXPECT_TRUE(near(pixel(60, 510), {0, 0, 0}));
    // The first update puts the left edge at 100 - 299.5 = -199.5, not yet below -200. The second
    // takes it to -200.5, so the offset jumps to the device's width plus the cloud's own, without
    // carrying over the half pixel.
    drifting->offset = -299.0f;
    drifting->Update(0.01f);
    EXPECT_FLOAT_EQ(drifting->offset, -299.5f) << "not yet wholly off";
    drifting->Update(0.02f);
    EXPECT_FLOAT_EQ(drifting->offset, float(dev->GetWidth()) + 200.0f);
    drifting->Update(1.0f);
    EXPECT_FLOAT_EQ(drifting->offset, float(dev->GetWidth()) + 150.0f) << "and drifts in from there";
}

TEST_F(MoreGamesItems, TwoBranchesSwayDifferentlyWithinTheirAmplitudes)
{
    const std::string xml = "<Item type='MVGVetka' x='400' y='300' yBound='1' textureId='MvgItemBranch'>"
                            "<attributes x='0' y='10'/></Item>";
    auto first = std::dynamic_pointer_cast<MVGVetka>(make(xml));
    auto second = std::dynamic_pointer_cast<MVGVetka>(make(xml));
    ASSERT_TRUE(first && second);
    // Both branches come from the same XML, so any difference between them is drawn when they are
    // made and not read from the element.
    EXPECT_NE(first->swingSpeed, second->swingSpeed);
    EXPECT_NE(first->amplitude, second->amplitude);
    for (const auto& branch : {first, second}) {
        EXPECT_EQ(branch->pivot, IPoint(0, 10));
        EXPECT_GE(branch->swingSpeed, 0.1f);
        EXPECT_LT(branch->swingSpeed, 0.3f);
        EXPECT_GE(branch->amplitude, 2.0f);
        EXPECT_LT(branch->amplitude, 3.0f);
        // A new branch is already turned a little: an amplitude of 2.5 gives an angle of about 1.
        EXPECT_NEAR(branch->Angle(), 0.4034f * branch->amplitude, 1e-3f) << "sin(0.5) sin(1) at phase 0";
    }
    float largest = 0.0f;
    float apart = 0.0f;
    // 20000 steps of 0.05 s make 1000 s, over which the phase grows by 1000 times the speed,
    // between 100 and 300. That is long enough for the sway to come within a tenth of its
    // amplitude.
    for (int i = 0; i < 20000; ++i) {
        first->Update(0.05f);
        second->Update(0.05f);
        largest = std::max(largest, std::fabs(first->Angle()));
        apart = std::max(apart, std::fabs(first->Angle() - second->Angle()));
    }
    EXPECT_NEAR(first->phase, 1000.0f * first->swingSpeed, 0.05f);
    EXPECT_LE(largest, first->amplitude);
    EXPECT_GT(largest, 0.9f * first->amplitude);
    EXPECT_GT(apart, 1.0f) << "their sways part ways";
}

TEST_F(MoreGamesItems, ABranchTurnsAboutItsPivotOverADarkRedMark)
{
    // The pivot lies left of the picture, so its mark shows beside it.
    auto branch = std::dynamic_pointer_cast<MVGVetka>(
        make("<Item type='MVGVetka' x='400' y='300' yBound='1' textureId='MvgItemBranch'><attributes x='-30' y='5'/></Item>"));
    // At this phase the angle is zero, so the picture lies straight and its corners can be checked
    // by pixel.
    branch->phase = -0.5f; // no turn
    clear();
    branch->Draw();
    // The pivot is counted from the item's place: 400 - 30 and 300 + 5 give (370, 305). The mark
    // reaches right and up from there, so x = 375 is red and x = 369 is black.
    EXPECT_TRUE(near(pixel(375, 310), kPivotMark));
    EXPECT_TRUE(near(pixel(369, 310), {0, 0, 0}));
    EXPECT_TRUE(near(pixel(401, 301), kBranch));
    EXPECT_TRUE(near(pixel(458, 318), kBranch));

    // Now the pivot, at (420, 305), falls inside the picture. The point that would show the mark
    // is green, so the mark is drawn before the branch.
    auto over = make("<Item type='MVGVetka' x='400' y='300' yBound='1' textureId='MvgItemBranch'><attributes x='20' y='5'/></Item>");
    std::dynamic_pointer_cast<MVGVetka>(over)->phase = -0.5f;
    clear();
    over->Draw();
    EXPECT_TRUE(near(pixel(425, 310), kBranch)) << "the picture lies over the mark";
}

TEST_F(MoreGamesItems, TheButtonOpensItsLinkOnlyWhenPressedAndReleasedOverIt)
{
    RecordingLauncher launcher;
    link("try-more-games", "https://example.org/more");
    // All three states have the same size and colour, so the pixel check does not depend on which
    // one is drawn.
    pictureFile("try_normal.png", 120, 60, kButton);
    pictureFile("try_active.png", 120, 60, kButton);
    pictureFile("try_pressed.png", 120, 60, kButton);
    XmlText text("<TryMoreBig x='0' y='0' yBound='9' frontTex='MvgItemFront' texX='600' texY='200'>"
                 "<Textures normal='try_normal.png' active='try_active.png' pressed='try_pressed.png'/></TryMoreBig>");
    MVGButton button(text.root(), this);
    // The button is given only the name; the address is the one filed under it above.
    button.AddLink("try-more-games");
    EXPECT_EQ(button.GetYBound(), 9);

    clear();
    button.Draw();
    // A 120 x 60 picture centred at (518, 110) covers x 458 to 577 and y 80 to 139, so this point
    // is near its lower left corner. The front picture is placed separately by texX and texY.
    EXPECT_TRUE(near(pixel(470, 90), kButton)) << "centred at (518, 110)";
    EXPECT_TRUE(near(pixel(605, 205), kFront));

    // The move has to come before the release, because the button goes by its hover and not by the
    // point it is given.
    const auto release = [&](IPoint at) {
        button.MouseMove(at);
        button.MouseUp(at);
    };
    const IPoint over(518, 110), away(100, 600);
    EXPECT_FALSE(button.MouseDown(away));
    release(over);
    EXPECT_EQ(launcher.opened(), "") << "pressed elsewhere";

    button.MouseMove(over);
    // The point asked about is far away, yet the answer is yes, because the last move was over the
    // button. The same rule gives no for a point over it after the mouse has left.
    EXPECT_TRUE(button.HitTest(away)) << "the inner button's hover decides";
    EXPECT_TRUE(button.MouseDown(over));
    // Leaving before the release ends the press, so the next attempt has to start with a new one.
    release(away);
    EXPECT_FALSE(button.HitTest(over));
    EXPECT_EQ(launcher.opened(), "") << "released elsewhere";

    button.MouseMove(over);
    EXPECT_TRUE(button.MouseDown(over));
    release(over);
    EXPECT_EQ(launcher.opened(1), "https://example.org/more\n");
    Core::messageManager.ClearAll();
}

} // namespace
