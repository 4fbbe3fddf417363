// Version-3 systems drawn by the real device on a hidden window, checked in
// the pixels read back.
#include "SceneGraph/ParticleSystemVer3.h"

#include "Render/Render.h"
#include "Support/HeadlessDevice.h"
#include "math/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

using namespace SceneGraph;

namespace {

// Takes the name from the index, so the new parameter keeps the name of the slot it is put into.
ParticleParam constant(int index, float value)
{
    return ParticleParam(ParticleParamNames[index], value, 0.0f);
}

// A picture of one colour, on the device.
std::unique_ptr<Render::Texture> solidTexture(int w, int h, uint32_t argb)
{
    Render::Image image;
    image.width = unsigned(w);
    image.height = unsigned(h);
    image.bytesPerPixel = 4;
    image.hasAlpha = true;
    image.pixels.resize(size_t(w) * h * 4);
    // The bytes go in as blue, green, red, alpha, the lowest byte of argb first. Cyan, 0xFF00FFFF,
    // becomes FF FF 00 FF.
    for (size_t i = 0; i < size_t(w) * h; ++i) {
        image.pixels[i * 4 + 0] = uint8_t(argb);
        image.pixels[i * 4 + 1] = uint8_t(argb >> 8);
        image.pixels[i * 4 + 2] = uint8_t(argb >> 16);
        image.pixels[i * 4 + 3] = uint8_t(argb >> 24);
    }
    auto texture = std::make_unique<Render::Texture>();
    texture->SetImage(image);
    texture->Upload(false);
    return texture;
}

class ParticleDrawing : public DeviceTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp only ends that function. The wrapper ends this one
        // too, so clear() is not reached without a device.
        ASSERT_NO_FATAL_FAILURE(DeviceTest::SetUp());
        math::SeedRandom(1);
        clear();
    }

    // One still particle of half size `half` in the given colour at (x, y).
    static std::unique_ptr<ParticleSystemVer3> square(float x, float y, float half, Rgb colour)
    {
        auto s = std::make_unique<ParticleSystemVer3>();
        s->numOfParticles = 1;
        s->lifeInitial = 10.0f;
        // With x and y held at 0, the particle stays on the position set below.
        s->params[ParamX] = constant(ParamX, 0);
        s->params[ParamY] = constant(ParamY, 0);
        s->params[ParamSize] = constant(ParamSize, half);
        s->params[ParamRed] = constant(ParamRed, float(colour.r));
        s->params[ParamGreen] = constant(ParamGreen, float(colour.g));
        s->params[ParamBlue] = constant(ParamBlue, float(colour.b));
        s->setPosition(x, y);
        // The system is handed over before its first reset, so that a test can still set a
        // texture, flags or a born time.
        return s;
    }

    // count long-lived particles spread over a w x h rectangle round (x, y),
    // reset and updated once.
    static std::unique_ptr<ParticleSystemVer3> spread(int count, float w, float h, float x, float y)
    {
        auto s = std::make_unique<ParticleSystemVer3>();
        s->numOfParticles = count;
        s->lifeInitial = 10.0f;
        s->emitterType = EmitterType::Rect;
        s->shapeSize1 = w;
        s->shapeSize2 = h;
        s->params[ParamX] = constant(ParamX, 0);
        s->params[ParamY] = constant(ParamY, 0);
        s->setPosition(x, y);
        // Reset followed by an update of zero seconds puts the particles in place without ageing
        // them.
        s->reset();
        s->Update(0.0f);
        return s;
    }

    // How many of the system's particles show white where they stand.
    int litParticles(const ParticleSystemVer3& s)
    {
        int lit = 0;
        // Each particle is tested at its own centre, cut to whole pixels. Overlapping particles
        // all count, since each only needs white where it stands.
        for (const ParticleVer3& p : s.particles) {
            const ParticleFrame at = p.worldTransform();
            lit += near(pixel(int(at.x), int(at.y)), {255, 255, 255}) ? 1 : 0;
        }
        return lit;
    }
};

