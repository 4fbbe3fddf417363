// The music page on the headless device and the silent sound device: the
// times its rows show, one row playing at a time as the game's music track,
// the garden's music coming back, a row without length, the play buttons
// under the mouse, the progress bar and an empty list.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Core/GlobalLogCapture.h"
#include "Extras/ExtrasSound.h"
#include "ExtrasTestSupport.h"
#include "MM/Manager.h"
#include "Render/Texture.h"
#include "Support/ScopedGameInfo.h"
#include "Support/ToneSamples.h"
#include "Support/WorkingFolder.h"
#include "math/Random.h"

namespace {

// Play, Stop and the bar's filled part share kFill, so a pixel cannot tell Play from Stop; the
// button test compares textures instead.
constexpr Rgb kFrame = kPanelColour, kBack = kBackColour, kFolder = kFolderColour, kEmpty{90, 90, 90},
    kStarted{160, 160, 160}, kFill{250, 120, 20};

std::string Track(const std::string& name, const std::string& id, const std::string& length)
{
    return "<Track name='" + name + "' id='" + id + "' length='" + length + "'/>";
}

std::string Settings(const std::string& tracks)
{
    return "<ExtrasSound><Tracks>" + tracks + "</Tracks></ExtrasSound>";
}

// Row r lies over x 280 .. 680 and y 580 - 50 r .. 631 - 50 r of the page.
IPoint RowPoint(int row) { return IPoint(480, 600 - 50 * row); }

// Each test gets its own game info and working folder, while the sound manager is one instance
// shared by all tests and has to be silenced after each.
class ExtrasSoundPage : public ExtrasDeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_NO_FATAL_FAILURE(ExtrasDeviceTest::SetUpTestSuite());
        FilePageFrame();
        SolidPicture("BottomIntPanel", 10, 10, kFrame);
        SolidPicture("SoundPaper", 4, 4, {0, 0, 0});
        SolidPicture("Play", 20, 20, kFill);
        SolidPicture("Stop", 20, 20, kFill);
        SolidPicture("NoPlay", 20, 20, kEmpty);
        // The three bar pictures have the same size and differ in colour, so one pixel shows which
        // part of the bar covers it.
        SolidPicture("ProgressNormal", 300, 8, kEmpty);
        SolidPicture("ProgressActive", 300, 8, kStarted);
        SolidPicture("ProgressPlaying", 300, 8, kFill);
    }
    void SetUp() override
    {
        ExtrasDeviceTest::SetUp();
        math::SeedRandom(11);
        ASSERT_TRUE(MM::IsDeviceOk());
        // The two tunes are for the page's rows, the three AmbarTracks for the garden, whose
        // number is drawn from 1 to 3. A row counts down the length given in its settings: Tune60
        // serves with 60, 1 and 0.
        for (const char* tone : {"Tune90", "Tune60", "AmbarTrack1", "AmbarTrack2", "AmbarTrack3"})
            ASSERT_TRUE(RegisterTone(tone, 3.0));
        // The folder has to exist before shown() writes the settings into it.
        std::filesystem::create_directories(folder.file("Premium"));
    }
    void TearDown() override
    {
        // The manager outlives the fixture, so a track left playing would be heard by the next
        // test's music().
        sound.Stop();
        ExtrasDeviceTest::TearDown();
    }

    // The rows come from the settings file, as the page's own XML holds just a name. The file is
    // therefore written before the page is built and told to start.
    std::unique_ptr<ExtrasSound> shown(const std::string& settings)
    {
        folder.write("Premium/ExtrasSoundsSettings.xml", settings);
        XmlText text("<ExtrasSound name='ExtrasSound'/>");
        auto page = std::make_unique<ExtrasSound>("ExtrasSound", text.root());
        page->AcceptMessage(Message("FirstStartLayer"));
        return page;
    }
    // The move comes first: it puts the mouse into the input state, from which the press and the
    // release read their position.
    static void click(ExtrasSound& page, IPoint at)
    {
        page.MouseMove(MouseAt(at.x, at.y));
        page.MouseDown(Core::inputState.GetMousePos());
        page.MouseUp(Core::inputState.GetMousePos());
    }
    // The sample the manager's music track plays now; "" for none.
    std::string music()
    {
        // Held until the name has been copied into the result, so the voice is not read after the
        // lock is gone.
        std::lock_guard<std::recursive_mutex> guard(sound.lock());
        const MM::Voice* voice = sound.voiceOf(sound.GetTrackId());
        return voice ? voice->sampleName : "";
    }
    static std::string font(const TText& text) { return text.getStyle().GetFontName(); }

    MM::Manager& sound = MM::Manager::Instance();
    ScopedGameInfo game;
    WorkingFolder folder;
};

