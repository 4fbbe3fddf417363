/*
 * Gives the drawing tests their pictures, textures and colour comparison on the shared device. A
 * colour function is written to a PNG in the suite's folder, loaded from that path, set to point
 * sampling and uploaded. The folder has to exist before the first picture is written, so suite
 * setup creates it.
 */
#include "StretchTestSupport.h"

#include "Support/RawPicture.h"

#include "Render/DeviceErrors.h"
#include "Render/Primitives.h"

#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

fs::path DrawingTest::folder;

void DrawingTest::SetUpTestSuite()
{
    // Every suite starts with a folder of its own pictures; the device is shared.
    folder = fs::temp_directory_path() / ("orchavel_stretch_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    DeviceTest::SetUpTestSuite();
}

void DrawingTest::TearDownTestSuite()
{
    // With an error code, remove_all does not throw, so a failed cleanup cannot fail the suite.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

void DrawingTest::TearDown()
{
    DeviceTest::TearDown();
    // Undoes what restart(true) may have set, so the next test does not inherit it.
    SetPow2Only(false);
}

void DrawingTest::restart(bool pow2)
{
    Pow2DeviceTest::restart(pow2);
    ASSERT_EQ(dev->IsPow2Only(), pow2);
}

void DrawingTest::fillScreen(uint32_t argb) { dev->gl().clear(true, argb, false, 1.0f); }

std::string DrawingTest::writePicture(const std::string& name, int w, int h,
                                      const std::function<uint32_t(int, int)>& argb)
{
    return WritePicture(*dev, (folder / name).string(), w, h, argb);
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
    // Each channel must be within the tolerance by itself; alpha is not compared.
    if (std::abs(got.r - r) <= tolerance && std::abs(got.g - g) <= tolerance && std::abs(got.b - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), want (" << r
                                         << ", " << g << ", " << b << ")";
}
