/*
 * Pulls samples from a callback, encodes them with libvorbis and writes the result as Ogg pages.
 * Samples pass through the analysis state into blocks, blocks become packets, and the stream state
 * gathers packets into pages. The three header packets must go in before any sound, and the page
 * marked as the last ends the loop.
 */
#include "VorbisWriter.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

#include "Platform/AtomicFile.h"

namespace VorbisWriter {

namespace {

// A page's header and body lie in separate buffers; a short write of either gives false.
bool writePage(std::FILE* f, const ogg_page& page)
{
    return std::fwrite(page.header, 1, page.header_len, f) == static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, page.body_len, f) == static_cast<size_t>(page.body_len);
}

} // namespace

bool Write(const std::string& path, int channels, int rate, long frames, const SampleFunction& sample)
{
    // Through a temporary of its own, so that no build or game running at
    // the same time finds half a file.
    Platform::AtomicFile file(path);
    std::FILE* f = file.open();
    if (!f)
        return false;
    bool ok = true;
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
    // Flushing forces the headers out even on part-filled pages, so sound starts on a fresh page,
    // as Vorbis in Ogg requires. Writing stands before `&& ok`, so an earlier failure is kept but
    // skips no page.
    while (ogg_stream_flush(&os, &page))
        ok = writePage(f, page) && ok;

    long done = 0;
    bool eos = false;
    while (!eos) {
        const int chunk = 1024;
        // For 2500 frames, n runs 1024, 1024, 452, then 0.
        const long n = std::min<long>(chunk, frames - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, chunk);
            for (long i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = sample(done + i, c);
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            done += n;
        } else {
            // Zero samples tell libvorbis the sound has ended, so it marks the last packet;
            // without this eos would stay false.
            vorbis_analysis_wrote(&vd, 0);
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) {
                    ok = writePage(f, page) && ok;
                    if (ogg_page_eos(&page))
                        eos = true;
                }
            }
        }
    }
    // The block and the analysis state refer to vi, so it is cleared last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return ok && file.commit();
}

} // namespace VorbisWriter
