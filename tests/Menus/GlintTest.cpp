// The glint band that buttons, the hint jar and the money counter sweep over
// their pictures: one grid cell's corner alphas read back from the device as
// the band passes, and the blend mode it leaves.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <unistd.h>

#include "Render/Primitives.h"
#include "Render/Texture.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"

namespace {

class GlintTest : public DeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        DeviceTest::SetUpTestSuite();
        path = WritePicture(*dev, testing::TempDir() + "glint-white-" + std::to_string(::getpid()) + ".png", 100, 100,
                            [](int, int) { return 0xFFFFFFFFu; });
    }
    static void TearDownTestSuite() { std::remove(path.c_str()); }
    static std::string path;
};

std::string GlintTest::path;

TEST_F(GlintTest, OneCellsCornersFollowTheBandAcrossTheDiagonal)
{
    auto picture = Render::Texture::TextureFromPath(path);
    struct Case
    {
        float progress;
        int lowerLeft, lowerRight, upperLeft, upperRight;
    };
    // Sharpness 5, maximum 150: a corner of diagonal index d (0 to 2) glows
    // while d / 4 < t < d / 4 + 0.2.
    const Case cases[] = {
        {-0.1f, 0, 0, 0, 0}, {0.0f, 0, 0, 0, 0},     {0.1f, 150, 0, 0, 0},
        {0.3f, 0, 106, 106, 0}, {0.6f, 0, 0, 0, 150}, {0.71f, 0, 0, 0, 0},
    };
    const IPoint at(200, 300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        clear();
        dev->SetBlendMode(3);
        dev->PushMatrix();
        dev->Translate(math::Vector3(float(at.x), float(at.y), 0.0f));
        // The band's colour; the additive band over black shows each
        // corner's alpha in red and half of it in green.
        Render::DrawTextureBlick(*picture, 1, 1, 5.0f, c.progress, 150, 255, 128, 0, false);
        dev->PopMatrix();
        EXPECT_EQ(dev->GetBlendMode(), 0);
        const struct
        {
            int x, y, alpha;
        } corners[] = {{0, 0, c.lowerLeft}, {99, 0, c.lowerRight}, {0, 99, c.upperLeft}, {99, 99, c.upperRight}};
        for (const auto& corner : corners) {
            SCOPED_TRACE(testing::Message() << "corner " << corner.x << ", " << corner.y);
            EXPECT_TRUE(near(pixel(at.x + corner.x, at.y + corner.y), {corner.alpha, corner.alpha / 2, 0}, 4));
        }
    }
}

} // namespace
