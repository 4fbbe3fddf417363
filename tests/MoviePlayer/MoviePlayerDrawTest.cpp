// The movie player drawn on the headless device: the black veil between
// clips, the frame and the photo in their order, and the subtitle sounds
// that drawing starts.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <rapidxml.hpp>

#include "Core/MessageManager.h"
#include "GUI/MoviePlayerWidget.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceImpl.h"
#include "Support/HeadlessDevice.h"

namespace {

using GUI::MoviePlayerWidget;

class MoviePlayerDraw : public DeviceTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dev && dev->gl().isReady());
        Core::messageManager.ClearAll();
        beginFrame(0);
        // A white screen, so that the veil shows as grey to black.
        dev->EnableTexturing(false);
        Render::DrawRect(IRect(0, 0, 1024, 768));
        dev->EnableTexturing(true);
        depth = dev->GetMatrixStackDepth(Render::RenderDeviceInterface::kWorldMatrixMode);
    }
    void TearDown() override
    {
        dev->End2D();
        Core::messageManager.ClearAll();
    }

    static std::unique_ptr<MoviePlayerWidget> fromXml(const std::string& text)
    {
        std::vector<char> buffer(text.begin(), text.end());
        buffer.push_back('\0');
        rapidxml::xml_document<> doc;
        doc.parse<0>(buffer.data());
        return std::make_unique<MoviePlayerWidget>("Movie", doc.first_node());
    }

    int depth = 0;
};

TEST_F(MoviePlayerDraw, TheVeilCoversTheScreenAtTheStartOfALaterClipOnly)
{
    struct Case
    {
        int scene;
        float frameTime;
        int grey; // of the white screen under the veil
    };
    // 1 - sin(pi / 4) = 0.2929: alpha 74 of 255 leaves 181.
    for (const Case& c : {Case{0, 0.0f, 255}, Case{1, 0.0f, 0}, Case{1, 0.0625f, 181}}) {
        SCOPED_TRACE(c.scene);
        SetUp();
        MoviePlayerWidget movie("Movie", nullptr);
        movie.AcceptMessage(Message("Play", "Three"));
        movie.AcceptMessage(Message("PlayFromScene", "", c.scene));
        if (c.frameTime > 0.0f)
            movie.Update(c.frameTime);
        movie.Draw();
        for (const IPoint& p : {IPoint(10, 10), IPoint(512, 384), IPoint(1010, 760)}) {
            EXPECT_NEAR(pixel(p.x, p.y).r, c.grey, 2) << p.x << "," << p.y;
        }
    }
}

TEST_F(MoviePlayerDraw, TheSmallPhotoLiesUnderTheFrameTheLargeOneOverIt)
{
    std::unique_ptr<MoviePlayerWidget> movie =
        fromXml("<MoviePlayerWidget frameTexture='pics/MovieFrame.png' multPhoto='pics/MoviePhoto.png'/>");
    movie->AcceptMessage(Message("Play", "Three"));
    movie->Draw();
    EXPECT_EQ(pixel(700, 700).r, 255); // the frame, while the movie plays

    movie->AcceptMessage(Message("SkipScene"));
    movie->Update(0.25f); // timer 0.125: scale 0.44, the frame on top
    ASSERT_LT(movie->photoScaleAt(movie->getPhotoTimer()), 0.6f);
    const FPoint early = movie->photoCentreAt(movie->getPhotoTimer());
    movie->Draw();
    const Rgb under = pixel(int(early.x), int(early.y));
    EXPECT_EQ(under.r, 255);
    EXPECT_EQ(under.b, 0);

    movie->Update(0.75f); // timer 0.5: scale 0.73, the photo on top at (400, 330)
    ASSERT_GT(movie->photoScaleAt(movie->getPhotoTimer()), 0.6f);
    movie->Draw();
    const Rgb over = pixel(400, 330);
    EXPECT_EQ(over.b, 255);
    EXPECT_EQ(over.r, 0);
    // Half the scaled photo is 36.5 pixels: just outside it the frame shows.
    EXPECT_EQ(pixel(400 + 40, 330).r, 255);
    EXPECT_EQ(pixel(700, 700).r, 255);
}

TEST_F(MoviePlayerDraw, ThePhotoFadesInAndTheClipGoesOnceThePhotoTimerReachesOne)
{
    struct Case
    {
        float seconds; // of updates after the skip; the timer runs at half speed
        int photoRed;  // at the photo's centre: its blue over the white screen
        bool clipShown;
    };
    // The photo fades in with alpha 10 x timer: timer 0.05 gives half.
    const Case cases[] = {{0.1f, 127, true}, {1.5f, 0, true}, {2.0f, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        SetUp();
        std::unique_ptr<MoviePlayerWidget> movie = fromXml("<MoviePlayerWidget multPhoto='pics/MoviePhoto.png'/>");
        movie->AcceptMessage(Message("Play", "BlueBoxScene"));
        movie->AcceptMessage(Message("SkipScene"));
        movie->Update(c.seconds);
        movie->Draw();
        const FPoint centre = movie->photoCentreAt(movie->getPhotoTimer());
        const Rgb photo = pixel(int(centre.x), int(centre.y));
        EXPECT_NEAR(photo.r, c.photoRed, 3);
        EXPECT_EQ(photo.b, 255);
        // The clip's blue box covers (100..200, 40..140).
        const Rgb box = pixel(150, 90);
        EXPECT_EQ(box.r, c.clipShown ? 0 : 255);
    }
}

TEST_F(MoviePlayerDraw, ClipsAreDrawnAtTheWidgetAndScaledAboutTheScreenOrigin)
{
    struct Case
    {
        const char* xml;
        IPoint inside, outside;
    };
    const Case cases[] = {
        // The widget at (200, 100): the box covers (300..400, 140..240).
        {"<MoviePlayerWidget><position x='200' y='100'/></MoviePlayerWidget>", IPoint(390, 230), IPoint(410, 230)},
        // Scale 0.5 at (0, 0): the box shrinks to (50..100, 20..70).
        {"<MoviePlayerWidget scale='0.5'/>", IPoint(60, 30), IPoint(150, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        SetUp();
        std::unique_ptr<MoviePlayerWidget> movie = fromXml(c.xml);
        movie->AcceptMessage(Message("Play", "BlueBoxScene"));
        movie->Draw();
        const Rgb in = pixel(c.inside.x, c.inside.y), out = pixel(c.outside.x, c.outside.y);
        EXPECT_EQ(in.b, 255);
        EXPECT_EQ(in.r, 0);
        EXPECT_EQ(out.r, 255);
        EXPECT_EQ(dev->GetMatrixStackDepth(Render::RenderDeviceInterface::kWorldMatrixMode), depth);
    }
}

TEST_F(MoviePlayerDraw, ASubtitleSoundStartsOnceItsTimeHasPassed)
{
    MoviePlayerWidget movie("Movie", nullptr);
    movie.AcceptMessage(Message("Play", "Three"));
    movie.Update(0.25f); // movie time 0.25: not yet past the sound's start
    movie.Draw();
    EXPECT_FALSE(movie.getSubtitles()[0].soundStarted);
    movie.Update(0.25f);
    movie.Draw();
    EXPECT_TRUE(movie.getSubtitles()[0].soundStarted);
    // The second subtitle has no sound to start.
    EXPECT_FALSE(movie.getSubtitles()[1].soundStarted);
}

} // namespace
