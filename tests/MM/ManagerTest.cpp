/*
 * Drives the single MM::Manager through registering, playing, fading, pausing and removing sounds,
 * and checks voice ids, gains, queue lengths, log text and end callbacks. The manager outlives
 * each test, so samples stay registered from one to the next; the tests use sample names of their
 * own and compare sample counts with one taken at their start. Fades advance only by the time
 * given to Update, so they are tested in fixed steps of 0.1 s without waiting, while tests about
 * sound really running out sleep between updates. Tests that need a new manager, or would spoil
 * this one, run themselves again in a child process and check its exit code.
 */
#include <gtest/gtest.h>

#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "ChildProcess.h"
#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "MM/MM.h"
#include "OggFiles.h"

namespace {

const std::string& longTone()
{
    // The file is written on the first call only and its path is then shared by all tests. 2.5 s
    // is long enough that a voice does not run out while a test steps through its updates without
    // sleeping.
    static const std::string path = [] {
        const std::string p = OggFiles::TempFolder() + "/long.ogg";
        OggFiles::WriteTone(p, 2, 22050, 2.5);
        return p;
    }();
    return path;
}

const std::string& shortTone()
{
    // Only 0.3 s, so that a test can wait for the end of the sound, or for a loop to pass it, in
    // well under a second of sleep.
    static const std::string path = [] {
        const std::string p = OggFiles::TempFolder() + "/short.ogg";
        OggFiles::WriteTone(p, 1, 22050, 0.3);
        return p;
    }();
    return path;
}

// Gives an empty string when the file cannot be opened, so a search for a log line then simply
// fails to find it.
std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// These are globals because the end callback is a plain function that gets only an int and cannot
// reach the fixture. SetUp clears them, so a test counts its own calls alone.
int endCalls = 0;
int endArg = 0;
void onEnd(int arg)
{
    ++endCalls;
    endArg = arg;
}

// Gives each test the shared manager with no voices playing, full volumes and no pause. Registered
// samples are not removed in between, so a new test needs sample names that no other test uses.
class SoundManager : public testing::Test
{
protected:
    MM::Manager& sound = MM::Manager::Instance();

    void SetUp() override
    {
        // A fatal failure here makes the test framework skip the test body, so nothing is played
        // without a working device.
        ASSERT_TRUE(MM::IsDeviceOk());
        logPath = OggFiles::TempFolder() + "/log.htm";
        Core::globalLog.WriteHeader(logPath, true);
        endCalls = 0;
        endArg = 0;
    }
    void TearDown() override
    {
        // Undoes whatever the test may have changed in the shared manager, also when the test
        // stopped early at a failed assertion.
        sound.Stop();
        sound.SetMusicVolume(100);
        sound.SetSoundVolume(100);
        sound.SetAmbienceVolume(100);
        sound.SetPause(false);
    }
    // A registered sample of the long tone (decoded at every play).
    void add(const std::string& name, int mode = MM::ModeDecode, int mix = 2, int volumeMode = 0,
             bool pausable = true, const std::string& group = "", const std::string& path = "")
    {
        // A failed assertion leaves only this helper, not the calling test, which goes on and
        // fails at its later checks. An empty path stands for the long tone.
        ASSERT_TRUE(sound.AddSample(name, path.empty() ? longTone() : path, mode, mix, 1.0f, group, volumeMode,
                                    0.0f, pausable));
    }
    void updates(int n)
    {
        // Each step counts as 0.1 s whatever the real time, so ten of them complete a fade of one
        // second.
        for (int i = 0; i < n; ++i)
            sound.Update(0.1f);
    }
    float gain(int id)
    {
        // A voice that has ended has no output; -1 cannot be mistaken for a real gain, which
        // starts at 0.
        MM::AudioDeviceOpenAL* out = sound.outputOf(id);
        return out ? out->GetVolume() : -1.0f;
    }

