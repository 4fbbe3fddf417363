// The video player over a scripted decoder and the real sound voice (the
// null output): pausing, the sound queue limit, fading, failed opens, and
// the "VideoWidget" keys and commands.
#include "VideoTestSupport.h"

#include "Core/GlobalLogCapture.h"

#include "Core/Message.h"
#include "Core/WidgetCreators.h"
#include "Core/WidgetFactory.h"
#include "GUI/VideoPlayer.h"
#include "GUI/VideoWidget.h"
#include "MM/AudioDeviceOpenAL.h"
#include "Render/YuvTexture.h"

#include <gtest/gtest.h>
#include <rapidxml.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Owns the text the nodes point into.
class Xml
{
public:
    // rapidxml parses in place: it writes into the text it is given, so the string is copied into
    // a buffer that can be changed.
    explicit Xml(const std::string& text) : buffer(text.begin(), text.end())
    {
        // The parser stops at a zero byte, which the copied range does not include.
        buffer.push_back('\0');
        doc.parse<0>(buffer.data());
    }
    const Core::XmlNode* root() const { return doc.first_node(); }

private:
    // Must not grow after parsing, as a reallocation would leave the nodes pointing into freed
    // memory.
    std::vector<char> buffer;
    rapidxml::xml_document<> doc;
};

} // namespace

