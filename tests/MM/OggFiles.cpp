/*
 * Makes the input files for the decoder tests, handing small sample and picture callbacks to the
 * Vorbis and Theora writers. A file that can't be written throws, so a test stops there and
 * doesn't go on to decode a missing file.
 */
#include "OggFiles.h"

#include "TheoraWriter.h"
#include "VorbisWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace OggFiles {

std::string TempFolder()
{
    static std::string folder;
    if (folder.empty()) {
        // mkdtemp replaces the X's in place, so the pattern has to be a writable array.
        char pattern[] = "/tmp/mmtestXXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("mkdtemp");
        folder = pattern;
    }
    return folder;
}

long WriteTone(const std::string& path, int channels, int rate, double seconds, double frequency)
{
    const long total = static_cast<long>(seconds * rate);
    const bool written = VorbisWriter::Write(path, channels, rate, total, [&](long frame, int) {
        return 0.5f * static_cast<float>(std::sin(2.0 * M_PI * frequency * frame / rate));
    });
    if (!written)
        throw std::runtime_error("cannot write " + path);
    return total;
}

void WriteClip(const std::string& path, int width, int height, int frames, int fps)
{
    const bool written = TheoraWriter::Write(path, width, height, frames, fps,
                                             [](int i, unsigned char* y, unsigned char*, unsigned char*, int w, int h) {
                                                 // The cast wraps from frame 30 on (16 + 8 * 30 = 256
                                                 // becomes 0), so lumas identify frames only in clips
                                                 // of up to 30 frames.
                                                 std::fill(y, y + w * h, static_cast<unsigned char>(16 + 8 * i));
                                             });
    if (!written)
        throw std::runtime_error("cannot write " + path);
}

} // namespace OggFiles
