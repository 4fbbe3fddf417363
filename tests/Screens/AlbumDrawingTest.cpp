// The album page on the headless device: drawn only between the push and
// the pop, its page, photo, frame, "loading" and dots where they belong,
// the dots running while the upload runs, "loading" placed by its device
// texture's width, and the caption squeezed into its places, never
// stretched. And "IsLoading" through the phases.
#include "AlbumTestSupport.h"
#include "Render/Texture.h"

namespace {

using AlbumDrawing = AlbumTest;

TEST_F(AlbumDrawing, IsLoadingIsTrueOnlyBetweenTheUploadsBeginAndEnd)
{
    WriteAlbum(Photo("PhotoA"));
    struct Step
    {
        const char* message;
        const char* loading;
    };
    const Step steps[] = {
        {nullptr, "false"},          {"OnPushLayer", "false"}, {"OnBeginUpload", "true"}, {"Unknown", "true"},
        {"OnEndUpload", "false"},    {"OnPopLayer", "false"},  {"OnBeginUpload", "true"}, {"OnPopLayer", "false"},
    };
    LoadScreenAlbumWidget album("LoadScreenAlbum");
    for (const Step& step : steps) {
        if (step.message)
            album.AcceptMessage(Message(step.message));
        const Message answer = album.QueryState(Message("IsLoading"));
        EXPECT_EQ(answer.getData(), step.loading) << (step.message ? step.message : "at first");
    }
    EXPECT_EQ(album.QueryState(Message("Anything")).getData(), "");
}

TEST_F(AlbumDrawing, NothingIsDrawnBeforeThePushOrAfterThePop)
{
    WriteAlbum(Photo("PhotoA"));
    LoadScreenAlbumWidget album("LoadScreenAlbum");
    const auto pageShown = [&] {
        drawOnly(album);
        return at(50, 50, kPage);
    };
    EXPECT_FALSE(pageShown());
    EXPECT_TRUE(at(210, 200, {0, 0, 0}));
    album.AcceptMessage(Message("OnPushLayer"));
    EXPECT_TRUE(pageShown());
    album.AcceptMessage(Message("OnBeginUpload"));
    EXPECT_TRUE(pageShown());
    album.AcceptMessage(Message("OnEndUpload"));
    EXPECT_TRUE(pageShown());
    album.AcceptMessage(Message("OnPopLayer"));
    EXPECT_FALSE(pageShown());
    EXPECT_TRUE(at(949, 35, {0, 0, 0})) << "no loading line either";
}

TEST_F(AlbumDrawing, ThePageShowsThePhotoInItsFrameAndLoadingWithThreeDots)
{
    WriteAlbum(Photo("PhotoB"));
    LoadScreenAlbumWidget album("LoadScreenAlbum");
    album.AcceptMessage(Message("OnPushLayer"));
    drawOnly(album);
    EXPECT_TRUE(at(2, 2, kPage));
    EXPECT_TRUE(at(98, 98, kPage));
    EXPECT_TRUE(at(102, 50, {0, 0, 0}));
    EXPECT_TRUE(at(238, 278, kPhotoB));
    EXPECT_TRUE(at(275, 305, kPhotoB));
    EXPECT_TRUE(at(236, 290, {0, 0, 0}));
    EXPECT_TRUE(at(201, 191, kFrame));
    EXPECT_TRUE(at(218, 208, kFrame));
    // "loading" ends at 950, the dots follow every 7 pixels.
    EXPECT_TRUE(at(851, 35, kLoading));
    EXPECT_TRUE(at(949, 35, kLoading));
    EXPECT_TRUE(at(848, 35, {0, 0, 0}));
    for (int x : {951, 958, 965})
        EXPECT_TRUE(at(x, 31, kDot)) << x;
    EXPECT_TRUE(at(955, 31, {0, 0, 0}));
    EXPECT_TRUE(at(972, 31, {0, 0, 0})) << "three dots, no more";
    EXPECT_EQ(album.dots, 3);
}

TEST_F(AlbumDrawing, WhileTheUploadRunsTheDotsRunOnePerFrameAndAllThreeShowAfterIt)
{
    WriteAlbum(Photo("PhotoA"));
    LoadScreenAlbumWidget album("LoadScreenAlbum");
    const auto dotsDrawn = [&] {
        drawOnly(album);
        int n = 0;
        for (int i = 0; i < 5; ++i)
            n += at(951 + 7 * i, 31, kDot) ? 1 : 0;
        return n;
    };
    album.AcceptMessage(Message("OnPushLayer"));
    EXPECT_EQ(dotsDrawn(), 3);
    album.AcceptMessage(Message("OnBeginUpload"));
    for (int want : {0, 1, 2, 3, 0, 1})
        EXPECT_EQ(dotsDrawn(), want);
    album.AcceptMessage(Message("OnEndUpload"));
    EXPECT_EQ(dotsDrawn(), 3);
    album.AcceptMessage(Message("OnPushLayer"));
    EXPECT_EQ(album.dots, 0) << "a new push starts them again";
    album.AcceptMessage(Message("OnBeginUpload"));
    EXPECT_EQ(dotsDrawn(), 1);
}

TEST_F(AlbumDrawing, LoadingIsPlacedByTheWidthOfItsDeviceTexture)
{
    WriteAlbum(Photo("PhotoA"));
    // 100 x 10: stored 100 wide, or 128 where the device takes only powers of two.
    const std::string path = WritePicture(*dev, folder->file("loading.png"), 100, 10,
                                          [](int, int) { return OpaqueArgb(kLoading); });
    struct Case
    {
        bool pow2;
        int stored;
        int left; // first pixel of the picture
    };
    for (Case c : {Case{false, 100, 850}, Case{true, 128, 822}}) {
        SetPow2Only(c.pow2);
        dev->ReadCaps();
        std::unique_ptr<Render::Texture> loading = Render::Texture::TextureFromPath(path);
        loading->Upload(true);
        SetPow2Only(false);
        dev->ReadCaps();
        ASSERT_EQ(loading->textureWidth(), c.stored);
        LoadScreenAlbumWidget album("LoadScreenAlbum");
        album.loadingText = loading.get();
        album.AcceptMessage(Message("OnPushLayer"));
        drawOnly(album);
        EXPECT_TRUE(at(c.left, 35, kLoading)) << c.pow2;
        EXPECT_TRUE(at(c.left + 99, 35, kLoading)) << c.pow2;
        EXPECT_TRUE(at(c.left - 1, 35, {0, 0, 0})) << c.pow2;
        EXPECT_TRUE(at(c.left + 100, 35, {0, 0, 0})) << c.pow2 << ": the padding stays clear";
    }
}

TEST_F(AlbumDrawing, CaptionLinesAreSqueezedIntoTheirPlacesButNeverStretched)
{
    // The caption's area on the page, in pixels of the glyph's grey: the
    // turned lines keep their share of it whatever the turn does, so each
    // squeeze shows as the ratio of two areas. Lines are 8 pixels a glyph;
    // their places 143, 265 and 289 wide.
    const auto area = [&](const std::string& caption) {
        WriteAlbum(Photo("PhotoA", "", "", caption), "");
        LoadScreenAlbumWidget album("LoadScreenAlbum");
        album.photoTexture = nullptr;
        album.AcceptMessage(Message("OnPushLayer"));
        album.photoTexture = nullptr;
        drawOnly(album);
        return countNear(150, 120, 850, 340, kGlyph);
    };
    const double unit = area(Caption("", "", "A20")) / 160.0; // one pixel of width, unsqueezed
    ASSERT_GT(unit, 5.0);
    struct Case
    {
        const char* what;
        std::string caption;
        double width; // of the lines, as drawn
    };
    const Case cases[] = {
        {"a short last line", Caption("", "", "A10"), 80},
        {"three lines in their places", Caption("A10", "A20", "A30"), 80 + 160 + 240},
        {"a last line too wide", Caption("", "", "A60"), 289},
        {"a first line too wide", Caption("A20"), 143},
        {"a middle line too wide", Caption("", "A40"), 265},
        // The tightest squeeze holds for every line.
        {"a short line over one too wide", Caption("A10", "", "A72"), (80 + 576) * 289.0 / 576},
    };
    for (const Case& c : cases) {
        const double drawn = area(c.caption) / unit;
        EXPECT_NEAR(drawn, c.width, c.width * 0.04) << c.what;
    }

    // The lines begin where the frame's lower strip does, the last one at (262, 232).
    area(Caption("", "", "A20"));
    EXPECT_GT(countNear(252, 222, 21, 21, kGlyph), 20);
    EXPECT_EQ(countNear(150, 120, 100, 340, kGlyph), 0) << "nothing left of it";
}

} // namespace
