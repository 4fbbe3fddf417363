// The round button drawn by the real render device: the fill level of the
// second core, the sink and the pressed shading read back, and the order and
// alphas of its layers.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GUI/RoundButton.h"
#include "KindsTestSupport.h"
#include "Render/Image.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceImpl.h"
#include "Render/Texture.h"
#include "SceneGraph/EffectLibrary.h"
#include "Support/HeadlessDevice.h"

namespace {

Render::Image SolidImage(int w, int h, uint8_t r, uint8_t g, uint8_t b)
{
    Render::Image image;
    image.width = unsigned(w);
    image.height = unsigned(h);
    image.bytesPerPixel = 4;
    image.format = Render::kFormat8888;
    image.hasAlpha = true;
    for (int i = 0; i < w * h; ++i)
        image.pixels.insert(image.pixels.end(), {b, g, r, 255});
    return image;
}

// A picture of one opaque colour, uploaded to the device.
std::unique_ptr<Render::Texture> SolidPicture(int w, int h, uint8_t r, uint8_t g, uint8_t b)
{
    auto t = std::make_unique<Render::Texture>();
    t->SetImage(SolidImage(w, h, r, g, b));
    t->Upload(false);
    return t;
}

// A white picture that notes, whenever it is bound for drawing, its name,
// the alpha of the colour it is drawn in and the blend mode.
class TracedPicture : public Render::Texture
{
public:
    TracedPicture(const std::string& name_, std::vector<std::string>& log_) : name(name_), log(log_)
    {
        SetImage(SolidImage(8, 8, 255, 255, 255));
        Upload(false);
    }
    void Bind(int stage, int mode) override
    {
        log.push_back(name + " " + std::to_string(int(Render::device->GetColor().alpha)) + " " +
                      std::to_string(Render::device->GetBlendMode()));
        Render::Texture::Bind(stage, mode);
    }

    std::string name;
    std::vector<std::string>& log;
};

const Rgb kBack{0, 0, 0}, kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0};

class RoundButtonDraw : public KindsDeviceTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(KindsDeviceTest::SetUp());
        beginFrame();
        // A black screen to draw on.
        clear();

        core = SolidPicture(60, 60, 255, 0, 0);
        core2 = SolidPicture(60, 60, 0, 0, 255);
        shade = SolidPicture(60, 60, 0, 255, 0);
        XmlText xml("<RoundButton name='rb'><position x='100' y='100'/><pressOffset x='10' y='-10'/></RoundButton>");
        button = std::make_unique<GUI::RoundButton>("rb", xml.root());
        button->coreTexture = core.get();
        button->coreQuad = GUI::BallQuad::FromTexture(core.get());
        button->core2Texture = core2.get();
        button->core2Quad = GUI::BallQuad::FromTexture(core2.get());
        button->shadowPressedTexture = shade.get();
        button->shadowPressedQuad = GUI::BallQuad::FromTexture(shade.get());
        button->radius = 30;
        button->centre = IPoint(130, 130);
    }
    void TearDown() override
    {
        button.reset();
        // While the device is still the current one, so it forgets them.
        core.reset();
        core2.reset();
        shade.reset();
        KindsDeviceTest::TearDown();
    }

    std::unique_ptr<Render::Texture> core, core2, shade;
    std::unique_ptr<GUI::RoundButton> button;
};

