#pragma once
// Small Ogg files made on the fly for the sound tests.
#include <cstdint>
#include <memory>
#include <string>

#include "MM/OggDecoder.h"

namespace OggFiles {

// A Vorbis file holding a sine tone; returns the number of frames written.
long WriteTone(const std::string& path, int channels, int rate, double seconds, double frequency = 440.0);
// A Theora file of `frames` frames, frame i filled with luma 16 + 8 * i.
void WriteClip(const std::string& path, int width, int height, int frames, int fps);
// A fresh folder for one test program's files.
std::string TempFolder();

// Pins the decoder clock for one test.
struct PinnedClock
{
    explicit PinnedClock(std::int64_t start) : now(std::make_shared<std::int64_t>(start))
    {
        auto shared = now;
        MM::SetDecoderClock([shared] { return *shared; });
    }
    ~PinnedClock() { MM::SetDecoderClock(nullptr); }
    std::shared_ptr<std::int64_t> now;
};

} // namespace OggFiles
