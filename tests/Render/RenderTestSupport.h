#pragma once
// A hidden 1024 x 768 window with the render device on it, shared by the
// drawing tests, and helpers to read pixels back.
#include "Platform/Window.h"
#include "Render/Render.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

struct Rgba {
    int r, g, b, a;
};

class DeviceTest : public ::testing::Test {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    void SetUp() override;
    void TearDown() override;

    // Pixel (x, y) with y counted from the bottom, as the virtual screen does.
    Rgba pixel(int x, int y);
    void fillScreen(uint32_t argb);

    static std::unique_ptr<Platform::Window> window;
    static std::unique_ptr<Render::RenderDeviceImpl> dev;
};

// A picture with pixels of its own, for binding and upload tests.
class PixelTexture : public Render::DeviceTexture {
public:
    PixelTexture(int w, int h, uint32_t argb) : pixels(size_t(w) * h, argb)
    {
        width = w;
        height = h;
        id = "pixels";
    }
    const void* uploadPixels() const override { return pixels.data(); }
    std::vector<uint32_t> pixels; // ARGB words are BGRA bytes
};
