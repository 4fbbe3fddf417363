#include "GUI/VideoPlayer.h"

#include "Core/Log.h"
#include "MM/AudioDeviceOpenAL.h"
#include "MM/OggDecoder.h"
#include "Render/YuvTexture.h"

#include <cstdio>
#include <utility>

namespace {

VideoPlayer::DecoderFactory& decoderFactory()
{
    static VideoPlayer::DecoderFactory factory;
    return factory;
}

MM::OggDecoder* makeDecoder(bool frameDrop)
{
    if (decoderFactory())
        return decoderFactory()(frameDrop);
    return MM::CreateOggDecoder(frameDrop, false);
}

} // namespace

void VideoPlayer::SetDecoderFactory(DecoderFactory factory) { decoderFactory() = std::move(factory); }

VideoPlayer::VideoPlayer(const std::string& path, bool loop, bool noVideo, bool frameDrop)
    : path_(path), loop_(loop), noVideo_(noVideo), frameDrop_(frameDrop)
{
    open();
}

VideoPlayer::~VideoPlayer() { close(); }

void VideoPlayer::open()
{
    // A reopen starts from the beginning of the file.
    stream_ = Render::FileStream();
    stream_.Open(path_);
    if (!stream_.IsOpen()) {
        std::fprintf(stderr, "Unable to open '%s' for playback.\n", path_.c_str());
        Core::LogError("VideoPlayer", "Unable to open '" + path_ + "' for playback.");
        return;
    }
    decoder_ = makeDecoder(frameDrop_);
    // The decoder accepts a file in which it finds no stream at all; such a
    // file is not a video either.
    if (!decoder_ || !decoder_->Open(&stream_) || (!decoder_->HasVideo() && !decoder_->HasAudio())) {
        std::fprintf(stderr, "Error while opening file '%s'\n", path_.c_str());
        Core::LogError("VideoPlayer", "Error while opening file '" + path_ + "'");
        delete decoder_;
        decoder_ = nullptr;
        return;
    }
    if (decoder_->HasVideo() && !noVideo_) {
        int width = 0, height = 0, offsetX = 0, offsetY = 0;
        decoder_->GetVideoInfo(width, height, offsetX, offsetY);
        picture_ = new Render::YuvTexture(offsetX, offsetY, width, height);
    }
    if (decoder_->HasAudio()) {
        int channels = 0, rate = 0, bits = 0;
        decoder_->GetAudioInfo(channels, rate, bits);
        // Null without a sound device: the picture still plays.
        voice_ = MM::CreateAudioVoice(channels, rate, bits, nullptr, 0, false);
        // A reopened file keeps the volume set before.
        if (voice_)
            voice_->SetVolume(volume_);
    }
    paused_ = true;
}

void VideoPlayer::close()
{
    if (voice_) {
        voice_->Close();
        delete voice_;
        voice_ = nullptr;
    }
    if (picture_) {
        picture_->Release();
        delete picture_;
        picture_ = nullptr;
    }
    delete decoder_;
    decoder_ = nullptr;
    // The next open makes a new picture, black until its first frame: until
    // that frame comes nothing is drawn, and what lies under the video shows.
    hasFrame_ = false;
}

void VideoPlayer::restart()
{
    close();
    open();
}

void VideoPlayer::Update(float dt)
{
    // Without a decoder (the file failed to open) the player stays inert.
    if (paused_ || !decoder_)
        return;
    decoder_->Step();
    if (voice_) {
        if (fadingOut_) {
            fadeTimer_ += dt;
            if (fadeTimer_ >= fadeTime_) {
                voice_->SetVolume(0.0f);
                fadingOut_ = false;
            } else {
                voice_->SetVolume(volume_ * (1.0f - fadeTimer_ / fadeTime_));
            }
        }
        voice_->Apply();
        if (voice_->GetQueuedCount() <= 2) {
            const unsigned char* data = nullptr;
            int size = 0;
            decoder_->GetPCM(data, size);
            if (data && size) {
                voice_->QueueBuffer(data, size);
                voice_->Play();
            }
        }
    }
    if (picture_) {
        const MM::YuvFrame* frame = nullptr;
        decoder_->GetFrameIfDue(frame);
        if (frame) {
            picture_->UploadFrame(*frame);
            hasFrame_ = true;
        }
    }
}

void VideoPlayer::Draw(int x, int y, int width, int height)
{
    if (picture_ && hasFrame_)
        picture_->DrawRect(x, y, width, height);
}

void VideoPlayer::setVolume(float volume)
{
    volume_ = volume;
    if (voice_)
        voice_->SetVolume(volume);
}

void VideoPlayer::fadeOut(float seconds)
{
    fadingOut_ = true;
    fadeTimer_ = 0.0f;
    fadeTime_ = seconds;
}

void VideoPlayer::setPause(bool pause)
{
    if (voice_) {
        if (pause) {
            voice_->Pause();
            voice_->Apply();
        } else {
            voice_->Play();
        }
    }
    paused_ = pause;
}
