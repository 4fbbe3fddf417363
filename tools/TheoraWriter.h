#pragma once
// Encodes generated pictures into an Ogg Theora file: the demo's video tool
// and the sound and video tests make their clips with it.
#include <functional>
#include <string>

#include "VorbisWriter.h"

namespace TheoraWriter {

// Fills the planes of frame `index`: luma width x height (stride width),
// chroma (width / 2) x (height / 2) (stride width / 2). The sizes given are
// the encoded frame's, the picture size rounded up to multiples of 16.
using FrameFunction = std::function<void(int index, unsigned char* y, unsigned char* cb, unsigned char* cr,
                                         int width, int height)>;

// Writes `frames` frames of a width x height picture; false when the file
// cannot be written.
bool Write(const std::string& path, int width, int height, int frames, int fps, const FrameFunction& frame);

// The same pictures with a Vorbis sound track as long as the video, its
// pages interleaved with the pictures' frame by frame.
bool WriteWithSound(const std::string& path, int width, int height, int frames, int fps, const FrameFunction& frame,
                    int channels, int rate, const VorbisWriter::SampleFunction& sample);

} // namespace TheoraWriter
