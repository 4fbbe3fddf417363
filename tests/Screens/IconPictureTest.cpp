// The icon picture of the extras pages on the headless device: the grey
// veil that clears under the mouse, the pictures that follow one another
// while it rests there, the first picture's shape as the hover area, a
// list without pictures, and the developer's reload key.
#include <memory>
#include <string>
#include <vector>

#include "Core/GlobalLogCapture.h"
#include "Core/InputState.h"
#include "Render/Texture.h"
#include "Screens/SmoothTextureIconWidget.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"
#include "Support/ScopedGameInfo.h"
#include "WidgetKinds/KindsTestSupport.h"

namespace {

// Three 60 x 40 pictures; the first one's left quarter is clear, so the
// mouse there is not over it. The border is a 10 x 10 white square.
constexpr Rgb kFirst{220, 40, 40}, kSecond{40, 220, 40}, kThird{40, 40, 220}, kBorderWhite{255, 255, 255};
constexpr int kX = 300, kY = 200; // the widget's position

// A colour under the veil of that alpha: grey 50 laid over it.
Rgb Veiled(Rgb c, int alpha)
{
    const auto mix = [alpha](int v) { return (v * (255 - alpha) + 50 * alpha) / 255; };
    return {mix(c.r), mix(c.g), mix(c.b)};
}

class IconPicture : public DeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_NO_FATAL_FAILURE(DeviceTest::SetUpTestSuite());
        FileDevicePicture(*dev, "IconFirst", 60, 40,
                          [](int x, int) { return x < 15 ? 0x00000000u : OpaqueArgb(kFirst); });
        FileDevicePicture(*dev, "IconSecond", 60, 40, [](int, int) { return OpaqueArgb(kSecond); });
        FileDevicePicture(*dev, "IconThird", 60, 40, [](int, int) { return OpaqueArgb(kThird); });
        FileDevicePicture(*dev, "ExtrasScreenSaverBorder", 10, 10, [](int, int) { return OpaqueArgb(kBorderWhite); });
    }
    void SetUp() override
    {
        DeviceTest::SetUp();
        Core::inputState.reset();
    }

    static std::unique_ptr<SmoothTextureIconWidget> make(const std::string& pictures)
    {
        XmlText xml("<SmoothTextureIconWidget name='Icon'><position x='" + std::to_string(kX) + "' y='" +
                    std::to_string(kY) + "'/><BorderPos x='-12' y='-12'/><Pictures>" + pictures +
                    "</Pictures></SmoothTextureIconWidget>");
        return std::make_unique<SmoothTextureIconWidget>("Icon", xml.root());
    }
    static std::string three()
    {
        return "<Picture textureId='IconFirst'/><Picture textureId='IconSecond'/><Picture textureId='IconThird'/>";
    }

    // The mouse goes to (x, y) of the screen, y upward, as the window reports it.
    static void mouseAt(SmoothTextureIconWidget& icon, int x, int y)
    {
        Core::inputState.OnMouse(x, kScreenHeight - 1 - y);
        icon.MouseMove(Core::inputState.GetMousePos());
    }
    static void run(SmoothTextureIconWidget& icon, float seconds, float step = 0.05f)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += step)
            icon.Update(step);
    }
    // The widget drawn alone; the colour in the middle of its right half.
    static Rgb shown(SmoothTextureIconWidget& icon)
    {
        clear();
        icon.Draw();
        return pixel(kX + 45, kY + 20);
    }
};

TEST_F(IconPicture, TheVeilClearsInAFifthOfASecondOfHoverAndReturnsAtTheSameRate)
{
    auto icon = make(three());
    EXPECT_TRUE(near(shown(*icon), Veiled(kFirst, 100), 4)) << "dimmed at rest";
    mouseAt(*icon, kX + 45, kY + 20);
    ASSERT_TRUE(icon->hovered);
    run(*icon, 0.1f);
    EXPECT_TRUE(near(shown(*icon), Veiled(kFirst, 50), 4)) << "half way";
    run(*icon, 0.1f);
    EXPECT_TRUE(near(shown(*icon), kFirst, 4)) << "clear after 0.2 s";
    EXPECT_TRUE(near(pixel(kX - 7, kY - 7), kBorderWhite)) << "the border at its own place";

    mouseAt(*icon, kX + 100, kY + 20);
    EXPECT_FALSE(icon->hovered);
    run(*icon, 0.1f);
    EXPECT_TRUE(near(shown(*icon), Veiled(kFirst, 50), 4));
    run(*icon, 0.2f);
    EXPECT_TRUE(near(shown(*icon), Veiled(kFirst, 100), 4));
}