// TimeText is static, so this needs neither page nor device.
TEST(ExtrasSoundTime, SecondsShowAsMinutesAndTwoDigitsOfSeconds)
{
    struct Case
    {
        float seconds;
        const char* text;
    };
    // Fractions are dropped, not rounded: 125.7 becomes 125, which is 2 x 60 + 5, and 59.99 stays
    // 0:59 where rounding would show 1:00. Negative times show as zero.
    for (Case c : {Case{125.7f, "2:05"}, Case{90.0f, "1:30"}, Case{60.5f, "1:00"}, Case{59.99f, "0:59"},
                   Case{600.0f, "10:00"}, Case{9.0f, "0:09"}, Case{0.0f, "0:00"}, Case{-3.0f, "0:00"}})
        EXPECT_EQ(ExtrasSound::TimeText(c.seconds), c.text) << c.seconds;
}

TEST_F(ExtrasSoundPage, APlayingRowCountsDownAndFillsItsBar)
{
    auto page = shown(Settings(Track("Morning", "Tune90", "90")));
    ExtrasSound::Track& row = *page->tracks.front();
    EXPECT_EQ(row.lengthString, "1:30");
    EXPECT_EQ(font(row.nameText), "Lithos_Pro24");
    click(*page, RowPoint(0));
    EXPECT_EQ(row.state, 2);
    EXPECT_EQ(music(), "Tune90");
    EXPECT_EQ(font(row.nameText), "Lithos_Pro24_active");
    EXPECT_EQ(font(row.lengthText), "Lithos_Pro24_active");
    // Stops half-way through a second so that small step errors cannot change the text: 90 - 29.5
    // leaves 60.5, shown as 1:00. The bar is then at 29.5 / 90 = 0.328, within 0.01 of a third.
    Frames(*page, 29.5f);
    EXPECT_EQ(row.lengthString, "1:00");
    EXPECT_EQ(row.lengthText.getSource(), "1:00");
    EXPECT_NEAR(row.progress->fraction, 1.0f / 3.0f, 0.01f);
}

TEST_F(ExtrasSoundPage, ARowWhoseTimeRunsOutStartsItsTrackAgainAndKeepsPlaying)
{
    auto page = shown(Settings(Track("Short", "Tune60", "1")));
    ExtrasSound::Track& row = *page->tracks.front();
    click(*page, RowPoint(0));
    // Every start of the track gets a new id, so the id tells a restart from a track that simply
    // plays on.
    const int first = sound.GetTrackId();
    Frames(*page, 0.9f);
    EXPECT_EQ(sound.GetTrackId(), first);
    // 1.1 seconds have now passed on a row of 1 second: it ran out, started again and has about
    // 0.9 left, hence the bound of 0.8 below.
    Frames(*page, 0.2f);
    EXPECT_NE(sound.GetTrackId(), first) << "played again from the start";
    EXPECT_EQ(music(), "Tune60");
    EXPECT_EQ(row.state, 2);
    EXPECT_GT(row.remaining, 0.8f);
}

