// The load screen's progress: the fill eased towards 93 % of the loaded
// share and never past it or back while loading, its completion after
// "Loaded" at its own speed, the figure it counts against in each mode,
// the developer keys and the screensaver's key, and the bar and caption it
// draws, read back from the headless device.
#include "LoadScreenTestSupport.h"

#include <cmath>

#include "Render/Texture.h"
#include "Screens/LSLoadingCaption.h"
#include "Screens/LSProgress.h"

namespace {

class LoadProgress : public LoadScreenTest
{
protected:
    // Builds the progress from an element's text and keeps the parsed document in the fixture. A
    // second call replaces that document, so a test that calls it again should be done with the
    // earlier progress.
    std::unique_ptr<LSProgress> make(const std::string& element = Progress())
    {
        xml = std::make_unique<XmlText>(element);
        return std::make_unique<LSProgress>(xml->root());
    }
    // Outlives a progress held by a test, because the test's locals go before the fixture's
    // members.
    std::unique_ptr<XmlText> xml;
};

TEST_F(LoadProgress, WhileLoadingTheFillApproachesItsShareWithoutPassingItOrFallingBack)
{
    auto progress = make();
    EXPECT_EQ(progress->expected, 6000) << "the game state names no figure";
    EXPECT_FLOAT_EQ(progress->bound, -500.0f);
    // With the upload below this makes 3000 of 6000, half the expected figure, so the fill may
    // rise to 0.93 x 0.5 = 0.465.
    app->load(2990);
    upload(10);

    float last = 0.0f;
    // A minute of updates gives the easing time to come within 0.002 of its limit. The asserts
    // stop at the first update that falls back or overshoots.
    for (int i = 0; i < 600; ++i) {
        progress->Update(0.1f);
        ASSERT_GE(progress->value, last) << "update " << i;
        ASSERT_LE(progress->value, 0.465f + 1e-6f) << "update " << i;
        last = progress->value;
    }
    EXPECT_EQ(progress->counted, 3000) << "the application's loads and the factory's uploads";
    EXPECT_NEAR(progress->value, 0.465f, 0.002f);
    EXPECT_FALSE(progress->IsFinished());

    // More loads than expected take the bar to its end, and no further.
    app->load(9000);
    // Now 12000 are counted against 6000. 93 % of that share would be 1.86, so the fill has to be
    // held at 1.
    run(*progress, 0.5f, 200);
    EXPECT_FLOAT_EQ(progress->value, 1.0f);
    EXPECT_FALSE(progress->IsFinished()) << "only the end of loading finishes it";
}

TEST_F(LoadProgress, TheFactorysCountStartsAgainWithTheProgressAndTheApplicationsDoesNot)
{
    app->load(40);
    upload(25);
    // Construction sets the factory's count to 0 but leaves the application's, so the 25 earlier
    // uploads are lost and the 40 loads are counted. Five more uploads then give 45.
    auto progress = make();
    EXPECT_EQ(factory->GetCount(), 0);
    EXPECT_EQ(progress->counted, 40);
    upload(5);
    progress->Update(0.1f);
    EXPECT_EQ(progress->counted, 45);
}

TEST_F(LoadProgress, AfterLoadedItCompletesAtItsSpeedAndFinishesOnTheUpdateAfterReachingTheEnd)
{
    auto progress = make(Progress("speedMax=\"0.5\""));
    app->load(123);
    progress->Update(0.1f);
    // Set by hand to fix the distance left: 0.4 at a speed of 0.5 a second takes 0.8 seconds.
    progress->value = 0.6f;
    progress->OnMessage(Message("Loaded"));
    EXPECT_NE(logged().find("END LOAD!"), std::string::npos);
    EXPECT_NE(logged().find("BLUE"), std::string::npos);
    EXPECT_NE(logged().find("Count res(loaded and uploaded): 123"), std::string::npos) << logged();

    float elapsed = 0.0f;
    // The limit on the time ends the loop if the bar never completes, so the test fails instead of
    // hanging.
    while (progress->value < 1.0f && elapsed < 2.0f) {
        progress->Update(0.01f);
        elapsed += 0.01f;
        EXPECT_FALSE(progress->IsFinished());
    }
    EXPECT_NEAR(elapsed, 0.8f, 0.015f);
    EXPECT_FALSE(progress->IsFinished()) << "finished only on the next update";
    EXPECT_EQ(progress->bar.barState, LSProgressBar::Shown);
    progress->Update(0.01f);
    EXPECT_TRUE(progress->IsFinished());
    EXPECT_EQ(progress->bar.barState, LSProgressBar::Fading);
    EXPECT_EQ(progress->bar.caption.state, LSLoadingCaption::FadingOut) << "the caption's change starts";
}

TEST_F(LoadProgress, AMissingOrNonPositiveSpeedIsLoggedAndTakenAsOneSoTheBarStillCompletes)
{
    for (const char* attributes : {"", "speedMax=\"0\"", "speedMax=\"-2\""}) {
        SCOPED_TRACE(attributes);
        // The log keeps growing through the loop, so each search starts where the log ended before
        // this case.
        const std::size_t before = logged().size();
        auto progress = make(Progress(attributes));
        EXPECT_NE(logged().find("speedMax", before), std::string::npos);
        EXPECT_FLOAT_EQ(progress->speedMax, 1.0f);
        // Starts the completion just as "Loaded" does. At speed 1, five updates of 0.1 reach 0.5.
        // Of the next seven, five reach the end and one finishes it, which leaves one to spare for
        // rounding.
        progress->OnMessage(Message("TestMode"));
        run(*progress, 0.1f, 5);
        EXPECT_NEAR(progress->value, 0.5f, 1e-4f);
        run(*progress, 0.1f, 7);
        EXPECT_TRUE(progress->IsFinished());
    }
    const std::size_t before = logged().size();
    make(Progress("speedMax=\"0.25\""));
    EXPECT_EQ(logged().find("speedMax", before), std::string::npos);
}

TEST_F(LoadProgress, TheExpectedFigureComesFromTheModesOwnGlobalAnd6000WhenItIsAbsent)
{
    struct Case
    {
        bool screensaver, premium;
        std::vector<std::pair<const char*, int>> globals;
        int expected;
    };
    // Screensaver mode goes before the collector's edition. A mode whose own global is absent
    // falls back to 6000 and never to another mode's figure, as the fourth and last cases show.
    const Case cases[] = {
        {false, false, {}, 6000},
        {false, false, {{"amountResources", 4000}, {"amountResourcesPremium", 4500}}, 4000},
        {false, true, {{"amountResources", 4000}, {"amountResourcesPremium", 4500}}, 4500},
        {false, true, {{"amountResources", 4000}}, 6000},
        {true, true, {{"amountResourcesPremium", 4500}, {"amountSSResources", 300}}, 300},
        {true, false, {{"amountResources", 4000}}, 6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screensaver " << c.screensaver << ", premium " << c.premium << ", case "
                                        << (&c - cases));
        // Each case has a game state of its own, so the globals set for one do not reach the next.
        // They must be in place before make(), because the figure is read during construction.
        ScopedGameInfo state;
        state.info.SetScreenSaverMode(c.screensaver);
        state.info.SetPremium(c.premium);
        for (const auto& [name, value] : c.globals)
            state.info.setGlobalInt(name, value);
        EXPECT_EQ(make()->expected, c.expected);
    }
}

TEST_F(LoadProgress, InDeveloperModeRRestartsAgainstThePlainFigureAndFFinishes)
{
    info().setGlobalBool("DevMode", true);
    info().SetPremium(true);
    info().setGlobalInt("amountResourcesPremium", 4500);
    auto progress = make();
    ASSERT_EQ(progress->expected, 4500);
    app->load(70);
    progress->OnMessage(Message("TestMode"));
    run(*progress, 0.5f, 6);
    ASSERT_TRUE(progress->IsFinished());

    app->load(30);
    // The message carries the key's character code as text: 114 is a small r and 102 a small f.
    progress->OnMessage(Message("KeyPress", "114"));
    EXPECT_EQ(progress->state, LSProgress::Loading);
    EXPECT_FLOAT_EQ(progress->value, 0.0f);
    // A restart empties the bar but not the application's count, so the 70 loads from before and
    // the 30 since are both in it.
    EXPECT_EQ(progress->counted, 100);
    EXPECT_EQ(progress->expected, 5000) << "the plain figure, 5000 when absent, even in the collector's edition";
    EXPECT_EQ(progress->bar.caption.state, LSLoadingCaption::FadingOut) << "the caption changes again";

    // The figure is read again at each restart, so a global set in the meantime takes effect.
    info().setGlobalInt("amountResources", 800);
    progress->OnMessage(Message("KeyPress", "114"));
    EXPECT_EQ(progress->expected, 800);

    progress->OnMessage(Message("KeyPress", "102"));
    EXPECT_EQ(progress->state, LSProgress::Finishing);

    // Outside developer mode the keys do nothing.
    info().setGlobalBool("DevMode", false);
    // The state is Finishing at this point, and a restart would turn it back to Loading, so an
    // unchanged state shows that the key was ignored.
    progress->OnMessage(Message("KeyPress", "114"));
    EXPECT_EQ(progress->state, LSProgress::Finishing);
    EXPECT_TRUE(TakeReports().empty());
}

TEST_F(LoadProgress, InScreensaverModeAnyKeyClosesTheScreensaverAndLeavesTheBarAlone)
{
    info().SetScreenSaverMode(true);
    // Developer mode is on as well, to show that the screensaver's rule comes first: the key that
    // would restart the bar closes the window instead.
    info().setGlobalBool("DevMode", true);
    auto progress = make();
    progress->OnMessage(Message("KeyPress", "114"));
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"CloseWindow/"});
    EXPECT_NE(logged().find("Garden key press"), std::string::npos);
    EXPECT_EQ(progress->state, LSProgress::Loading);
}