TEST_F(ParticleDrawing, ParticlesAppearWhereTheirPositionsSay)
{
    auto s = std::make_unique<ParticleSystemVer3>();
    s->numOfParticles = 3;
    s->lifeInitial = 10.0f;
    s->isVelocity = true;
    s->isEqual = true;
    // The range is centred on the angle, so it begins at 135 - 135 = 0 degrees. Three particles
    // share 270 degrees in steps of 90, which leaves the fourth direction empty.
    s->emitterRange = 270 * ParticleDegToRad; // directions 0, 90 and 180 degrees
    s->emitterAngle = 135 * ParticleDegToRad;
    s->params[ParamV] = constant(ParamV, 100);
    s->params[ParamSize] = constant(ParamSize, 3); // 6 x 6 sprites
    s->params[ParamBlue] = constant(ParamBlue, 0);
    s->setPosition(300, 300);
    s->reset();
    // The first update brings the particles out at the centre. The second moves them 100 x 0.5 =
    // 50 pixels.
    s->Update(0.0f);
    s->Update(0.5f); // 50 px out
    s->Draw();
    // Blue is set to 0 while red and green keep their full default, hence yellow.
    const Rgb yellow{255, 255, 0}, black{0, 0, 0};
    EXPECT_TRUE(near(pixel(350, 300), yellow));
    EXPECT_TRUE(near(pixel(300, 350), yellow));
    EXPECT_TRUE(near(pixel(250, 300), yellow));
    // The y axis points up here: 90 degrees leads to y 350, and y 250 lies below the centre.
    EXPECT_TRUE(near(pixel(300, 250), black)); // no particle went down
    EXPECT_TRUE(near(pixel(300, 300), black)); // nor stayed
    EXPECT_TRUE(near(pixel(356, 300), black)); // beyond the sprite's edge
}

TEST_F(ParticleDrawing, TexturedParticleTakesThePictureTimesItsColour)
{
    auto picture = solidTexture(4, 4, 0xFF00FFFF); // cyan
    auto s = square(200, 200, 8, {255, 128, 255});
    // The system gets a bare pointer. The picture is declared first and so outlives it.
    s->texture = picture.get();
    s->reset();
    s->Update(0.0f);
    s->Draw();
    // Each channel is multiplied: red 0 x 255, green 255 x 128 / 255 = 128, blue 255.
    EXPECT_TRUE(near(pixel(200, 200), {0, 128, 255}));
    EXPECT_TRUE(near(pixel(220, 200), {0, 0, 0}));
}

TEST_F(ParticleDrawing, SystemWithoutTextureDrawsPlainQuadsNotTheLastPicture)
{
    auto picture = solidTexture(4, 4, 0xFF0000FF); // blue, bound before
    // Leaves a blue picture bound on purpose. If the untextured system sampled it, its white
    // particle would come out blue.
    picture->Bind(0, 0);
    auto s = square(100, 100, 5, {255, 255, 255});
    s->reset();
    s->Update(0.0f);
    s->Draw();
    EXPECT_TRUE(near(pixel(100, 100), {255, 255, 255}));
}

TEST_F(ParticleDrawing, WaitingAndFinishedSystemsDrawNothing)
{
    auto waiting = square(100, 100, 5, {255, 255, 255});
    waiting->bornTime = 5.0f;
    waiting->reset();
    // 0.1 seconds is well short of the born time of 5, so the system is still waiting when it is
    // drawn.
    waiting->Update(0.1f);
    waiting->Draw();
    auto finished = square(200, 100, 5, {255, 255, 255});
    finished->reset();
    finished->Update(0.0f);
    finished->Finish();
    // 20 seconds exceed the life of 10, so the last particle dies after Finish() and the system
    // counts as finished.
    finished->Update(20.0f);
    ASSERT_TRUE(finished->isFinished());
    finished->Draw();
    EXPECT_TRUE(near(pixel(100, 100), {0, 0, 0}));
    EXPECT_TRUE(near(pixel(200, 100), {0, 0, 0}));
}

