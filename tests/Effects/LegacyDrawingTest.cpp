// Version-2 systems drawn by the real device on a hidden window: the direct
// and the batched path, and the hot point, checked in the pixels read back.
#include "SceneGraph/ParticleSystemVer2.h"

#include "Platform/Window.h"
#include "Render/Render.h"
#include "math/Random.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace SceneGraph;

namespace {

class LegacyDrawing : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        if (dev)
            return;
        Platform::WindowDesc desc;
        desc.title = "effect tests";
        desc.width = 1024;
        desc.height = 768;
        desc.visible = false;
        window = std::make_unique<Platform::Window>(desc);
        dev = std::make_unique<Render::RenderDeviceImpl>();
        dev->SetFatalExit([](int code) { FAIL() << "device creation failed, exit " << code; });
        ASSERT_TRUE(window->isOpen()) << window->error();
        ASSERT_TRUE(dev->Init(window.get(), 1024, 768));
    }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(dev && dev->gl().isReady());
        math::SeedRandom(1);
        dev->Reset(1, 1024, 768);
        dev->SetColorArgb(0xFFFFFFFF);
        dev->SetAlphaTest(1);
        dev->SetBlendMode(0);
        dev->SetFullViewport();
        dev->BeginFrame();
        dev->SetScreenViewport();
        dev->Begin2D();
        clear();
    }
    void TearDown() override
    {
        dev->End2D();
        dev->EndFrame();
    }

    void clear()
    {
        dev->EnableTexturing(false);
        dev->SetBlendMode(3);
        dev->SetColorArgb(0xFF000000);
        dev->SetAlphaTest(0);
        Render::DrawRectF(0, 0, 1024, 768);
        dev->SetAlphaTest(1);
        dev->SetBlendMode(0);
        dev->SetColorArgb(0xFFFFFFFF);
        dev->EnableTexturing(true);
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

    static std::unique_ptr<Platform::Window> window;
    static std::unique_ptr<Render::RenderDeviceImpl> dev;
};

std::unique_ptr<Platform::Window> LegacyDrawing::window;
std::unique_ptr<Render::RenderDeviceImpl> LegacyDrawing::dev;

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

} // namespace
