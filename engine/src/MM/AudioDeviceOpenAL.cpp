/*
 * Plays 16-bit PCM through one OpenAL device and keeps count of the buffers and voices that live
 * on it. A voice's buffers travel in a circle: QueueBuffer fills them and puts them on the source,
 * Apply takes played ones back for refilling, and Close hands them to the deferred list, which
 * DeleteDeferredBuffers empties later. The byte total follows each buffer from filling to
 * deletion. The lock is recursive because the steps nest: Close and QueueBuffer call Apply, and
 * the error check locks again inside them.
 */
#include "MM/AudioDeviceOpenAL.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "Core/Log.h"

// Every failing call is reported with this file's name and the call's line.
#define AL_CHECK() CheckALError("AudioDeviceOpenAL.cpp", __LINE__)

namespace MM {

namespace {

// Set together at the end of a successful open and cleared together on close, so testing device
// alone tells whether both are usable.
ALCdevice* device = nullptr;
ALCcontext* context = nullptr;
// Raised before a voice is constructed and lowered at the end of its Close; CloseDevice refuses to
// work while it is above zero.
std::atomic<int> liveVoices{0};
// Read without the lock by the memory estimate, so kept atomic.
std::atomic<int> allocatedBytes{0};
// True from a successful open until the close; a closing voice hands over its buffers while this
// is set.
bool deferredListExists = false;
// Made on first use and never destroyed: the sound manager closes the device
// from its destructor at exit, and must find the list alive whatever order
// the sources' objects are destroyed in.
std::vector<ALName>& deferredBuffers()
{
    static std::vector<ALName>* list = new std::vector<ALName>();
    return *list;
}

const char* orEmpty(const ALCchar* text) { return text ? text : ""; }

ALint bufferSize(ALName buffer)
{
    // OpenAL is asked for the size it stores, so the amount later taken off the byte total is
    // measured the same way as the amount added.
    ALint size = 0;
    alGetBufferi(buffer, AL_SIZE, &size);
    return size;
}

ALenum formatFor(int channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

} // namespace

std::recursive_mutex& AudioLock()
{
    static std::recursive_mutex lock;
    return lock;
}

const char* ALErrorName(int code)
{
    switch (code) {
    case 0: return "AL_NO_ERROR";
    case 0xA001: return "AL_INVALIDNAME";
    case 0xA002: return "AL_INVALID_ENUM";
    case 0xA003: return "AL_INVALID_VALUE";
    case 0xA004: return "AL_INVALID_OPERATION";
    case 0xA005: return "AL_OUT_OF_MEMORY";
    case -1: return "AL_INVALID";
    default: return "Unknown error";
    }
}

bool CheckALError(const char* file, int line)
{
    std::lock_guard<std::recursive_mutex> guard(AudioLock());
    // alGetError also clears the error, so a check straight after a call blames that call and not
    // a later one. A code of 0xA003 is printed as AL_INVALID_VALUE (0xa003), followed by the file
    // and line.
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR)
        return false;
    char text[256];
    std::snprintf(text, sizeof text, "AL error %s (0x%04x) at %s %d\n", ALErrorName(error), static_cast<unsigned>(error),
                  file, line);
    std::fputs(text, stderr);
    Core::LogError(text);
    return true;
}

void OpenDevice()
{
    std::lock_guard<std::recursive_mutex> guard(AudioLock());
    if (device)
        return;
    std::printf("AL devices: %s\n", orEmpty(alcGetString(nullptr, ALC_DEVICE_SPECIFIER)));
    std::printf("AL default device: %s\n", orEmpty(alcGetString(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER)));
    ALCdevice* opened = alcOpenDevice(nullptr);
    if (!opened)
        return; // the next availability check tries again
    std::printf("AL extensions: %s\n", orEmpty(alcGetString(opened, ALC_EXTENSIONS)));
    // A context that is already current is detached before it is destroyed, because OpenAL does
    // not let a current context be destroyed.
    if (ALCcontext* current = alcGetCurrentContext()) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(current);
    }
    ALCcontext* made = alcCreateContext(opened, nullptr);
    if (!made || !alcMakeContextCurrent(made)) {
        // A device without a usable context cannot play anything: count it as not open.
        if (made)
            alcDestroyContext(made);
        alcCloseDevice(opened);
        return;
    }
    std::fflush(stdout);
    // The globals are set last, once the context is current. Any earlier return leaves device
    // null, so the next OpenDevice starts from the beginning.
    device = opened;
    context = made;
    deferredBuffers().clear();
    deferredListExists = true;
}

