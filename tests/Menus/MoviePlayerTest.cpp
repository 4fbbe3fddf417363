// The game's video scene on the headless device with a generated Theora
// clip: "FinishMovie" 103 s after "Play", the messages with and without a
// player, the captions one after another, the skip button's presses, the
// letterboxed picture read back, and the developer's reload of the captions.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "Core/GlobalLogCapture.h"
#include "Core/TempFolder.h"
#include "Interface/WideScreen.h"
#include "MM/OggDecoder.h"
#include "Menus/MoviePlayerWidget.h"
#include "Render/Primitives.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"
#include "Support/ScopedGameInfo.h"
#include "TheoraWriter.h"
#include "WidgetKinds/KindsTestSupport.h"

namespace fs = std::filesystem;

namespace {

// The tests drive the scene on two clocks: the decoder reads clockMs through a callback, and the
// scene counts the steps given to Update. run() moves both on together, so minutes of film pass
// without waiting. make() builds the scene from XML and has to come before anything else that uses
// movie. What the scene sends out is read from the global message queue, which SetUp and TearDown
// clear so that one test's messages do not reach the next.
constexpr Rgb kSkipColour{230, 40, 40};
constexpr int kSkipWidth = 40;
constexpr int kSkipHeight = 20;

class MoviePlayer : public DeviceTest
{
public:
    static void SetUpTestSuite()
    {
        DeviceTest::SetUpTestSuite();
        // Static, so that the folder outlives this function and the clip can be opened by each
        // test.
        static TempFolder* kept = new TempFolder;
        clip = kept->file("green.ogv");
        // A green picture (low blue and red difference), 8 frames at 8 per second.
        ASSERT_TRUE(TheoraWriter::Write(clip, 64, 36, 8, 8,
                                        [](int, unsigned char* y, unsigned char* cb, unsigned char* cr, int w, int h) {
                                            // The two colour planes have half the width and half
                                            // the height of the brightness plane: for 64 x 36 that
                                            // is 2304 bytes of brightness and 576 for each colour.
                                            std::fill(y, y + w * h, 140);
                                            std::fill(cb, cb + (w / 2) * (h / 2), 60);
                                            std::fill(cr, cr + (w / 2) * (h / 2), 60);
                                        }));
        const uint32_t skip = OpaqueArgb(kSkipColour);
        // All three looks of the button share one colour, so the pixel checks do not depend on
        // whether the mouse is over it.
        for (const char* id : {"SkipMult_normal", "SkipMult_active", "SkipMult_pressed"})
            FileDevicePicture(*dev, id, kSkipWidth, kSkipHeight, [skip](int, int) { return skip; });
    }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DeviceTest::SetUp());
        // The callback holds this fixture, so TearDown has to take it back before the fixture
        // goes.
        MM::SetDecoderClock([this] { return clockMs; });
        Core::messageManager.ClearAll();
    }
    void TearDown() override
    {
        // The movie goes first, while the clock its decoder reads and the device are still there.
        movie.reset();
        MM::SetDecoderClock(nullptr);
        Core::messageManager.ClearAll();
        DeviceTest::TearDown();
    }

    // The scene's element: the generated clip and the captions' "Texts".
    MoviePlayerWidget& make(const std::string& texts = "")
    {
        // A second call replaces the scene, so a reference from an earlier one is no longer valid.
        element = std::make_unique<XmlText>("<MoviePlayerWidget name=\"MoviePlayerWidget\"><Video file=\"" + clip +
                                            "\" volume=\"0.5\"/>" + texts + "</MoviePlayerWidget>");
        movie = std::make_unique<MoviePlayerWidget>("MoviePlayerWidget", element->root());
        return *movie;
    }
    void run(float seconds, float step)
    {
        for (float t = 0.0f; t < seconds - step / 2; t += step) {
            // The decoder's clock takes whole milliseconds: a step of 0.5 s adds 500, one of 1/64
            // s adds 15 while the scene gets 15.625.
            clockMs += std::int64_t(step * 1000.0f);
            movie->Update(step);
        }
    }
    int finishes()
    {
        int n = 0;
        // Reports read as name, slash, data, and "FinishMovie" has no data. Taking them empties
        // the queue, so each call counts only what came since the last one.
        for (const std::string& report : TakeReports())
            n += report == "FinishMovie/" ? 1 : 0;
        return n;
    }
    // Until the player has a picture, as the scene's first frames give it.
    void untilPicture()
    {
        // At most 50 steps of 0.02 s, one second and so the clip's whole length. The limit makes a
        // clip that gives no picture fail the check below instead of looping for ever.
        for (int i = 0; i < 50 && !movie->GetPlayer()->hasFrame(); ++i)
            run(0.02f, 0.02f);
        ASSERT_TRUE(movie->GetPlayer()->hasFrame());
    }
    // The skip button, laid out by a draw, with the mouse on its centre.
    IPoint hoverSkip()
    {
        // The button gets its place on the screen during a draw, so its rectangle is read only
        // after one.
        clear();
        movie->Draw();
        const IRect r = movie->GetButtons().Find("SkipButton")->GetScreenRect();
        const IPoint centre(r.x + r.width / 2, r.y + r.height / 2);
        movie->MouseMove(centre);
        return centre;
    }

    static std::string clip;
    std::int64_t clockMs = 0;
    ScopedGameInfo state;
    std::unique_ptr<XmlText> element;
    std::unique_ptr<MoviePlayerWidget> movie;
};