    std::string logPath;
};

TEST_F(SoundManager, UnknownNameLogsAndGivesMinusOne)
{
    EXPECT_EQ(-1, sound.PlaySample("x", false));
    EXPECT_NE(std::string::npos, readFile(logPath).find("Sample not found: x"));
    // -1 means that the sample has no count entry at all, unlike 0, which is the count of a sample
    // whose voices have all ended.
    EXPECT_EQ(-1, sound.voiceCountOf("x"));
}

TEST_F(SoundManager, MixLimitsVoicesOfOneSample)
{
    add("Mix2");
    const int a = sound.PlaySample("Mix2", false);
    const int b = sound.PlaySample("Mix2", false);
    ASSERT_GT(a, 0);
    EXPECT_EQ(a + 1, b);
    EXPECT_EQ(-1, sound.PlaySample("Mix2", false));
    EXPECT_EQ(2, sound.voiceCountOf("Mix2"));
    // Stopping works once per id. It also frees a place under the mix of 2, which lets the next
    // play succeed.
    EXPECT_TRUE(sound.StopSample(a));
    EXPECT_FALSE(sound.StopSample(a));
    const int c = sound.PlaySample("Mix2", false);
    EXPECT_EQ(b + 1, c); // ids are never reused

    // With a mix of 0 the limit bites only once a count entry exists: a count of 1 is refused, and
    // so is the 0 that remains after Stop, since 0 is not below 0.
    add("Mix0", MM::ModeDecode, 0);
    EXPECT_GT(sound.PlaySample("Mix0", false), 0); // no count entry yet
    EXPECT_EQ(-1, sound.PlaySample("Mix0", false));
    sound.Stop();
    EXPECT_EQ(-1, sound.PlaySample("Mix0", false)); // its entry stays at 0
}

TEST_F(SoundManager, FirstVoiceIdIsOne)
{
    // Ids keep growing for the life of the process, so the absolute values 1 and 2 hold only where
    // nothing has played before. The parent just starts the child; the child finds its marker and
    // goes on to the real checks.
    if (!ChildProcess::IsChild()) {
        EXPECT_EQ(0, ChildProcess::Run("SoundManager.FirstVoiceIdIsOne"));
        return;
    }
    add("First");
    EXPECT_EQ(1, sound.PlaySample("First", false));
    EXPECT_EQ(2, sound.PlaySample("First", false));
}

TEST_F(SoundManager, MissingFileCannotPlay)
{
    add("Gone", MM::ModeDecode, 2, 0, true, "", OggFiles::TempFolder() + "/absent.ogg");
    // Registering the missing file succeeded, because in decode mode the file is first needed at
    // the play. The failed play must not leave a count entry behind.
    EXPECT_EQ(-1, sound.PlaySample("Gone", false));
    EXPECT_NE(std::string::npos, readFile(logPath).find("Can't load sample: Gone"));
    EXPECT_EQ(-1, sound.voiceCountOf("Gone"));
    // A cached sample that cannot be decoded is not registered.
    EXPECT_FALSE(sound.AddSample("GoneCached", OggFiles::TempFolder() + "/absent.ogg", MM::ModeCache, 2, 1.0f, "",
                                 0, 0.0f, true));
}

TEST_F(SoundManager, VolumeRuleByCategory)
{
    add("Auto", MM::ModeDecode, 4, MM::VolumeAuto);
    add("Snd", MM::ModeDecode, 2, MM::VolumeSound);
    add("Mus", MM::ModeDecode, 2, MM::VolumeMusic);
    add("Amb", MM::ModeDecode, 2, MM::VolumeAmbience);
    // 7 matches none of the categories above; such a voice is expected to play at full gain,
    // untouched by the three volumes.
    add("Odd", MM::ModeDecode, 2, 7);
    sound.SetMusicVolume(50);
    sound.SetSoundVolume(25);
    sound.SetAmbienceVolume(80);
    EXPECT_FLOAT_EQ(0.5f, sound.musicVolume());

    ASSERT_TRUE(sound.PlayTrack("Auto", true, 1.0f));
    const int track = sound.GetTrackId();
    // The same sample Auto follows the music volume when played as a track (0.5) and the sound
    // volume when played as a sample (0.25). The other modes keep their own category.
    const struct { int id; float gain; } cases[] = {
        {track, 0.5f},
        {sound.PlaySample("Auto", false), 0.25f},
        {sound.PlaySample("Snd", false), 0.25f},
        {sound.PlaySample("Mus", false), 0.5f},
        {sound.PlaySample("Amb", false), 0.8f},
        {sound.PlaySample("Odd", false), 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c.gain, gain(c.id)) << c.id;

    // Changing a category re-applies the rule to the playing voices.
    sound.SetMusicVolume(100);
    EXPECT_FLOAT_EQ(1.0f, gain(track));
    // Entry 2 is the Snd voice, whose category did not change.
    EXPECT_FLOAT_EQ(0.25f, gain(cases[2].id));
    // The track's own volume is multiplied by its category's: 0.5 times the music volume of 1.0
    // gives 0.5.
    EXPECT_TRUE(sound.SetTrackVolume(0.5f));
    EXPECT_FLOAT_EQ(0.5f, gain(track));
}

TEST_F(SoundManager, FadeOutEndsVoiceAtTenthUpdateWithOneCallback)
{
    add("FadeOut");
    const int id = sound.PlaySample("FadeOut", false);
    ASSERT_GT(id, 0);
    // The voice does not loop; the call is used here to attach the callback and its argument,
    // which must arrive unchanged.
    ASSERT_TRUE(sound.EndLoop(id, onEnd, 77));
    ASSERT_TRUE(sound.FadeSample(id, 1.0f, 0.0f));
    // The fade loses 0.1 per update: 0.5 is left after five and 0.1 after nine, so the voice still
    // lives. The tenth reaches 0, which ends it and calls back exactly once.
    updates(5);
    EXPECT_NEAR(0.5f, gain(id), 1e-4);
    updates(4);
    EXPECT_TRUE(sound.IsPlaying(id));
    EXPECT_EQ(0, endCalls);
    updates(1);
    EXPECT_FALSE(sound.IsPlaying(id));
    EXPECT_EQ(1, endCalls);
    EXPECT_EQ(77, endArg);
    EXPECT_EQ(0, sound.voiceCountOf("FadeOut"));
    EXPECT_FALSE(sound.FadeSample(id, 1.0f, 0.0f));
}

TEST_F(SoundManager, FadesThatDoNotEndTheVoice)
{
    add("Fade6");
    const int low = sound.PlaySample("Fade6", false);
    const int still = sound.PlaySample("Fade6", false);
    // The target is above zero, so the voice must survive the fade and stay at 0.06. Twelve
    // updates run 0.2 s past the end of the fade and would show an overshoot.
    sound.FadeSample(low, 1.0f, 0.06f);
    sound.FadeSample(still, 0.0f, 0.0f); // never advanced
    updates(12);
    EXPECT_TRUE(sound.IsPlaying(low));
    EXPECT_NEAR(0.06f, gain(low), 1e-5);
    EXPECT_NEAR(0.06f, sound.GetSampleVolume(low), 1e-5);
    EXPECT_TRUE(sound.IsPlaying(still));
    EXPECT_FLOAT_EQ(1.0f, gain(still));
}

TEST_F(SoundManager, ChangeTrackFadesOutThenStartsNextLooping)
{
    add("TrackA");
    add("TrackB");
    ASSERT_TRUE(sound.PlayTrack("TrackA", true, 1.0f));
    const int a = sound.GetTrackId();
    // The 2 s are split in half: 1 s to fade out the old track and 1 s to fade in the next.
    sound.ChangeTrack("TrackB", 2.0f);
    updates(5);
    EXPECT_NEAR(0.5f, gain(a), 1e-4); // half-way through a 1 s fade
    updates(4);
    EXPECT_EQ(a, sound.GetTrackId());
    updates(1);
    EXPECT_FALSE(sound.IsPlaying(a));
    const int b = sound.GetTrackId();
    ASSERT_GT(b, a);
    // Looked at in the very update that started the new track, before its fade in has advanced, so
    // the volume is still 0.
    const MM::Voice* voice = sound.voiceOf(b);
    ASSERT_NE(nullptr, voice);
    EXPECT_EQ("TrackB", voice->sampleName);
    EXPECT_TRUE(voice->loop);
    EXPECT_FLOAT_EQ(0.0f, voice->volume);
    EXPECT_FLOAT_EQ(1.0f, voice->fadeTarget);
    EXPECT_FLOAT_EQ(1.0f, voice->fadeTime);
    updates(10);
    EXPECT_FLOAT_EQ(1.0f, gain(b));
    EXPECT_EQ(b, sound.GetTrackId()); // the change happens once
}

TEST_F(SoundManager, TrackOperationsWithoutTrack)
{
    add("Present");
    EXPECT_FALSE(sound.FadeOutTrack(1.0f));
    EXPECT_FALSE(sound.StopTrack());
    ASSERT_TRUE(sound.PlayTrack("Present", false, 1.0f));
    const int first = sound.GetTrackId();
    // A failing play still ends the old track, so afterwards there is no current track rather than
    // the previous one.
    EXPECT_FALSE(sound.PlayTrack("Absent", false, 1.0f));
    EXPECT_EQ(-1, sound.GetTrackId());
    EXPECT_FALSE(sound.IsPlaying(first)); // stopped before the failing play

    // ChangeTrack with no track: the next one starts after half the time.
    sound.ChangeTrack("Present", 1.0f);
    // Half of 1.0 s is 0.5 s: four steps make 0.4 s and are too few, the fifth starts the track.
    updates(4);
    EXPECT_EQ(-1, sound.GetTrackId());
    updates(1);
    EXPECT_GT(sound.GetTrackId(), 0);
    EXPECT_TRUE(sound.StopTrack());
}

TEST_F(SoundManager, PauseActsOnPausableVoicesOnce)
{
    add("Pausable");
    add("Always", MM::ModeDecode, 2, 0, false);
    const int p = sound.PlaySample("Pausable", false);
    const int k = sound.PlaySample("Always", false);
    updates(1); // apply the play requests
    sound.SetPause(true);
    // Pausing only leaves a request on the output, which the next update carries out. That is why
    // the request can be seen here and is gone after the update below.
    EXPECT_EQ(MM::AudioDeviceOpenAL::RequestPause, sound.outputOf(p)->pendingRequest());
    EXPECT_EQ(MM::AudioDeviceOpenAL::None, sound.outputOf(k)->pendingRequest());
    updates(1);
    sound.SetPause(true); // the same value again: nothing
    EXPECT_EQ(MM::AudioDeviceOpenAL::None, sound.outputOf(p)->pendingRequest());
    // A voice started during the pause plays.
    const int late = sound.PlaySample("Pausable", false);
    EXPECT_TRUE(sound.outputOf(late)->IsPlaying());
    EXPECT_TRUE(sound.outputOf(k)->IsPlaying());
    EXPECT_FALSE(sound.outputOf(p)->IsPlaying());
    sound.SetPause(false);
    EXPECT_TRUE(sound.outputOf(p)->IsPlaying());

    // The pausable flag holds off only the global pause; a voice addressed by its id can be paused
    // all the same.
    EXPECT_TRUE(sound.SetPauseSample(k, true));
    EXPECT_FALSE(sound.outputOf(k)->IsPlaying());
    EXPECT_FALSE(sound.SetPauseSample(12345678, true));
}

TEST_F(SoundManager, CachedGroupSampleDecodesEachPlayUntilLoaded)
{
    add("Grouped", MM::ModeCache, 4, 0, true, "Level1");
    const int before = sound.PlaySample("Grouped", false);
    EXPECT_EQ(1u, sound.outputOf(before)->queuedBufferCount()); // a PCM voice of its own
    const int kb = sound.GetMemoryKb();
    sound.LoadGroup("Level1");
    // The 2.5 s tone takes 2 channels * 22050 frames * 2 bytes * 5 / 2 = 220500 bytes, or 215 KB
    // in whole numbers. The 1 taken off allows for rounding in the reported figures.
    EXPECT_GE(sound.GetMemoryKb(), kb + 2 * 22050 * 2 * 5 / 2 / 1024 - 1);
    const int after = sound.PlaySample("Grouped", false);
    EXPECT_EQ(0u, sound.outputOf(after)->queuedBufferCount()); // plays the group's buffer
    // The last voice plays the group's own buffer, so voices are stopped before the group is
    // freed. Afterwards the sample must still play, decoding for itself again.
    sound.Stop();
    sound.FreeGroup("Level1");
    updates(1);
    EXPECT_LE(sound.GetMemoryKb(), kb);
    EXPECT_GT(sound.PlaySample("Grouped", false), 0);
}

TEST_F(SoundManager, EndLoopLetsLoopingCachedVoiceEnd)
{
    ASSERT_TRUE(sound.AddSample("Blip", shortTone(), MM::ModeCache, 2, 1.0f, "", 0, 0.0f, true));
    const int id = sound.PlaySample("Blip", true);
    ASSERT_GT(id, 0);
    updates(1);
    // Longer than the 0.3 s tone, so a voice that did not loop would have ended by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    updates(1);
    EXPECT_TRUE(sound.IsPlaying(id)); // looping past its length
    ASSERT_TRUE(sound.EndLoop(id, onEnd, 5));
    // Waits at most 40 * 50 ms = 2 s, so a voice that never ends fails the test instead of hanging
    // it.
    for (int i = 0; i < 40 && sound.IsPlaying(id); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        updates(1);
    }
    EXPECT_FALSE(sound.IsPlaying(id));
    EXPECT_EQ(1, endCalls);
    EXPECT_EQ(5, endArg);
}

TEST_F(SoundManager, StreamsAreFedByTheUpdate)
{
    add("Stream", MM::ModeStream);
    add("StreamLoop", MM::ModeStream, 2, 0, true, "", shortTone());
    add("StreamOnce", MM::ModeStream, 2, 0, true, "", shortTone());
    const int id = sound.PlaySample("Stream", false);
    ASSERT_GT(id, 0);
    // Playing a stream queues nothing by itself; the first buffer comes with the first update.
    EXPECT_EQ(0, sound.outputOf(id)->GetQueuedCount());
    updates(1);
    EXPECT_EQ(1, sound.outputOf(id)->GetQueuedCount());
    // Six updates have now run almost without real time passing, so the queue shows the limit of
    // three and not buffers already played.
    updates(5);
    EXPECT_EQ(3, sound.outputOf(id)->GetQueuedCount()); // one per update, at most three

    const int loop = sound.PlaySample("StreamLoop", true);
    const int once = sound.PlaySample("StreamOnce", false);
    for (int i = 0; i < 40 && sound.IsPlaying(once); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        updates(1);
    }
    EXPECT_FALSE(sound.IsPlaying(once));
    EXPECT_TRUE(sound.IsPlaying(loop)); // re-opened its file
    EXPECT_FALSE(sound.voiceOf(loop)->decoders.empty());
}

TEST_F(SoundManager, StreamCachedSamplePlaysFromMemory)
{
    add("InMemory", MM::ModeStreamCache);
    const int id = sound.PlaySample("InMemory", false);
    ASSERT_GT(id, 0);
    // Unlike a plain stream, which waits for an update, this voice has its data queued as soon as
    // it is played.
    EXPECT_EQ(1, sound.outputOf(id)->GetQueuedCount());
    sound.StopSample(id);
    EXPECT_GT(sound.PlaySample("InMemory", false), 0); // rewound, decoded again
}

TEST_F(SoundManager, ASecondSampleOfANameKeepsTheFirst)
{
    const std::size_t count = sound.sampleCount();
    add("Twice", MM::ModeDecode, 1);
    // The second registration reports success but must change nothing. Its file does not exist and
    // its mix is 5, so had it replaced the first, the first play below would fail.
    add("Twice", MM::ModeDecode, 5, 0, true, "", OggFiles::TempFolder() + "/nothing-here.ogg");
    EXPECT_EQ(count + 1, sound.sampleCount());
    // The first entry's file and mix: it plays once, then its mix is full.
    EXPECT_GT(sound.PlaySample("Twice", false), 0);
    EXPECT_EQ(-1, sound.PlaySample("Twice", false));
}

TEST_F(SoundManager, ARemovedSampleEndsItsVoicesAndItsNameIsRegisteredAfresh)
{
    const std::size_t count = sound.sampleCount();
    add("Replaced", MM::ModeCache, 1, 0, true, "", shortTone());
    add("Kept");
    const int replaced = sound.PlaySample("Replaced", false);
    const int kept = sound.PlaySample("Kept", false);
    ASSERT_GT(replaced, 0);
    ASSERT_GT(kept, 0);

    EXPECT_TRUE(sound.RemoveSample("Replaced"));
    EXPECT_FALSE(sound.IsPlaying(replaced));
    EXPECT_TRUE(sound.IsPlaying(kept)) << "only the removed sample's voices end";
    EXPECT_EQ(count + 1, sound.sampleCount());
    EXPECT_EQ(-1, sound.PlaySample("Replaced", false));
    EXPECT_FALSE(sound.RemoveSample("Replaced"));

    // Registered again, the name takes the new entry's file and mix.
    add("Replaced", MM::ModeDecode, 2);
    EXPECT_GT(sound.PlaySample("Replaced", false), 0);
    EXPECT_GT(sound.PlaySample("Replaced", false), 0);
    EXPECT_EQ(2, sound.voiceCountOf("Replaced"));
    EXPECT_TRUE(sound.RemoveSample("Replaced"));
    EXPECT_TRUE(sound.RemoveSample("Kept"));
    EXPECT_EQ(count, sound.sampleCount());
}

// Every file this process has open.
std::size_t openFiles()
{
    std::size_t n = 0;
    // Reading the folder opens a descriptor that is itself listed. It adds one to every count, so
    // differences between counts stay right.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        (void)entry, ++n;
    return n;
}

TEST_F(SoundManager, ADescriptionReadAgainOpensNothingMore)
{
    // A stream-mode sample primes a decoder, which holds its file open, when
    // its group is uploaded; releasing the group closes it again.
    const std::string description = OggFiles::TempFolder() + "/reread.xml";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before it is read and no descriptor of it enters the counts.
    std::ofstream(description) << "<Resources><Sounds group=\"Reread\">"
                               << "<sample id=\"RereadStream\" mode=\"stream\" path=\"" << longTone() << "\"/>"
                               << "<sample id=\"RereadCached\" mode=\"cache\" path=\"" << shortTone() << "\"/>"
                               << "</Sounds></Resources>";
    Core::ResourceManagerImpl resources;
    const std::size_t samples = sound.sampleCount();
    const std::size_t closed = openFiles();
    std::size_t afterFirstUpload = 0;
    for (int reading = 0; reading < 10; ++reading) {
        resources.LoadDescription(description);
        resources.UploadGroup("Reread");
        // The first pass sets the figure that the nine later ones must match; a decoder left open
        // by any reading would raise it.
        if (reading == 0)
            afterFirstUpload = openFiles();
        EXPECT_EQ(afterFirstUpload, openFiles()) << "reading " << reading;
        resources.ReleaseGroup("Reread");
        EXPECT_EQ(closed, openFiles()) << "reading " << reading;
    }
    // Just one more file than before: the stream sample's. The cached sample holds none open after
    // its upload.
    EXPECT_EQ(closed + 1, afterFirstUpload);
    // Ten readings of the description leave two samples, since a name already registered is not
    // added again.
    EXPECT_EQ(samples + 2, sound.sampleCount());
    EXPECT_GT(sound.PlaySample("RereadStream", false), 0);
}

TEST_F(SoundManager, ScriptsReachTheManagerAsSound)
{
    add("Scripted");
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    luabind::open(L);
    MM::BindSoundSystem(L);
    // The results go into Lua globals, to be checked from C++ below. If the script fails, its
    // error message is on top of the stack and is printed with the assertion.
    ASSERT_EQ(0, luaL_dostring(L, "missing = Sound:PlaySample('nope', false)\n"
                                  "id = Sound:PlaySample('Scripted', false)\n"
                                  "Sound:SetMusicVolume(40)\n"
                                  "faded = Sound:FadeSample(id, 1, 0)\n"
                                  "stopped = Sound:StopSample(id)\n"
                                  "track = Sound:PlayTrack('Scripted', true, 1)\n"
                                  "Sound:ChangeTrack('Scripted', 0)\n"
                                  "Sound:Stop()\n"))
        << lua_tostring(L, -1);
    {
        // The globals handle must be gone before the state closes.
        luabind::object g = luabind::globals(L);
        EXPECT_EQ(-1, luabind::object_cast<int>(g["missing"]));
        EXPECT_GT(luabind::object_cast<int>(g["id"]), 0);
        EXPECT_TRUE(luabind::object_cast<bool>(g["faded"]));
        EXPECT_TRUE(luabind::object_cast<bool>(g["stopped"]));
        EXPECT_TRUE(luabind::object_cast<bool>(g["track"]));
    }
    // The script gave 40 percent, which the manager reports as a fraction.
    EXPECT_FLOAT_EQ(0.4f, sound.musicVolume());
    lua_close(L);
}

TEST_F(SoundManager, ShutdownStopsTheThreadPromptly)
{
    // Runs in a child so that neither the update thread nor the shutdown reaches the manager that
    // the other tests share.
    if (!ChildProcess::IsChild()) {
        EXPECT_EQ(0, ChildProcess::Run("SoundManager.ShutdownStopsTheThreadPromptly"));
        return;
    }
    add("Threaded", MM::ModeStream);
    const int id = sound.PlaySample("Threaded", false);
    sound.StartThread();
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    // Nothing here calls Update, so queued buffers can only come from the thread; two of them show
    // that it ran more than once.
    EXPECT_GE(sound.outputOf(id)->GetQueuedCount(), 2); // the thread fed it
    // The limit below covers the whole shutdown, and a steady clock is not disturbed by changes to
    // the system time.
    const auto start = std::chrono::steady_clock::now();
    sound.Shutdown();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_LT(ms.count(), 400);
    EXPECT_EQ(0u, sound.voiceCount());
    EXPECT_EQ(0, MM::GetLiveVoiceCount());
}

} // namespace