bool IsDeviceOk()
{
    OpenDevice();
    std::lock_guard<std::recursive_mutex> guard(AudioLock());
    return device != nullptr;
}

void CloseDevice()
{
    std::lock_guard<std::recursive_mutex> guard(AudioLock());
    // A live voice still owns a source in this context, so the close is skipped without a report;
    // callers close their voices first.
    if (liveVoices != 0 || !device)
        return;
    ALCcontext* current = alcGetCurrentContext();
    // The device has to be asked for while its context still exists. With no current context the
    // stored device is used.
    ALCdevice* currentDevice = current ? alcGetContextsDevice(current) : device;
    alcMakeContextCurrent(nullptr);
    if (current)
        alcDestroyContext(current);
    // The stored context may be the current one that was just destroyed; the comparison keeps it
    // from being destroyed twice.
    if (context && context != current)
        alcDestroyContext(context);
    alcCloseDevice(currentDevice ? currentDevice : device);
    device = nullptr;
    context = nullptr;
    // The buffers went with the device.
    deferredBuffers().clear();
    deferredListExists = false;
    allocatedBytes = 0;
    // The audio lock stays: it is one static object for the whole run.
}

ALName CreateBuffer(int channels, int rate, int /*bits*/, const void* data, int size)
{
    OpenDevice();
    std::lock_guard<std::recursive_mutex> guard(AudioLock());
    if (!device)
        return 0;
    // On success the total grows by the stored size: one second of stereo at 44100 Hz is 44100 x 2
    // channels x 2 bytes = 176400 bytes. The 0 returned on failure is what the sample manager
    // reads as not cached.
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (AL_CHECK())
        return 0;
    alBufferData(buffer, formatFor(channels), data, size, rate);
    if (AL_CHECK()) {
        alDeleteBuffers(1, &buffer);
        // Drops an error the deletion may have raised, so that it is not reported against the next
        // checked call.
        alGetError();
        return 0;
    }
    allocatedBytes += bufferSize(buffer);
    return buffer;
}

void ReleaseBuffer(ALName buffer)
{
    std::lock_guard<std::recursive_mutex> guard(AudioLock());
    if (!device || !alIsBuffer(buffer))
        return;
    // Read before the deletion, since a deleted buffer can no longer be asked for its size.
    const ALint size = bufferSize(buffer);
    alDeleteBuffers(1, &buffer);
    // A refusal is expected here while a voice is playing the buffer, so the error is read
    // directly and not logged. The bytes stay counted until the deferred deletion succeeds.
    if (alGetError() != AL_NO_ERROR) {
        // Still attached to a source: retried after that source is closed.
        deferredBuffers().push_back(buffer);
    } else {
        allocatedBytes -= size;
    }
}

void DeleteDeferredBuffers(float /*elapsed*/)
{
    std::lock_guard<std::recursive_mutex> guard(AudioLock());
    if (!device)
        return;
    for (auto it = deferredBuffers().begin(); it != deferredBuffers().end();) {
        ALuint buffer = *it;
        ALint size = 0;
        alGetBufferi(buffer, AL_SIZE, &size);
        // A buffer whose size cannot be read takes nothing off the total. Reading the error here
        // also clears it, so the check after the deletion judges the deletion alone.
        if (alGetError() != AL_NO_ERROR)
            size = 0;
        alDeleteBuffers(1, &buffer);
        if (alGetError() == AL_NO_ERROR) {
            allocatedBytes -= size;
            it = deferredBuffers().erase(it);
        } else {
            // Still held by a source: the entry stays in the list for the next call.
            ++it;
        }
    }
}

int GetAllocatedBytes() { return allocatedBytes; }

int GetLiveVoiceCount() { return liveVoices; }

std::size_t GetDeferredBufferCount()
{
    std::lock_guard<std::recursive_mutex> guard(AudioLock());
    return deferredBuffers().size();
}

namespace {

// A voice counts as live from the moment it is made; one whose source cannot
// be made is not counted.
template <typename Make>
AudioDeviceOpenAL* makeCountedVoice(Make make)
{
    OpenDevice();
    std::lock_guard<std::recursive_mutex> guard(AudioLock());
    if (!device)
        return nullptr;
    // Counted before construction. When the constructor throws, the object's destructor does not
    // run and neither does Close, so the catch block has to take the count back itself.
    ++liveVoices;
    try {
        return make();
    } catch (const std::exception&) {
        --liveVoices;
        return nullptr;
    }
}

} // namespace

