#include "TheoraWriter.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace TheoraWriter {

namespace {

void writePage(std::FILE* f, const ogg_page& page)
{
    std::fwrite(page.header, 1, page.header_len, f);
    std::fwrite(page.body, 1, page.body_len, f);
}

} // namespace

bool Write(const std::string& path, int width, int height, int frames, int fps, const FrameFunction& frame)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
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
    std::vector<unsigned char> y(std::size_t(w) * h), u(std::size_t(w) * h / 4), v(std::size_t(w) * h / 4);
    for (int i = 0; i < frames; ++i) {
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
    }
    while (ogg_stream_flush(&os, &page))
        writePage(f, page);
    ogg_stream_clear(&os);
    th_comment_clear(&tc);
    th_encode_free(enc);
    th_info_clear(&ti);
    return std::fclose(f) == 0;
}

} // namespace TheoraWriter
