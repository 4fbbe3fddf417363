#pragma once
// A hidden 1024 x 768 window with the render device on it for the stretch-box
// and multi-texture tests: pictures written as PNG files, textures made from
// them with point sampling, and pixels read back (y from the bottom).
#include "Platform/Window.h"
#include "Render/RenderDeviceImpl.h"
#include "Render/Texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

struct Rgba {
    int r, g, b, a;
};

// ARGB of an opaque colour.
constexpr uint32_t Opaque(int r, int g, int b) { return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

class DrawingTest : public ::testing::Test {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    void SetUp() override;
    void TearDown() override;
    // A fresh frame; pow2 makes the device take power-of-two textures only.
    void restart(bool pow2);

    Rgba pixel(int x, int y);
    // The whole screen in one colour, bypassing textures and blending.
    void fillScreen(uint32_t argb);
    // Writes a PNG of w x h pixels (argb(x, y), y from the bottom) and returns its path.
    std::string writePicture(const std::string& name, int w, int h, const std::function<uint32_t(int, int)>& argb);
    // A texture of such a picture, uploaded, with point sampling so cell edges stay sharp.
    std::unique_ptr<Render::Texture> makeTexture(const std::string& name, int w, int h,
                                                 const std::function<uint32_t(int, int)>& argb,
                                                 bool hitMask = false);

    static std::unique_ptr<Platform::Window> window;
    static std::unique_ptr<Render::RenderDeviceImpl> dev;
    static std::filesystem::path folder;
};

::testing::AssertionResult ColorNear(const Rgba& got, int r, int g, int b, int tolerance = 2);
