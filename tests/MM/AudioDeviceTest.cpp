/*
 * Plays real sound through OpenAL voices and compares what a voice reports with what its source is
 * doing. Play, Pause and Stop are requests that reach the source at the next Apply, which also
 * takes back played stream buffers, so the order of these calls matters throughout. Byte and voice
 * counts are shared by the process, hence the comparisons with a value taken beforehand. The last
 * two tests are a pair: one runs the other in a child process and reads the wave file it wrote.
 */
#include <gtest/gtest.h>

#include <AL/al.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "MM/AudioDeviceOpenAL.h"
#include "OggFiles.h"

namespace {

// 16-bit mono square wave at half amplitude.
std::vector<short> square(int frames, int rate = 44100)
{
    std::vector<short> pcm(frames);
    // i * 880 / rate counts the half periods of a 440 Hz wave, and its parity picks the sign. At a
    // rate of 44100, frames 0 to 50 give 0 and are low; frame 51 gives 1 and is high.
    for (int i = 0; i < frames; ++i)
        pcm[i] = ((i * 440 * 2 / rate) % 2) ? 16000 : -16000;
    return pcm;
}

struct VoiceDeleter
{
    // A voice has to be closed before it is deleted, so the default deleter would not do.
    // unique_ptr does not call this for a null pointer.
    void operator()(MM::AudioDeviceOpenAL* v) const
    {
        v->Close();
        delete v;
    }
};
using VoicePtr = std::unique_ptr<MM::AudioDeviceOpenAL, VoiceDeleter>;

int sourceState(const MM::AudioDeviceOpenAL& voice)
{
    // Asks OpenAL itself, past any request the voice still holds. 0 is no source state, so a
    // failed query matches none of the expected ones.
    ALint state = 0;
    alGetSourcei(voice.source(), AL_SOURCE_STATE, &state);
    return state;
}

void waitMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

class AudioDevice : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(MM::IsDeviceOk()); }
};

TEST_F(AudioDevice, RequestsWaitUntilApplied)
{
    // One second of sound, long enough to be still playing during the checks below. The size is
    // passed in bytes, two per sample.
    const auto pcm = square(44100);
    VoicePtr voice(MM::CreateAudioVoice(1, 44100, 16, pcm.data(), int(pcm.size() * 2), false));
    ASSERT_TRUE(voice);
    EXPECT_EQ(1, voice->GetQueuedCount());
    voice->Play();
    EXPECT_TRUE(voice->IsPlaying()); // the pending request answers
    EXPECT_EQ(AL_INITIAL, sourceState(*voice));
    voice->Apply();
    EXPECT_EQ(AL_PLAYING, sourceState(*voice));
    EXPECT_EQ(MM::AudioDeviceOpenAL::RequestPlay, voice->lastRequest());
    voice->Pause();
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(AL_PLAYING, sourceState(*voice));
    voice->Apply();
    EXPECT_EQ(AL_PAUSED, sourceState(*voice));
    EXPECT_FALSE(voice->IsStopped());
    voice->Play();
    voice->Apply();
    EXPECT_EQ(AL_PLAYING, sourceState(*voice));
}

TEST_F(AudioDevice, StopCountsBeforeApplyWhenSourceIsIdle)
{
    const auto pcm = square(4410);
    VoicePtr voice(MM::CreateAudioVoice(1, 44100, 16, pcm.data(), int(pcm.size() * 2), false));
    ASSERT_TRUE(voice);
    EXPECT_FALSE(voice->IsStopped()); // a buffer queued, nothing asked yet
    voice->Stop();
    EXPECT_TRUE(voice->IsStopped());
}