TEST_F(ExtrasSoundPage, PlayingAnotherRowStopsTheFirstAndPutsItBack)
{
    auto page = shown(Settings(Track("Morning", "Tune90", "90") + Track("Evening", "Tune60", "60")));
    ExtrasSound::Track& first = *page->tracks[0];
    ExtrasSound::Track& second = *page->tracks[1];
    click(*page, RowPoint(0));
    Frames(*page, 10.0f);
    // 10 of 90 seconds have filled about a ninth of the bar; without that, finding it at zero
    // after the switch would prove nothing.
    ASSERT_GT(first.progress->fraction, 0.0f);
    click(*page, RowPoint(1));
    EXPECT_EQ(first.state, 0);
    EXPECT_EQ(first.progress->fraction, 0.0f);
    EXPECT_EQ(first.lengthString, "1:30");
    EXPECT_FLOAT_EQ(first.remaining, 90.0f);
    EXPECT_EQ(font(first.nameText), "Lithos_Pro24");
    EXPECT_EQ(font(first.lengthText), "Lithos_Pro24");
    EXPECT_EQ(second.state, 2);
    // The page keeps a static pointer to the one playing row, which has to move on with the click
    // and is null when none plays.
    EXPECT_EQ(ExtrasSound::currentTrack, &second);
    EXPECT_EQ(music(), "Tune60");
}

TEST_F(ExtrasSoundPage, StoppingThePlayingRowOrStopMusicBringsAGardenTrackBack)
{
    auto page = shown(Settings(Track("Morning", "Tune90", "90")));
    click(*page, RowPoint(0));
    // A second click on the playing row stops it.
    click(*page, RowPoint(0));
    EXPECT_EQ(page->tracks.front()->state, 0);
    EXPECT_EQ(ExtrasSound::currentTrack, nullptr);
    // The number of the garden's track is kept in the game's info; the default 0 lies outside
    // 1..3, so a missing value fails the test.
    const int n = game.info.getLocalInt("GardenMusic", 0);
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 3);
    sound.Update(0.2f);
    EXPECT_EQ(music(), "") << "the page's track stopped; the garden's waits half the change-over";
    sound.Update(0.1f);
    EXPECT_EQ(music(), "AmbarTrack" + std::to_string(n)) << "a quarter second: half of 0.5";

    // Nothing plays on the page: "StopMusic" still changes the music over.
    page->AcceptMessage(Message("StopMusic"));
    // Read again because the message may have stored another number; the two are not required to
    // differ.
    const int next = game.info.getLocalInt("GardenMusic", 0);
    sound.Update(0.3f);
    EXPECT_EQ(music(), "AmbarTrack" + std::to_string(next));
}

// Nothing remains of such a row from the start, so the rule that restarts a row whose time ran out
// would fire on every frame if it applied here.
TEST_F(ExtrasSoundPage, ARowWithoutLengthShowsNoTimeAndPlaysOnce)
{
    GlobalLogCapture log;
    auto page = shown(Settings(Track("Silent", "Tune60", "0")));
    EXPECT_NE(log.logged().find("\"length\" of 0 or less"), std::string::npos);
    ExtrasSound::Track& row = *page->tracks.front();
    EXPECT_EQ(row.lengthString, "0:00");
    click(*page, RowPoint(0));
    const int id = sound.GetTrackId();
    Frames(*page, 0.5f);
    EXPECT_EQ(sound.GetTrackId(), id) << "not started again on every frame";
    EXPECT_EQ(row.lengthString, "0:00");
    EXPECT_EQ(row.state, 2);
}