TEST_F(ParticleDrawing, AdditiveBlendingAddsAndTheBlendModeIsRestored)
{
    // Red 100 is drawn over green 100. Plain blending replaces the green, additive blending keeps
    // it and gives (100, 100, 0).
    struct Case {
        bool additive;
        Rgb want;
    } cases[] = {{false, {100, 0, 0}}, {true, {100, 100, 0}}};
    int x = 100;
    for (const Case& c : cases) {
        dev->SetColorArgb(0xFF006400); // green 100 underneath
        // The patch is drawn without texturing so that it is plain green, and it reaches past the
        // particle on all sides.
        dev->EnableTexturing(false);
        Render::DrawRectF(float(x - 10), 90, 20, 20);
        dev->EnableTexturing(true);
        // Particles take on the device colour when they are updated. With the green still set, the
        // particle's red would be multiplied by 0.
        dev->SetColorArgb(0xFFFFFFFF);
        auto s = square(float(x), 100, 4, {100, 0, 0});
        s->additive = c.additive;
        s->reset();
        s->Update(0.0f);
        // Set just before Draw(), which must leave this mode behind whatever blending it used
        // itself.
        dev->SetBlendMode(3);
        s->Draw();
        EXPECT_EQ(dev->GetBlendMode(), 3);
        EXPECT_TRUE(near(pixel(x, 100), c.want)) << "additive " << c.additive;
        // The next case gets a patch of its own, 100 pixels on and clear of this one.
        x += 100;
    }
}

TEST_F(ParticleDrawing, ColourTakesTheDeviceColourAndTheMultiplier)
{
    auto s = square(100, 100, 4, {255, 255, 255});
    s->setAlpha(0.5f);
    s->reset();
    // The device colour has to be in place during Update(), because that is where it goes into the
    // particle's colour. It can be put back before the particle is looked at.
    dev->SetColor(Color(255, 255, 255, 128));
    s->Update(0.0f);
    dev->SetColor(Color());
    EXPECT_EQ(s->particles[0].color.alpha, 64); // 255 x 128 / 255 x 0.5
}

