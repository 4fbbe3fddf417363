#pragma once
// Encodes generated sound into an Ogg Vorbis file: the demo's sound tool and
// the sound tests make their files with it.
#include <functional>
#include <string>

namespace VorbisWriter {

// sample(frame, channel) gives the value in -1..1 of one channel at one frame.
using SampleFunction = std::function<float(long frame, int channel)>;

// Writes `frames` frames; false when the file cannot be written.
bool Write(const std::string& path, int channels, int rate, long frames, const SampleFunction& sample);

} // namespace VorbisWriter