// Puts a ScriptedDecoder behind every player a test opens. A test changes setup first, then makes
// the player, and afterwards steers and reads the decoder through lastDecoder.
class VideoPlayerTest : public VideoDevice
{
protected:
    void SetUp() override
    {
        VideoDevice::SetUp();
        folder = fs::temp_directory_path() / ("orchavel_video_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        // The scripted decoder reads nothing, but the stream must open.
        clip = (folder / "clip.ogv").string();
        std::ofstream(clip) << "OggS";
        // The scripted values are applied before the decoder is handed over, so they already hold
        // when the player opens it and asks which streams it has.
        VideoPlayer::SetDecoderFactory([this](bool frameDrop) {
            auto* d = new ScriptedDecoder();
            setup(*d);
            lastDecoder = d;
            lastFrameDrop = frameDrop;
            ++decodersMade;
            return d;
        });
    }
    void TearDown() override
    {
        // The factory captures this fixture, so it must not stay installed for the next test.
        VideoPlayer::SetDecoderFactory(nullptr);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        VideoDevice::TearDown();
    }

    // Lets the sound tests skip, rather than fail, on a machine where no device opens.
    bool haveSound()
    {
        MM::OpenDevice();
        return MM::IsDeviceOk();
    }

    fs::path folder;
    std::string clip;
    // Runs once for each decoder made, including the one made when a file is reopened. A change
    // does not touch decoders that already exist.
    std::function<void(ScriptedDecoder&)> setup = [](ScriptedDecoder&) {};
    // Not owned here. Each new decoder replaces it, so a test that needs the earlier one keeps its
    // own copy of the pointer.
    ScriptedDecoder* lastDecoder = nullptr;
    bool lastFrameDrop = false;
    int decodersMade = 0;
};

TEST_F(VideoPlayerTest, StartsPausedAndAdvancesOnlyWhenResumed)
{
    VideoPlayer player(clip, false, false, true);
    ASSERT_NE(lastDecoder, nullptr);
    // The constructor's last argument arrives at the decoder factory unchanged.
    EXPECT_TRUE(lastFrameDrop);
    EXPECT_TRUE(player.isPaused());
    ASSERT_NE(player.getPicture(), nullptr);
    EXPECT_EQ(player.getPicture()->bitmapWidth(), 64);

    player.Update(0.1f);
    EXPECT_EQ(lastDecoder->steps, 0);
    player.setPause(false);
    player.Update(0.1f);
    EXPECT_EQ(lastDecoder->steps, 1);
    player.setPause(true);
    player.Update(0.1f);
    EXPECT_EQ(lastDecoder->steps, 1);
}

TEST_F(VideoPlayerTest, NoVideoFlagOrStreamGivesNoPicture)
{
    {
        // The third argument suppresses the picture even though the scripted decoder reports
        // video.
        VideoPlayer player(clip, false, true, false);
        EXPECT_EQ(player.getPicture(), nullptr);
        EXPECT_FALSE(lastFrameDrop);
    }
    setup = [](ScriptedDecoder& d) { d.video = false; };
    VideoPlayer player(clip, false, false, true);
    EXPECT_EQ(player.getPicture(), nullptr);
    player.setPause(false);
    player.Update(0.1f); // the sound alone still plays
    EXPECT_EQ(lastDecoder->steps, 1);
}

TEST_F(VideoPlayerTest, TakesNoSoundBlockWhileThreeBuffersAreQueued)
{
    if (!haveSound())
        GTEST_SKIP() << "no sound device";
    setup = [](ScriptedDecoder& d) { d.video = false; };
    VideoPlayer player(clip, false, false, true);
    ASSERT_NE(player.getVoice(), nullptr);
    player.setPause(false);
    // Each Update queues one block. A block holds two seconds of sound, so none is played off
    // within these few calls and the next two updates meet a full queue.
    for (int i = 0; i < 3; ++i)
        player.Update(0.01f);
    EXPECT_EQ(lastDecoder->pcmTaken, 3);
    EXPECT_EQ(player.getVoice()->GetQueuedCount(), 3);
    player.Update(0.01f);
    player.Update(0.01f);
    EXPECT_EQ(lastDecoder->pcmTaken, 3);
}

TEST_F(VideoPlayerTest, EmptySoundBlockIsNotQueued)
{
    if (!haveSound())
        GTEST_SKIP() << "no sound device";
    setup = [](ScriptedDecoder& d) {
        d.video = false;
        d.block.clear();
    };
    VideoPlayer player(clip, false, false, true);
    ASSERT_NE(player.getVoice(), nullptr);
    player.setPause(false);
    player.Update(0.01f);
    // The block was asked for once, so the empty queue comes from dropping it and not from never
    // fetching it.
    EXPECT_EQ(lastDecoder->pcmTaken, 1);
    EXPECT_EQ(player.getVoice()->GetQueuedCount(), 0);
}

TEST_F(VideoPlayerTest, FadeOutIsLinearAndEndsAtZero)
{
    if (!haveSound())
        GTEST_SKIP() << "no sound device";
    setup = [](ScriptedDecoder& d) { d.video = false; };
    VideoPlayer player(clip, false, false, true);
    ASSERT_NE(player.getVoice(), nullptr);
    player.setPause(false);
    player.fadeOut(2.0f);
    // Each step is 0.5 s of a 2 s fade, a quarter of the starting volume 1. The second zero shows
    // that the volume stays there once the fade is over.
    for (float expected : {0.75f, 0.5f, 0.25f, 0.0f, 0.0f}) {
        player.Update(0.5f);
        EXPECT_FLOAT_EQ(player.getVoice()->GetVolume(), expected);
    }
    EXPECT_FALSE(player.isFadingOut());
}

TEST_F(VideoPlayerTest, FadeOutFallsFromTheSetVolume)
{
    if (!haveSound())
        GTEST_SKIP() << "no sound device";
    setup = [](ScriptedDecoder& d) { d.video = false; };
    VideoPlayer player(clip, false, false, true);
    ASSERT_NE(player.getVoice(), nullptr);
    player.setVolume(0.5f);
    player.setPause(false);
    player.fadeOut(2.0f);
    // A quarter of the set volume 0.5 is 0.125, so the fade still takes the full two seconds from
    // a lower start.
    for (float expected : {0.375f, 0.25f, 0.125f, 0.0f}) {
        player.Update(0.5f);
        EXPECT_FLOAT_EQ(player.getVoice()->GetVolume(), expected);
    }
    // The fade has left the voice at zero. Getting 0.5 back shows that fading does not overwrite
    // the value given to setVolume.
    player.restart();
    EXPECT_FLOAT_EQ(player.getVoice()->GetVolume(), 0.5f) << "a reopened file keeps the set volume";
}

TEST_F(VideoPlayerTest, DrawsOnlyAfterAFrameArrived)
{
    // Declared before the player and so destroyed after it, because the decoder holds a bare
    // pointer to the frame. Y 255 with neutral chroma is white.
    FramePlanes planes(64, 32, 255, 128, 128);
    VideoPlayer player(clip, false, false, true);
    player.setPause(false);
    // The decoder steps here but has no frame due, so the following Draw must leave the screen
    // black.
    player.Update(0.1f);
    EXPECT_FALSE(player.hasFrame());
    player.Draw(100, 100, 64, 32);
    EXPECT_EQ(pixel(130, 115).r, 0);

    lastDecoder->dueFrame = &planes.frame;
    player.Update(0.1f);
    EXPECT_TRUE(player.hasFrame());
    player.Draw(100, 100, 64, 32);
    EXPECT_GT(pixel(130, 115).r, 240);
}

TEST_F(VideoPlayerTest, FailedOpensLeaveAnInertPlayer)
{
    struct Case
    {
        const char* name;
        bool fileExists;
        std::string message;
    };
    const std::string missing = (folder / "missing.ogv").string();
    const Case cases[] = {
        {"missing file", false, "Unable to open '" + missing + "' for playback.\n"},
        {"not an Ogg stream", true, "Error while opening file '" + clip + "'\n"},
    };
    // The decoder refuses in both cases, yet the missing file gets a message of its own, so the
    // file is checked before the decoder's answer counts.
    setup = [](ScriptedDecoder& d) { d.openResult = false; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::testing::internal::CaptureStderr();
        VideoPlayer player(c.fileExists ? clip : missing, false, false, true);
        // The whole captured text is compared, so an additional message would fail as well.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.message);
        EXPECT_EQ(player.getDecoder(), nullptr);
        EXPECT_EQ(player.getPicture(), nullptr);
        EXPECT_EQ(player.getVoice(), nullptr);
        // Resuming, updating and drawing a player without a decoder is harmless.
        player.setPause(false);
        player.Update(0.1f);
        player.Draw(0, 0, 100, 100);
        player.restart();
        player.Update(0.1f);
    }
}

TEST_F(VideoPlayerTest, WidgetReadsItsKeys)
{
    Xml xml("<VideoWidget name='v' frameDrop='false' loop='true'><file path='" + clip +
            "'/><rectangle x='10' y='20' width='320' height='180'/></VideoWidget>");
    GUI::VideoWidget widget("v", xml.root());
    EXPECT_EQ(widget.getFilePath(), clip);
    EXPECT_EQ(widget.rectangle, IRect(10, 20, 320, 180));
    EXPECT_EQ(widget.position, IPoint(10, 20));
    // The XML names neither flag; both hold without a key.
    EXPECT_TRUE(widget.freeze);
    EXPECT_TRUE(widget.isStatic);
    EXPECT_FALSE(lastFrameDrop);
    EXPECT_TRUE(widget.getPlayer()->isLooping());

    // Without the keys, frame dropping is on and looping is off, the opposite of the values given
    // above.
    Xml defaults("<VideoWidget><file path='" + clip + "'/></VideoWidget>");
    GUI::VideoWidget plain("w", defaults.root());
    EXPECT_TRUE(lastFrameDrop);
    EXPECT_FALSE(plain.getPlayer()->isLooping());
}

TEST_F(VideoPlayerTest, WidgetSetPositionByFieldCount)
{
    struct Case
    {
        const char* data;
        IRect rect;
    };
    // Two fields move the widget and keep its size, four also resize it. With one or three fields
    // the whole message is ignored, and the rectangle from the XML stays.
    const Case cases[] = {
        {"50;60", IRect(50, 60, 320, 180)},
        {"50;60;100;80", IRect(50, 60, 100, 80)},
        {"50", IRect(10, 20, 320, 180)},
        {"1;2;3", IRect(10, 20, 320, 180)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        Xml xml("<VideoWidget><file path='" + clip + "'/><rectangle x='10' y='20' width='320' height='180'/></VideoWidget>");
        // Made anew for each case, so that no case starts from the rectangle an earlier one left.
        GUI::VideoWidget widget("v", xml.root());
        widget.AcceptMessage(Message("SetPosition", c.data));
        EXPECT_EQ(widget.rectangle, c.rect);
        EXPECT_EQ(widget.position, IPoint(c.rect.x, c.rect.y));
    }
}

TEST_F(VideoPlayerTest, WidgetPlaysOnlyAfterPlayOrContinue)
{
    Xml xml("<VideoWidget><file path='" + clip + "'/><rectangle x='0' y='0' width='64' height='32'/></VideoWidget>");
    GUI::VideoWidget widget("v", xml.root());
    // Kept because Play makes another decoder and lastDecoder then points to that one.
    ScriptedDecoder* first = lastDecoder;
    widget.Update(0.1f);
    EXPECT_EQ(first->steps, 0);

    widget.AcceptMessage(Message("Continue"));
    widget.Update(0.1f);
    EXPECT_EQ(first->steps, 1);
    widget.AcceptMessage(Message("Pause"));
    widget.Update(0.1f);
    EXPECT_EQ(first->steps, 1);

    // Play reopens the file from its start and resumes.
    widget.AcceptMessage(Message("Play"));
    // One decoder comes from the constructor and the second from Play; Continue and Pause make
    // none.
    EXPECT_EQ(decodersMade, 2);
    EXPECT_FALSE(widget.getPlayer()->isPaused());
    widget.Update(0.1f);
    // The new decoder counts from zero, so one step means that Play alone was enough to resume,
    // without a Continue.
    EXPECT_EQ(lastDecoder->steps, 1);
}

TEST_F(VideoPlayerTest, WidgetDrawsTheFrameThroughItsQuadAndFollowsSetPosition)
{
    // Pictures that fill their texture exactly and that are padded in it,
    // each with its top half red over grey.
    const struct
    {
        // 64 x 32 needs no padding. 48 x 24 sits in a 64 x 32 texture, so only 0.75 of it each way
        // may be shown; with wrong texture coordinates the padding would shift or shrink the
        // picture.
        int width, height;
    } cases[] = {{64, 32}, {48, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        setup = [&c](ScriptedDecoder& d) {
            d.width = c.width;
            d.height = c.height;
        };
        FramePlanes planes(c.width, c.height, 128, 128, 128);
        // The first half of the Cr samples is the upper half of the chroma rows: for 64 x 32 these
        // are rows 0 to 7 of 16, covering luma rows 0 to 15.
        for (std::size_t i = 0; i < planes.cr.size() / 2; ++i)
            planes.cr[i] = 255;
        Xml xml("<VideoWidget><file path='" + clip +
                "'/><rectangle x='100' y='100' width='96' height='48'/></VideoWidget>");
        // Made as the game makes it, on the loading thread, where no drawing
        // context is current.
        GlobalLogCapture log;
        std::unique_ptr<GUI::VideoWidget> made;
        // Joined at once, so the widget is complete before it is used and nothing runs beside the
        // test; only the constructing thread differs.
        std::thread([&] { made = std::make_unique<GUI::VideoWidget>("v", xml.root()); }).join();
        GUI::VideoWidget& widget = *made;
        const SceneGraph::MultiTextureQuad& quad = widget.getQuad();
        EXPECT_TRUE(quad.layers().empty()) << "the quad waits for the first draw";

        // Each place the picture should stand: red above, grey below, and
        // nothing beside it.
        const auto shownAt = [](int x, int y) {
            // Screen y grows upwards, so y + 40 lies in the upper half of the 48 high rectangle
            // and y + 8 in the lower. The checks at x - 4 and x + 100 fall four pixels outside its
            // 96 width.
            const auto top = pixel(x + 48, y + 40), bottom = pixel(x + 48, y + 8);
            // Y 128 with Cr 255 gives red 128 + 220, clamped to 255, and green 128 - 89 = 39.
            EXPECT_GT(top.r, 240);
            EXPECT_LT(top.g, 100);
            EXPECT_NEAR(bottom.r, 128, 3);
            EXPECT_NEAR(bottom.g, 128, 3);
            EXPECT_EQ(pixel(x - 4, y + 24).r, 0);
            EXPECT_EQ(pixel(x + 100, y + 24).r, 0);
        };
        // The first Draw gives the quad its layer and rectangle even though there is no frame to
        // show yet.
        widget.Draw();
        EXPECT_EQ(pixel(148, 140).r, 0) << "nothing before the first frame";
        ASSERT_EQ(quad.layers().size(), 1u);
        EXPECT_EQ(quad.layers()[0], widget.getPlayer()->getPicture());
        // The arguments are x start, x end, y start, y end: 100 + 96 = 196 and 100 + 48 = 148.
        EXPECT_EQ(quad.rect(), FRect(100, 196, 100, 148));

        widget.AcceptMessage(Message("Continue"));
        lastDecoder->dueFrame = &planes.frame;
        widget.Update(0.1f);
        widget.Draw();
        shownAt(100, 100);

        widget.AcceptMessage(Message("SetPosition", "300;200"));
        // Checked before any Draw: the message itself moves the quad, and the size from the XML is
        // kept.
        EXPECT_EQ(quad.rect(), FRect(300, 396, 200, 248));
        // Wipes the earlier drawing, which would otherwise still stand at the old place and spoil
        // the check there.
        clear();
        widget.Draw();
        shownAt(300, 200);
        EXPECT_EQ(pixel(148, 140).r, 0) << "the old place is left";

        // Play restarts with a new picture, which the quad then shows.
        widget.AcceptMessage(Message("Play"));
        // Still one layer, before any Draw: the new picture replaces the old one in the quad and
        // is not added to it.
        ASSERT_EQ(quad.layers().size(), 1u);
        EXPECT_EQ(quad.layers()[0], widget.getPlayer()->getPicture());
        // Play has made a new decoder with no frame due, so the frame has to be handed out again.
        lastDecoder->dueFrame = &planes.frame;
        widget.Update(0.1f);
        clear();
        widget.Draw();
        shownAt(300, 200);
        // The capture began before the widget was made, so this also covers what was logged while
        // constructing it on the other thread.
        EXPECT_EQ(log.logged().find("vertex buffer"), std::string::npos) << log.logged();
    }
}

TEST_F(VideoPlayerTest, RegisteredAsVideoWidget)
{
    // The registered creators are shared by the whole program, so they are cleared before the test
    // and again at its end to keep other tests independent of it.
    WidgetFactory::clear();
    Core::RegisterEngineWidgetCreators();
    Xml xml("<VideoWidget name='intro'><file path='" + clip + "'/></VideoWidget>");
    // The element's name selects the creator. The result is a bare pointer that the caller must
    // delete, hence the unique_ptr.
    std::unique_ptr<GUI::Widget> widget(WidgetFactory::create(xml.root()));
    ASSERT_NE(dynamic_cast<GUI::VideoWidget*>(widget.get()), nullptr);
    EXPECT_EQ(widget->name, "intro");
    WidgetFactory::clear();
}