std::string MoviePlayer::clip;

TEST_F(MoviePlayer, FinishMovieComesOnceOnTheFirstUpdatePast103SecondsUnlessTheFadeStarted)
{
    struct Case
    {
        const char* after;
        int finishes;
    };
    // "Stop" ends the video, not the scene's clock.
    const Case cases[] = {{"", 1}, {"SkipScene", 1}, {"Stop", 1}, {"StartFade", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        make().AcceptMessage(Message("Play"));
        // The empty string stands for "Play" with nothing after it.
        if (*c.after)
            movie->AcceptMessage(Message(c.after));
        // 206 steps of 0.5 add up to 103 without rounding, so this tests the limit itself: the
        // message comes only past it, on the step to 103.5.
        run(103.0f, 0.5f);
        EXPECT_EQ(finishes(), 0) << "at 103 s exactly";
        run(0.5f, 0.5f);
        EXPECT_EQ(finishes(), c.finishes);
        run(20.0f, 0.5f);
        EXPECT_EQ(finishes(), 0) << "once per \"Play\"";
    }
}

TEST_F(MoviePlayer, PlayAgainStartsTheVideoAndTheClockAnew)
{
    make().AcceptMessage(Message("Play"));
    const VideoPlayer* first = movie->GetPlayer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPath(), clip);
    EXPECT_FALSE(first->isLooping());
    EXPECT_FALSE(first->isPaused()) << "playing from the start";
    run(60.0f, 0.5f);
    movie->AcceptMessage(Message("Play"));
    EXPECT_EQ(movie->GetElapsed(), 0.0f);
    // If the clock had gone on from the first "Play", this would reach 120 s and finish. The 43.5
    // s further down take the second run from 60 to 103.5.
    run(60.0f, 0.5f);
    EXPECT_EQ(finishes(), 0) << "120 s after the first \"Play\", 60 s after the second";
    run(43.5f, 0.5f);
    EXPECT_EQ(finishes(), 1);
}

TEST_F(MoviePlayer, TheMessagesSteerThePlayerAndWithoutOneOnlyTheFadeCounts)
{
    make();
    // Without a player these four change nothing and do not create one.
    for (const char* name : {"Pause", "Unpause", "SkipScene", "Stop"}) {
        movie->AcceptMessage(Message(name));
        EXPECT_EQ(movie->GetPlayer(), nullptr) << name;
        EXPECT_FALSE(movie->IsFinished()) << name;
    }
    movie->AcceptMessage(Message("StartFade"));
    EXPECT_TRUE(movie->IsFinished());

    movie->AcceptMessage(Message("Play"));
    EXPECT_FALSE(movie->IsFinished()) << "a new run";
    movie->AcceptMessage(Message("Pause"));
    EXPECT_TRUE(movie->GetPlayer()->isPaused());
    movie->AcceptMessage(Message("Unpause"));
    EXPECT_FALSE(movie->GetPlayer()->isPaused());
    // This only starts the player's own fade. The scene does not count as finished, and
    // "FinishMovie" still comes at its time.
    movie->AcceptMessage(Message("SkipScene"));
    EXPECT_TRUE(movie->GetPlayer()->isFadingOut());
    EXPECT_FALSE(movie->IsFinished());
    movie->AcceptMessage(Message("Stop"));
    EXPECT_EQ(movie->GetPlayer(), nullptr);
    EXPECT_FALSE(movie->IsPlaying());
}

