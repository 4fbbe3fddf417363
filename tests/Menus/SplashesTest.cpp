// The start-up splashes on the headless device, in an install folder of the
// test's own (data/ the working folder, screenbranding/ and fsdata/ beside
// it): the veil over time, clicks, the side pieces on a wide screen, the
// splash count, and the end of the start-up splashes after the last picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "App/SplashCount.h"
#include "Core/Application.h"
#include "Core/TempFolder.h"
#include "JpegWriter.h"
#include "Menus/SplashesWidget.h"
#include "Render/Texture.h"
#include "Support/HeadlessDevice.h"

namespace fs = std::filesystem;

namespace {

constexpr Rgb kGrey{120, 120, 120};
constexpr Rgb kRed{220, 30, 30};
constexpr Rgb kBlue{30, 30, 220};
constexpr Rgb kGreen{30, 200, 30};
constexpr Rgb kBlack{0, 0, 0};
constexpr float kStep = 1.0f / 64.0f;

// An application whose start-up splashes are running, as during the loading loop.
class StartingApplication : public Core::Application
{
public:
    StartingApplication() : Core::Application(nullptr, 0, false, nullptr)
    {
        saveFileInfo = false;
        starting = true;
    }
};

class Splashes : public DeviceTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DeviceTest::SetUp());
        savedCount = SplashCount;
        SplashCount = 1000;
        fs::create_directories(top() / "data");
        fs::create_directories(top() / "screenbranding");
        fs::create_directories(top() / "fsdata");
        oldFolder = fs::current_path();
        fs::current_path(top() / "data");
        app = std::make_unique<StartingApplication>();
    }
    void TearDown() override
    {
        splashes.reset();
        app.reset();
        SplashCount = savedCount;
        std::error_code ignored;
        fs::current_path(oldFolder, ignored);
        if (wide)
            dev->Reset(1, kScreenWidth, kScreenHeight);
        DeviceTest::TearDown();
    }

    fs::path top() const { return fs::path(folder.file("game")); }
    // A picture of one colour under the install folder ("fsdata/x.jpg").
    void picture(const std::string& file, Rgb colour, int width = 64, int height = 48) const
    {
        std::vector<unsigned char> rgb;
        for (int i = 0; i < width * height; ++i)
            rgb.insert(rgb.end(), {(unsigned char)colour.r, (unsigned char)colour.g, (unsigned char)colour.b});
        ASSERT_TRUE(writeJpeg((top() / file).string(), width, height, rgb, 100)) << file;
    }
    SplashesWidget& make()
    {
        splashes = std::make_unique<SplashesWidget>("Splashes", static_cast<const Core::XmlNode*>(nullptr));
        return *splashes;
    }
    void run(float seconds)
    {
        for (float t = 0.0f; t < seconds - kStep / 2; t += kStep)
            splashes->Update(kStep);
    }
    // A black frame with the splashes drawn on it; false when they ended the start.
    bool draw()
    {
        clear();
        splashes->Draw();
        return app->isStarting();
    }
    // A fresh black frame on a full screen of 960 x 512, as wide as
    // 1440 x 768: 208 units each side.
    void goWide()
    {
        wide = true;
        beginFrameIn(0, 960, 512, 0);
    }
    // A back-buffer pixel of the wide screen, y from the bottom.
    Rgb wideAt(int x, int y) const
    {
        std::vector<uint8_t> p;
        if (!dev->ReadPixels(x, 511 - y, 1, 1, p))
            return {-1, -1, -1};
        return {p[2], p[1], p[0]};
    }

    TempFolder folder;
    fs::path oldFolder;
    int savedCount = 0;
    bool wide = false;
    std::unique_ptr<StartingApplication> app;
    std::unique_ptr<SplashesWidget> splashes;
};

TEST_F(Splashes, EachPictureFadesInStaysAndFadesOutThroughBlack)
{
    picture("fsdata/splash1.jpg", kGrey);
    picture("fsdata/splash2.jpg", kGreen);
    SplashesWidget& w = make();
    ASSERT_EQ(w.GetSplashes().size(), 2u);

    // A change falls due when the clock passes 3.5 s, so it starts on the
    // update after: one 1/64 s step late, at 3.516 s, and the next at 7.031 s.
    struct Case
    {
        float at;
        int current;
        bool fading, out;
        int alpha;
    };
    const Case cases[] = {
        {0.0f, 0, true, false, 255},  {0.25f, 0, true, false, 128}, {0.5f, 0, false, false, 0},
        {3.5f, 0, false, false, 0},   {3.75f, 0, true, true, 119},  {4.25f, 1, true, false, 136},
        {4.75f, 1, false, false, 0},  {7.0f, 1, false, false, 0},   {7.25f, 1, true, true, 111},
    };
    float now = 0.0f;
    for (const Case& c : cases) {
        run(c.at - now);
        now = c.at;
        SCOPED_TRACE(c.at);
        EXPECT_EQ(w.GetCurrent(), c.current);
        EXPECT_EQ(w.IsFading(), c.fading);
        if (c.fading) {
            EXPECT_EQ(w.IsFadingOut(), c.out);
        }
        EXPECT_NEAR(w.VeilAlpha(), c.alpha, 1);
    }
}

