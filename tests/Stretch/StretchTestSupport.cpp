#include "StretchTestSupport.h"

#include "Render/DeviceErrors.h"
#include "Render/Primitives.h"

#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

std::unique_ptr<Platform::Window> DrawingTest::window;
std::unique_ptr<Render::RenderDeviceImpl> DrawingTest::dev;
fs::path DrawingTest::folder;

namespace {

// Pixels of its own (ARGB words, row 0 the bottom), saved to PNG by the device.
class RawPicture : public Render::DeviceTexture {
public:
    RawPicture(int w, int h, const std::function<uint32_t(int, int)>& argb) : pixels(size_t(w) * h)
    {
        width = w;
        height = h;
        alpha = true;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[size_t(y) * w + x] = argb(x, y);
    }
    const void* uploadPixels() const override { return pixels.data(); }
    std::vector<uint32_t> pixels;
};

} // namespace

void DrawingTest::SetUpTestSuite()
{
    // Every suite starts with a folder of its own pictures; the device is shared.
    folder = fs::temp_directory_path() / ("orchavel_stretch_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    if (dev)
        return;
    Platform::WindowDesc desc;
    desc.title = "stretch tests";
    desc.width = 1024;
    desc.height = 768;
    desc.visible = false;
    window = std::make_unique<Platform::Window>(desc);
    dev = std::make_unique<Render::RenderDeviceImpl>();
    dev->SetFatalExit([](int code) { FAIL() << "device creation failed, exit " << code; });
    ASSERT_TRUE(window->isOpen()) << window->error();
    ASSERT_TRUE(dev->Init(window.get(), 1024, 768));
}

void DrawingTest::TearDownTestSuite()
{
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

void DrawingTest::SetUp()
{
    ASSERT_TRUE(dev && dev->gl().isReady());
    restart(false);
}

void DrawingTest::TearDown()
{
    dev->End2D();
    dev->EndFrame();
    ::unsetenv("ORCHAVEL_POW2_ONLY");
}

void DrawingTest::restart(bool pow2)
{
    if (pow2)
        ::setenv("ORCHAVEL_POW2_ONLY", "1", 1);
    else
        ::unsetenv("ORCHAVEL_POW2_ONLY");
    dev->Reset(1, 1024, 768);
    ASSERT_EQ(dev->IsPow2Only(), pow2);
    dev->SetColorArgb(0xFFFFFFFF);
    dev->SetAlphaTest(0);
    dev->SetBlendMode(0);
    dev->SetFullViewport();
    dev->BeginFrame();
    dev->SetScreenViewport();
    dev->Begin2D();
}

Rgba DrawingTest::pixel(int x, int y)
{
    std::vector<uint8_t> p;
    if (!dev->ReadPixels(x, 767 - y, 1, 1, p))
        return {-1, -1, -1, -1};
    return {p[2], p[1], p[0], p[3]};
}

void DrawingTest::fillScreen(uint32_t argb) { dev->gl().clear(true, argb, false, 1.0f); }

std::string DrawingTest::writePicture(const std::string& name, int w, int h,
                                      const std::function<uint32_t(int, int)>& argb)
{
    RawPicture raw(w, h, argb);
    const std::string path = (folder / name).string();
    EXPECT_EQ(dev->SaveTexture(raw, path), Render::kDeviceOk);
    dev->ReleaseTexture(raw);
    return path;
}

std::unique_ptr<Render::Texture> DrawingTest::makeTexture(const std::string& name, int w, int h,
                                                          const std::function<uint32_t(int, int)>& argb,
                                                          bool hitMask)
{
    auto t = Render::Texture::TextureFromPath(writePicture(name, w, h, argb), hitMask, 1);
    t->SetFilter(0);
    t->Upload(true);
    return t;
}

::testing::AssertionResult ColorNear(const Rgba& got, int r, int g, int b, int tolerance)
{
    if (std::abs(got.r - r) <= tolerance && std::abs(got.g - g) <= tolerance && std::abs(got.b - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), want (" << r
                                         << ", " << g << ", " << b << ")";
}
