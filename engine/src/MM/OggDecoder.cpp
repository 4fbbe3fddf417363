/*
 * Demultiplexes an Ogg stream and decodes one Theora video stream and one Vorbis audio stream from
 * it, handing out 16-bit PCM blocks and YUV frames. Opening the stream parses the headers and
 * starts the codecs. After that, each Step reads at most one chunk, sorts whole pages into the two
 * logical streams and decodes until one audio block and one frame are waiting. A waiting item
 * blocks further decoding of its kind until the caller collects it, so Step and the getters must
 * alternate. Frame timing comes from a clock whose last reading is shared by all decoders.
 */
#include "MM/OggDecoder.h"

#include <ogg/ogg.h>
#include <theora/theora.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "Platform/Time.h"

namespace MM {

namespace {

const int ChunkSize = 4096;
// 16 channels at 384 kHz, far beyond any file the program plays.
const long long MaxAudioBlockBytes = 16LL * 384000 * 2;

// Guards clockSource, and is held while the installed source runs. The mutex is not recursive, so
// a source must not call SetDecoderClock itself.
std::mutex clockSourceLock;
std::function<std::int64_t()> clockSource;

// Shared by every decoder without a lock: a concurrent reading can at worst
// make one decoder see a gap another caused.
std::atomic<std::int64_t> lastClockReading{0};

// A monotonic clock: a wall clock built from the calendar jumps at month ends
// and when the system time is set, which would freeze or skip video.
std::int64_t nowMs()
{
    {
        std::lock_guard<std::mutex> guard(clockSourceLock);
        if (clockSource)
            return clockSource();
    }
    // Whole ticks per millisecond: a 10,000,000 Hz counter gives 10,000, so 50,000,000 ticks read
    // as 5,000 ms. A frequency below 1000 would give zero, hence the fallback divisor of 1.
    const std::uint64_t ticks = Platform::PerformanceCounter();
    const std::uint64_t perMs = Platform::PerformanceFrequency() / 1000;
    return static_cast<std::int64_t>(ticks / (perMs ? perMs : 1));
}

} // namespace

// Scales by 32767, clamps to the 16-bit range and truncates towards zero. So 0.5 becomes 16383,
// 1.0 becomes 32767, -1.0 becomes -32767, and -1.5 is clamped to -32768.
std::int16_t PcmSampleFromFloat(float sample)
{
    // Compared as float first so that huge values cannot overflow the int.
    const float scaled = sample * 32767.0f;
    if (scaled >= 32767.0f)
        return 32767;
    if (scaled <= -32768.0f)
        return -32768;
    return static_cast<std::int16_t>(static_cast<int>(scaled));
}

// Replaces the time source of every decoder at once; an empty function brings back the performance
// counter. The source must return milliseconds.
void SetDecoderClock(std::function<std::int64_t()> clock)
{
    std::lock_guard<std::mutex> guard(clockSourceLock);
    clockSource = std::move(clock);
}

// All libogg, libtheora and libvorbis state of one decoder. The two stream states stay
// uninitialised until Open finds a matching stream, and the codec states until their init calls
// succeed, so the header counts and the flags below decide what may be used or cleared.
struct OggDecoderImpl::Codec
{
    ogg_sync_state sync;
    ogg_page page;
    ogg_packet packet;
    ogg_stream_state theoraStream;
    ogg_stream_state vorbisStream;
    theora_info theoraInfo;
    theora_comment theoraComment;
    theora_state theoraState;
    yuv_buffer yuv;
    vorbis_info vorbisInfo;
    vorbis_comment vorbisComment;
    vorbis_dsp_state vorbisDsp;
    vorbis_block vorbisBlock;
    bool theoraDecoding = false;
    bool vorbisDecoding = false;
    // The info and comment structures are live from construction. Open clears them early when a
    // codec is not started and drops the flag, which keeps the destructor from clearing them a
    // second time.
    bool theoraInfoLive = true;
    bool vorbisInfoLive = true;