// ---- the bar and its caption on the device

TEST_F(LoadProgress, TheBarDrawsTheFillBetweenItsCapsOverItsBottomUnderItsFrameThenFadesAway)
{
    auto progress = make();
    progress->value = 0.5f;
    // A step of 0 passes the value on to the bar without moving the fill along.
    progress->Update(0.0f); // the bar takes the value
    drawOnly(*progress);
    // The fill at (300, 100), 200 x 20: caps of 10, the middle 90 of its 180.
    EXPECT_TRUE(isNear(305, 110, kGreenArgb)) << "left cap";
    EXPECT_TRUE(isNear(350, 110, kGreenArgb)) << "middle";
    EXPECT_TRUE(isNear(405, 110, kGreenArgb)) << "right cap after the middle's end at 400";
    EXPECT_TRUE(isNear(415, 110, kGreyArgb)) << "the picture under it beyond the fill";
    EXPECT_TRUE(isNear(291, 96, kPurpleArgb)) << "the frame's corner at (290, 95)";
    EXPECT_TRUE(isNear(401, 201, kMagentaArgb)) << "the caption's first picture";

    progress->bar.Finish();
    progress->bar.Update(0.5f, 1.0f / 3.0f);
    // The two pictures fade separately and blend one over the other. Half of the fill's green,
    // 255, and half of the 64 beneath it give about 160, while red and blue keep half of 64, which
    // is 32.
    drawOnly(*progress);
    // Both at half: the grey under it to (64, 64, 64), the green over that.
    EXPECT_TRUE(near(pixel(350, 110), {32, 160, 32}, 10)) << pixel(350, 110);

    progress->bar.Update(0.5f, 0.4f);
    EXPECT_EQ(progress->bar.barState, LSProgressBar::Gone);
    drawOnly(*progress);
    EXPECT_TRUE(isNear(350, 110, 0xFF000000u)) << "gone";
    // This spot showed the picture under the fill before, so black here means that it has gone
    // too.
    EXPECT_TRUE(isNear(415, 110, 0xFF000000u));
}

