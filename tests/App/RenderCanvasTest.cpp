// The render canvas on the headless device: no target until the first
// drawing, the picture drawn into it read back, a lost or dirty picture made
// anew by the next drawing, and the target given back on release.
#include <gtest/gtest.h>

#include <vector>

#include "App/RenderCanvas.h"
#include "Render/Primitives.h"
#include "Render/Target.h"
#include "Support/HeadlessDevice.h"

namespace {

const int kWidth = 32, kHeight = 16;

class RenderCanvasTest : public DeviceTest
{
protected:
    // Clears the canvas to `clear` and paints its bottom-left 4 x 4 corner red.
    void paint(const Color& clear)
    {
        canvas.BeginDraw(clear);
        dev->SetBlendMode(3);
        dev->SetColorArgb(0xFFFF0000);
        Render::DrawRectF(0, 0, 4, 4);
        canvas.EndDraw();
    }
    // Pixel (x, y) of the canvas's picture, row 0 at the bottom.
    Rgba at(int x, int y) const
    {
        Render::Target* target = canvas.GetTarget();
        std::vector<uint8_t> bgra;
        if (!target || !dev->gl().readTexture(target->gl.texture, target->textureWidth, target->textureHeight, bgra))
            return {-1, -1, -1, -1};
        const uint8_t* p = &bgra[(std::size_t(y) * target->textureWidth + x) * 4];
        return {p[2], p[1], p[0], p[3]};
    }

    RenderCanvas canvas{kWidth, kHeight};
};

TEST_F(RenderCanvasTest, ANewCanvasHoldsNoTargetAndTheFirstDrawingMakesOneOfItsSize)
{
    EXPECT_EQ(canvas.GetTarget(), nullptr);
    EXPECT_FALSE(canvas.NeedsRedraw());
    EXPECT_FALSE(canvas.IsValid());
    EXPECT_FALSE(canvas.GetBlend());

    paint(Color(0, 0, 255, 255));
    ASSERT_NE(canvas.GetTarget(), nullptr);
    EXPECT_EQ(canvas.GetTarget()->width, kWidth);
    EXPECT_EQ(canvas.GetTarget()->height, kHeight);
    EXPECT_TRUE(canvas.IsValid());
    EXPECT_FALSE(canvas.NeedsRedraw());
    EXPECT_EQ(Rgb(at(1, 1)), (Rgb{255, 0, 0}));
    EXPECT_EQ(Rgb(at(kWidth - 1, kHeight - 1)), (Rgb{0, 0, 255}));
    EXPECT_EQ(Rgb(at(5, 1)), (Rgb{0, 0, 255}));

    // The screen is drawn on again afterwards.
    EXPECT_EQ(dev->GetWidth(), kScreenWidth);
}

TEST_F(RenderCanvasTest, ALostOrDirtyPictureIsMadeAnewByTheNextDrawing)
{
    struct Case
    {
        const char* name;
        void (*lose)(Render::RenderDeviceImpl& device, Render::Target& target);
        bool validWhileWaiting; // what IsValid answers before the next drawing
    };
    const Case cases[] = {
        {"device lost and reset",
         [](Render::RenderDeviceImpl& device, Render::Target&) {
             device.SimulateDeviceLoss();
             ASSERT_TRUE(device.CheckDeviceLost());
             device.SimulateDeviceRestored();
             ASSERT_FALSE(device.CheckDeviceLost());
         },
         true},
        {"surfaces lost", [](Render::RenderDeviceImpl&, Render::Target& target) { target.Invalidate(); }, false},
        {"marked for redrawing", [](Render::RenderDeviceImpl&, Render::Target& target) { target.needsRedraw = true; },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paint(Color(0, 0, 255, 255));
        ASSERT_TRUE(canvas.IsValid());
        c.lose(*dev, *canvas.GetTarget());
        EXPECT_TRUE(canvas.NeedsRedraw());
        EXPECT_EQ(canvas.IsValid(), c.validWhileWaiting);

        // Cleared to green and nothing else drawn: the old corner is gone.
        canvas.BeginDraw(Color(0, 255, 0, 255));
        canvas.EndDraw();
        EXPECT_TRUE(canvas.IsValid());
        EXPECT_FALSE(canvas.NeedsRedraw());
        EXPECT_EQ(Rgb(at(1, 1)), (Rgb{0, 255, 0}));
        EXPECT_EQ(Rgb(at(kWidth - 1, kHeight - 1)), (Rgb{0, 255, 0}));
    }
}

TEST_F(RenderCanvasTest, ReleaseLeavesNoTargetAndTheNextDrawingMakesOneAgain)
{
    canvas.Release(); // nothing to give back yet
    paint(Color(0, 0, 255, 255));
    canvas.Release();
    EXPECT_EQ(canvas.GetTarget(), nullptr);
    EXPECT_FALSE(canvas.IsValid());
    EXPECT_FALSE(canvas.NeedsRedraw());

    paint(Color(255, 255, 255, 255));
    EXPECT_TRUE(canvas.IsValid());
    EXPECT_EQ(Rgb(at(kWidth - 1, 0)), (Rgb{255, 255, 255}));
}

} // namespace
