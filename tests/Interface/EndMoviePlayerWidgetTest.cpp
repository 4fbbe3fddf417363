// The closing movie's frame: the fade to black 57 s after it was built or
// last played, the one request to close that the fade or a click makes, a
// second "Play" that starts over, and the black veil read back.
#include <gtest/gtest.h>

#include "InterfaceTestSupport.h"
#include "Interface/EndMoviePlayerWidget.h"

namespace {

class EndMovie : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        Core::messageManager.ClearAll();
        // Small frame pieces in the corners, clear of the screen's middle.
        for (const char* id : {"LeftPanel", "RightPanel", "TopPanel", "BottomPanel"})
            FileDevicePicture(*dev, id, 8, 8, [](int, int) { return 0xFF0000FFu; });
        // No such file: the player logs it and shows nothing, which is all
        // the frame needs to run.
        XmlText xml("<EndMoviePlayerWidget name='end'><Video file='no-such-end.ogv' volume='0.5'/>"
                    "</EndMoviePlayerWidget>");
        movie = std::make_unique<EndMoviePlayerWidget>("end", xml.root());
    }
    void TearDown() override
    {
        movie.reset();
        Core::messageManager.ClearAll();
        DeviceTest::TearDown();
    }
    // Frames of a quarter second, which add up exactly.
    void run(float seconds)
    {
        for (int i = 0; i < int(seconds * 4.0f + 0.5f); ++i)
            movie->Update(0.25f);
    }
    static int closes()
    {
        int n = 0;
        for (const std::string& report : TakeReports())
            n += report == "CloseWindow/" ? 1 : 0;
        return n;
    }
    // The middle of the screen after a draw over white.
    Rgb drawn()
    {
        clear();
        WhiteScreen(*dev);
        movie->Draw();
        return pixel(512, 384);
    }

    std::unique_ptr<EndMoviePlayerWidget> movie;
    GlobalLogCapture log;
};

TEST_F(EndMovie, WithoutPlayItFadesAtFiftySevenSecondsAndAsksToCloseOnce)
{
    EXPECT_EQ(movie->file, "no-such-end.ogv");
    EXPECT_FLOAT_EQ(movie->volume, 0.5f);
    EXPECT_EQ(movie->video, nullptr);
    run(57.0f);
    EXPECT_FALSE(movie->fading) << "not before the clock passes 57";
    run(0.25f);
    EXPECT_TRUE(movie->fading);
    EXPECT_FLOAT_EQ(movie->fade, 0.25f);
    run(0.5f);
    EXPECT_EQ(closes(), 0);
    EXPECT_TRUE(near(drawn(), Rgb{64, 64, 64}, 3)) << "three quarters black";
    run(0.25f);
    EXPECT_FLOAT_EQ(movie->fade, 1.0f);
    EXPECT_EQ(closes(), 1);
    run(10.0f);
    EXPECT_EQ(closes(), 0);
    EXPECT_TRUE(near(drawn(), Rgb{0, 0, 0}, 2));
}

TEST_F(EndMovie, AClickAsksToCloseAtOnceAndNothingAsksAgainUntilTheNextPlay)
{
    EXPECT_FALSE(movie->MouseDown(IPoint(500, 400))) << "the press goes on to the other widgets";
    EXPECT_EQ(closes(), 1);
    movie->MouseDown(IPoint(10, 10));
    run(60.0f);
    EXPECT_EQ(closes(), 0) << "neither a second click nor the fade closes a second screen";
    movie->AcceptMessage(Message("Play"));
    movie->MouseDown(IPoint(500, 400));
    EXPECT_EQ(closes(), 1) << "a movie played anew may ask again";
}

TEST_F(EndMovie, ASecondPlayRestartsTheMovieAndTheClockAndEndsTheFade)
{
    movie->AcceptMessage(Message("Play"));
    ASSERT_NE(movie->video, nullptr);
    const VideoPlayer* first = movie->video.get();
    EXPECT_FALSE(first->isPaused());
    EXPECT_EQ(first->getPath(), "no-such-end.ogv");
    run(57.5f);
    ASSERT_TRUE(movie->fading);
    movie->AcceptMessage(Message("Play"));
    EXPECT_NE(movie->video.get(), nullptr);
    EXPECT_FLOAT_EQ(movie->clock, 0.0f);
    EXPECT_FALSE(movie->fading);
    EXPECT_FLOAT_EQ(movie->fade, 0.5f) << "kept until the next fade";
    EXPECT_TRUE(near(drawn(), Rgb{255, 255, 255}, 2)) << "no veil";
    run(57.25f);
    EXPECT_FLOAT_EQ(movie->fade, 0.25f) << "the next fade starts from 0";

    movie->AcceptMessage(Message("Stop"));
    EXPECT_EQ(movie->video, nullptr);
    EXPECT_FALSE(movie->playing);
    EXPECT_TRUE(movie->fading) << "stopping the movie leaves the clock and the fade";
}

TEST_F(EndMovie, StartFadeAfterAFinishedFadeShowsBlackAndAsksNoMore)
{
    run(58.5f);
    EXPECT_EQ(closes(), 1);
    movie->AcceptMessage(Message("StartFade"));
    run(2.0f);
    EXPECT_EQ(closes(), 0);
    EXPECT_TRUE(near(drawn(), Rgb{0, 0, 0}, 2));

    for (const char* ignored : {"Pause", "SkipScene"}) {
        movie->AcceptMessage(Message(ignored));
        EXPECT_TRUE(movie->fading) << ignored;
    }
}

TEST_F(EndMovie, StartFadeBeginsTheFadeAtOnce)
{
    movie->AcceptMessage(Message("StartFade"));
    run(1.0f);
    EXPECT_FLOAT_EQ(movie->fade, 1.0f);
    EXPECT_EQ(closes(), 1);
}

} // namespace