TEST_F(LoadProgress, AFillTrimmedInAnAtlasShowsItsPartWhereItStands)
{
    // The fill's image of 200 x 20 keeps only its right half, green, in
    // columns 10 to 109 of an atlas whose other columns are red.
    Render::Texture* atlas = FileDevicePicture(*dev, "fillAtlas", 128, 20, [](int x, int) {
        // Red marks the columns that are not part of the piece, so any red on the screen would
        // show that the drawing reached outside it.
        return (x >= 10 && x < 110) ? kGreenArgb : kRedArgb;
    });
    ASSERT_NE(atlas, nullptr);
    // The piece starts at column 10 and is 100 x 20. It belongs 100 to the right within a full
    // image of 200 x 20, so on the screen it covers x 400 to 499.
    Render::PartialTexture piece(atlas, 10, 0, 100, 20, 100, 0, 200, 20, 0, 0);
    auto progress = make();
    // The bar is given only a pointer. The piece is declared before the progress and so is
    // destroyed after it.
    progress->bar.slicesTexture = &piece;
    progress->value = 1.0f;
    progress->Update(0.0f);
    progress->bar.value = 1.0f;
    drawOnly(*progress);
    // The fill at (300, 100): its left half is the trimmed clear part.
    for (int x : {305, 350, 395})
        EXPECT_FALSE(isNear(x, 110, kGreenArgb) || isNear(x, 110, kRedArgb, 40)) << x << " " << pixel(x, 110);
    for (int x : {405, 450, 495})
        EXPECT_TRUE(isNear(x, 110, kGreenArgb)) << x << " " << pixel(x, 110);
}

class LoadCaption : public LoadScreenTest
{
protected:
    LoadCaption() : xml("<Bar>" + BarChildren() + "</Bar>"), caption(xml.root()) {}

