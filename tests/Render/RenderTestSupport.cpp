/*
 * Keeps one hidden 1024 by 768 window and one render device in statics that the render tests
 * share. Each test starts from the same device state inside an open frame and 2D pass, and the
 * teardown closes both in reverse order.
 */
#include "RenderTestSupport.h"

std::unique_ptr<Platform::Window> DeviceTest::window;
std::unique_ptr<Render::RenderDeviceImpl> DeviceTest::dev;

void DeviceTest::SetUpTestSuite()
{
    if (dev)
        return;
    Platform::WindowDesc desc;
    desc.title = "render tests";
    desc.width = 1024;
    desc.height = 768;
    desc.visible = false;
    window = std::make_unique<Platform::Window>(desc);
    dev = std::make_unique<Render::RenderDeviceImpl>();
    dev->SetFatalExit([](int code) { FAIL() << "device creation failed, exit " << code; });
    ASSERT_TRUE(window->isOpen()) << window->error();
    ASSERT_TRUE(dev->Init(window.get(), 1024, 768));
}

void DeviceTest::TearDownTestSuite() {}

void DeviceTest::SetUp()
{
    ASSERT_TRUE(dev && dev->gl().isReady());
    dev->Reset(1, 1024, 768);
    dev->SetColorArgb(0xFFFFFFFF);
    dev->SetAlphaTest(1);
    dev->SetBlendMode(0);
    dev->SetFullViewport();
    dev->BeginFrame();
    dev->SetScreenViewport();
    dev->Begin2D();
    dev->EnableTexturing(false);
}

void DeviceTest::TearDown()
{
    if (dev) {
        dev->End2D();
        dev->EndFrame();
    }
}

Rgba DeviceTest::pixel(int x, int y)
{
    std::vector<uint8_t> p;
    // Flips y, so row 0 is read at 767, and reorders BGRA bytes to RGBA; a failed read gives -1 in
    // each channel, a value no byte can have.
    if (!dev->ReadPixels(x, 767 - y, 1, 1, p))
        return {-1, -1, -1, -1};
    return {p[2], p[1], p[0], p[3]};
}

void DeviceTest::fillScreen(uint32_t argb)
{
    int blend = dev->GetBlendMode();
    uint32_t color = dev->GetColorArgb();
    dev->SetBlendMode(3);
    dev->SetColorArgb(argb);
    dev->SetAlphaTest(0);
    Render::DrawRectF(0, 0, 1024, 768);
    // Blend mode and colour go back to the caller's values, while the alpha test ends at 1, as
    // SetUp leaves it.
    dev->SetAlphaTest(1);
    dev->SetBlendMode(blend);
    dev->SetColorArgb(color);
}