TEST_F(IconPicture, WhileHoveredThePicturesStepOnceASecondAndLeavingBringsTheFirstBack)
{
    auto icon = make(three());
    mouseAt(*icon, kX + 45, kY + 20);
    std::vector<int> steps{icon->index};
    for (int frame = 0; frame < 70; ++frame) { // 3.5 s
        icon->Update(0.05f);
        if (icon->index != steps.back())
            steps.push_back(icon->index);
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 0}));
    run(*icon, 0.95f);
    EXPECT_TRUE(near(shown(*icon), kSecond, 4)) << "the next step, cross-faded in";

    mouseAt(*icon, kX - 50, kY);
    run(*icon, 0.5f);
    EXPECT_TRUE(near(shown(*icon), Veiled(kFirst, 100), 4)) << "the first picture, dimmed";
    EXPECT_EQ(icon->index, 1) << "the place reached is kept";
    mouseAt(*icon, kX + 45, kY + 20);
    run(*icon, 1.05f);
    EXPECT_EQ(icon->index, 2) << "a new hover steps on from there";
}

TEST_F(IconPicture, OnlyTheFirstPicturesOpaquePixelsCountAsHover)
{
    auto icon = make(three());
    struct Case
    {
        int x, y;
        bool hovered;
    };
    for (Case c : {Case{kX + 5, kY + 20, false}, Case{kX + 20, kY + 20, true}, Case{kX + 59, kY + 39, true},
                   Case{kX + 60, kY + 20, false}, Case{kX + 20, kY - 1, false}}) {
        mouseAt(*icon, c.x, c.y);
        EXPECT_EQ(icon->hovered, c.hovered) << c.x - kX << ", " << c.y - kY;
    }
    // Even while the second picture, opaque everywhere, is shown.
    mouseAt(*icon, kX + 45, kY + 20);
    run(*icon, 1.5f);
    ASSERT_EQ(icon->index, 1);
    mouseAt(*icon, kX + 5, kY + 20);
    EXPECT_FALSE(icon->hovered);
}

TEST_F(IconPicture, OnePictureOnlyClearsAndPicturesMissingLeaveTheBorderAlone)
{
    auto single = make("<Picture textureId='IconSecond'/>");
    mouseAt(*single, kX + 45, kY + 20);
    run(*single, 2.5f);
    EXPECT_EQ(single->index, 0);
    EXPECT_TRUE(near(shown(*single), kSecond, 4));

    GlobalLogCapture log;
    auto empty = make("");
    EXPECT_NE(log.logged().find("has no \"Picture\""), std::string::npos);
    mouseAt(*empty, kX + 45, kY + 20);
    EXPECT_FALSE(empty->hovered);
    run(*empty, 1.5f);
    EXPECT_TRUE(near(shown(*empty), {0, 0, 0}));
    EXPECT_TRUE(near(pixel(kX - 7, kY - 7), kBorderWhite));
}

TEST_F(IconPicture, TheReloadKeyReadsTheBonusLayersAgainInDeveloperModeOnly)
{
    auto icon = make(three());
    struct Case
    {
        bool devMode;
        const char* key;
        bool reloads;
    };
    for (Case c : {Case{true, "114", true}, Case{false, "114", false}, Case{true, "82", false}}) {
        ScopedGameInfo state;
        state.info.setBool("DevMode", c.devMode);
        GlobalLogCapture log;
        icon->AcceptMessage(Message("KeyPress", c.key));
        // The test's folder has no such file: a reload shows as its log line.
        EXPECT_EQ(log.logged().find("BonuseWidget_GUI.xml") != std::string::npos, c.reloads)
            << c.devMode << " " << c.key;
    }
}

} // namespace