TEST_F(ParticleDrawing, SpriteSheetFramesPickTheirCell)
{
    // A 2 x 2 sheet of 4 x 4 frames: red, green on the top row, blue, white below.
    Render::Image image;
    image.width = image.height = 8;
    image.bytesPerPixel = 4;
    image.hasAlpha = true;
    image.pixels.resize(8 * 8 * 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Row 0 is the bottom of the picture, so the upper frames are in rows 4 to 7.
            const bool top = y >= 4; // rows go bottom first
            const bool right = x >= 4;
            uint32_t argb = top ? (right ? 0xFF00FF00 : 0xFFFF0000) : (right ? 0xFFFFFFFF : 0xFF0000FF);
            uint8_t* p = &image.pixels[size_t(y * 8 + x) * 4];
            p[0] = uint8_t(argb);
            p[1] = uint8_t(argb >> 8);
            p[2] = uint8_t(argb >> 16);
            p[3] = 255;
        }
    Render::Texture sheet;
    sheet.SetImage(image);
    sheet.SetFilter(0);
    sheet.Upload(false);

    // Indexed by frame: cells count from left to right, starting with the top row.
    const Rgb want[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    for (int frame = 0; frame < 4; ++frame) {
        // The sprites are 16 pixels wide and 50 apart, so all four frames show side by side.
        auto s = square(100.0f + 50 * frame, 100, 8, {255, 255, 255});
        s->texture = &sheet;
        s->isAnimation = true;
        s->frameWidth = 4;
        s->frameHeight = 4;
        s->reset();
        s->Update(0.0f);
        // An 8 x 8 sheet holds 2 x 2 frames of 4 x 4, so the last index is 3.
        EXPECT_EQ(s->particles[0].lastFrame, 3);
        // Chosen by hand after the update, so that Draw() shows exactly this cell.
        s->particles[0].currentFrame = frame;
        s->Draw();
        EXPECT_TRUE(near(pixel(100 + 50 * frame, 100), want[frame])) << "frame " << frame;
    }
}

TEST_F(ParticleDrawing, ZeroFrameSizeIsTakenAsOnePixel)
{
    auto picture = solidTexture(4, 4, 0xFFFFFFFF);
    auto s = square(100, 100, 4, {255, 255, 255});
    s->texture = picture.get();
    s->isAnimation = true;
    // Taken as 1 x 1 frames, the 4 x 4 picture has 16 cells and a last index of 15. This is
    // already settled after reset(), before any update.
    s->frameWidth = 0;
    s->frameHeight = 0;
    s->reset();
    EXPECT_EQ(s->particles[0].lastFrame, 15);
    s->Update(0.0f);
    s->Draw();
    EXPECT_TRUE(near(pixel(100, 100), {255, 255, 255}));
}

TEST_F(ParticleDrawing, SubSystemsAreDrawnInsteadOfTheirParticles)
{
    auto s = square(400, 400, 20, {255, 0, 0}); // a big red parent that is not drawn
    auto sub = square(0, 0, 3, {0, 255, 0});
    sub->setPosition(0, 0);
    // The template is moved into the parent, so sub is empty from here on. Its position of (0, 0)
    // is relative, and it shows up at the parent's particle.
    s->subSystemTemplates.push_back(std::move(sub));
    s->reset();
    s->Update(0.0f);
    s->Update(0.1f);
    s->Draw();
    EXPECT_TRUE(near(pixel(400, 400), {0, 255, 0}));
    // 15 pixels out is inside the parent's half size of 20 but beyond the sub-system's 3, so red
    // here would mean that the parent was drawn.
    EXPECT_TRUE(near(pixel(415, 400), {0, 0, 0}));
}

TEST_F(ParticleDrawing, FullBatchOfThreeHundredParticlesIsDrawn)
{
    // Asks for 500 particles, more than the 300 a system holds, so the batch is drawn completely
    // full.
    auto s = spread(500, 600, 400, 500, 400);
    s->Draw();
    ASSERT_EQ(s->particles.size(), 300u);
    EXPECT_EQ(litParticles(*s), 300);
}

// A second device (a window of its own) takes the shared buffer of the
// particles while it lives; once it is released, or dropped with its
// context, the device that was there before draws its particles through the
// buffer again.
TEST_F(ParticleDrawing, EndingASecondDeviceLeavesTheFirstDrawingParticles)
{
    auto s = spread(20, 200, 100, 400, 300);
    // Draws a new frame and counts the lit particles. Clearing first matters, since white left
    // from the frame before would count as drawn.
    auto drawn = [&] {
        beginFrame();
        clear();
        s->Draw();
        return litParticles(*s);
    };
    // Shows that all 20 are visible before a second device exists, so a lower count later is due
    // to that device.
    ASSERT_EQ(drawn(), 20);

    // The first round releases the second device before destroying it, the second round only
    // destroys it.
    for (const bool released : {true, false}) {
        std::unique_ptr<Platform::Window> secondWindow;
        std::unique_ptr<Render::RenderDeviceImpl> second;
        ASSERT_TRUE(OpenHeadlessDevice(secondWindow, second, 64, 64));
        // Opening another device must not replace the global one that the rest of the program
        // draws with.
        ASSERT_EQ(Render::device, dev.get()) << "the first device stays the program's";
        if (released)
            second->Release();
        // The device goes before the window it was opened on.
        second.reset();
        secondWindow.reset();

        EXPECT_EQ(drawn(), 20) << (released ? "released" : "dropped");
    }
}

} // namespace
