// The decorative items of the extras screens: which type names make which
// kind, the clouds' drift and wrap, the branches' sway, and their pictures
// on the headless device.
#include <cmath>
#include <memory>
#include <string>

#include "Extras/BonusCloud.h"
#include "Extras/BonusItem.h"
#include "Extras/BonusVetka.h"
#include "ExtrasTestSupport.h"
#include "math/Random.h"

namespace {

constexpr Rgb kCloudWhite{230, 230, 240}, kBranchGreen{30, 160, 40};

class BonusItems : public ExtrasDeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_NO_FATAL_FAILURE(ExtrasDeviceTest::SetUpTestSuite());
        SolidPicture("ItemCloud", 200, 40, kCloudWhite);
        SolidPicture("ItemBranch", 60, 20, kBranchGreen);
    }
    void SetUp() override
    {
        ExtrasDeviceTest::SetUp();
        // A branch draws its amplitude and speed at random, so a fixed seed gives every run the
        // same values.
        math::SeedRandom(7);
    }
    // The XML lives only until this returns, so an item has to take what it needs from it while it
    // is being created.
    static std::shared_ptr<BonusItem> make(const std::string& xml)
    {
        XmlText text(xml);
        return BonusItem::Create(text.root(), nullptr);
    }
    // The result is null when the created item is not a cloud. A positive speed drifts to the left
    // and a negative one to the right.
    static std::shared_ptr<BonusCloud> cloud(int x, const std::string& speed)
    {
        return std::dynamic_pointer_cast<BonusCloud>(make("<Item type='ExtrasCloud' x='" + std::to_string(x) +
                                                          "' y='500' yBound='3' textureId='ItemCloud' speed='" +
                                                          speed + "'/>"));
    }
};

TEST_F(BonusItems, TheTypeNameChoosesTheKindExactlyAndOnlyThePlainItemAnswersItsOwnType)
{
    struct Case
    {
        const char* type;
        bool made;
        const char* answers;
    };
    // The names must match in case too: "extrastexture" makes nothing. Clouds and branches answer
    // "BonusTexture", so the answered type cannot tell them from a plain picture.
    for (Case c : {Case{"ExtrasItem", true, "ExtrasItem"}, Case{"ExtrasTexture", true, "BonusTexture"},
                   Case{"ExtrasCloud", true, "BonusTexture"}, Case{"ExtrasVetka", true, "BonusTexture"},
                   Case{"extrastexture", false, ""}, Case{"ExtrasIcon", false, ""}, Case{"", false, ""}}) {
        auto item = make(std::string("<Item type='") + c.type + "' x='5' y='6' yBound='-4' textureId='ItemCloud'/>");
        ASSERT_EQ(item != nullptr, c.made) << c.type;
        if (!item)
            continue;
        EXPECT_EQ(item->GetType(), c.answers) << c.type;
        EXPECT_EQ(item->GetYBound(), -4);
        // The point (10, 10) lies within the 200 x 40 picture placed at (5, 6), so a miss cannot
        // explain the answer.
        EXPECT_FALSE(item->HitTest(IPoint(10, 10))) << "no kind answers the mouse";
    }
}

TEST_F(BonusItems, ThePlainItemDrawsNothingAndAPictureDrawsAtItsPlace)
{
    auto plain = make("<Item type='ExtrasItem' x='100' y='100' yBound='0' textureId='ItemCloud'/>");
    auto picture = make("<Item type='ExtrasTexture' x='300' y='200' yBound='0' textureId='ItemCloud'/>");
    clear();
    plain->Draw();
    EXPECT_TRUE(near(pixel(150, 120), {0, 0, 0}));
    picture->Draw();
    EXPECT_TRUE(near(pixel(301, 201), kCloudWhite));
    // The last pixel of the picture: 300 + 200 - 1 = 499 and 200 + 40 - 1 = 239.
    EXPECT_TRUE(near(pixel(499, 239), kCloudWhite));
    EXPECT_TRUE(near(pixel(299, 220), {0, 0, 0}));
    EXPECT_EQ(picture->GetRect(), IRect(300, 200, 200, 40));
}