TEST_F(AudioDevice, PlayedStreamBuffersAreRecycledOneLeftQueued)
{
    VoicePtr voice(MM::CreateAudioVoice(1, 44100, 16, nullptr, 0, false));
    ASSERT_TRUE(voice);
    EXPECT_TRUE(voice->IsStopped()); // streaming voice with nothing queued
    const auto pcm = square(441); // 10 ms each
    for (int i = 0; i < 3; ++i)
        voice->QueueBuffer(pcm.data(), int(pcm.size() * 2));
    EXPECT_EQ(3, voice->GetQueuedCount());
    EXPECT_EQ(3u, voice->queuedBufferCount());
    voice->Play();
    voice->Apply();
    // The three blocks last 30 ms; the limit of 100 rounds, about a second, keeps a stuck source
    // from hanging the test.
    for (int i = 0; i < 100 && sourceState(*voice) == AL_PLAYING; ++i)
        waitMs(10);
    ASSERT_NE(AL_PLAYING, sourceState(*voice));
    // The first Apply takes back two of the three played buffers and leaves one on the source; the
    // next takes that one too, and with none queued the voice counts as stopped.
    voice->Apply();
    EXPECT_EQ(2u, voice->freeBufferCount());
    EXPECT_EQ(1, voice->GetQueuedCount());
    voice->Apply();
    EXPECT_EQ(3u, voice->freeBufferCount());
    EXPECT_EQ(0, voice->GetQueuedCount());
    EXPECT_TRUE(voice->IsStopped());

    // A new block reuses a played buffer instead of making one.
    const int before = MM::GetAllocatedBytes();
    voice->QueueBuffer(pcm.data(), int(pcm.size() * 2));
    EXPECT_EQ(2u, voice->freeBufferCount());
    EXPECT_EQ(before, MM::GetAllocatedBytes());
}

TEST_F(AudioDevice, LoopingCachedVoiceNeverStopsUntilAsked)
{
    const auto pcm = square(441);
    const MM::ALName buffer = MM::CreateBuffer(1, 44100, 16, pcm.data(), int(pcm.size() * 2));
    ASSERT_NE(0u, buffer);
    VoicePtr voice(MM::CreateAudioVoiceFromBuffer(buffer, true));
    ASSERT_TRUE(voice);
    voice->Play();
    voice->Apply();
    // 60 ms is six times the length of the sound, so without looping it would have ended by now.
    waitMs(60);
    voice->Apply();
    EXPECT_FALSE(voice->IsStopped());
    EXPECT_TRUE(voice->IsLooping());
    voice->Stop();
    voice->Apply();
    EXPECT_TRUE(voice->IsStopped());
    // The voice goes first, since a buffer still held by a source cannot be deleted at once.
    voice.reset();
    MM::ReleaseBuffer(buffer);
}

TEST_F(AudioDevice, BufferHeldBySourceIsDeletedAfterTheVoiceCloses)
{
    const auto pcm = square(44100);
    MM::DeleteDeferredBuffers(0.0f); // what earlier voices left
    ASSERT_EQ(0u, MM::GetDeferredBufferCount());
    const int before = MM::GetAllocatedBytes();
    const MM::ALName buffer = MM::CreateBuffer(1, 44100, 16, pcm.data(), int(pcm.size() * 2));
    ASSERT_NE(0u, buffer);
    EXPECT_EQ(before + 88200, MM::GetAllocatedBytes());
    VoicePtr voice(MM::CreateAudioVoiceFromBuffer(buffer, false));
    voice->Play();
    voice->Apply();
    // OpenAL refuses to delete a buffer attached to a source, so the release only defers it, and
    // its 44100 * 2 = 88200 bytes stay counted. DeleteDeferredBuffers tries again and succeeds
    // once the voice has closed.
    MM::ReleaseBuffer(buffer);
    EXPECT_EQ(1u, MM::GetDeferredBufferCount());
    EXPECT_EQ(before + 88200, MM::GetAllocatedBytes());
    MM::DeleteDeferredBuffers(0.1f);
    EXPECT_EQ(1u, MM::GetDeferredBufferCount()); // still attached
    voice.reset();
    MM::DeleteDeferredBuffers(0.1f);
    EXPECT_EQ(0u, MM::GetDeferredBufferCount());
    EXPECT_EQ(before, MM::GetAllocatedBytes());
}

TEST_F(AudioDevice, PanPlacesTheSourceOnACircle)
{
    VoicePtr voice(MM::CreateAudioVoice(1, 44100, 16, nullptr, 0, false));
    ASSERT_TRUE(voice);
    // The pan becomes an angle of pan * 90 degrees, with x its sine and z its cosine: 0.5 is 45
    // degrees, so both are 0.7071. The distance from the centre stays 1 at each pan.
    const struct { float pan, x, z; } cases[] = {
        {-1.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 0.0f}, {0.5f, 0.70710677f, 0.70710677f},
    };
    for (const auto& c : cases) {
        voice->SetPan(c.pan);
        ALfloat x = 9, y = 9, z = 9;
        alGetSource3f(voice->source(), AL_POSITION, &x, &y, &z);
        EXPECT_NEAR(c.x, x, 1e-4) << c.pan;
        EXPECT_NEAR(0.0f, y, 1e-6) << c.pan;
        EXPECT_NEAR(c.z, z, 1e-4) << c.pan;
    }
}

