#pragma once
// The sound output: the one OpenAL device and context, device buffers of cached
// samples, and one voice object per playing sound. A voice only records play,
// pause and stop requests; Apply carries them out under the process-wide audio
// lock, so the manager's thread and the video player never race on a source.
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace MM {

// OpenAL handles without the OpenAL header (ALuint and ALenum).
using ALName = unsigned int;
using ALFormat = int;

// The process-wide recursive lock around device state and every apply and queue
// sequence. One static object, made on first use and alive until exit, so a
// voice closing late never meets a deleted lock.
std::recursive_mutex& AudioLock();

// Opens device and context when none is open; prints the device lists first.
void OpenDevice();
// OpenDevice, then whether a device is open.
bool IsDeviceOk();
// Closes device and context, but only when no voice is alive.
void CloseDevice();

// A device buffer holding 16-bit PCM (stereo for 2 channels, else mono); 0 on
// failure. bits is not looked at: the engine only makes 16-bit data.
ALName CreateBuffer(int channels, int rate, int bits, const void* data, int size);
// Deletes the buffer, or keeps it for DeleteDeferredBuffers while a source holds it.
void ReleaseBuffer(ALName buffer);
// Retries the deferred deletions; elapsed is not used.
void DeleteDeferredBuffers(float elapsed);
// Bytes held in buffers this module filled and has not deleted.
int GetAllocatedBytes();
// Voices created and not yet closed.
int GetLiveVoiceCount();
// Buffers waiting for deletion.
std::size_t GetDeferredBufferCount();

// Reports a pending OpenAL error on stderr and in the log; true when there was one.
bool CheckALError(const char* file, int line);
// The name of an OpenAL error code as the reports print it.
const char* ALErrorName(int code);

class AudioDeviceOpenAL;

// A PCM voice: with data and size the data is queued at once; without them the
// voice is fed later by QueueBuffer (streaming). Null when no device is open.
AudioDeviceOpenAL* CreateAudioVoice(int channels, int rate, int bits, const void* data, int size, bool loop);
// A voice that plays a cached buffer; the buffer stays its sample's.
AudioDeviceOpenAL* CreateAudioVoiceFromBuffer(ALName buffer, bool loop);

// One playing voice: one OpenAL source and the buffers queued on it.
class AudioDeviceOpenAL
{
public:
    enum Request { None = 0, RequestStop = 1, RequestPlay = 2, RequestPause = 3 };

    ~AudioDeviceOpenAL();
    AudioDeviceOpenAL(const AudioDeviceOpenAL&) = delete;
    AudioDeviceOpenAL& operator=(const AudioDeviceOpenAL&) = delete;

    void Play() { pendingRequest_ = RequestPlay; }
    void Pause() { pendingRequest_ = RequestPause; }
    void Stop() { pendingRequest_ = RequestStop; }

    // Carries out the pending request and collects played buffers for reuse.
    void Apply();
    bool IsPlaying() const;
    bool IsStopped() const;
    int GetQueuedCount() const;
    // Queues one buffer of PCM in the voice's format, reusing a played one.
    void QueueBuffer(const void* data, int size);
    // Plays the source again when it ran dry while it should be playing.
    void ResumeIfStarved();
    void SetVolume(float gain);
    float GetVolume() const { return gain_; }
    // -1 left, 0 ahead, +1 right, on a circle round the listener.
    void SetPan(float pan);
    bool IsLooping() const { return looping_; }
    void DisableLooping();
    // Stops the source and hands its buffers to the deferred deletion; the
    // owner deletes the object afterwards.
    void Close();

    ALName source() const { return source_; }
    int pendingRequest() const { return pendingRequest_; }
    int lastRequest() const { return lastRequest_; }
    std::size_t queuedBufferCount() const { return queuedBuffers_.size(); }
    std::size_t freeBufferCount() const { return freeBuffers_.size(); }

private:
    friend AudioDeviceOpenAL* CreateAudioVoice(int, int, int, const void*, int, bool);
    friend AudioDeviceOpenAL* CreateAudioVoiceFromBuffer(ALName, bool);

    // PCM voice; throws std::runtime_error when no source can be made.
    AudioDeviceOpenAL(int channels, int rate, const void* data, int size, bool loop);
    // Buffer-backed voice; throws likewise.
    AudioDeviceOpenAL(ALName buffer, bool loop);
    void createSource();
    // Looping and the flat, unattenuated setting; false at the first OpenAL error.
    bool setupSource(bool loop);

    float gain_ = 1.0f;
    bool looping_ = false;
    ALName source_ = 0;
    int rate_ = 0;
    ALFormat format_ = 0;
    ALName staticBuffer_ = 0;
    int pendingRequest_ = None;
    int lastRequest_ = None;
    std::vector<ALName> queuedBuffers_;
    std::vector<ALName> freeBuffers_;
    bool closed_ = false;
};

} // namespace MM
