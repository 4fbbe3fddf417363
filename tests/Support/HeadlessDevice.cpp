/*
 * Opens one hidden window with a render device and wraps each test in a 2D frame on it. The first
 * suite opens the pair and later suites find it there; SetUp then begins a frame and TearDown ends
 * it. The drawing helpers work on the shared device, so they need that open frame and leave their
 * state to what follows.
 */
#include "HeadlessDevice.h"

#include "Render/Primitives.h"

#include <cstdlib>
#include <vector>

// Leaked on purpose, see DeviceTest.
std::unique_ptr<Platform::Window>& DeviceTest::window = *new std::unique_ptr<Platform::Window>;
std::unique_ptr<Render::RenderDeviceImpl>& DeviceTest::dev = *new std::unique_ptr<Render::RenderDeviceImpl>;

bool operator==(const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

::testing::AssertionResult near(Rgb got, Rgb want, int tolerance)
{
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got << " want " << want;
}

bool OpenHeadlessDevice(std::unique_ptr<Platform::Window>& window, std::unique_ptr<Render::RenderDeviceImpl>& dev,
                        int width, int height)
{
    Platform::WindowDesc desc;
    desc.title = "headless tests";
    desc.width = width;
    desc.height = height;
    desc.visible = false;
    window = std::make_unique<Platform::Window>(desc);
    dev = std::make_unique<Render::RenderDeviceImpl>();
    // Set before Init so that a quit during start-up already reaches it. FAIL only records the
    // failure and leaves the lambda, so control goes back to the device.
    dev->SetFatalExit([](int code) { FAIL() << "device creation failed, exit " << code; });
    if (!window->isOpen()) {
        ADD_FAILURE() << "no hidden window: " << window->error();
        return false;
    }
    if (!dev->Init(window.get(), width, height)) {
        ADD_FAILURE() << "the device did not start on the hidden window";
        return false;
    }
    return true;
}

void SetPow2Only(bool pow2)
{
    if (pow2)
        ::setenv("ORCHAVEL_POW2_ONLY", "1", 1);
    else
        ::unsetenv("ORCHAVEL_POW2_ONLY");
}

void DeviceTest::SetUpTestSuite()
{
    // The device object exists even after a failed start, so later suites do not try again; SetUp
    // checks its readiness for each test.
    if (dev)
        return;
    ASSERT_TRUE(OpenHeadlessDevice(window, dev));
}

void DeviceTest::SetUp()
{
    ASSERT_TRUE(dev && dev->gl().isReady());
    beginFrame();
    dev->EnableTexturing(false);
}

void DeviceTest::TearDown()
{
    // GoogleTest runs TearDown even when SetUp failed, so the device may be absent here.
    if (dev) {
        dev->End2D();
        dev->EndFrame();
    }
}

void DeviceTest::beginFrameIn(int windowed, int width, int height, int alphaTest)
{
    dev->End2D();
    dev->Reset(windowed, width, height);
    dev->SetColorArgb(0xFFFFFFFF);
    dev->SetAlphaTest(alphaTest);
    dev->SetBlendMode(0);
    dev->SetFullViewport();
    dev->BeginFrame();
    dev->SetScreenViewport();
    dev->Begin2D();
}

void DeviceTest::beginFrame(int alphaTest)
{
    dev->Reset(1, kScreenWidth, kScreenHeight);
    dev->SetColorArgb(0xFFFFFFFF);
    dev->SetAlphaTest(alphaTest);
    dev->SetBlendMode(0);
    dev->SetFullViewport();
    dev->BeginFrame();
    dev->SetScreenViewport();
    dev->Begin2D();
}

Rgba DeviceTest::pixel(int x, int y)
{
    std::vector<uint8_t> p;
    // Rows are read from the top, so y = 0 asks for row 767.
    if (!dev->ReadPixels(x, kScreenHeight - 1 - y, 1, 1, p))
        return {-1, -1, -1, -1};
    // The bytes arrive as blue, green, red, alpha.
    return {p[2], p[1], p[0], p[3]};
}

void DeviceTest::fillScreen(uint32_t argb)
{
    int blend = dev->GetBlendMode();
    uint32_t color = dev->GetColorArgb();
    dev->SetBlendMode(3);
    dev->SetColorArgb(argb);
    dev->SetAlphaTest(0);
    Render::DrawRectF(0, 0, kScreenWidth, kScreenHeight);
    // The alpha test ends at 1, the default of beginFrame, not at its earlier value; a test using
    // another reference must set it again.
    dev->SetAlphaTest(1);
    dev->SetBlendMode(blend);
    dev->SetColorArgb(color);
}

void DeviceTest::clear()
{
    dev->EnableTexturing(false);
    fillScreen(0xFF000000);
    dev->SetBlendMode(0);
    dev->SetColorArgb(0xFFFFFFFF);
    dev->EnableTexturing(true);
}