AudioDeviceOpenAL* CreateAudioVoice(int channels, int rate, int /*bits*/, const void* data, int size, bool loop)
{
    // The constructor call is written in a lambda here because the constructors are private and
    // this function is a friend, while the counting template is not.
    return makeCountedVoice([&] { return new AudioDeviceOpenAL(channels, rate, data, size, loop); });
}

AudioDeviceOpenAL* CreateAudioVoiceFromBuffer(ALName buffer, bool loop)
{
    return makeCountedVoice([&] { return new AudioDeviceOpenAL(buffer, loop); });
}

void AudioDeviceOpenAL::createSource()
{
    alGenSources(1, &source_);
    // Without a source the object would be useless, so this failure ends construction; the later
    // setup errors are merely reported and leave a voice that can still be closed.
    if (AL_CHECK())
        throw std::runtime_error("could not create new source");
}

bool AudioDeviceOpenAL::setupSource(bool loop)
{
    // Sounds are not placed in space: no fall-off with distance.
    alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    if (AL_CHECK())
        return false;
    alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
    if (AL_CHECK())
        return false;
    alSourcef(source_, AL_MAX_DISTANCE, 1.0f);
    return !AL_CHECK();
}

AudioDeviceOpenAL::AudioDeviceOpenAL(int channels, int rate, const void* data, int size, bool loop)
    : looping_(loop), rate_(rate)
{
    std::lock_guard<std::recursive_mutex> guard(AudioLock());
    createSource();
    // Has to be set before QueueBuffer, which fills buffers with this format and with rate_.
    // Without data the source stays empty until the first block is queued.
    format_ = formatFor(channels);
    if (setupSource(loop) && data && size > 0)
        QueueBuffer(data, size);
}

AudioDeviceOpenAL::AudioDeviceOpenAL(ALName buffer, bool loop) : looping_(loop), staticBuffer_(buffer)
{
    std::lock_guard<std::recursive_mutex> guard(AudioLock());
    createSource();
    // The sample's buffer goes on the source but not into queuedBuffers_, so Close does not pass
    // it on for deletion. rate_ and format_ stay 0, which is why such a voice is not meant to be
    // fed through QueueBuffer.
    alSourceQueueBuffers(source_, 1, &staticBuffer_);
    if (AL_CHECK())
        return;
    setupSource(loop);
}

AudioDeviceOpenAL::~AudioDeviceOpenAL()
{
    // An owner that forgot Close would leave the source and live count behind.
    if (!closed_)
        Close();
}

void AudioDeviceOpenAL::Apply()
{
    // Works in two steps: first the newest request, then the played buffers. Requests overwrite
    // each other, so Play followed by Pause before the next Apply results in a pause alone.
    std::lock_guard<std::recursive_mutex> guard(AudioLock());
    if (pendingRequest_ != None) {
        ALint state = AL_INITIAL;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        switch (pendingRequest_) {
        case RequestPlay:
            // OpenAL restarts a source that is told to play while it is playing, so a repeated
            // request must not reach it.
            if (state != AL_PLAYING) {
                alSourcePlay(source_);
                AL_CHECK();
            }
            break;
        case RequestPause:
            alSourcePause(source_);
            AL_CHECK();
            break;
        case RequestStop:
            alSourceStop(source_);
            AL_CHECK();
            break;
        }
        // Remembered after the request is done: IsStopped and ResumeIfStarved use it to tell a
        // source that ran dry from one that was stopped or paused on purpose.
        lastRequest_ = pendingRequest_;
        pendingRequest_ = None;
    }

    ALint processed = 0;
    // Played counts of 0, 1, 2 and 3 lead to 0, 1, 1 and 2 buffers being taken off the source.
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    // One played buffer stays queued, so a stream never runs its queue empty
    // between two refills; a single played buffer is taken.
    if (processed > 1)
        --processed;
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        // The sample's own buffer leaves the source but must not enter the free list, where it
        // would be refilled with other sound.
        if (AL_CHECK() || buffer == staticBuffer_)
            continue;
        freeBuffers_.push_back(buffer);
        queuedBuffers_.erase(std::remove(queuedBuffers_.begin(), queuedBuffers_.end(), buffer), queuedBuffers_.end());
    }
}

