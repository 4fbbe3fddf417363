// Version-2 systems drawn by the real device on a hidden window: the direct
// and the batched path, and the hot point, checked in the pixels read back;
// and the code-built version-3 bank played from its written file.
#include "SceneGraph/ParticleSystemVer2.h"

#include "DemoVersion3Bank.h"
#include "EffectFileWriter.h"

#include "SceneGraph/EffectLibrary.h"

#include "Render/Render.h"
#include "Support/HeadlessDevice.h"
#include "math/Random.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

using namespace SceneGraph;

namespace {

class LegacyDrawing : public DeviceTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DeviceTest::SetUp());
        math::SeedRandom(1);
        clear();
    }

    // The whole screen, one byte per pixel: lit or not.
    std::vector<uint8_t> lit()
    {
        std::vector<uint8_t> p;
        EXPECT_TRUE(dev->ReadPixels(0, 0, 1024, 768, p));
        std::vector<uint8_t> out(p.size() / 4);
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = p[i * 4] > 128 ? 1 : 0;
        return out;
    }
    bool litAt(int x, int y)
    {
        std::vector<uint8_t> p;
        return dev->ReadPixels(x, 767 - y, 1, 1, p) && p[0] > 128;
    }

    // n white sprites of half size 4 on a row, steady, not additive.
    static std::unique_ptr<ParticleSystemVer2> row(int n)
    {
        auto s = std::make_unique<ParticleSystemVer2>();
        s->numOfParticles = n;
        s->lifeInitial = 100.0f;
        s->isEqual = true;
        s->isVelocity = true;
        s->emitterRange = 0;
        s->params[ParamSize].setRange(4, 0);
        s->params[ParamV].setRange(0, 0);
        s->emitterType = EmitterType::Line;
        s->setPosition(320, 240);
        return s;
    }
};

TEST_F(LegacyDrawing, TenDrawnDirectlyAndElevenBatchedLookTheSame)
{
    // The eleventh particle sits on the tenth, so both draws cover the same pixels.
    auto ten = row(10);
    ten->reset();
    auto eleven = row(11);
    eleven->reset();
    for (int i = 0; i < 10; ++i)
    {
        ten->particles[i].shapeOffset = FPoint(-200.0f + 40.0f * i, 0.0f);
        eleven->particles[i].shapeOffset = ten->particles[i].shapeOffset;
    }
    eleven->particles[10].shapeOffset = ten->particles[9].shapeOffset;
    ten->Update(0.0f);
    eleven->Update(0.0f);

    ten->Draw();
    const std::vector<uint8_t> direct = lit();
    clear();
    eleven->Draw();
    const std::vector<uint8_t> batched = lit();
    EXPECT_TRUE(litAt(120, 240));
    EXPECT_TRUE(litAt(480, 240));
    EXPECT_FALSE(litAt(140, 240));
    EXPECT_EQ(direct, batched);
}

TEST_F(LegacyDrawing, HotPointPlacesTheSpriteOnTheParticle)
{
    struct Case {
        float hx, hy;
        int litX, darkX; // along the row through the particle at x 320
    };
    const Case cases[] = {
        {0.5f, 0.5f, 317, 326},
        {0.0f, 0.0f, 317, 326}, // (0, 0) draws like the middle
        {0.0f, 0.5f, 326, 317}, // the left edge sits on the particle
    };
    for (const Case& c : cases)
    {
        clear();
        auto s = row(1);
        s->emitterType = EmitterType::Point;
        s->hotPointX = c.hx;
        s->hotPointY = c.hy;
        s->reset();
        s->Update(0.0f);
        s->Draw();
        EXPECT_TRUE(litAt(c.litX, 240)) << c.hx << ", " << c.hy;
        EXPECT_FALSE(litAt(c.darkX, 240)) << c.hx << ", " << c.hy;
    }
}

TEST_F(LegacyDrawing, CodeBuiltVersionThreeBankPlaysFromItsFile)
{
    namespace fs = std::filesystem;
    // The bank's picture is looked up the way the demo does, in its data folder.
    const fs::path before = fs::current_path();
    fs::current_path(fs::path(ORCHAVEL_SOURCE_DIR) / "data");
    const std::string file = (fs::path(ORCHAVEL_BINARY_DIR) / ("v3-bank-" + std::to_string(getpid()) + ".pbi")).string();
    currentParticleGroup = "Common";
    {
        const auto bank = DemoVersion3Bank::Make();
        ASSERT_TRUE(EffectFileWriter::WriteBinary(file, DemoVersion3Bank::Version, {bank[0].get()}));
    }
    EffectLibrary::Instance().clear();
    EffectLibrary::Instance().reloadBinary(file, "Common");
    fs::remove(file);
    const ParticleEffect* held = EffectLibrary::Instance().findEffect("Fireflies");
    ASSERT_NE(held, nullptr);
    ParticleEffect played(*held);
    EffectLibrary::Instance().clear();
    played.upload();
    const float cx = 512, cy = 384;
    played.setPosition(FPoint(cx, cy));
    played.Reset();
    for (int frame = 0; frame < 60; ++frame)
        played.Update(0.05f);
    played.Draw();
    fs::current_path(before);

    std::vector<uint8_t> p;
    ASSERT_TRUE(dev->ReadPixels(0, 0, 1024, 768, p));
    // Lights show, yellow-green (green the strongest), all around the ring:
    // 150 px across at most 20 px thick, drifting 40 px aside and up to 90 px.
    int lights = 0, left = 0, right = 0, outside = 0, notGreen = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
        {
            const uint8_t* px = &p[(static_cast<std::size_t>(y) * 1024 + x) * 4];
            if (px[1] < 48)
                continue;
            ++lights;
            const float dx = x - cx, dy = y - cy;
            if (std::abs(dx) > 230 || std::abs(dy) > 150)
                ++outside;
            (dx < 0 ? left : right) += 1;
            if (px[1] < px[0] || px[1] < px[2])
                ++notGreen;
        }
    EXPECT_GT(lights, 100);
    EXPECT_GT(left, 20);
    EXPECT_GT(right, 20);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(notGreen, 0);
}

} // namespace
