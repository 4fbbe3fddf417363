#pragma once
// The headless device every video test draws on, and a scripted decoder that
// hands out the frames and sound blocks a test gives it.
#include "MM/OggDecoder.h"
#include "Render/RenderDeviceImpl.h"
#include "Support/HeadlessDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

using VideoDevice = Pow2DeviceTest;

// Planes of one frame filled with constant samples.
struct FramePlanes
{
    FramePlanes(int width, int height, int yValue, int cbValue, int crValue)
        : y(size_t(width) * height, uint8_t(yValue)),
          cb(size_t((width + 1) / 2) * ((height + 1) / 2), uint8_t(cbValue)),
          cr(cb.size(), uint8_t(crValue))
    {
        frame.yWidth = width;
        frame.yHeight = height;
        frame.yStride = width;
        frame.uvWidth = (width + 1) / 2;
        frame.uvHeight = (height + 1) / 2;
        frame.uvStride = frame.uvWidth;
        frame.y = y.data();
        frame.u = cb.data();
        frame.v = cr.data();
    }
    std::vector<uint8_t> y, cb, cr;
    MM::YuvFrame frame;
};

// Answers as a test sets it up and counts what the player asks for.
class ScriptedDecoder : public MM::OggDecoder
{
public:
    ScriptedDecoder() : MM::OggDecoder(true, false) {}

    bool Open(Render::FileStream*) override { return openResult; }
    bool OpenFile(const std::string&) override { return openResult; }
    bool HasVideo() const override { return video; }
    bool HasAudio() const override { return audio; }
    void GetVideoInfo(int& w, int& h, int& ox, int& oy) const override
    {
        w = width;
        h = height;
        ox = offsetX;
        oy = offsetY;
    }
    void GetAudioInfo(int& channels, int& rate, int& bits) const override
    {
        channels = 1;
        rate = 22050;
        bits = 16;
    }
    bool IsFinished() const override { return false; }
    bool IsAudioFinished() const override { return false; }
    bool IsVideoFinished() const override { return false; }
    bool Step() override
    {
        ++steps;
        return true;
    }
    void GetPCM(const unsigned char*& data, int& size) override
    {
        ++pcmTaken;
        data = block.data();
        size = int(block.size());
    }
    void GetFrameIfDue(const MM::YuvFrame*& frame) override { frame = dueFrame; }
    void GetFrame(const MM::YuvFrame*& frame) override { frame = dueFrame; }
    void ReadData() override {}
    void DecodeVideo() override {}
    void DecodeAudio() override {}

    bool openResult = true;
    bool video = true;
    bool audio = true;
    int width = 64, height = 32, offsetX = 0, offsetY = 0;
    // Two seconds of mono silence: the null sound output needs that long
    // to play one block, so queued blocks stay queued during a test.
    std::vector<unsigned char> block = std::vector<unsigned char>(22050 * 2 * 2, 0);
    const MM::YuvFrame* dueFrame = nullptr;
    int steps = 0;
    int pcmTaken = 0;
};
