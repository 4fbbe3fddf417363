#pragma once
// Step-by-step decoding of Ogg files: Vorbis sound into interleaved signed
// 16-bit PCM blocks of at most one second, Theora video into YUV frames that
// are handed out when the decoder's clock reaches their time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Render/FileStream.h"

namespace MM {

// One decoded picture: three planes as the codec lays them out.
struct YuvFrame
{
    int yWidth = 0, yHeight = 0, yStride = 0;
    int uvWidth = 0, uvHeight = 0, uvStride = 0;
    unsigned char* y = nullptr;
    unsigned char* u = nullptr;
    unsigned char* v = nullptr;
};

// The decoder interface; its one implementation is OggDecoderImpl.
class OggDecoder
{
public:
    OggDecoder(bool dropLateFrames, bool readWholeFile)
        : dropLateFrames_(dropLateFrames), readWholeFile_(readWholeFile) {}
    virtual ~OggDecoder() = default;
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    // Parses the codec headers from the stream (not owned).
    virtual bool Open(Render::FileStream* stream) = 0;
    // Opens the path on a stream of its own and remembers the name.
    virtual bool OpenFile(const std::string& path) = 0;
    virtual bool HasVideo() const = 0;
    virtual bool HasAudio() const = 0;
    // Picture size and its offset inside the encoded frame; without video the
    // size is 0 x 0 and the offsets are left untouched.
    virtual void GetVideoInfo(int& width, int& height, int& offsetX, int& offsetY) const = 0;
    // Channels, rate and 16; all 0 without sound.
    virtual void GetAudioInfo(int& channels, int& rate, int& bits) const = 0;
    virtual bool IsFinished() const = 0;
    virtual bool IsAudioFinished() const = 0;
    virtual bool IsVideoFinished() const = 0;
    // One decoding step; returns whether output has been ready at least once.
    virtual bool Step() = 0;
    // Hands out the waiting sound block once (valid until the next Step), else null and 0.
    virtual void GetPCM(const unsigned char*& data, int& size) = 0;
    // The waiting picture once its time has come, else null.
    virtual void GetFrameIfDue(const YuvFrame*& frame) = 0;
    // The current picture at once, whatever the clock says.
    virtual void GetFrame(const YuvFrame*& frame) = 0;
    virtual void ReadData() = 0;
    virtual void DecodeVideo() = 0;
    virtual void DecodeAudio() = 0;

    std::string GetFileName() const { return fileName_; }
    bool dropLateFrames() const { return dropLateFrames_; }
    bool readWholeFile() const { return readWholeFile_; }

protected:
    bool dropLateFrames_;
    bool readWholeFile_;
    std::string fileName_;
};

// One float sample as stored: scaled by 32767, truncated toward zero, clamped
// to the 16-bit range.
std::int16_t PcmSampleFromFloat(float sample);

// The decoder clock's time source in milliseconds; an empty function restores
// the monotonic clock. Tests pin it to step through frame times.
void SetDecoderClock(std::function<std::int64_t()> clock);

class OggDecoderImpl : public OggDecoder
{
public:
    OggDecoderImpl(bool dropLateFrames, bool readWholeFile);
    ~OggDecoderImpl() override;

    bool Open(Render::FileStream* stream) override;
    bool OpenFile(const std::string& path) override;
    bool HasVideo() const override;
    bool HasAudio() const override;
    void GetVideoInfo(int& width, int& height, int& offsetX, int& offsetY) const override;
    void GetAudioInfo(int& channels, int& rate, int& bits) const override;
    bool IsFinished() const override { return finished_; }
    bool IsAudioFinished() const override;
    bool IsVideoFinished() const override;
    bool Step() override;
    void GetPCM(const unsigned char*& data, int& size) override;
    void GetFrameIfDue(const YuvFrame*& frame) override;
    void GetFrame(const YuvFrame*& frame) override;
    void ReadData() override;
    void DecodeVideo() override;
    void DecodeAudio() override;

    // The names the video player uses for the same operations.
    void GetVideoSize(int& width, int& height, int& offsetX, int& offsetY) const { GetVideoInfo(width, height, offsetX, offsetY); }
    void GetAudioFormat(int& channels, int& rate, int& bits) const { GetAudioInfo(channels, rate, bits); }
    bool Decode() { return Step(); }
    void TakeAudio(const unsigned char*& data, int& size) { GetPCM(data, size); }
    void TakeVideoFrame(const YuvFrame*& frame) { GetFrameIfDue(frame); }

    // Seconds on the decoder clock; gaps of more than a second between two
    // readings do not count.
    double GetTime();
    int ppLevel() const { return ppLevel_; }
    int ppLevelMax() const { return ppLevelMax_; }

private:
    struct Codec;
    int readChunk();
    void queuePage();
    bool streamAtEnd() const;
    void exportFrame();

    std::unique_ptr<Codec> codec_;
    Render::FileStream* stream_ = nullptr;
    bool ownsStream_ = false;
    int theoraHeaders_ = 0;
    int vorbisHeaders_ = 0;
    bool ready_ = false;
    bool videoFrameReady_ = false;
    bool frameWritten_ = false; // a video packet has decoded into the codec's planes
    double frameTime_ = 0.0;
    std::unique_ptr<unsigned char[]> audioBuffer_;
    int audioCapacity_ = 0;
    int audioFill_ = 0;
    bool audioReady_ = false;
    std::int64_t clockStart_ = -1;
    int ppLevelMax_ = 0;
    int ppLevel_ = 0;
    int ppDelta_ = 0;
    bool finished_ = true;
    YuvFrame frame_;
};

// A new decoder owned by the caller.
OggDecoderImpl* CreateOggDecoder(bool dropLateFrames, bool readWholeFile);

} // namespace MM