TEST_F(BonusItems, ACloudLeavingOnTheLeftWrapsJustAfterSixSecondsToBeyondTheRightEdge)
{
    auto drifting = cloud(100, "50");
    ASSERT_TRUE(drifting);
    const float target = float(dev->GetWidth());
    float t = 0.0f;
    float before = 0.0f;
    // Drifting left only lowers the offset, so the first rise is the wrap. The limit of 10 s ends
    // the loop if no wrap comes.
    while (t < 10.0f) {
        before = drifting->offset;
        drifting->Update(0.01f);
        t += 0.01f;
        if (drifting->offset > before)
            break;
    }
    // From x 100 the 200 wide picture is past the left edge once the offset falls below -300,
    // which takes 300 / 50 = 6 s. The tolerance covers one step of 0.01 s either way, as the small
    // steps do not add up exactly.
    EXPECT_NEAR(t, 6.01f, 0.011f) << "100 + offset < -200 first after 6 s";
    EXPECT_FLOAT_EQ(drifting->offset, target + 200.0f);
    drifting->Update(1.0f);
    EXPECT_FLOAT_EQ(drifting->offset, target + 150.0f) << "and drifts on from there";

    clear();
    // 100 - 150 puts the picture at x -50, so it covers the screen up to x 149: 10 is on it and
    // 200 is not.
    drifting->offset = -150.0f;
    drifting->Draw();
    EXPECT_TRUE(near(pixel(10, 510), kCloudWhite)) << "drawn at x + offset";
    EXPECT_TRUE(near(pixel(200, 510), {0, 0, 0}));
}

TEST_F(BonusItems, ACloudDriftingRightNeverWraps)
{
    auto drifting = cloud(100, "-50");
    // 600 steps of 0.1 s are 60 s, and at 50 a second the offset reaches 3000, far past the point
    // where a cloud could still be seen.
    for (int i = 0; i < 600; ++i)
        drifting->Update(0.1f);
    EXPECT_NEAR(drifting->offset, 3000.0f, 0.1f);
}

TEST_F(BonusItems, ABranchSwaysAsAProductOfTwoSinesWithinItsDrawnAmplitude)
{
    auto item = make("<Item type='ExtrasVetka' x='400' y='300' yBound='1' textureId='ItemBranch'>"
                     "<attributes x='0' y='10'/></Item>");
    auto* branch = dynamic_cast<BonusVetka*>(item.get());
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(branch->pivot, IPoint(0, 10));
    EXPECT_GE(branch->amplitude, 2.0f);
    EXPECT_LT(branch->amplitude, 3.0f);
    EXPECT_GE(branch->swingSpeed, 0.1f);
    EXPECT_LT(branch->swingSpeed, 0.3f);
    // sin(0.5) is about 0.4794 and sin(1) about 0.8415, and their product is 0.4034. At phase -0.5
    // the product is zero, which the next check uses.
    EXPECT_NEAR(branch->Angle(), 0.4034f * branch->amplitude, 1e-3f) << "sin(0.5) sin(1) at phase 0";
    branch->phase = -0.5f;
    EXPECT_NEAR(branch->Angle(), 0.0f, 1e-6f);
    branch->phase = 0.0f;
    float largest = 0.0f;
    // 20000 steps of 0.05 s make 1000 s, so the phase travels at least 100 even at the slowest
    // speed. That is enough turns for the two sines to peak nearly together, and the largest angle
    // comes within a tenth of the amplitude.
    for (int i = 0; i < 20000; ++i) {
        branch->Update(0.05f);
        largest = std::max(largest, std::fabs(branch->Angle()));
    }
    EXPECT_NEAR(branch->phase, 1000.0f * branch->swingSpeed, 0.05f);
    EXPECT_LE(largest, branch->amplitude);
    EXPECT_GT(largest, 0.9f * branch->amplitude);

    // Turned about its pivot at the left edge: the far end rises or sinks,
    // the pivot stays.
    branch->phase = 0.0f;
    clear();
    branch->Draw();
    EXPECT_TRUE(near(pixel(401, 310), kBranchGreen));
    // The point at x 458 is 58 pixels from the pivot at x 400. With an angle of 0.4034 times an
    // amplitude of 2 to 3, about 0.8 to 1.2 degrees, it moves by roughly one pixel.
    const float lift = 58.0f * std::sin(branch->Angle() * 3.14159265f / 180.0f);
    EXPECT_TRUE(near(pixel(458, 301 + int(std::lround(lift))), kBranchGreen));
}

TEST_F(BonusItems, ABranchWithoutAttributesTurnsAboutItsCorner)
{
    // Without an "attributes" child the pivot has to fall back to (0, 0), the picture's own
    // corner.
    auto item = make("<Item type='ExtrasVetka' x='0' y='0' yBound='1' textureId='ItemBranch'/>");
    EXPECT_EQ(dynamic_cast<BonusVetka&>(*item).pivot, IPoint(0, 0));
}

} // namespace