    Codec()
    {
        std::memset(&page, 0, sizeof page);
        std::memset(&packet, 0, sizeof packet);
        std::memset(&yuv, 0, sizeof yuv);
        ogg_sync_init(&sync);
        theora_info_init(&theoraInfo);
        theora_comment_init(&theoraComment);
        vorbis_info_init(&vorbisInfo);
        vorbis_comment_init(&vorbisComment);
    }
};

OggDecoderImpl::OggDecoderImpl(bool dropLateFrames, bool readWholeFile)
    : OggDecoder(dropLateFrames, readWholeFile), codec_(new Codec)
{
}

OggDecoderImpl::~OggDecoderImpl()
{
    // A stream passed to Open from outside stays the caller's; only one created by OpenFile is
    // deleted here.
    if (ownsStream_)
        delete stream_;
    Codec& c = *codec_;
    if (c.theoraDecoding)
        theora_clear(&c.theoraState);
    // Teardown runs in reverse order of setup: the block goes before the DSP state it was
    // initialised from, and the info structure, which the DSP state refers to, is cleared last.
    if (c.vorbisDecoding) {
        vorbis_block_clear(&c.vorbisBlock);
        vorbis_dsp_clear(&c.vorbisDsp);
    }
    if (vorbisHeaders_ > 0)
        ogg_stream_clear(&c.vorbisStream);
    if (theoraHeaders_ > 0)
        ogg_stream_clear(&c.theoraStream);
    ogg_sync_clear(&c.sync);
    if (c.theoraInfoLive) {
        theora_info_clear(&c.theoraInfo);
        theora_comment_clear(&c.theoraComment);
    }
    if (c.vorbisInfoLive) {
        vorbis_info_clear(&c.vorbisInfo);
        vorbis_comment_clear(&c.vorbisComment);
    }
}

OggDecoderImpl* CreateOggDecoder(bool dropLateFrames, bool readWholeFile)
{
    return new OggDecoderImpl(dropLateFrames, readWholeFile);
}

// Moves up to ChunkSize bytes from the file into libogg's sync buffer and returns the count, with
// 0 meaning nothing more could be read. ogg_sync_wrote must be told the actual count, since a
// short read leaves the rest of the buffer without data.
int OggDecoderImpl::readChunk()
{
    char* buffer = ogg_sync_buffer(&codec_->sync, ChunkSize);
    const std::size_t got = stream_->Read(buffer, ChunkSize);
    ogg_sync_wrote(&codec_->sync, static_cast<long>(got));
    return static_cast<int>(got);
}

void OggDecoderImpl::queuePage()
{
    // Each stream takes only pages of its own serial number.
    if (theoraHeaders_ > 0)
        ogg_stream_pagein(&codec_->theoraStream, &codec_->page);
    if (vorbisHeaders_ > 0)
        ogg_stream_pagein(&codec_->vorbisStream, &codec_->page);
}

bool OggDecoderImpl::streamAtEnd() const { return !stream_ || stream_->Eof(); }

bool OggDecoderImpl::OpenFile(const std::string& path)
{
    auto* file = new Render::FileStream(readWholeFile_);
    file->Open(path);
    // The previous owned stream goes before stream_ is overwritten. Open then receives a pointer
    // equal to stream_, so its own ownership check leaves the new file alone and it remains owned.
    if (ownsStream_)
        delete stream_;
    stream_ = file;
    ownsStream_ = true;
    fileName_ = path;
    return Open(file);
}

// Returns true once header parsing ends without an error, even if neither codec could be started;
// HasVideo and HasAudio tell what is usable. A false return leaves the codec structures for the
// destructor to clear.
bool OggDecoderImpl::Open(Render::FileStream* stream)
{
    finished_ = false;
    if (stream != stream_ && ownsStream_) {
        delete stream_;
        ownsStream_ = false;
    }
    stream_ = stream;
    ready_ = false;
    if (!stream_ || !stream_->IsOpen())
        return false;
    if (theoraHeaders_ != 0 || vorbisHeaders_ != 0)
        return false; // a decoder parses one file's headers once

    Codec& c = *codec_;
    // Find the logical streams among the beginning-of-stream pages.
    while (!ready_) {
        if (readChunk() == 0)
            break;
        while (ogg_sync_pageout(&c.sync, &c.page) > 0) {
            // Ogg puts the first pages of all logical streams ahead of any other page, so the
            // first page without the flag ends the search. It already holds header or media data
            // and must be queued, not discarded.
            if (!ogg_page_bos(&c.page)) {
                queuePage();
                ready_ = true; // the header pages are over
                break;
            }
            // The page's packet is tried against each codec in a temporary stream state. Only the
            // first stream of each kind is kept; further ones and unknown codecs are cleared.
            ogg_stream_state test;
            ogg_stream_init(&test, ogg_page_serialno(&c.page));
            ogg_stream_pagein(&test, &c.page);
            const bool gotPacket = ogg_stream_packetout(&test, &c.packet) == 1;
            if (gotPacket && theoraHeaders_ == 0 &&
                theora_decode_header(&c.theoraInfo, &c.theoraComment, &c.packet) >= 0) {
                // The copy takes over the buffers that test points to, so test must not be cleared
                // on this path. The same holds for the Vorbis branch.
                std::memcpy(&c.theoraStream, &test, sizeof test);
                theoraHeaders_ = 1;
            } else if (gotPacket && vorbisHeaders_ == 0 &&
                       vorbis_synthesis_headerin(&c.vorbisInfo, &c.vorbisComment, &c.packet) >= 0) {
                std::memcpy(&c.vorbisStream, &test, sizeof test);
                vorbisHeaders_ = 1;
            } else {
                ogg_stream_clear(&test);
            }
        }
    }

    // The remaining header packets of each stream.
    while ((theoraHeaders_ > 0 && theoraHeaders_ < 3) || (vorbisHeaders_ > 0 && vorbisHeaders_ < 3)) {
        int result;
        while (theoraHeaders_ > 0 && theoraHeaders_ < 3 &&
               (result = ogg_stream_packetout(&c.theoraStream, &c.packet)) != 0) {
            if (result < 0 || theora_decode_header(&c.theoraInfo, &c.theoraComment, &c.packet) != 0) {
                std::fprintf(stderr, "Error parsing Theora stream headers; corrupt stream?\n");
                return false;
            }
            ++theoraHeaders_;
        }
        while (vorbisHeaders_ > 0 && vorbisHeaders_ < 3 &&
               (result = ogg_stream_packetout(&c.vorbisStream, &c.packet)) != 0) {
            if (result < 0 || vorbis_synthesis_headerin(&c.vorbisInfo, &c.vorbisComment, &c.packet) != 0) {
                std::fprintf(stderr, "Error parsing Vorbis stream headers; corrupt stream?\n");
                return false;
            }
            ++vorbisHeaders_;
        }
        if (!((theoraHeaders_ > 0 && theoraHeaders_ < 3) || (vorbisHeaders_ > 0 && vorbisHeaders_ < 3)))
            break;
        if (ogg_sync_pageout(&c.sync, &c.page) > 0) {
            queuePage();
        } else if (readChunk() == 0) {
            std::fprintf(stderr, "End of file while searching for codec headers.\n");
            return false;
        }
    }

    // A header whose frame the codec cannot allocate leaves a file without video.
    if (theoraHeaders_ > 0 && theora_decode_init(&c.theoraState, &c.theoraInfo) == 0) {
        c.theoraDecoding = true;
        const theora_info& ti = c.theoraInfo;
        std::printf("Ogg logical stream %lx is Theora %dx%d %.02f fps", static_cast<unsigned long>(c.theoraStream.serialno),
                    static_cast<int>(ti.width), static_cast<int>(ti.height),
                    static_cast<double>(ti.fps_numerator) / ti.fps_denominator);
        switch (ti.pixelformat) {
        case OC_PF_420: std::printf(" 4:2:0 video\n"); break;
        case OC_PF_422: std::printf(" 4:2:2 video\n"); break;
        case OC_PF_444: std::printf(" 4:4:4 video\n"); break;
        default: std::printf(" video\n  (UNKNOWN Chroma sampling!)\n"); break;
        }
        if (ti.width != ti.frame_width || ti.height != ti.frame_height)
            std::printf("  Frame content is %dx%d with offset (%d,%d).\n", static_cast<int>(ti.frame_width),
                        static_cast<int>(ti.frame_height), static_cast<int>(ti.offset_x), static_cast<int>(ti.offset_y));
        switch (ti.colorspace) {
        case OC_CS_UNSPECIFIED: break;
        case OC_CS_ITU_REC_470M: std::fprintf(stderr, "  encoder specified ITU Rec 470M (NTSC) color.\n"); break;
        case OC_CS_ITU_REC_470BG: std::fprintf(stderr, "  encoder specified ITU Rec 470BG (PAL) color.\n"); break;
        default: std::fprintf(stderr, "warning: encoder specified unknown colorspace (%d).\n", static_cast<int>(ti.colorspace)); break;
        }
        std::printf("Encoded by %s\n", c.theoraComment.vendor ? c.theoraComment.vendor : "");
        std::printf("theora comment header:\n");
        for (int i = 0; i < c.theoraComment.comments; ++i)
            std::printf("\t%.*s\n", c.theoraComment.comment_lengths[i], c.theoraComment.user_comments[i]);
        std::fflush(stdout);
        // Post-processing starts at the highest level the codec offers; Step and DecodeVideo lower
        // it when decoding falls behind.
        theora_control(&c.theoraState, TH_DECCTL_GET_PPLEVEL_MAX, &ppLevelMax_, sizeof ppLevelMax_);
        ppLevel_ = ppLevelMax_;
        theora_control(&c.theoraState, TH_DECCTL_SET_PPLEVEL, &ppLevel_, sizeof ppLevel_);
        ppDelta_ = 0;
    } else {
        theora_info_clear(&c.theoraInfo);
        theora_comment_clear(&c.theoraComment);
        c.theoraInfoLive = false;
    }
    // One second of sound is the block; a rate or channel count that a
    // damaged header makes larger than any real stream is no sound at all.
    const long long secondBytes = static_cast<long long>(c.vorbisInfo.rate) * c.vorbisInfo.channels * 2;
    if (vorbisHeaders_ > 0 && secondBytes > 0 && secondBytes <= MaxAudioBlockBytes
        && vorbis_synthesis_init(&c.vorbisDsp, &c.vorbisInfo) == 0) {
        vorbis_block_init(&c.vorbisDsp, &c.vorbisBlock);
        c.vorbisDecoding = true;
        audioCapacity_ = static_cast<int>(secondBytes);
        audioBuffer_.reset(new unsigned char[audioCapacity_]);
        audioFill_ = 0;
    } else {
        vorbis_info_clear(&c.vorbisInfo);
        vorbis_comment_clear(&c.vorbisComment);
        c.vorbisInfoLive = false;
    }
    // The flag only served as the loop condition above. Cleared again, it keeps GetPCM and
    // GetFrameIfDue from handing anything out before Step has run.
    ready_ = false;
    return true;
}

bool OggDecoderImpl::HasVideo() const { return theoraHeaders_ == 3 && codec_->theoraDecoding; }

bool OggDecoderImpl::HasAudio() const { return vorbisHeaders_ == 3 && codec_->vorbisDecoding; }

void OggDecoderImpl::GetVideoInfo(int& width, int& height, int& offsetX, int& offsetY) const
{
    if (!HasVideo()) {
        width = 0;
        height = 0;
        return;
    }
    const theora_info& ti = codec_->theoraInfo;
    width = static_cast<int>(ti.frame_width);
    height = static_cast<int>(ti.frame_height);
    offsetX = static_cast<int>(ti.offset_x);
    offsetY = static_cast<int>(ti.offset_y);
}

void OggDecoderImpl::GetAudioInfo(int& channels, int& rate, int& bits) const
{
    if (!HasAudio()) {
        channels = rate = bits = 0;
        return;
    }
    channels = codec_->vorbisInfo.channels;
    rate = static_cast<int>(codec_->vorbisInfo.rate);
    bits = 16;
}

// A block still waiting for GetPCM keeps this false even at the end of the stream.
bool OggDecoderImpl::IsAudioFinished() const { return (!audioReady_ || !HasAudio()) && streamAtEnd(); }

bool OggDecoderImpl::IsVideoFinished() const { return (!videoFrameReady_ || !HasVideo()) && streamAtEnd(); }

// Seconds since this decoder's first call, which itself returns 0. A gap of more than 1000 ms
// since the last shared reading counts as a pause: after 5000 ms without a reading, the start
// moves forward by 5000 and playback time continues where it stood, so the video does not skip
// ahead.
double OggDecoderImpl::GetTime()
{
    const std::int64_t now = nowMs();
    std::int64_t previous;
    if (clockStart_ < 0) {
        clockStart_ = now;
        previous = now;
    } else {
        previous = lastClockReading;
    }
    const std::int64_t difference = now - previous;
    if (difference > 1000)
        clockStart_ += difference;
    lastClockReading = now;
    return static_cast<double>(now - clockStart_) * 0.001;
}

void OggDecoderImpl::ReadData()
{
    if (!stream_)
        return;
    // Reading pauses only when both a frame and an audio block are waiting. Pages already in the
    // sync buffer are distributed in either case.
    if (!(videoFrameReady_ && audioReady_))
        readChunk();
    while (ogg_sync_pageout(&codec_->sync, &codec_->page) > 0)
        queuePage();
}

void OggDecoderImpl::DecodeAudio()
{
    if (!HasAudio())
        return;
    Codec& c = *codec_;
    const int channels = c.vorbisInfo.channels;
    while (!audioReady_) {
        float** pcm = nullptr;
        const int count = vorbis_synthesis_pcmout(&c.vorbisDsp, &pcm);
        if (count > 0) {
            // Room is counted in sample frames, one value per channel. With 400 bytes free in
            // stereo that is 100, so of 1024 decoded frames 100 are taken; vorbis_synthesis_read
            // consumes just those and the other 924 stay in the codec for the next block. Capacity
            // and fill are both multiples of a whole frame, so the fill reaches the capacity
            // exactly.
            const int room = (audioCapacity_ - audioFill_) / 2 / channels;
            const int take = std::min(count, room);
            auto* out = reinterpret_cast<std::int16_t*>(audioBuffer_.get() + audioFill_);
            for (int i = 0; i < take; ++i)
                for (int ch = 0; ch < channels; ++ch)
                    *out++ = PcmSampleFromFloat(pcm[ch][i]);
            vorbis_synthesis_read(&c.vorbisDsp, take);
            audioFill_ += take * channels * 2;
            if (audioFill_ == audioCapacity_)
                audioReady_ = true;
        } else if (ogg_stream_packetout(&c.vorbisStream, &c.packet) > 0) {
            if (vorbis_synthesis(&c.vorbisBlock, &c.packet) == 0)
                vorbis_synthesis_blockin(&c.vorbisDsp, &c.vorbisBlock);
        } else {
            // With no packet queued, a partly filled block is released as it is, so its size can
            // be less than one second.
            if (audioFill_ > 0)
                audioReady_ = true;
            break;
        }
    }
}

void OggDecoderImpl::DecodeVideo()
{
    if (!HasVideo())
        return;
    Codec& c = *codec_;
    while (!videoFrameReady_) {
        if (ogg_stream_packetout(&c.theoraStream, &c.packet) <= 0)
            break;
        // A level change requested earlier takes effect here, just before the next packet is
        // decoded.
        if (ppDelta_ != 0) {
            ppLevel_ += ppDelta_;
            theora_control(&c.theoraState, TH_DECCTL_SET_PPLEVEL, &ppLevel_, sizeof ppLevel_);
            ppDelta_ = 0;
        }
        // Packets without a position of their own carry -1, and the codec then keeps counting by
        // itself.
        if (c.packet.granulepos >= 0)
            theora_control(&c.theoraState, TH_DECCTL_SET_GRANPOS, &c.packet.granulepos, sizeof c.packet.granulepos);
        if (theora_decode_packetin(&c.theoraState, &c.packet) != 0)
            continue;
        // An empty packet repeats the previous frame; before the first real
        // frame there is none, and the codec's planes hold nothing written.
        if (c.packet.bytes > 0)
            frameWritten_ = true;
        else if (!frameWritten_)
            continue;
        frameTime_ = theora_granule_time(&c.theoraState, c.theoraState.granulepos);
        // With a frame time of 0.96 s and a clock at 1.00 s the frame is late: if dropping is
        // enabled, the loop goes on to the next packet with post-processing one level lower.
        // Otherwise the frame is kept however late it is.
        if (GetTime() <= frameTime_ || !dropLateFrames_) {
            videoFrameReady_ = true;
        } else {
            // Dropped, but decoded all the same: later frames depend on it.
            ppDelta_ = ppLevel_ > 0 ? -1 : 0;
        }
    }
}

bool OggDecoderImpl::Step()
{
    if (!stream_)
        return ready_;
    ReadData();
    DecodeAudio();
    DecodeVideo();
    const bool atEnd = streamAtEnd();
    // Finished means that the input has ended and no frame or block is left for the caller to
    // collect.
    finished_ = !(HasVideo() && videoFrameReady_) && !(HasAudio() && audioReady_) && atEnd;

    if (ready_ && (audioReady_ || !HasAudio()) && (videoFrameReady_ || !HasVideo()) && HasVideo()) {
        const theora_info& ti = codec_->theoraInfo;
        // Positive when the waiting frame is ahead of the clock. At 25 fps a frame lasts 0.04 s,
        // so a lead above 0.01 s raises post-processing by one level and one below 0.002 s lowers
        // it; between the two it stays, which avoids constant switching.
        const double lag = frameTime_ - GetTime();
        const double frameDuration =
            ti.fps_numerator ? static_cast<double>(ti.fps_denominator) / ti.fps_numerator : 0.0;
        if (lag > 0.25 * frameDuration)
            ppDelta_ = ppLevel_ < ppLevelMax_ ? 1 : 0;
        else if (lag < 0.05 * frameDuration)
            ppDelta_ = ppLevel_ > 0 ? -1 : 0;
    }
    if ((!HasVideo() || videoFrameReady_) && (!HasAudio() || audioReady_))
        ready_ = true;
    // At the end of the input a missing frame or block may never come, so readiness no longer
    // waits for both.
    if (atEnd)
        ready_ = true;
    return ready_;
}

// Hands out the waiting block and frees the buffer for refilling. The pointer refers to the
// decoder's own memory, which the next DecodeAudio overwrites from the start, so the data must be
// used or copied before the next Step. Without a block, the result is null and size 0.
void OggDecoderImpl::GetPCM(const unsigned char*& data, int& size)
{
    if (ready_ && audioReady_) {
        data = audioBuffer_.get();
        size = audioFill_;
        audioReady_ = false;
        audioFill_ = 0;
        return;
    }
    data = nullptr;
    size = 0;
}

// Copies sizes, strides and plane pointers, not pixels: the planes remain the codec's memory, so a
// frame must be used before decoding continues.
void OggDecoderImpl::exportFrame()
{
    const yuv_buffer& b = codec_->yuv;
    frame_.yWidth = b.y_width;
    frame_.yHeight = b.y_height;
    frame_.yStride = b.y_stride;
    frame_.uvWidth = b.uv_width;
    frame_.uvHeight = b.uv_height;
    frame_.uvStride = b.uv_stride;
    frame_.y = b.y;
    frame_.u = b.u;
    frame_.v = b.v;
}

// Returns the waiting frame once the clock has reached its time, and null before that. Clearing
// videoFrameReady_ lets DecodeVideo move on to the next frame, so each decoded frame is delivered
// here at most once.
void OggDecoderImpl::GetFrameIfDue(const YuvFrame*& frame)
{
    frame = nullptr;
    if (!ready_ || !videoFrameReady_ || !frameWritten_ || GetTime() < frameTime_)
        return;
    if (theora_decode_YUVout(&codec_->theoraState, &codec_->yuv) != 0)
        return;
    exportFrame();
    frame = &frame_;
    videoFrameReady_ = false;
}

// Gives the most recently decoded picture regardless of the clock and leaves videoFrameReady_ as
// it is, so the same frame can still be delivered by GetFrameIfDue.
void OggDecoderImpl::GetFrame(const YuvFrame*& frame)
{
    frame = nullptr;
    // Until a packet has decoded, the codec's planes were never written.
    if (!HasVideo() || !frameWritten_ || theora_decode_YUVout(&codec_->theoraState, &codec_->yuv) != 0)
        return;
    exportFrame();
    frame = &frame_;
}

} // namespace MM