TEST_F(RoundButtonDraw, BlendFactorFillsTheLowerPartOfTheSecondCore)
{
    struct Case
    {
        int factor;
        Rgb low, belowHalf, aboveHalf, top;
    };
    // 128/255 of 60 pixels: the fill ends 30.1 pixels above the bottom.
    const Case cases[] = {
        {0, kRed, kRed, kRed, kRed},
        {128, kBlue, kBlue, kRed, kRed},
        {255, kBlue, kBlue, kBlue, kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        button->AcceptMessage(Message("BlendFactor", c.factor));
        button->Draw();
        EXPECT_EQ(pixel(130, 102), c.low);
        EXPECT_EQ(pixel(130, 128), c.belowHalf);
        EXPECT_EQ(pixel(130, 132), c.aboveHalf);
        EXPECT_EQ(pixel(130, 158), c.top);
    }
    EXPECT_EQ(pixel(98, 130), kBack);
    EXPECT_EQ(pixel(162, 130), kBack);
}

TEST_F(RoundButtonDraw, APressedBallSinksByThePressOffsetUnderItsPressedShade)
{
    button->Draw();
    EXPECT_EQ(pixel(105, 105), kRed); // unpressed: no pressed shade
    EXPECT_EQ(pixel(165, 95), kBack);

    button->pressed = true;
    button->hover = true;
    button->Update(1.0f);
    ASSERT_EQ(button->pressBlend, 255);
    dev->EnableTexturing(false);
    dev->SetColorArgb(0xFF000000);
    Render::DrawRectF(0, 0, 1024, 768);
    dev->SetColorArgb(0xFFFFFFFF);
    button->Draw();
    // Moved by (10, -10) and covered by the pressed shade at full strength.
    EXPECT_EQ(pixel(165, 95), kGreen);
    EXPECT_EQ(pixel(105, 155), kBack);
    EXPECT_EQ(pixel(112, 92), kGreen);
}

TEST_F(RoundButtonDraw, LayersGoInTheirOrderUnderThePressAndGlowAlphas)
{
    std::vector<std::string> drawn;
    std::vector<std::unique_ptr<TracedPicture>> pictures;
    const auto layer = [&](const char* name, Render::Texture*& texture, GUI::BallQuad& quad) {
        pictures.push_back(std::make_unique<TracedPicture>(name, drawn));
        texture = pictures.back().get();
        quad = GUI::BallQuad::FromTexture(texture);
    };
    XmlText xml("<RoundButton name='rb'><position x='100' y='100'/></RoundButton>");
    GUI::RoundButton ball("rb", xml.root());
    layer("board", ball.boardTexture, ball.boardQuad);
    layer("core", ball.coreTexture, ball.coreQuad);
    layer("core2", ball.core2Texture, ball.core2Quad);
    layer("text", ball.textTexture, ball.textQuad);
    layer("shadowText", ball.shadowTextTexture, ball.shadowTextQuad);
    layer("shadowNormal", ball.shadowNormalTexture, ball.shadowNormalQuad);
    layer("shadowPressed", ball.shadowPressedTexture, ball.shadowPressedQuad);

    struct Case
    {
        float glow;
        std::vector<std::string> drawn;
    };
    // Press blend 102 is alpha 0.4; at magic phase 0 the glow pass has
    // alpha 0.7 x glow and additive blending (mode 2). Without glow that
    // pass is left out.
    const Case cases[] = {
        {0.5f,
         {"board 255 0", "core 255 0", "core2 255 0", "shadowText 102 0", "text 255 0", "text 89 2",
          "shadowText 102 0", "shadowNormal 153 0", "shadowPressed 102 0"}},
        {0.0f,
         {"board 255 0", "core 255 0", "core2 255 0", "shadowText 102 0", "text 255 0", "shadowText 102 0",
          "shadowNormal 153 0", "shadowPressed 102 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.glow);
        drawn.clear();
        ball.pressBlend = 102;
        ball.hoverGlow = c.glow;
        ball.magicPhase = 0.0f;
        ball.Draw();
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_EQ(dev->GetBlendMode(), 0);
    }
}

TEST_F(RoundButtonDraw, AGlowEffectThatEndedIsNotTouched)
{
    if (!EffectLibrary::Instance().find("Sparkle")) {
        ASSERT_TRUE(EffectLibrary::Instance().LoadEffects(std::string(ORCHAVEL_SOURCE_DIR) + "/data/effects/Demo.xml",
                                                          "Common"));
    }
    XmlText xml("<RoundButton name='rb'><position x='100' y='100'/><ball activeMagic='Sparkle'/></RoundButton>");
    GUI::RoundButton glowing("rb", xml.root());
    ASSERT_NE(glowing.activeMagicEffect, nullptr);
    glowing.hoverGlow = 0.5f;
    glowing.Draw();
    // The observer deletes an effect once it is over; the ball keeps its
    // pointer but must not reach through it any more.
    glowing.activeMagicEffect->setFinished();
    Core::effectObserver->RemoveFinished();
    EXPECT_TRUE(glowing.ballEffects.proxies().empty());
    glowing.Draw();
}

} // namespace