bool AudioDeviceOpenAL::IsPlaying() const
{
    // A waiting request answers for the source: right after Play this is true although nothing
    // sounds until Apply runs, and right after Pause it is false.
    if (pendingRequest_ != None)
        return pendingRequest_ == RequestPlay;
    ALint state = AL_INITIAL;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

bool AudioDeviceOpenAL::IsStopped() const
{
    ALint state = AL_INITIAL;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING)
        return false;
    // A silent source counts as ended when its queue is empty or a stop was asked for. A cached
    // sample that played out gets there once Apply has taken its single buffer; a paused voice
    // with buffers still queued does not, so it survives.
    return GetQueuedCount() == 0 || pendingRequest_ == RequestStop || lastRequest_ == RequestStop;
}

int AudioDeviceOpenAL::GetQueuedCount() const
{
    ALint queued = 0;
    alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
    return queued;
}

void AudioDeviceOpenAL::QueueBuffer(const void* data, int size)
{
    if (!data || size <= 0)
        return;
    std::lock_guard<std::recursive_mutex> guard(AudioLock());
    // Collects played buffers first, so that one of them can be refilled below; it also carries
    // out a waiting request.
    Apply();
    ALuint buffer = 0;
    ALint oldSize = 0;
    if (!freeBuffers_.empty()) {
        buffer = freeBuffers_.back();
        freeBuffers_.pop_back();
        oldSize = bufferSize(buffer);
    } else {
        alGenBuffers(1, &buffer);
        if (AL_CHECK())
            return;
    }
    // Refilling replaces the old contents, so their size comes off before the new size is added: a
    // buffer of 4096 bytes refilled with 8192 raises the total by 4096. If filling fails the
    // buffer is deleted, and the total is already right.
    allocatedBytes -= oldSize;
    alBufferData(buffer, format_, data, size, rate_);
    if (AL_CHECK()) {
        alDeleteBuffers(1, &buffer);
        alGetError();
        return;
    }
    allocatedBytes += bufferSize(buffer);
    alSourceQueueBuffers(source_, 1, &buffer);
    if (AL_CHECK()) {
        // Not on the source: keep it for the next block.
        freeBuffers_.push_back(buffer);
        return;
    }
    queuedBuffers_.push_back(buffer);
}

void AudioDeviceOpenAL::ResumeIfStarved()
{
    std::lock_guard<std::recursive_mutex> guard(AudioLock());
    // A source that plays its queue to the end stops, and queueing more data does not start it
    // again. Going by the last request carried out keeps paused and stopped voices silent.
    if (lastRequest_ != RequestPlay)
        return;
    ALint state = AL_INITIAL;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
        alSourcePlay(source_);
        AL_CHECK();
    }
}

void AudioDeviceOpenAL::SetVolume(float gain)
{
    gain_ = gain;
    alSourcef(source_, AL_GAIN, gain);
    AL_CHECK();
}

void AudioDeviceOpenAL::SetPan(float pan)
{
    // Turns the pan into an angle on a circle of radius 1: 0.5 gives 45 degrees and the position
    // (0.707, 0, 0.707), -1 gives (-1, 0, 0). The distance stays the same, so panning does not
    // change the loudness by distance. OpenAL positions mono buffers; stereo ones are not moved.
    const float angle = pan * 3.1415927f / 2.0f;
    alSource3f(source_, AL_POSITION, std::sin(angle), 0.0f, std::cos(angle));
    AL_CHECK();
}

void AudioDeviceOpenAL::DisableLooping()
{
    // The pass now playing runs on to its end, after which the voice can be found stopped.
    looping_ = false;
    alSourcei(source_, AL_LOOPING, AL_FALSE);
    AL_CHECK();
}

void AudioDeviceOpenAL::Close()
{
    std::lock_guard<std::recursive_mutex> guard(AudioLock());
    if (closed_)
        return;
    // Set first, so a second Close or the destructor returns early and the live count is lowered
    // once.
    closed_ = true;
    Apply();
    if (deferredListExists) {
        // Both lists are handed over while the source still holds buffers; the deletion itself is
        // left to DeleteDeferredBuffers, which runs after the source has let go.
        deferredBuffers().insert(deferredBuffers().end(), queuedBuffers_.begin(), queuedBuffers_.end());
        deferredBuffers().insert(deferredBuffers().end(), freeBuffers_.begin(), freeBuffers_.end());
    }
    queuedBuffers_.clear();
    freeBuffers_.clear();
    alSourceStop(source_);
    AL_CHECK();
    // Takes the whole queue off the source, including a sample's shared buffer, so those buffers
    // can be deleted later. OpenAL refuses this on a playing source, hence the stop before it.
    alSourcei(source_, AL_BUFFER, 0);
    AL_CHECK();
    alDeleteSources(1, &source_);
    AL_CHECK();
    source_ = 0;
    --liveVoices;
}

} // namespace MM
