/*
 * Encodes frames drawn by a callback into a Theora clip, with an optional Vorbis track, as one Ogg
 * file. writeClip owns the order of the pages: the headers of both streams first, then after each
 * picture the sound that belongs to its time, then what is still buffered. SoundTrack keeps its
 * own encoder and stream but writes to the same FILE, so it must live until writeClip returns. The
 * file replaces the target only at the final commit.
 */
#include "TheoraWriter.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Platform/AtomicFile.h"

namespace TheoraWriter {

namespace {

void writePage(std::FILE* f, const ogg_page& page)
{
    std::fwrite(page.header, 1, page.header_len, f);
    std::fwrite(page.body, 1, page.body_len, f);
}

} // namespace

namespace {

// The optional sound track: a Vorbis encoder on a logical stream of its own.
struct SoundTrack
{
    // The setup calls build on each other and must keep this order. The three header packets point
    // into memory held by vd, so they are valid only until the destructor clears it. The serial
    // 1234 must differ from the picture stream's 4321, as Ogg tells interleaved streams apart by
    // it.
    SoundTrack(int channels_, int rate_, const VorbisWriter::SampleFunction& sample_)
        : channels(channels_), rate(rate_), sample(sample_)
    {
        vorbis_info_init(&vi);
        vorbis_encode_init_vbr(&vi, channels, rate, 0.3f);
        vorbis_comment_init(&vc);
        vorbis_analysis_init(&vd, &vi);
        vorbis_block_init(&vd, &vb);
        ogg_stream_init(&os, 1234);
        vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    }
    ~SoundTrack()
    {
        ogg_stream_clear(&os);
        vorbis_block_clear(&vb);
        vorbis_dsp_clear(&vd);
        vorbis_comment_clear(&vc);
        vorbis_info_clear(&vi);
    }

    // Encodes up to sample frame `until`; at the end also the stream's end.
    void encodeUntil(long until, bool last, std::FILE* f)
    {
        // Samples go in by blocks of up to 1024: from 0 to 2500 it takes 1024, 1024 and 452. With
        // last set, one more pass writes zero samples, which tells Vorbis the stream has ended,
        // and clears last to leave the loop.
        while (done < until || last) {
            const long n = std::min<long>(1024, until - done);
            if (n > 0) {
                float** buffer = vorbis_analysis_buffer(&vd, 1024);
                for (long i = 0; i < n; ++i)
                    for (int c = 0; c < channels; ++c)
                        buffer[c][i] = sample(done + i, c);
                vorbis_analysis_wrote(&vd, static_cast<int>(n));
                done += n;
            } else {
                vorbis_analysis_wrote(&vd, 0);
                last = false;
            }
            drain(f);
        }
    }

    void drain(std::FILE* f)
    {
        ogg_page page;
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                // This gives a page only once enough has gathered, so a rest can stay in os until
                // writeClip flushes it.
                while (ogg_stream_pageout(&os, &page))
                    writePage(f, page);
            }
        }
    }

    int channels, rate;
    VorbisWriter::SampleFunction sample;
    vorbis_info vi;
    vorbis_comment vc;
    vorbis_dsp_state vd;
    vorbis_block vb;
    ogg_stream_state os;
    ogg_packet header, comment, code;
    long done = 0;
};

