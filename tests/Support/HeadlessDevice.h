#pragma once
// The headless render device the drawing tests share: a hidden 1024 x 768
// window with the real device on it, a fresh 2D frame for every test, and
// pixels read back with y counted from the bottom, as the virtual screen does.
#include "Platform/Window.h"
#include "Render/RenderDeviceImpl.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

struct Rgb {
    int r, g, b;
};

bool operator==(const Rgb& a, const Rgb& b);
// The opaque ARGB word of the colour, as pictures are written with.
inline uint32_t OpaqueArgb(Rgb c) { return 0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b); }
std::ostream& operator<<(std::ostream& out, const Rgb& c);

// A read-back pixel; it compares as Rgb wherever the alpha does not matter.
struct Rgba {
    int r, g, b, a;
    operator Rgb() const { return {r, g, b}; }
};

// Each of red, green and blue within the tolerance.
::testing::AssertionResult near(Rgb got, Rgb want, int tolerance = 3);

// Opens a hidden window of the given size and the device on it. A device that
// wants to quit fails the running test instead; false (with the reason
// reported) when the window or the device cannot be made.
bool OpenHeadlessDevice(std::unique_ptr<Platform::Window>& window, std::unique_ptr<Render::RenderDeviceImpl>& dev,
                        int width = kScreenWidth, int height = kScreenHeight);

// Sets or clears the switch that makes a device take power-of-two textures only.
void SetPow2Only(bool pow2);

// One window and device for the whole test program, never closed: pictures
// kept in statics until exit still find their device when they go.
class DeviceTest : public ::testing::Test {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite() {}

protected:
    // A fresh frame with texturing off.
    void SetUp() override;
    void TearDown() override;

    // Resets the device and starts a frame over the whole screen in 2D: white,
    // blend mode 0 and the given alpha test reference.
    static void beginFrame(int alphaTest = 1);
    // The same on a back buffer of that mode and size: a full screen wider
    // than 4:3 gives the wide-screen strips. The frame open before is ended.
    static void beginFrameIn(int windowed, int width, int height, int alphaTest = 1);
    // Pixel (x, y) with y counted from the bottom; -1s when it cannot be read.
    static Rgba pixel(int x, int y);
    // The whole screen in one colour; the blend mode and colour stay as they were.
    static void fillScreen(uint32_t argb);
    // The black screen to draw on, left white, blend mode 0 and texturing on.
    static void clear();

    static std::unique_ptr<Platform::Window>& window;
    static std::unique_ptr<Render::RenderDeviceImpl>& dev;
};

// The shared device for tests that switch it to power-of-two textures: each
// frame has no alpha test and is left open at the end of the test.
class Pow2DeviceTest : public DeviceTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dev && dev->gl().isReady());
        restart(false);
    }
    void TearDown() override
    {
        if (dev)
            dev->End2D();
        SetPow2Only(false);
    }

    // A fresh frame; pow2 makes the device accept power-of-two sizes only.
    virtual void restart(bool pow2)
    {
        SetPow2Only(pow2);
        beginFrame(0);
    }
};
