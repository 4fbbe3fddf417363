/*
 * Turns registered samples into playing voices and keeps them going until they end. Play looks up
 * the sample, builds an output to suit its mode and files the voice under a new id; Update then
 * advances fades, carries out the outputs' requests, feeds streams and removes voices that have
 * ended. Voices leave through finishVoice, which keeps the per-name counts and the track id in
 * step with the voice map. Callers and the update thread share the samples, voices and track id
 * under one recursive lock, so the public methods can call one another.
 */
#include "MM/Manager.h"

#include <algorithm>
#include <new>

#include "Core/Log.h"
#include "Platform/Time.h"

namespace MM {

namespace {

// Ids grow with every successful play and are never reused.
int nextVoiceId = 1;

using Guard = std::lock_guard<std::recursive_mutex>;

// Update time arrives in steps of 0.1 s, which float sums miss by a few ulps
// (five steps leave 0.5 - 5 x 0.1 slightly above 0): a fade or countdown this
// close to its end has run out.
const float TimeEpsilon = 1e-4f;

} // namespace

// Serves both as the least time Update gathers before it works and as the thread's sleep, 100 ms.
const float Manager::UpdatePeriod = 0.1f;

Manager& Manager::Instance()
{
    // Built at the first call and destroyed at program exit, where the destructor stops the voices
    // and closes the device.
    static Manager manager;
    return manager;
}

// The device opens at the first operation that asks whether it is available.
Manager::Manager() = default;

Manager::~Manager()
{
    Stop();
    Shutdown();
}

bool DecodeSample(Render::FileStream& stream, int& channels, int& rate, int& bits, std::vector<unsigned char>& pcm)
{
    std::unique_ptr<OggDecoderImpl> decoder(CreateOggDecoder(true, false));
    // A file that cannot be opened or holds no sound fails here, before the output values are
    // touched.
    if (!decoder->Open(&stream) || !decoder->HasAudio())
        return false;
    decoder->GetAudioInfo(channels, rate, bits);
    pcm.clear();
    try {
        while (!decoder->IsFinished()) {
            decoder->Step();
            const unsigned char* data = nullptr;
            int size = 0;
            // A step may yield no PCM, so the block is appended only when there is one. The result
            // can be true with pcm still empty.
            decoder->GetPCM(data, size);
            if (data && size > 0)
                pcm.insert(pcm.end(), data, data + size);
        }
    } catch (const std::bad_alloc&) {
        Core::LogError("Can't load sound file. Out of mem?");
        // Swapping with an empty vector gives the memory back, which clear alone would not do.
        std::vector<unsigned char>().swap(pcm);
        return false;
    }
    return true;
}

bool Manager::AddSample(const std::string& name, const std::string& path, int mode, int mix, float volumeFactor,
                        const std::string& group, int volumeMode, float pan, bool pausable)
{
    Guard guard(lock_);
    if (!IsDeviceOk()) {
        Core::LogMessage("AudioDevice is not ok");
        return false;
    }
    // A description read again names its samples again: the sample already
    // registered is kept (plays always found the first one), so nothing is
    // decoded, opened or cached twice.
    for (const Sample& existing : samples_)
        if (existing.name == name)
            return true;
    Sample sample;
    sample.name = name;
    sample.path = path;
    sample.mode = mode;
    sample.mix = mix;
    sample.volumeFactor = volumeFactor;
    sample.group = group;
    sample.volumeMode = volumeMode;
    sample.pan = pan;
    sample.pausable = pausable;

    // A sample without a group is decoded now, and a failure returns before it is registered. One
    // with a group is registered without touching its file; LoadGroup or the first play reads it.
    if (mode == ModeCache && group.empty()) {
        Render::FileStream file;
        file.Open(path);
        int channels = 0, rate = 0, bits = 0;
        std::vector<unsigned char> pcm;
        if (!DecodeSample(file, channels, rate, bits, pcm))
            return false;
        sample.buffer = CreateBuffer(channels, rate, bits, pcm.data(), static_cast<int>(pcm.size()));
        if (sample.buffer == 0)
            return false;
    }
    if (mode == ModeStreamCache && group.empty()) {
        // The stream is kept with the sample, so later plays rewind it instead of opening the path
        // again.
        sample.memoryFile.reset(new Render::FileStream(true));
        sample.memoryFile->Open(path);
    }
    samples_.push_back(std::move(sample));
    // Sorting waits for the next findSample, so registering many samples in a row costs one sort.
    // Both the append and that sort can move samples, so a Sample pointer must not be kept across
    // them.
    samplesUnsorted_ = true;
    return true;
}

bool Manager::RemoveSample(const std::string& name)
{
    Guard guard(lock_);
    Sample* sample = findSample(name);
    if (!sample)
        return false;
    // Its voices play from its buffer: they end before the buffer goes.
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->second.sampleName == name) {
            it->second.output->Stop();
            finishVoice(it->second, it->first);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    // The buffer or decoder is let go while the pointer is still good; the erase below ends its
    // validity.
    FreeSample(*sample);
    // The pointer's distance from the start of the vector is the index: the third sample gives 2.
    // Erasing keeps the order, so no new sort is needed.
    samples_.erase(samples_.begin() + (sample - samples_.data()));
    // Drops the entry itself, so voiceCountOf answers -1 for this name again and not 0.
    voiceCountByName_.erase(name);
    return true;
}

void Manager::LoadGroup(const std::string& group)
{
    Guard guard(lock_);
    if (!IsDeviceOk())
        return;
    // Samples that already hold their data are skipped by CacheSample, so loading a group twice
    // does no extra decoding.
    for (Sample& sample : samples_)
        if (sample.group == group)
            CacheSample(sample);
}

void Manager::FreeGroup(const std::string& group)
{
    Guard guard(lock_);
    for (Sample& sample : samples_)
        if (sample.group == group)
            FreeSample(sample);
}

void Manager::CacheSample(Sample& sample)
{
    Guard guard(lock_);
    // What is prepared depends on the mode: PCM in a device buffer, a decoder that has begun, or
    // an open stream. Samples in ModeDecode have nothing to prepare. A failure leaves the sample
    // uncached, and a later play tries the file itself.
    if (sample.mode == ModeCache && sample.buffer == 0) {
        Render::FileStream file;
        file.Open(sample.path);
        int channels = 0, rate = 0, bits = 0;
        std::vector<unsigned char> pcm;
        if (DecodeSample(file, channels, rate, bits, pcm))
            sample.buffer = CreateBuffer(channels, rate, bits, pcm.data(), static_cast<int>(pcm.size()));
        else
            Core::LogError("cannot load \"" + sample.path + "\"");
    } else if (sample.mode == ModeStream && !sample.primedDecoder) {
        std::unique_ptr<OggDecoder> decoder(CreateOggDecoder(true, false));
        if (!decoder->OpenFile(sample.path))
            return;
        // Priming decodes the first block now, so the first play starts at once.
        while (!decoder->IsFinished() && !decoder->Step()) {
        }
        sample.primedDecoder = std::move(decoder);
    } else if (sample.mode == ModeStreamCache && !sample.memoryFile) {
        sample.memoryFile.reset(new Render::FileStream(true));
        sample.memoryFile->Open(sample.path);
    }
}

void Manager::FreeSample(Sample& sample)
{
    Guard guard(lock_);
    if (sample.mode == ModeCache && sample.buffer != 0) {
        // A voice may still be playing from this buffer, in which case its deletion is deferred.
        // Clearing the handle makes the next play decode the file until the group is loaded again.
        ReleaseBuffer(sample.buffer);
        sample.buffer = 0;
    } else if (sample.mode == ModeStreamCache && sample.memoryFile) {
        for (auto& entry : voices_) {
            if (entry.second.sampleName == sample.name) {
                if (entry.second.output->IsPlaying())
                    entry.second.output->Stop();
                break;
            }
        }
        sample.memoryFile.reset();
    } else if (sample.mode == ModeStream && sample.primedDecoder) {
        // The primed decoder holds its file open; the next caching primes a new one.
        sample.primedDecoder.reset();
    }
}

Sample* Manager::findSample(const std::string& name)
{
    if (samplesUnsorted_) {
        // Stable, so that of two samples with one name the first registered is found.
        std::stable_sort(samples_.begin(), samples_.end(),
                         [](const Sample& a, const Sample& b) { return a.name < b.name; });
        samplesUnsorted_ = false;
    }
    // The search gives the first name not less than the one asked for, so the name must still be
    // compared: among beep and door, asking for click lands on door and returns null. The pointer
    // holds until samples_ is changed or sorted.
    auto it = std::lower_bound(samples_.begin(), samples_.end(), name,
                               [](const Sample& s, const std::string& n) { return s.name < n; });
    if (it == samples_.end() || it->name != name)
        return nullptr;
    return &*it;
}

bool Manager::decodeToOutput(Render::FileStream& stream, Voice& voice, bool loop, float rateFactor)
{
    int channels = 0, rate = 0, bits = 0;
    std::vector<unsigned char> pcm;
    if (!DecodeSample(stream, channels, rate, bits, pcm) || pcm.empty())
        return false;
    // The PCM is untouched and merely played at another rate: 44100 Hz with a factor of 1.5
    // becomes 66150 Hz, which is shorter and higher. The output is null when no source could be
    // made.
    voice.output.reset(CreateAudioVoice(channels, static_cast<int>(rate * rateFactor), bits, pcm.data(),
                                        static_cast<int>(pcm.size()), loop));
    return voice.output != nullptr;
}

bool Manager::createVoiceOutput(Voice& voice, Sample& sample, bool loop, float rateFactor)
{
    // Copied into the voice, so later volume changes need no lookup of the sample.
    voice.volumeFactor = sample.volumeFactor;
    voice.volumeMode = sample.volumeMode;
    switch (sample.mode) {
    case ModeStream: {
        std::unique_ptr<OggDecoder> decoder;
        if (sample.primedDecoder) {
            // The primed decoder can serve a single play and is moved out of the sample. Plays
            // after that open the file themselves until CacheSample primes a new one.
            decoder = std::move(sample.primedDecoder);
        } else {
            decoder.reset(CreateOggDecoder(true, false));
            if (!decoder->OpenFile(sample.path))
                return false;
        }
        int channels = 0, rate = 0, bits = 0;
        decoder->GetAudioInfo(channels, rate, bits);
        // The update thread feeds the stream; the loop is done by re-opening the file.
        voice.output.reset(CreateAudioVoice(channels, static_cast<int>(rate * rateFactor), 16, nullptr, 0, false));
        if (!voice.output)
            return false;
        voice.decoders.push_back(std::move(decoder));
        break;
    }
    case ModeCache:
        if (sample.buffer != 0) {
            voice.output.reset(CreateAudioVoiceFromBuffer(sample.buffer, loop));
            break;
        }
        // Not cached yet (its group is not loaded): decode the file for this play.
        /* fall through */
    case ModeDecode:
    default: {
        Render::FileStream file;
        file.Open(sample.path);
        // The result is not needed here: a failure leaves voice.output null, and the return after
        // the switch reports that.
        decodeToOutput(file, voice, loop, rateFactor);
        break;
    }
    case ModeStreamCache:
        if (!sample.memoryFile) {
            sample.memoryFile.reset(new Render::FileStream(true));
            sample.memoryFile->Open(sample.path);
        } else {
            // An earlier play has read the stream, so decoding must start from its beginning
            // again.
            sample.memoryFile->Rewind();
        }
        decodeToOutput(*sample.memoryFile, voice, loop, rateFactor);
        break;
    }
    return voice.output != nullptr;
}

int Manager::Play(const std::string& name, bool loop, float volume, bool isTrack, float rateFactor)
{
    Guard guard(lock_);
    if (!IsDeviceOk())
        return -1;
    Sample* sample = findSample(name);
    if (!sample) {
        Core::LogError("Sample not found: " + name);
        return -1;
    }
    // mix limits how many voices of one name exist at a time: with a mix of 2, a third play
    // returns -1 until one of the first two has ended.
    auto count = voiceCountByName_.find(name);
    if (count != voiceCountByName_.end() && count->second >= sample->mix)
        return -1;

    Voice voice;
    voice.volume = volume;
    voice.loop = loop;
    voice.sampleName = name;
    if (!createVoiceOutput(voice, *sample, loop, rateFactor)) {
        Core::LogError("Can't load sample: " + name);
        return -1;
    }
    // Counted once the output exists, so a failed play leaves the count, the track id and the next
    // id as they were.
    ++voiceCountByName_[name];
    // The track id is set before applyVolume is called, because a voice in VolumeAuto takes the
    // music volume when it is the track and the sound volume otherwise.
    const int id = nextVoiceId;
    if (isTrack)
        trackId_ = id;
    voice.pausable = sample->pausable;
    // This merely records the request; the source starts when Update applies it. Pan and volume go
    // to the source at once, so the first sound already has them.
    voice.output->Play();
    voice.output->SetPan(sample->pan);
    applyVolume(voice, id == trackId_);
    voices_.emplace(id, std::move(voice));
    ++nextVoiceId;
    return id;
}

int Manager::PlaySample(const std::string& name, bool loop) { return Play(name, loop, 1.0f, false, 1.0f); }

bool Manager::PlayTrack(const std::string& name, bool loop, float volume)
{
    Guard guard(lock_);
    if (!IsDeviceOk())
        return false;
    // The old track ends before the new one is looked up, so a failing start leaves no track at
    // all: Play returns -1 and that becomes the track id.
    if (trackId_ > 0 && voices_.count(trackId_))
        StopSample(trackId_);
    trackId_ = Play(name, loop, volume, true, 1.0f);
    return trackId_ > 0;
}

Voice* Manager::findVoice(int id)
{
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

Voice* Manager::liveVoice(int id)
{
    // Asking whether the device is ok opens it at the first use.
    return IsDeviceOk() ? findVoice(id) : nullptr;
}

bool Manager::IsPlaying(int id)
{
    // Tells whether the voice still exists, so a paused one counts as playing.
    Guard guard(lock_);
    return voices_.count(id) != 0;
}

bool Manager::IsSampleNotPlaying(int id)
{
    Guard guard(lock_);
    // Asks the output instead, so a paused voice gives true here. An unknown id gives false, as it
    // does in IsPlaying.
    const Voice* voice = liveVoice(id);
    return voice && !voice->output->IsPlaying();
}

// Ends a voice but leaves its map entry, which the caller erases afterwards. Going through here is
// what frees a place under the sample's mix limit.
void Manager::finishVoice(Voice& voice, int id)
{
    // Runs first, while the voice and its output still exist, and with the lock held, on whichever
    // thread ended the voice. The lock is recursive, so the callback can ask the manager for
    // something without blocking itself.
    if (voice.endCallback)
        voice.endCallback(voice.endCallbackArg);
    if (voice.output) {
        // Close is called before the object is deleted: it detaches the buffers from the source,
        // so the sample's buffer can be released afterwards.
        voice.output->Close();
        voice.output.reset();
    }
    voice.decoders.clear();
    auto count = voiceCountByName_.find(voice.sampleName);
    if (count != voiceCountByName_.end() && count->second > 0)
        --count->second;
    // Clears the track id whichever way the track ended, so -1 keeps meaning that there is no
    // track.
    if (id == trackId_)
        trackId_ = -1;
}

bool Manager::StopSample(int id)
{
    Guard guard(lock_);
    if (!IsDeviceOk())
        return false;
    auto it = voices_.find(id);
    if (it == voices_.end())
        return false;
    // Needs no Update to take effect: finishVoice closes the output, and Close carries out the
    // waiting stop.
    it->second.output->Stop();
    finishVoice(it->second, id);
    voices_.erase(it);
    return true;
}

bool Manager::StopTrack()
{
    Guard guard(lock_);
    if (trackId_ < 0 || !voices_.count(trackId_))
        return false;
    return StopSample(trackId_);
}

void Manager::Stop()
{
    Guard guard(lock_);
    trackId_ = -1;
    // Voices exist only on an open device; with none there is nothing to ask
    // it, and asking would open the device just to stop nothing (at exit).
    if (voices_.empty() || !IsDeviceOk())
        return;
    while (!voices_.empty()) {
        // The first voice is looked up anew in each round, so no iterator is kept across
        // finishVoice and the erase.
        auto it = voices_.begin();
        it->second.output->Stop();
        finishVoice(it->second, it->first);
        voices_.erase(it);
    }
}

void Manager::SetPause(bool pause)
{
    Guard guard(lock_);
    if (pause == paused_)
        return;
    // Recorded even when no device is open. A repeated call with the same value returns above, so
    // it does not issue fresh requests to the voices.
    paused_ = pause;
    if (!IsDeviceOk())
        return;
    for (auto& entry : voices_) {
        if (!entry.second.pausable)
            continue;
        if (pause)
            entry.second.output->Pause();
        else
            entry.second.output->Play();
    }
}

bool Manager::SetPauseSample(int id, bool pause)
{
    Guard guard(lock_);
    Voice* voice = liveVoice(id);
    if (!voice)
        return false;
    // A request is made only when the state differs; a voice already in the wanted state still
    // gives true.
    const bool playing = voice->output->IsPlaying();
    if (!playing && !pause)
        voice->output->Play();
    else if (playing && pause)
        voice->output->Pause();
    return true;
}

// Sends one product to the output: the voice's own volume or its fade value, times the sample's
// factor, times the category volume. A fade from 1 to 0 over 2 s that is 0.5 s old has fraction
// 0.25 and value 0.75; with a factor of 0.8 and a category of 0.5 the gain is 0.3.
void Manager::applyVolume(Voice& voice, bool isTrack)
{
    float category = 1.0f;
    switch (voice.volumeMode) {
    case VolumeAuto: category = isTrack ? musicVolume_ : soundVolume_; break;
    case VolumeSound: category = soundVolume_; break;
    case VolumeMusic: category = musicVolume_; break;
    case VolumeAmbience: category = ambienceVolume_; break;
    default: break;
    }
    float value = voice.volume;
    // fadeElapsed grows only while fadeTime is not zero, so this test also keeps the division from
    // meeting a zero fadeTime.
    if (voice.fadeElapsed > 0.0f) {
        const float fraction = voice.fadeElapsed / voice.fadeTime;
        if (fraction >= 1.0f)
            value = voice.fadeTarget;
        else if (fraction > 0.0f)
            value = voice.volume + (voice.fadeTarget - voice.volume) * fraction;
    }
    voice.output->SetVolume(value * voice.volumeFactor * category);
}

void Manager::applyVolumeToAll()
{
    if (!IsDeviceOk())
        return;
    // Recomputed from the stored parts and not scaled from the old gain, so repeated changes do
    // not add up errors.
    for (auto& entry : voices_)
        applyVolume(entry.second, entry.first == trackId_);
}

bool Manager::SetSampleVolume(int id, float volume)
{
    Guard guard(lock_);
    Voice* voice = liveVoice(id);
    if (!voice)
        return false;
    // While a fade is under way this moves its starting value; the target and the elapsed time
    // stay.
    voice->volume = volume;
    applyVolume(*voice, id == trackId_);
    return true;
}

float Manager::GetSampleVolume(int id)
{
    Guard guard(lock_);
    const Voice* voice = liveVoice(id);
    if (!voice)
        return 0.0f;
    float value = voice->volume;
    if (voice->fadeElapsed > 0.0f) {
        const float fraction = voice->fadeElapsed / voice->fadeTime;
        value = fraction >= 1.0f ? voice->fadeTarget : voice->volume + (voice->fadeTarget - voice->volume) * fraction;
    }
    // Leaves out the category volume, so the answer does not change when the music or sound
    // setting does.
    return voice->volumeFactor * value;
}

bool Manager::SetSamplePan(int id, float pan)
{
    Guard guard(lock_);
    Voice* voice = liveVoice(id);
    if (!voice)
        return false;
    voice->output->SetPan(pan);
    return true;
}

bool Manager::SetTrackVolume(float volume)
{
    Guard guard(lock_);
    if (trackId_ < 0 || !voices_.count(trackId_))
        return false;
    return SetSampleVolume(trackId_, volume);
}

int Manager::GetTrackId()
{
    Guard guard(lock_);
    // The voice map is asked as well, so an id without a voice is not handed out.
    return voices_.count(trackId_) ? trackId_ : -1;
}

bool Manager::FadeSample(int id, float time, float target)
{
    Guard guard(lock_);
    Voice* voice = liveVoice(id);
    if (!voice)
        return false;
    // The fade starts from the voice's own volume, advanced by Update.
    voice->fadeTarget = target;
    // A fadeTime other than zero is what tells Update that a fade is running. A new fade replaces
    // one in progress.
    voice->fadeTime = time;
    voice->fadeElapsed = 0.0f;
    return true;
}

void Manager::Fade(float time, float target)
{
    Guard guard(lock_);
    if (!IsDeviceOk())
        return;
    for (auto& entry : voices_)
        FadeSample(entry.first, time, target);
}

void Manager::FadeOutAllSample(float time)
{
    Guard guard(lock_);
    if (!IsDeviceOk())
        return;
    for (auto& entry : voices_)
        if (entry.first != trackId_)
            FadeSample(entry.first, time, 0.0f);
}

bool Manager::FadeOutTrack(float time)
{
    Guard guard(lock_);
    if (trackId_ < 0 || !voices_.count(trackId_))
        return false;
    return FadeSample(trackId_, time, 0.0f);
}

bool Manager::FadeInTrack(const std::string& name, float time, bool loop)
{
    Guard guard(lock_);
    // Starting at volume 0 does not end the voice: Update tests for silence when a fade has
    // finished, and then looks at the target, here 1.
    if (!PlayTrack(name, loop, 0.0f))
        return false;
    return FadeSample(trackId_, time, 1.0f);
}

void Manager::ChangeTrack(std::string name, float time)
{
    Guard guard(lock_);
    // The time is split evenly: a change over 2 s fades the old track out for 1 s while the
    // countdown runs, then fades the new one in for 1 s. Without a current track the new one still
    // waits for the countdown.
    const float half = time * 0.5f;
    FadeOutTrack(half);
    nextTrackName_ = std::move(name);
    trackChangeCountdown_ = half;
    trackFadeInTime_ = half;
}

void Manager::SetMusicVolume(float percent)
{
    Guard guard(lock_);
    // Settings come in percent, so 80 is kept as 0.8, and voices already playing get the new
    // volume at once.
    musicVolume_ = percent * 0.01f;
    applyVolumeToAll();
}

void Manager::SetSoundVolume(float percent)
{
    Guard guard(lock_);
    soundVolume_ = percent * 0.01f;
    applyVolumeToAll();
}

void Manager::SetAmbienceVolume(float percent)
{
    Guard guard(lock_);
    ambienceVolume_ = percent * 0.01f;
    applyVolumeToAll();
}

bool Manager::EndLoop(int id, EndCallback callback, int callbackArg)
{
    Guard guard(lock_);
    Voice* voice = liveVoice(id);
    if (!voice)
        return false;
    // Stored until finishVoice calls it, whether the voice plays out or is stopped by hand.
    voice->endCallback = callback;
    voice->endCallbackArg = callbackArg;
    if (voice->output->IsLooping())
        voice->output->DisableLooping();
    return true;
}

int Manager::GetMemoryKb()
{
    // Under the lock: the update thread changes both lists.
    Guard guard(lock_);
    // Adds up device buffers and the list entries themselves in 64 bits before dividing; memory
    // the entries point to, such as strings and decoders, is not counted.
    const long long bytes = static_cast<long long>(GetAllocatedBytes()) +
                            static_cast<long long>(samples_.size() * sizeof(Sample)) +
                            static_cast<long long>(voices_.size() * sizeof(Voice));
    return static_cast<int>(bytes / 1024);
}

void Manager::StartThread()
{
    // Cleared before the thread starts, since a value left over from Shutdown would end its loop
    // at once.
    threadStop_ = false;
    threads_.create_thread(ThreadManagerUpdate(this));
}

void Manager::SoundUpdateThreadLoop()
{
    while (!threadStop_) {
        // Passes the nominal period and not a measured time. The stop flag is looked at once per
        // round, so Shutdown may wait for one sleep and one update.
        Update(UpdatePeriod);
        Platform::SleepMs(static_cast<unsigned>(UpdatePeriod * 1000));
    }
}

// Adds at most one block per call and must be given a voice that has a decoder. When the file
// ends, the decoder is dropped or, for a looping voice, replaced by a fresh one on the same file.
void Manager::refillStream(Voice& voice)
{
    OggDecoder* decoder = voice.decoders.front().get();
    const unsigned char* data = nullptr;
    int size = 0;
    // Steps on until a block comes out, since a step can end without PCM.
    while (!decoder->IsFinished()) {
        decoder->Step();
        decoder->GetPCM(data, size);
        if (size != 0)
            break;
    }
    if (data && size != 0) {
        // The data belongs to the decoder, so it is queued before the decoder can be dropped
        // below; OpenAL copies it. Only then is a source that ran dry restarted, as it needs a
        // block to play.
        voice.output->QueueBuffer(data, size);
        voice.output->ResumeIfStarved();
    }
    if (decoder->IsFinished()) {
        if (voice.loop && voice.decoders.size() == 1) {
            const std::string fileName = decoder->GetFileName();
            if (!fileName.empty()) {
                // The new decoder is added behind the finished one and moves to the front with the
                // pop below. If the file does not open again, no decoder is left and the voice
                // ends after its queued blocks.
                voice.decoders.emplace_back(CreateOggDecoder(true, false));
                if (!voice.decoders.back()->OpenFile(fileName))
                    voice.decoders.pop_back();
            }
        }
        voice.decoders.pop_front();
    }
}

void Manager::Update(float dt)
{
    // Small steps are gathered: with calls of 0.04 s the sums are 0.04, 0.08 and 0.12, so the
    // third call does the work, with t = 0.12.
    updateAccumulator_ += dt;
    if (updateAccumulator_ < UpdatePeriod)
        return;
    Guard guard(lock_);
    if (!IsDeviceOk())
        return;
    const float t = updateAccumulator_;
    updateAccumulator_ = 0.0f;

    if (trackChangeCountdown_ > 0.0f) {
        trackChangeCountdown_ -= t;
        if (trackChangeCountdown_ <= TimeEpsilon && !nextTrackName_.empty())
            FadeInTrack(nextTrackName_, trackFadeInTime_, true);
    }

    for (auto& entry : voices_) {
        Voice& voice = entry.second;
        bool stopped = false;
        // During a fade volume keeps its starting value and fadeElapsed grows. At the end the
        // target becomes the volume and both times return to zero, so applyVolume uses the plain
        // value again.
        if (voice.fadeTime != 0.0f) {
            voice.fadeElapsed += t;
            if (voice.fadeElapsed >= voice.fadeTime - TimeEpsilon) {
                voice.fadeTime = 0.0f;
                voice.fadeElapsed = 0.0f;
                voice.volume = voice.fadeTarget;
                // A fade that ends at 0.05 or below stops the voice, which is how fade-outs free
                // their voices; one that ends at 0.3 plays on.
                if (voice.volume <= 0.05f) {
                    voice.output->Stop();
                    stopped = true;
                }
            }
            applyVolume(voice, entry.first == trackId_);
        }
        // Has to come before the count, because it takes played buffers off the queue. A new
        // stream has nothing to play yet at this point; refillStream queues its first block and
        // ResumeIfStarved then starts the source.
        voice.output->Apply();
        const int queued = voice.output->GetQueuedCount();
        // A stream is topped up when two or fewer blocks are left. A voice stopped by its fade
        // gets no more data.
        if (!voice.decoders.empty() && queued <= 2 && !stopped)
            refillStream(voice);
    }

    // Runs after the refill, so a stream that has just been given its first block is not taken for
    // an ended one.
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->second.output->IsStopped()) {
            finishVoice(it->second, it->first);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    // Comes last, so that buffers handed over by voices closed in the loop above, and already off
    // their sources, can go in this same update.
    DeleteDeferredBuffers(t);
}

void Manager::Shutdown()
{
    // Without the lock: the thread may be waiting for it.
    threadStop_ = true;
    threads_.join_all();
    Guard guard(lock_);
    // Every voice goes first, so that the device can actually close.
    Stop();
    for (Sample& sample : samples_) {
        if (sample.buffer != 0) {
            // With the voices closed no source of theirs holds this buffer any more, so it can be
            // deleted here and need not wait in the deferred list.
            ReleaseBuffer(sample.buffer);
            sample.buffer = 0;
        }
        sample.primedDecoder.reset();
        sample.memoryFile.reset();
    }
    // Buffers of the voices stopped above are still waiting; they are deleted while the device is
    // open, before CloseDevice clears the list.
    DeleteDeferredBuffers(0.0f);
    CloseDevice();
}

std::size_t Manager::voiceCount()
{
    Guard guard(lock_);
    return voices_.size();
}

std::size_t Manager::sampleCount()
{
    Guard guard(lock_);
    return samples_.size();
}

int Manager::voiceCountOf(const std::string& sampleName)
{
    Guard guard(lock_);
    auto it = voiceCountByName_.find(sampleName);
    // -1 means that no play of this name has been counted; 0 means that its voices have ended.
    return it == voiceCountByName_.end() ? -1 : it->second;
}

AudioDeviceOpenAL* Manager::outputOf(int id)
{
    Guard guard(lock_);
    Voice* voice = findVoice(id);
    // The voice keeps ownership. The lock is released on return, so the pointer is good only until
    // the voice ends, which the update thread can bring about.
    return voice ? voice->output.get() : nullptr;
}

const Voice* Manager::voiceOf(int id)
{
    Guard guard(lock_);
    return findVoice(id);
}

} // namespace MM