TEST_F(Splashes, TheVeilDarkensThePictureDrawnAtTheOrigin)
{
    picture("fsdata/splash1.jpg", kGrey);
    make();
    run(0.25f); // half way into the fade-in: alpha 128
    ASSERT_TRUE(draw());
    EXPECT_TRUE(near(pixel(10, 10), {60, 60, 60}, 6)) << pixel(10, 10);
    EXPECT_TRUE(near(pixel(70, 10), kBlack)) << "the veil covers the screen";

    run(0.5f);
    ASSERT_TRUE(draw());
    EXPECT_TRUE(near(pixel(10, 10), kGrey, 6)) << pixel(10, 10);
    EXPECT_TRUE(near(pixel(63, 47), kGrey, 6)) << "its top right pixel";
    EXPECT_TRUE(near(pixel(64, 48), kBlack));
}

TEST_F(Splashes, AClickOnAShownPictureStartsItsFadeOutAndTheClockAgain)
{
    picture("fsdata/splash1.jpg", kGrey);
    picture("fsdata/splash2.jpg", kGreen);
    SplashesWidget& w = make();

    run(0.25f);
    const float fadeBefore = w.GetFadeTime();
    EXPECT_TRUE(w.MouseDown(IPoint(10, 10))) << "the press is always taken";
    EXPECT_FALSE(w.IsFadingOut()) << "a click during a fade changes nothing";
    EXPECT_EQ(w.GetFadeTime(), fadeBefore);

    run(0.75f); // t = 1: shown
    ASSERT_FALSE(w.IsFading());
    EXPECT_TRUE(w.MouseDown(IPoint(10, 10)));
    EXPECT_TRUE(w.IsFadingOut());
    run(0.5f + kStep);
    EXPECT_EQ(w.GetCurrent(), 1);
    // The clock started again at the click: the next change is 3.5 s after it.
    run(3.4f - 0.5f - kStep);
    EXPECT_FALSE(w.IsFading()) << "t = 4.4";
    run(0.2f);
    EXPECT_TRUE(w.IsFadingOut()) << "t = 4.6";
}

TEST_F(Splashes, SidePiecesFillTheWideBandsOnlyWhenBothSidesHaveOne)
{
    struct Case
    {
        const char* name;
        bool left, right;
        Rgb leftBand, rightBand;
    };
    // A lone left piece serves both sides; a lone right piece none.
    const Case cases[] = {
        {"both", true, true, kRed, kBlue},
        {"left only", true, false, kRed, kRed},
        {"right only", false, true, kBlack, kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        goWide();
        fs::remove_all(top() / "screenbranding");
        fs::create_directories(top() / "screenbranding");
        picture("screenbranding/farm.jpg", kGrey, 1024, 64);
        if (c.left)
            picture("screenbranding/farm_left.jpg", kRed, 208, 64);
        if (c.right)
            picture("screenbranding/farm_right.jpg", kBlue, 208, 64);
        SplashesWidget& w = make();
        ASSERT_EQ(w.GetSplashes().size(), 1u) << "the pieces are no pictures of their own";
        const SplashesWidget::Splash& s = w.GetSplashes()[0];
        EXPECT_EQ(s.left != nullptr, c.left);
        if (c.left && !c.right) {
            EXPECT_EQ(s.right, s.left.get());
        }
        run(1.0f);
        splashes->Draw();
        // Back-buffer columns: the left band 0-138, the picture 139-820,
        // the right band 821-959.
        EXPECT_TRUE(near(wideAt(60, 20), c.leftBand, 8)) << wideAt(60, 20);
        EXPECT_TRUE(near(wideAt(480, 20), kGrey, 8)) << wideAt(480, 20);
        EXPECT_TRUE(near(wideAt(900, 20), c.rightBand, 8)) << wideAt(900, 20);
    }
}

TEST_F(Splashes, TheGameSplashesCountThemselvesInWhatTheSettingsAllow)
{
    picture("screenbranding/brand.jpg", kBlue);
    picture("fsdata/splash1.jpg", kGrey);
    picture("fsdata/splash2.jpg", kGreen);
    SplashCount = 0; // "numOfSplashes" 0
    SplashesWidget& w = make();
    ASSERT_EQ(w.GetSplashes().size(), 3u);
    EXPECT_EQ(SplashCount, 2);

    // The first two entries show, branding first; the third never does.
    const Rgb shown[] = {kBlue, kGrey};
    for (const Rgb& colour : shown) {
        run(1.0f);
        ASSERT_TRUE(draw());
        EXPECT_TRUE(near(pixel(10, 10), colour, 6)) << pixel(10, 10);
        run(3.2f); // past the fade-out, into the next fade-in
    }
    EXPECT_EQ(w.GetCurrent(), 2);
    EXPECT_FALSE(draw()) << "the start goes on after the second picture";
}

TEST_F(Splashes, TheSecondConstructorShowsTheBrandingOnlyAndNothingWithoutACount)
{
    picture("screenbranding/brand.jpg", kBlue);
    picture("fsdata/splash1.jpg", kGrey);
    for (int count : {1000, 0}) {
        SCOPED_TRACE(count);
        SplashCount = count;
        splashes = std::make_unique<SplashesWidget>("Splashes", static_cast<const TiXmlElement*>(nullptr));
        EXPECT_EQ(splashes->GetSplashes().size(), count > 0 ? 1u : 0u);
        EXPECT_EQ(SplashCount, count);
    }
    EXPECT_FALSE(draw()) << "nothing to show: the first draw ends the start";
}

TEST_F(Splashes, AfterReleaseTheNextDrawEndsTheStart)
{
    picture("fsdata/splash1.jpg", kGrey);
    make();
    ASSERT_TRUE(draw());
    splashes->AcceptMessage(Message("Release"));
    EXPECT_TRUE(splashes->GetSplashes().empty());
    EXPECT_FALSE(draw());
}

} // namespace