TEST_F(AudioDevice, ErrorsAreReportedByNameCodeAndPlace)
{
    const struct { int code; const char* name; } names[] = {
        {0, "AL_NO_ERROR"}, {0xA001, "AL_INVALIDNAME"}, {0xA002, "AL_INVALID_ENUM"},
        {0xA003, "AL_INVALID_VALUE"}, {0xA004, "AL_INVALID_OPERATION"}, {0xA005, "AL_OUT_OF_MEMORY"},
        {-1, "AL_INVALID"}, {0x1234, "Unknown error"},
    };
    for (const auto& n : names)
        EXPECT_STREQ(n.name, MM::ALErrorName(n.code));

    VoicePtr voice(MM::CreateAudioVoice(1, 44100, 16, nullptr, 0, false));
    ASSERT_TRUE(voice);
    // OpenAL keeps an error until it is read, so none may be waiting before the negative pitch,
    // which it rejects as an invalid value.
    EXPECT_FALSE(MM::CheckALError("Here.cpp", 1));
    alSourcef(voice->source(), AL_PITCH, -1.0f);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(MM::CheckALError("Here.cpp", 42));
    EXPECT_EQ("AL error AL_INVALID_VALUE (0xa003) at Here.cpp 42\n", testing::internal::GetCapturedStderr());
}

TEST_F(AudioDevice, VoicesAreCountedUntilClosed)
{
    const int live = MM::GetLiveVoiceCount();
    MM::AudioDeviceOpenAL* voice = MM::CreateAudioVoice(2, 22050, 16, nullptr, 0, false);
    ASSERT_NE(nullptr, voice);
    EXPECT_EQ(live + 1, MM::GetLiveVoiceCount());
    MM::CloseDevice(); // refused while a voice lives
    EXPECT_TRUE(MM::IsDeviceOk());
    voice->Close();
    delete voice;
    EXPECT_EQ(live, MM::GetLiveVoiceCount());
}

// The child half of the wave-output test: plays one second of square wave.
TEST(AudioDeviceWave, ChildPlaysSquareWave)
{
    if (!ChildProcess::IsChild())
        GTEST_SKIP() << "runs in its own process";
    ASSERT_TRUE(MM::IsDeviceOk());
    // 22050 frames at 44100 a second last half a second; the loop below gives up after 200 rounds
    // of 10 ms, about two seconds.
    const auto pcm = square(22050);
    MM::AudioDeviceOpenAL* voice = MM::CreateAudioVoice(1, 44100, 16, pcm.data(), int(pcm.size() * 2), false);
    ASSERT_NE(nullptr, voice);
    voice->Play();
    voice->Apply();
    for (int i = 0; i < 200 && !voice->IsStopped(); ++i) {
        waitMs(10);
        voice->Apply();
    }
    // The device refuses to close while a voice lives, so the voice goes first.
    voice->Close();
    delete voice;
    MM::CloseDevice();
}

TEST(AudioDeviceWave, OutputFileHoldsWhatWasPlayed)
{
    if (ChildProcess::IsChild())
        GTEST_SKIP();
    const std::string folder = OggFiles::TempFolder();
    const std::string wav = folder + "/out.wav", conf = folder + "/alsoft.conf";
    // The temporary stream closes at the end of the statement, so the settings are written before
    // the child starts. int16 gives the two-byte samples read below.
    std::ofstream(conf) << "[general]\nsample-type = int16\n[wave]\nfile = " << wav << "\n";
    // OpenAL Soft takes its driver from these variables when it starts up, and this process may
    // already have a device open, so a new one is needed.
    ASSERT_EQ(0, ChildProcess::Run("AudioDeviceWave.ChildPlaysSquareWave",
                                   {"ALSOFT_DRIVERS=wave", "ALSOFT_CONF=" + conf}));
    std::ifstream in(wav, std::ios::binary);
    ASSERT_TRUE(in.good());
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 44u);
    EXPECT_EQ(0, std::string(bytes.data(), 4).compare("RIFF"));
    // The square wave, whatever the output format, leaves most bytes far from silence.
    std::size_t loud = 0;
    // Skips 44 bytes, the size of a plain wave header, and joins each pair low byte first. The
    // mask stops a negative char from filling the high byte with ones.
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) {
        const short s = static_cast<short>((bytes[i] & 0xFF) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
        // 4000 is a quarter of the wave's 16000, which leaves room for a lower output gain while
        // silence stays below it.
        if (std::abs(s) > 4000)
            ++loud;
    }
    EXPECT_GT(loud, 10000u);
}

} // namespace
