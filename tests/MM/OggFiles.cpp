#include "OggFiles.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace OggFiles {

namespace {

void writePage(std::FILE* f, const ogg_page& page)
{
    std::fwrite(page.header, 1, page.header_len, f);
    std::fwrite(page.body, 1, page.body_len, f);
}

} // namespace

std::string TempFolder()
{
    static std::string folder;
    if (folder.empty()) {
        char pattern[] = "/tmp/mmtestXXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("mkdtemp");
        folder = pattern;
    }
    return folder;
}

long WriteTone(const std::string& path, int channels, int rate, double seconds, double frequency)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        throw std::runtime_error("cannot write " + path);
    vorbis_info vi;
    vorbis_info_init(&vi);
    vorbis_encode_init_vbr(&vi, channels, rate, 0.3f);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1234);
    ogg_packet header, comment, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    ogg_page page;
    while (ogg_stream_flush(&os, &page))
        writePage(f, page);

    const long total = static_cast<long>(seconds * rate);
    long done = 0;
    bool eos = false;
    while (!eos) {
        const int chunk = 1024;
        const long n = std::min<long>(chunk, total - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, chunk);
            for (long i = 0; i < n; ++i) {
                const float v = 0.5f * static_cast<float>(std::sin(2.0 * M_PI * frequency * (done + i) / rate));
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = v;
            }
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            done += n;
        } else {
            vorbis_analysis_wrote(&vd, 0);
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) {
                    writePage(f, page);
                    if (ogg_page_eos(&page))
                        eos = true;
                }
            }
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    std::fclose(f);
    return total;
}

void WriteClip(const std::string& path, int width, int height, int frames, int fps)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        throw std::runtime_error("cannot write " + path);
    th_info ti;
    th_info_init(&ti);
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
    while (th_encode_flushheader(enc, &tc, &packet) > 0) {
        ogg_stream_packetin(&os, &packet);
        if (packet.bytes > 0 && packet.packet[0] == 0x80) // the first header alone on its page
            while (ogg_stream_flush(&os, &page))
                writePage(f, page);
    }
    while (ogg_stream_flush(&os, &page))
        writePage(f, page);

    const int w = static_cast<int>(ti.frame_width), h = static_cast<int>(ti.frame_height);
    std::vector<unsigned char> y(w * h), u(w * h / 4), v(w * h / 4, 128);
    std::fill(u.begin(), u.end(), 128);
    for (int i = 0; i < frames; ++i) {
        std::fill(y.begin(), y.end(), static_cast<unsigned char>(16 + 8 * i));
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
    }
    while (ogg_stream_flush(&os, &page))
        writePage(f, page);
    ogg_stream_clear(&os);
    th_comment_clear(&tc);
    th_encode_free(enc);
    th_info_clear(&ti);
    std::fclose(f);
}

} // namespace OggFiles
