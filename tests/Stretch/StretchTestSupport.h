#pragma once
// The shared headless device for the stretch-box and multi-texture tests:
// pictures written as PNG files, textures made from them with point
// sampling, and pixels read back (y from the bottom).
#include "Render/RenderDeviceImpl.h"
#include "Render/Texture.h"
#include "Support/HeadlessDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

// ARGB of an opaque colour.
constexpr uint32_t Opaque(int r, int g, int b) { return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

// Unlike the other power-of-two tests, each test ends its frame.
class DrawingTest : public Pow2DeviceTest {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    void TearDown() override;
    void restart(bool pow2) override;

    // The whole screen in one colour, bypassing textures and blending: the
    // buffer is cleared rather than drawn over.
    void fillScreen(uint32_t argb);
    // Writes a PNG of w x h pixels (argb(x, y), y from the bottom) and returns its path.
    std::string writePicture(const std::string& name, int w, int h, const std::function<uint32_t(int, int)>& argb);
    // A texture of such a picture, uploaded, with point sampling so cell edges stay sharp.
    std::unique_ptr<Render::Texture> makeTexture(const std::string& name, int w, int h,
                                                 const std::function<uint32_t(int, int)>& argb,
                                                 bool hitMask = false);

    static std::filesystem::path folder;
};

::testing::AssertionResult ColorNear(const Rgba& got, int r, int g, int b, int tolerance = 2);