    // Lit columns of row y in [x0, x1] near the colour.
    static int countNear(int y, int x0, int x1, uint32_t argb)
    {
        int n = 0;
        for (int x = x0; x <= x1; ++x)
            if (isNear(x, y, argb, 40))
                ++n;
        return n;
    }

    // Must stay declared before the caption: members are built in the order of their declaration,
    // and the caption is built from this document's root.
    XmlText xml;
    LSLoadingCaption caption;
};

TEST_F(LoadCaption, UnstartedItShowsItsFirstPictureAtFullOpacityForEver)
{
    EXPECT_EQ(caption.basePosition, IPoint(400, 200));
    // A hundred seconds change nothing, because only a start takes the caption out of Idle.
    run(caption, 1.0f, 100);
    drawOnly(caption);
    EXPECT_EQ(caption.state, LSLoadingCaption::Idle);
    // The first picture is magenta and 60 wide, the second yellow. The row searched is wider than
    // the picture, so a stretched one would be counted as more than 60.
    EXPECT_EQ(countNear(210, 380, 520, kMagentaArgb), 60);
    EXPECT_EQ(countNear(230, 380, 540, kYellowArgb), 0);
}

TEST_F(LoadCaption, TheChangeFadesOutThenInAtTheOldPulseScaleThenPulsesAboutTheSecondsCentre)
{
    caption.Start();
    // The fade loses 1.5 of opacity a second, so 0.6 seconds leave 1 - 0.9 = 0.1. The next 0.1
    // passes the end, and the fade-in begins at exactly 0.
    caption.Update(0.6f);
    EXPECT_EQ(caption.state, LSLoadingCaption::FadingOut);
    EXPECT_NEAR(caption.alpha, 0.1f, 1e-5f);
    caption.Update(0.1f);
    ASSERT_EQ(caption.state, LSLoadingCaption::FadingIn);
    EXPECT_FLOAT_EQ(caption.alpha, 0.0f);

    // The first frame of the fade-in: the second picture at the scale left
    // from before, 0.9 for a first change, about its centre 18 right of and
    // 8 above the caption's place plus half its size (468, 233).
    caption.alpha = 1.0f; // fully drawn, to measure it
    drawOnly(caption);
    // Put back so that the fade-in goes on from where it was.
    caption.alpha = 0.0f;
    // The second picture is 100 wide, so at 0.9 it covers 90 columns about 468, from 423 to 513.
    // That is why 424 is lit and 422 is not.
    EXPECT_EQ(countNear(233, 380, 560, kYellowArgb), 90);
    EXPECT_TRUE(isNear(424, 233, kYellowArgb, 40));
    EXPECT_FALSE(isNear(422, 233, kYellowArgb, 40));

    caption.Update(0.7f);
    ASSERT_EQ(caption.state, LSLoadingCaption::Pulsing);
    EXPECT_FLOAT_EQ(caption.time, 0.0f);
    caption.Update(0.25f); // the pulse runs at twice the clock
    // For 0.25 seconds this is sin(0.5) / 9 + 0.9, about 0.953, which makes the picture about 95
    // wide. The absolute value keeps the scale from falling below 0.9.
    EXPECT_NEAR(caption.pulseScale, std::fabs(std::sin(0.5f)) / 9.0f + 0.9f, 1e-5f);
    drawOnly(caption);
    const int width = countNear(233, 380, 560, kYellowArgb);
    EXPECT_NEAR(width, 100.0f * caption.pulseScale, 1.5f);
}

TEST_F(LoadCaption, StartingDuringThePulseRestartsFromTheFirstPictureAtFullOpacity)
{
    caption.Start();
    // Two seconds are more than both fades take together, so the caption is pulsing by the end.
    run(caption, 0.1f, 20);
    ASSERT_EQ(caption.state, LSLoadingCaption::Pulsing);
    // Moved away by hand, so that a start, which leaves the place alone, can be told from a
    // restart, which resets it.
    caption.position = IPoint(10, 10);
    caption.Start();
    EXPECT_EQ(caption.state, LSLoadingCaption::FadingOut);
    EXPECT_FLOAT_EQ(caption.alpha, 1.0f);
    EXPECT_FLOAT_EQ(caption.time, 0.0f);
    EXPECT_EQ(caption.position, IPoint(10, 10)) << "a start keeps the place";
    caption.Restart();
    EXPECT_EQ(caption.position, IPoint(400, 200)) << "a restart goes back to it";
    drawOnly(caption);
    EXPECT_EQ(countNear(210, 380, 520, kMagentaArgb), 60);
}

} // namespace
