// The player on real Theora files decoded by the Ogg decoder: the picture's
// size, the first frame read back from the screen, and a file that is not
// an Ogg stream.
#include "VideoTestSupport.h"

#include "GUI/VideoPlayer.h"
#include "MM/AudioDeviceOpenAL.h"
#include "MM/OggDecoder.h"
#include "Render/YuvTexture.h"
#include "TheoraWriter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

// Plays generated files on a clock that the test moves by hand. A test writes a clip into a folder
// named after the process, opens it in a player, resumes it, and then advances clockMs and calls
// Update in equal steps until a frame or a sound buffer turns up.
class OggClipTest : public VideoDevice
{
protected:
    void SetUp() override
    {
        VideoDevice::SetUp();
        folder = fs::temp_directory_path() / ("orchavel_clip_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        // The decoder's clock stands still unless the test moves it.
        MM::SetDecoderClock([this] { return clockMs; });
    }
    void TearDown() override
    {
        // The clock function holds a pointer to this fixture, so it has to be dropped before the
        // fixture is destroyed.
        MM::SetDecoderClock(nullptr);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        VideoDevice::TearDown();
    }

    fs::path folder;
    std::int64_t clockMs = 0;
};

TEST_F(OggClipTest, PlaysTheFirstFrameIntoThePicture)
{
    const std::string clip = (folder / "left_red.ogv").string();
    // Left half red (high Cr), right half grey.
    ASSERT_TRUE(TheoraWriter::Write(clip, 48, 32, 4, 10,
                                    [](int, unsigned char* y, unsigned char*, unsigned char* cr, int w, int h) {
                                        std::fill(y, y + w * h, 150);
                                        // The chroma planes have half the size both ways, 24 x 16
                                        // here. The first w / 4 = 12 samples of a row cover luma
                                        // columns 0 to 23, the left half.
                                        for (int row = 0; row < h / 2; ++row)
                                            std::fill(cr + row * (w / 2), cr + row * (w / 2) + w / 4, 220);
                                    }));
    VideoPlayer player(clip, false, false, true);
    ASSERT_NE(player.getDecoder(), nullptr);
    ASSERT_NE(player.getPicture(), nullptr);
    EXPECT_EQ(player.getPicture()->bitmapWidth(), 48);
    EXPECT_EQ(player.getPicture()->bitmapHeight(), 32);
    EXPECT_EQ(player.getVoice(), nullptr); // the clip has no sound

    player.setPause(false);
    // At most 50 turns of 20 ms, one second of decoder time, so a clip that never yields a frame
    // fails instead of hanging.
    for (int i = 0; i < 50 && !player.hasFrame(); ++i) {
        clockMs += 20;
        player.Update(0.02f);
    }
    ASSERT_TRUE(player.hasFrame());
    player.Draw(100, 100, 480, 320);
    // The picture is stretched over x 100 to 580, so its halves meet at x = 340, well away from
    // both samples.
    const auto left = pixel(150, 250), right = pixel(500, 250);
    // Cr 220 lifts red past 255, where it is clamped, and pulls green from 150 to about 86. The
    // wide limits leave room for lossy coding.
    EXPECT_GT(left.r, 200);
    EXPECT_LT(left.g, 120);
    EXPECT_NEAR(right.r, 150, 10);
    EXPECT_NEAR(right.g, 150, 10);
    EXPECT_NEAR(right.b, 150, 10);
}

TEST_F(OggClipTest, NotAnOggStreamLeavesNoDecoder)
{
    const std::string path = (folder / "text.ogv").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // player opens it.
    std::ofstream(path) << "this is not a video";
    ::testing::internal::CaptureStderr();
    VideoPlayer player(path, false, false, true);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("Error while opening file '" + path + "'\n"),
              std::string::npos);
    EXPECT_EQ(player.getDecoder(), nullptr);
    player.setPause(false);
    player.Update(0.1f);
    EXPECT_FALSE(player.hasFrame());
}

TEST_F(OggClipTest, ClipWithSoundFeedsTheVoice)
{
    MM::OpenDevice();
    if (!MM::IsDeviceOk())
        GTEST_SKIP() << "no sound device";
    const std::string clip = (folder / "with_sound.ogv").string();
    // The sample sign flips every 25 frames, a 441 Hz square wave at 22050 frames a second.
    ASSERT_TRUE(TheoraWriter::WriteWithSound(
        clip, 32, 32, 10, 10, [](int, unsigned char*, unsigned char*, unsigned char*, int, int) {}, 1, 22050,
        [](long frame, int) { return frame % 50 < 25 ? 0.2f : -0.2f; }));
    VideoPlayer player(clip, false, false, true);
    ASSERT_NE(player.getVoice(), nullptr);
    ASSERT_NE(player.getPicture(), nullptr);
    player.setPause(false);
    for (int i = 0; i < 100 && player.getVoice()->GetQueuedCount() == 0; ++i) {
        clockMs += 20;
        player.Update(0.02f);
    }
    EXPECT_GT(player.getVoice()->GetQueuedCount(), 0);
    EXPECT_LE(player.getVoice()->GetQueuedCount(), 3);
}