TEST_F(MoviePlayer, CaptionsShowOneAfterAnotherAfterTheirPauses)
{
    make("<Texts text=\"First\" pause=\"2\" timeShow=\"3\"><Pos x=\"100\" y=\"50\"/></Texts>"
         "<Texts text=\"Second\" pause=\"0\" timeShow=\"1\"/>");
    ASSERT_EQ(movie->GetCaptions().size(), 2u);
    EXPECT_EQ(movie->GetCaptions()[0].position, IPoint(100, 50));
    movie->AcceptMessage(Message("Play"));

    // The first: hidden 2 s, in over 0.5 s, shown 3 s, out over 0.5 s; the
    // second starts as the first ends, at once, and shows 1 s.
    struct Case
    {
        float at;
        int current, state;
    };
    // On the scene's clock the first caption fades in from 2 to 2.5 s, stays until 5.5 and is gone
    // at 6; the second is in at 6.5, stays until 7.5 and is gone at 8. The wait before a caption
    // already counts as Appearing, so 1.9 and 2.25 expect the same state.
    const Case cases[] = {
        {1.9f, 0, TextMoviePlayer::Appearing}, {2.25f, 0, TextMoviePlayer::Appearing},
        {3.0f, 0, TextMoviePlayer::Shown},     {5.4f, 0, TextMoviePlayer::Shown},
        {5.75f, 0, TextMoviePlayer::Disappearing}, {6.25f, 1, TextMoviePlayer::Appearing},
        {7.0f, 1, TextMoviePlayer::Shown},     {7.8f, 1, TextMoviePlayer::Disappearing},
        {8.25f, -1, 0},
    };
    float now = 0.0f;
    for (const Case& c : cases) {
        // Only the time since the last row is run. Whole steps of 1/64 s can miss a time such as
        // 1.9 slightly, which does no harm because each row lies at least 0.1 s from a change.
        run(c.at - now, 1.0f / 64.0f);
        now = c.at;
        SCOPED_TRACE(c.at);
        ASSERT_EQ(movie->GetCurrentCaption(), c.current);
        // After the last caption the index is -1 and there is nothing to look up, so the state in
        // the last row is not compared.
        if (c.current >= 0) {
            EXPECT_EQ(movie->GetCaptions()[std::size_t(c.current)].state, c.state);
        }
    }

    // "Play" starts them all over.
    movie->AcceptMessage(Message("Play"));
    EXPECT_EQ(movie->GetCurrentCaption(), 0);
    EXPECT_EQ(movie->GetCaptions()[0].state, TextMoviePlayer::Appearing);
    // Only one caption runs at a time; the second waits as Idle until the first has ended.
    EXPECT_EQ(movie->GetCaptions()[1].state, TextMoviePlayer::Idle);
}

TEST_F(MoviePlayer, ACaptionInAnUnknownStateIsReportedAndLeftAlone)
{
    GlobalLogCapture log;
    make("<Texts text=\"First\" pause=\"1\" timeShow=\"1\"/>");
    // A copy, so the caption in the scene keeps its state.
    TextMoviePlayer caption = movie->GetCaptions()[0];
    caption.state = 7;
    caption.Update(0.5f);
    caption.Draw();
    EXPECT_EQ(caption.state, 7);
    // One report from Update and one from Draw. The game's count of failed assertions, checked
    // next, goes up by the same two.
    EXPECT_EQ(GlobalLogCapture::count(log.logged(), "not such TextMoviePlayer state: 7: Assertion failed"), 2u)
        << log.logged();
    EXPECT_EQ(state.info.getLocalInt("NumOfAssert", 0), 2);
}

