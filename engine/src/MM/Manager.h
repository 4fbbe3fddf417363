#pragma once
// The engine's one sound manager: plays registered samples and one music track
// by name, with three category volumes, fades, pausing and streaming. Its
// periodic work (fades, track changes, stream refills, removing ended voices)
// runs in Update, called every 100 ms by a thread of its own.
#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <boost/thread/thread.hpp>

#include "MM/AudioDeviceOpenAL.h"
#include "MM/OggDecoder.h"
#include "Render/FileStream.h"

namespace MM {

enum SampleMode { ModeDecode = 0, ModeStream = 1, ModeCache = 2, ModeStreamCache = 3 };
enum VolumeMode { VolumeAuto = 0, VolumeSound = 1, VolumeMusic = 2, VolumeAmbience = 3 };

// A registered sample.
struct Sample
{
    std::string name;
    std::string path;
    int mode = ModeDecode;
    int mix = 2;
    ALName buffer = 0; // cache mode: the decoded sample in the device
    float volumeFactor = 1.0f;
    std::string group; // empty: prepared at registration
    std::unique_ptr<OggDecoder> primedDecoder; // stream mode: taken over by the next voice
    std::unique_ptr<Render::FileStream> memoryFile;     // stream+cache mode: the compressed file in memory
    int volumeMode = VolumeAuto;
    float pan = 0.0f;
    bool pausable = true;
};

using EndCallback = void (*)(int);

// A playing voice.
struct Voice
{
    std::unique_ptr<AudioDeviceOpenAL> output;
    // Streaming voices: the decoder being drained, a re-opened one behind it when looping.
    std::deque<std::unique_ptr<OggDecoder>> decoders;
    float volume = 1.0f;
    float fadeTarget = 1.0f;
    float fadeElapsed = 0.0f;
    float fadeTime = 0.0f;
    float volumeFactor = 1.0f;
    bool loop = false;
    EndCallback endCallback = nullptr;
    int endCallbackArg = 0;
    int volumeMode = VolumeAuto;
    std::string sampleName;
    bool pausable = true;
};

class Manager
{
public:
    static Manager& Instance();
    ~Manager();
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    // Registration and resource groups.
    bool AddSample(const std::string& name, const std::string& path, int mode, int mix, float volumeFactor,
                   const std::string& group, int volumeMode, float pan, bool pausable);
    // Forgets the sample of this name: its voices stop and its device copy is
    // freed, so that the name can be registered afresh. False without one.
    bool RemoveSample(const std::string& name);
    void LoadGroup(const std::string& group);
    void FreeGroup(const std::string& group);
    void CacheSample(Sample& sample);
    void FreeSample(Sample& sample);

    // Playing.
    int Play(const std::string& name, bool loop, float volume, bool isTrack, float rateFactor);
    int PlaySample(const std::string& name, bool loop);
    bool PlayTrack(const std::string& name, bool loop, float volume);
    bool IsPlaying(int id);
    bool IsSampleNotPlaying(int id);
    bool StopSample(int id);
    bool StopTrack();
    void Stop();
    void SetPause(bool pause);
    bool SetPauseSample(int id, bool pause);

    // Volumes and fades.
    bool SetSampleVolume(int id, float volume);
    float GetSampleVolume(int id);
    bool SetSamplePan(int id, float pan);
    bool SetTrackVolume(float volume);
    int GetTrackId();
    bool FadeSample(int id, float time, float target);
    void Fade(float time, float target);
    void FadeOutAllSample(float time);
    bool FadeOutTrack(float time);
    bool FadeInTrack(const std::string& name, float time, bool loop);
    void ChangeTrack(std::string name, float time);
    void SetMusicVolume(float percent);
    void SetSoundVolume(float percent);
    void SetAmbienceVolume(float percent);
    bool EndLoop(int id, EndCallback callback, int callbackArg);

    int GetMemoryKb();

    // The update thread and the periodic update (dt in seconds).
    void StartThread();
    void Update(float dt);
    void SoundUpdateThreadLoop();
    void Shutdown();

    // Read-only views for the developer overlay and tests.
    float musicVolume() const { return musicVolume_; }
    float soundVolume() const { return soundVolume_; }
    float ambienceVolume() const { return ambienceVolume_; }
    std::size_t voiceCount();
    std::size_t sampleCount();
    // Voices of the sample counted against its mix; -1 without an entry.
    int voiceCountOf(const std::string& sampleName);
    // The voice's output, or null; valid while the voice lives (hold the lock).
    AudioDeviceOpenAL* outputOf(int id);
    const Voice* voiceOf(int id);
    std::recursive_mutex& lock() { return lock_; }

    static const float UpdatePeriod;

private:
    Manager();

    void applyVolume(Voice& voice, bool isTrack);
    void applyVolumeToAll();
    Sample* findSample(const std::string& name);
    bool createVoiceOutput(Voice& voice, Sample& sample, bool loop, float rateFactor);
    bool decodeToOutput(Render::FileStream& stream, Voice& voice, bool loop, float rateFactor);
    void finishVoice(Voice& voice, int id);
    Voice* findVoice(int id);
    // The voice of this id on an open device; none while the device is not ok.
    Voice* liveVoice(int id);
    void refillStream(Voice& voice);

    std::map<int, Voice> voices_;
    std::map<std::string, int> voiceCountByName_;
    std::vector<Sample> samples_;
    bool samplesUnsorted_ = false;
    bool paused_ = false;
    int trackId_ = -1;
    float musicVolume_ = 1.0f;
    float soundVolume_ = 1.0f;
    float ambienceVolume_ = 1.0f;
    std::string nextTrackName_;
    float trackChangeCountdown_ = 0.0f;
    float trackFadeInTime_ = 0.0f;
    std::recursive_mutex lock_;
    boost::thread_group threads_;

    float updateAccumulator_ = 0.0f;
    std::atomic<bool> threadStop_{false};
};

// The function object a new update thread runs.
struct ThreadManagerUpdate
{
    explicit ThreadManagerUpdate(Manager* manager) : manager(manager) {}
    void operator()() const { manager->SoundUpdateThreadLoop(); }
    Manager* manager;
};

// Whole-file decoding: channels, rate, bits and the PCM of a Vorbis stream.
bool DecodeSample(Render::FileStream& stream, int& channels, int& rate, int& bits, std::vector<unsigned char>& pcm);

// The program-wide pointer through which the engine reaches the manager.
extern Manager* soundManager;

} // namespace MM