bool writeClip(const std::string& path, int width, int height, int frames, int fps, const FrameFunction& frame,
               SoundTrack* sound)
{
    // Through a temporary of its own, so that no build or game running at
    // the same time finds half a file; a failed write leaves the old one.
    Platform::AtomicFile file(path);
    std::FILE* f = file.open();
    if (!f)
        return false;
    th_info ti;
    th_info_init(&ti);
    // Theora needs coded sizes that are multiples of 16: 100 becomes 112 and 96 stays. The
    // callback gets the rounded size; the pic fields tell players which part to show.
    ti.frame_width = (width + 15) & ~15;
    ti.frame_height = (height + 15) & ~15;
    ti.pic_width = width;
    ti.pic_height = height;
    ti.pic_x = 0;
    ti.pic_y = 0;
    ti.fps_numerator = fps;
    ti.fps_denominator = 1;
    ti.aspect_numerator = 1;
    ti.aspect_denominator = 1;
    ti.colorspace = TH_CS_UNSPECIFIED;
    ti.pixel_fmt = TH_PF_420;
    ti.quality = 48;
    ti.keyframe_granule_shift = 6;
    th_enc_ctx* enc = th_encode_alloc(&ti);
    th_comment tc;
    th_comment_init(&tc);
    ogg_stream_state os;
    ogg_stream_init(&os, 4321);
    ogg_packet packet;
    ogg_page page;
    // Every stream's first header page comes before any other page.
    bool soundStarted = false;
    while (th_encode_flushheader(enc, &tc, &packet) > 0) {
        ogg_stream_packetin(&os, &packet);
        if (packet.bytes > 0 && packet.packet[0] == 0x80) { // the first header alone on its page
            while (ogg_stream_flush(&os, &page))
                writePage(f, page);
            if (sound) {
                ogg_stream_packetin(&sound->os, &sound->header);
                while (ogg_stream_flush(&sound->os, &page))
                    writePage(f, page);
                soundStarted = true;
            }
        }
    }
    // Flushing ends the header pages, so that the first picture data starts on a fresh one, as
    // Theora in Ogg requires.
    while (ogg_stream_flush(&os, &page))
        writePage(f, page);
    if (sound && soundStarted) {
        ogg_stream_packetin(&sound->os, &sound->comment);
        ogg_stream_packetin(&sound->os, &sound->code);
        while (ogg_stream_flush(&sound->os, &page))
            writePage(f, page);
    }

    const int w = static_cast<int>(ti.frame_width), h = static_cast<int>(ti.frame_height);
    // Chroma is halved both ways: 112 x 96 gives 10752 luma bytes and 2688 for each chroma plane.
    std::vector<unsigned char> y(std::size_t(w) * h), u(std::size_t(w) * h / 4), v(std::size_t(w) * h / 4);
    for (int i = 0; i < frames; ++i) {
        // The buffers are reused, so each frame starts again from black (luma 16, neutral chroma
        // 128) and the callback need not paint the padding.
        std::fill(y.begin(), y.end(), 16);
        std::fill(u.begin(), u.end(), 128);
        std::fill(v.begin(), v.end(), 128);
        frame(i, y.data(), u.data(), v.data(), w, h);
        th_ycbcr_buffer img;
        img[0] = {w, h, w, y.data()};
        img[1] = {w / 2, h / 2, w / 2, u.data()};
        img[2] = {w / 2, h / 2, w / 2, v.data()};
        th_encode_ycbcr_in(enc, img);
        while (th_encode_packetout(enc, i == frames - 1, &packet) > 0) {
            ogg_stream_packetin(&os, &packet);
            while (ogg_stream_pageout(&os, &page))
                writePage(f, page);
        }
        // Sound is carried to the end of this frame: at 44100 Hz and 25 fps, frame 0 stops at
        // sample 1764 and frame 1 at 3528. Working from i instead of adding up steps keeps
        // rounding from piling up.
        if (sound && soundStarted)
            sound->encodeUntil(long(i + 1) * sound->rate / fps, i == frames - 1, f);
    }
    while (ogg_stream_flush(&os, &page))
        writePage(f, page);
    if (sound && soundStarted)
        while (ogg_stream_flush(&sound->os, &page))
            writePage(f, page);
    ogg_stream_clear(&os);
    th_comment_clear(&tc);
    th_encode_free(enc);
    th_info_clear(&ti);
    return file.commit();
}

} // namespace

bool Write(const std::string& path, int width, int height, int frames, int fps, const FrameFunction& frame)
{
    return writeClip(path, width, height, frames, fps, frame, nullptr);
}

bool WriteWithSound(const std::string& path, int width, int height, int frames, int fps, const FrameFunction& frame,
                    int channels, int rate, const VorbisWriter::SampleFunction& sample)
{
    SoundTrack sound(channels, rate, sample);
    return writeClip(path, width, height, frames, fps, frame, &sound);
}

} // namespace TheoraWriter