TEST_F(MoviePlayer, TheSkipButtonIsRefusedOnceTheSceneIsFinished)
{
    make().AcceptMessage(Message("Play"));
    const IPoint centre = hoverSkip();
    // An accepted press shows that this point hits the button, so the refusals below come from the
    // finished scene and not from a miss.
    EXPECT_TRUE(movie->MouseDown(centre));
    movie->MouseUp(centre);
    const std::vector<std::string> reports = TakeReports();
    EXPECT_NE(std::find(reports.begin(), reports.end(), "SkipButton/press"), reports.end());

    struct Case
    {
        const char* name;
        // The fixture is passed in because a lambda without captures is needed to become a plain
        // function pointer.
        void (*finish)(MoviePlayer&);
    };
    const Case cases[] = {
        {"after StartFade", [](MoviePlayer& t) { t.movie->AcceptMessage(Message("StartFade")); }},
        {"after FinishMovie", [](MoviePlayer& t) { t.run(104.0f, 1.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // "Play" makes the scene unfinished again, so each case reaches the end only by its own
        // way.
        movie->AcceptMessage(Message("Play"));
        c.finish(*this);
        // Called for its draw and its mouse move; the button's centre is still the one found
        // above.
        hoverSkip();
        EXPECT_FALSE(movie->MouseDown(centre));
    }
}

TEST_F(MoviePlayer, TheVideoFillsTheWidthBetweenBlackBandsWithTheSkipButtonAboveIt)
{
    make().AcceptMessage(Message("Play"));
    ASSERT_NO_FATAL_FAILURE(untilPicture());
    // The button's width is known from its last drawing.
    for (int i = 0; i < 2; ++i) {
        clear();
        movie->Draw();
    }
    // The 64 x 36 clip at 1024 wide is 576 high and covers y 96 to 672. The rows 95 and 673 fall
    // just outside it and 97 and 670 just inside, at both edges and in the middle.
    for (int x : {2, 512, 1021}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(near(pixel(x, 95), {0, 0, 0})) << pixel(x, 95);
        EXPECT_GT(pixel(x, 97).g, 120) << pixel(x, 97);
        EXPECT_GT(pixel(x, 670).g, 120) << pixel(x, 670);
        EXPECT_TRUE(near(pixel(x, 673), {0, 0, 0})) << pixel(x, 673);
    }
    // Centred on (1024 - its width, 576 + 96 + 20).
    const IRect r = movie->GetButtons().Find("SkipButton")->GetScreenRect();
    // Centred on (984, 692), the 40 x 20 button starts at (964, 682) and ends before x 1004, so
    // the last check at x 1010 finds the black band.
    EXPECT_EQ(r, IRect(1024 - kSkipWidth - kSkipWidth / 2, 692 - kSkipHeight / 2, kSkipWidth, kSkipHeight));
    EXPECT_TRUE(near(pixel(984, 692), kSkipColour)) << pixel(984, 692);
    EXPECT_TRUE(near(pixel(1010, 692), {0, 0, 0})) << pixel(1010, 692);
}

TEST_F(MoviePlayer, AFullWideScreenDrawReturnsToTheFourByThreePicture)
{
    state.info.setBool("FullScreen", true);
    make().AcceptMessage(Message("Play"));
    ASSERT_NO_FATAL_FAILURE(untilPicture());
    beginFrameIn(0, 960, 512);
    ASSERT_TRUE(IsWideScreen());
    movie->Draw();
    // Drawn after the scene in its left band: outside the 4:3 picture,
    // which clips it once the scene has given its coordinates back.
    dev->EnableTexturing(false);
    Render::PushColor(Color(0, 0, 255));
    Render::DrawRect(IRect(-150, 100, 100, 100));
    Render::PopColor();
    dev->EnableTexturing(true);
    std::vector<uint8_t> p;
    // At a height of 512 the 4:3 picture is about 683 wide, leaving bands of about 139. Pixel 40
    // is then near x -148 and row 100 near y 150 in scene units, inside the blue rectangle if it
    // were not clipped. The row is counted from the top here, and the bytes come blue first, then
    // green.
    ASSERT_TRUE(dev->ReadPixels(40, 511 - 100, 1, 1, p));
    EXPECT_LT(int(p[0]), 100) << "no blue in the band";
    EXPECT_GT(int(p[1]), 100) << "the video reaches into the band";
    // The device is shared by the whole suite, so the usual frame size is put back for the tests
    // that follow.
    beginFrameIn(1, kScreenWidth, kScreenHeight);
}

TEST_F(MoviePlayer, TheDeveloperKeyReadsTheCaptionsAgainAndPlaysAnew)
{
    TempFolder folder;
    const fs::path old = fs::current_path();
    // The reload looks for "MoviePlayer_GUI.xml" by its bare name, so the current folder has to be
    // the one it is written to.
    fs::current_path(folder.file(""));
    WriteAll(folder.file("MoviePlayer_GUI.xml"),
             "<Layers><Layer name=\"MoviePlayer\"><Controls><MoviePlayerWidget name=\"MoviePlayerWidget\">"
             "<Texts text=\"Again\" pause=\"0.5\" timeShow=\"2\"><Pos x=\"7\" y=\"9\"/></Texts>"
             "</MoviePlayerWidget></Controls></Layer></Layers>");
    make("<Texts text=\"A\" pause=\"1\" timeShow=\"1\"/><Texts text=\"B\" pause=\"1\" timeShow=\"1\"/>");
    struct Case
    {
        bool devMode;
        const char* key;
        std::size_t captions;
    };
    // 121 is the code of "y" and 120 of "x". The row that reloads comes last because all three
    // share one scene, and its captions are replaced for good.
    const Case cases[] = {{false, "121", 2}, {true, "120", 2}, {true, "121", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.devMode ? " in developer mode" : ""));
        state.info.setBool("DevMode", c.devMode);
        movie->AcceptMessage(Message("KeyPress", c.key));
        EXPECT_EQ(movie->GetCaptions().size(), c.captions);
        // "Play" is never sent here, so a player can only come from the reload, which also leaves
        // the file's single caption.
        EXPECT_EQ(movie->GetPlayer() != nullptr, c.captions == 1) << "the reload plays";
    }
    EXPECT_EQ(movie->GetCaptions()[0].position, IPoint(7, 9));
    EXPECT_EQ(movie->GetCaptions()[0].state, TextMoviePlayer::Appearing);
    // Back to the old folder before the temporary one is destroyed at the end of the test.
    fs::current_path(old);
}

} // namespace
