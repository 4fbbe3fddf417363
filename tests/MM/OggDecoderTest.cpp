/*
 * Runs the Ogg decoder over files generated on the spot and checks what comes out: PCM blocks,
 * float to 16-bit conversion, the handling of broken files, the clock and the Theora frames. The
 * sound tests share one tone file, made the first time it is asked for, while the video test
 * writes its own clip. Where time matters, a PinnedClock replaces the decoder's clock and is moved
 * by hand, so the results don't depend on the speed of the machine.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "MM/OggDecoder.h"
#include "OggFiles.h"

namespace {

std::string tonePath()
{
    // Kept across calls, so the tone is encoded once per program run and later tests reuse the
    // file.
    static std::string path;
    if (path.empty()) {
        path = OggFiles::TempFolder() + "/tone.ogg";
        OggFiles::WriteTone(path, 2, 44100, 2.5);
    }
    return path;
}

using OggFiles::PinnedClock;

TEST(OggDecoderAudio, SecondBlocksHoldEveryFrameThenFinish)
{
    std::unique_ptr<MM::OggDecoderImpl> decoder(MM::CreateOggDecoder(true, false));
    ASSERT_TRUE(decoder->OpenFile(tonePath()));
    EXPECT_TRUE(decoder->HasAudio());
    EXPECT_FALSE(decoder->HasVideo());
    EXPECT_FALSE(decoder->IsFinished());
    EXPECT_EQ(tonePath(), decoder->GetFileName());
    int channels = 0, rate = 0, bits = 0;
    decoder->GetAudioInfo(channels, rate, bits);
    EXPECT_EQ(2, channels);
    EXPECT_EQ(44100, rate);
    EXPECT_EQ(16, bits);

    long bytes = 0;
    int blocks = 0, steps = 0;
    // The step limit turns a decoder that never finishes into a failed check below instead of a
    // hung test.
    while (!decoder->IsFinished() && steps < 100000) {
        ++steps;
        decoder->Step();
        const unsigned char* data = nullptr;
        int size = 0;
        decoder->GetPCM(data, size);
        if (size > 0) {
            ASSERT_NE(nullptr, data);
            // One second of 16-bit stereo is 44100 * 4 = 176400 bytes, the most a block may hold.
            // The check on size % 4 makes sure that no stereo frame is split between blocks.
            EXPECT_LE(size, 176400);
            EXPECT_EQ(0, size % 4);
            bytes += size;
            ++blocks;
            // Handed out once.
            decoder->GetPCM(data, size);
            EXPECT_EQ(nullptr, data);
            EXPECT_EQ(0, size);
        }
    }
    EXPECT_TRUE(decoder->IsFinished());
    EXPECT_TRUE(decoder->IsAudioFinished());
    // 2.5 s at 44100 Hz is 110250 frames of 4 bytes, 441000 bytes in all. At 176400 bytes or less
    // per block, that takes at least three blocks.
    EXPECT_EQ(110250L * 4, bytes);
    EXPECT_GE(blocks, 3);
}

TEST(OggDecoderAudio, FloatSamplesTruncateAndClamp)
{
    // The scale is 32767 and the fraction is dropped: 0.9999 * 32767 is about 32763.7 and becomes
    // 32763. So -1.0 gives -32767, and -32768 appears only for inputs that are clamped, such as
    // -1.5.
    const struct { float in; int out; } cases[] = {
        {1.0f, 32767}, {-1.0f, -32767}, {0.0f, 0}, {0.9999f, 32763}, {-0.9999f, -32763},
        {1.5f, 32767}, {-1.5f, -32768}, {1e30f, 32767}, {-1e30f, -32768},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.out, MM::PcmSampleFromFloat(c.in)) << c.in;
}

TEST(OggDecoderOpen, BrokenOrMissingFiles)
{
    const std::string folder = OggFiles::TempFolder();
    // A file cut inside its header pages.
    {
        std::FILE* in = std::fopen(tonePath().c_str(), "rb");
        char head[200];
        const std::size_t got = std::fread(head, 1, sizeof head, in);
        std::fclose(in);
        std::FILE* out = std::fopen((folder + "/cut.ogg").c_str(), "wb");
        std::fwrite(head, 1, got, out);
        std::fclose(out);
    }
    std::unique_ptr<MM::OggDecoderImpl> cut(MM::CreateOggDecoder(true, false));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(cut->OpenFile(folder + "/cut.ogg"));
    // The whole captured text is compared, so one more message on stderr while opening would fail
    // the test too.
    EXPECT_EQ("End of file while searching for codec headers.\n", testing::internal::GetCapturedStderr());

    std::unique_ptr<MM::OggDecoderImpl> missing(MM::CreateOggDecoder(true, false));
    EXPECT_FALSE(missing->OpenFile(folder + "/nothing-here.ogg"));
    EXPECT_FALSE(missing->HasAudio());
    EXPECT_FALSE(missing->HasVideo());

    // Neither stream: opens, and the first step at the end finishes it.
    {
        std::FILE* out = std::fopen((folder + "/junk.ogg").c_str(), "wb");
        std::fputs("not an ogg file at all", out);
        std::fclose(out);
    }
    std::unique_ptr<MM::OggDecoderImpl> junk(MM::CreateOggDecoder(true, true));
    EXPECT_TRUE(junk->OpenFile(folder + "/junk.ogg"));
    EXPECT_FALSE(junk->HasAudio());
    junk->Step();
    EXPECT_TRUE(junk->IsFinished());
}

TEST(OggDecoderOpen, NoVideoGivesZeroSizeAndKeepsOffsets)
{
    std::unique_ptr<MM::OggDecoderImpl> decoder(MM::CreateOggDecoder(true, false));
    ASSERT_TRUE(decoder->OpenFile(tonePath()));
    // Non-zero start values show which arguments are written: the size must become 0, the offsets
    // must keep 7 and 9.
    int w = 5, h = 5, x = 7, y = 9;
    decoder->GetVideoSize(w, h, x, y);
    EXPECT_EQ(0, w);
    EXPECT_EQ(0, h);
    EXPECT_EQ(7, x);
    EXPECT_EQ(9, y);
}

TEST(OggDecoderClock, GapsOverOneSecondDoNotCount)
{
    PinnedClock clock(5000);
    MM::OggDecoderImpl decoder(true, false);
    EXPECT_DOUBLE_EQ(0.0, decoder.GetTime());
    *clock.now = 5500;
    EXPECT_DOUBLE_EQ(0.5, decoder.GetTime());
    *clock.now = 15500; // the program stalled for ten seconds
    EXPECT_DOUBLE_EQ(0.5, decoder.GetTime());
    *clock.now = 15600;
    // Counted from 15500, the reading taken after the stall: 100 ms on top of 0.5 s. The ignored
    // gap must still move the reference point.
    EXPECT_NEAR(0.6, decoder.GetTime(), 1e-9);
    *clock.now = 15000; // backwards: nothing changes
    EXPECT_NEAR(0.0, decoder.GetTime(), 1e-9);
}

struct ClipRun
{
    std::vector<int> lumas;
};

// Steps a clip while the pinned clock advances by `msPerStep`, collecting
// the luma of every frame handed out.
ClipRun playClip(const std::string& path, bool dropLate, std::int64_t msPerStep)
{
    PinnedClock clock(1000);
    std::unique_ptr<MM::OggDecoderImpl> decoder(MM::CreateOggDecoder(dropLate, false));
    ClipRun run;
    if (!decoder->OpenFile(path))
        return run;
    for (int i = 0; i < 2000 && !decoder->IsFinished(); ++i) {
        decoder->Step();
        // Set to null for each step, so a step that hands out no frame adds nothing to the run.
        const MM::YuvFrame* frame = nullptr;
        decoder->TakeVideoFrame(frame);
        if (frame)
            run.lumas.push_back(frame->y[0]);
        *clock.now += msPerStep;
    }
    return run;
}

TEST(OggDecoderVideo, ClipFramesComeInOrder)
{
    const std::string path = OggFiles::TempFolder() + "/clip.ogg";
    OggFiles::WriteClip(path, 32, 24, 12, 25);
    std::unique_ptr<MM::OggDecoderImpl> decoder(MM::CreateOggDecoder(false, false));
    testing::internal::CaptureStdout();
    ASSERT_TRUE(decoder->OpenFile(path));
    const std::string out = testing::internal::GetCapturedStdout();
    // Theora codes whole 16 x 16 macroblocks, so the 24 rows of the clip are stored as 32 and the
    // real size is reported as the content size.
    EXPECT_NE(std::string::npos, out.find("is Theora 32x32 25.00 fps 4:2:0 video\n")) << out;
    EXPECT_NE(std::string::npos, out.find("  Frame content is 32x24 with offset (0,")) << out;
    int w = 0, h = 0, x = -1, y = -1;
    decoder->GetVideoInfo(w, h, x, y);
    EXPECT_EQ(32, w);
    EXPECT_EQ(24, h);

    // Slow steps against a 40 ms frame time: every frame shown when none is dropped.
    const ClipRun all = playClip(path, false, 10);
    ASSERT_EQ(12u, all.lumas.size());
    // The encoding is lossy, hence the tolerance. Neighbouring frames are 8 apart, so 3 either way
    // can't mix them up: frame 3 may read 37 to 43, frame 4 starts at 45.
    for (std::size_t i = 0; i < all.lumas.size(); ++i)
        EXPECT_NEAR(16 + 8 * static_cast<int>(i), all.lumas[i], 3) << i;

    // The clock running far ahead of the decoding makes frames late.
    const ClipRun late = playClip(path, true, 400);
    EXPECT_LT(late.lumas.size(), 12u);
    // Same clock, 400 ms or ten frame times per step, but without dropping: all 12 frames arrive,
    // which ties the loss above to the flag.
    const ClipRun kept = playClip(path, false, 400);
    EXPECT_EQ(12u, kept.lumas.size());
}

} // namespace