TEST_F(ExtrasSoundPage, TheMouseLightsTheIdleRowsButtonAndLeavesThePlayingOneAlone)
{
    auto page = shown(Settings(Track("Morning", "Tune90", "90") + Track("Evening", "Tune60", "60")));
    ExtrasSound::Track& first = *page->tracks[0];
    // Gives the texture the button shows now, to be compared by pointer with the button's own
    // three.
    const auto shows = [](const ExtrasSound::Track& row) { return row.playButton->picture.targetTexture(); };
    Render::Texture* play = first.playButton->play;
    Render::Texture* stop = first.playButton->stop;
    Render::Texture* noPlay = first.playButton->noPlay;
    struct Case
    {
        IPoint at;
        bool over;
    };
    // The row's edges (x 280 and 680, y 580 and 631) are outside it.
    for (Case c : {Case{RowPoint(0), true}, Case{{281, 581}, true}, Case{{280, 600}, false}, Case{{680, 600}, false},
                   Case{{480, 580}, false}, Case{{480, 631}, false}, Case{{480, 630}, true}}) {
        page->MouseMove(MouseAt(c.at.x, c.at.y));
        EXPECT_EQ(first.hover, c.over) << c.at.x << ", " << c.at.y;
        EXPECT_EQ(shows(first), c.over ? play : noPlay);
    }
    // The last case left the mouse on the row at (480, 630); the click turns the idle row's Play
    // into Stop.
    click(*page, RowPoint(0));
    EXPECT_EQ(shows(first), stop);
    // (900, 700) is outside both rows, where an idle row would go back to its NoPlay picture.
    page->MouseMove(MouseAt(900, 700));
    EXPECT_EQ(shows(first), stop) << "the playing row keeps its button";
    // Row 1's point is (480, 550): moving there must light that row without touching the playing
    // one.
    page->MouseMove(MouseAt(RowPoint(1).x, RowPoint(1).y));
    EXPECT_EQ(shows(first), stop);
    EXPECT_EQ(shows(*page->tracks[1]), play);
}

TEST_F(ExtrasSoundPage, TheBarFillsFromItsCapsToItsWholeWidth)
{
    auto page = shown(Settings(Track("Morning", "Tune90", "90")));
    ExtrasSound::ProgressBar& bar = *page->tracks.front()->progress;
    EXPECT_FLOAT_EQ(bar.edge, 3.0f);
    // The bar is 300 wide with a cap of 3 at each end, which leaves 300 - 2 x 3 = 294 to stretch.
    EXPECT_FLOAT_EQ(bar.middle, 294.0f);
    // The bar stands at the row's (40, 0): x 300 .. 599, y 580 .. 587.
    clear();
    page->Draw();
    EXPECT_TRUE(near(pixel(450, 584), kEmpty)) << "not started: the empty bar alone";
    // Set by hand, so no track has to play. Half of 294 is 147, and with both caps the fill is 153
    // wide and ends at x 452: 445 lies in it, 456 beyond it.
    bar.fraction = 0.5f;
    clear();
    page->Draw();
    EXPECT_TRUE(near(pixel(301, 584), kFill));
    EXPECT_TRUE(near(pixel(445, 584), kFill)) << "the fill ends at 3 + 147 + 3";
    EXPECT_TRUE(near(pixel(456, 584), kStarted));
    // 3 + 294 + 3 fills all 300 pixels, so x 598, inside the right cap, has the fill's colour.
    bar.fraction = 1.0f;
    clear();
    page->Draw();
    EXPECT_TRUE(near(pixel(598, 584), kFill));
}

TEST_F(ExtrasSoundPage, WithoutTracksItIsLoggedAndTheFrameAndItsButtonsRemain)
{
    GlobalLogCapture log;
    auto page = shown("<ExtrasSound/>");
    EXPECT_NE(log.logged().find("has no \"Tracks\""), std::string::npos);
    // The update and the drawing have to cope with a list that has no rows.
    page->Update(0.05f);
    clear();
    page->Draw();
    EXPECT_TRUE(near(pixel(10, 400), kFrame));
    EXPECT_TRUE(near(pixel(93, 38), kBack));
    EXPECT_TRUE(near(pixel(924, 42), kFolder));
    click(*page, {924, 42});
    // The whole list is compared, so the order down, press, up counts and no further report may
    // come, not even from the move.
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"OpenFolder/down", "OpenFolder/press", "OpenFolder/up"}));
}

} // namespace
