#pragma once
// Plays one Ogg file of Theora video and Vorbis sound: the decoder reads the
// file, the sound goes to a streaming voice and each picture into a YUV
// texture. Starts paused; nothing advances until it is resumed.
#include <functional>
#include <memory>
#include <string>

#include "Render/FileStream.h"
#include "math/MathUtils.h"

namespace MM {
class OggDecoder;
class AudioDeviceOpenAL;
} // namespace MM

namespace Render {
class YuvTexture;
}

// The texture code sizes its textures, the video picture's among them, with
// this helper; it is reachable beside the player as well as under math.
using math::NextPowerOfTwo;

class VideoPlayer
{
public:
    // Makes the decoder for a frame-drop flag; the caller owns the result.
    using DecoderFactory = std::function<MM::OggDecoder*(bool frameDrop)>;

    VideoPlayer(const std::string& path, bool loop, bool noVideo, bool frameDrop);
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    void open();
    void close();
    // Reopens the file from its start; the player is paused afterwards.
    void restart();
    void Update(float dt);
    void Draw(int x, int y, int width, int height);
    void setVolume(float volume);
    // Fades the sound from its set volume to silence over that time.
    void fadeOut(float seconds);
    void setPause(bool pause);

    // Null restores the Ogg decoder; tests put a scripted decoder here.
    static void SetDecoderFactory(DecoderFactory factory);

    const std::string& getPath() const { return path_; }
    bool isLooping() const { return loop_; }
    bool isPaused() const { return paused_; }
    bool hasFrame() const { return hasFrame_; }
    bool isFadingOut() const { return fadingOut_; }
    Render::YuvTexture* getPicture() const { return picture_; }
    MM::AudioDeviceOpenAL* getVoice() const { return voice_; }
    MM::OggDecoder* getDecoder() const { return decoder_; }

private:
    std::string path_;
    // Kept for callers; playback does not wrap at the end of the stream.
    bool loop_;
    bool noVideo_;
    bool frameDrop_;
    Render::FileStream stream_;
    MM::AudioDeviceOpenAL* voice_ = nullptr;
    Render::YuvTexture* picture_ = nullptr;
    MM::OggDecoder* decoder_ = nullptr;
    // The sound's volume as last set: a fade-out falls from it.
    float volume_ = 1.0f;
    bool fadingOut_ = false;
    float fadeTimer_ = 0.0f;
    float fadeTime_ = 0.0f;
    bool hasFrame_ = false;
    bool paused_ = true;
};
