// The curve ribbon: its strip of vertices along the curves, the light band
// and the sliding texture, read back from the headless device.
#include <gtest/gtest.h>

#include <cmath>

#include "InterfaceTestSupport.h"
#include "Interface/SplineRibbon.h"
#include "Render/Texture.h"

namespace {

// Along y = 300 from x = 100 to 900, 20 either side of the middle line.
void Straight(SplineRibbon& ribbon)
{
    ribbon.AddKey(100, 300, 20);
    ribbon.AddKey(900, 300, 20);
}

class Ribbons : public DeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        DeviceTest::SetUpTestSuite();
        white = FileDevicePicture(*dev, "srWhite", 16, 16, [](int, int) { return 0xFFFFFFFFu; });
        // White in its left half, black in its right.
        halves = FileDevicePicture(*dev, "srHalves", 64, 4, [](int x, int) { return x < 32 ? 0xFFFFFFFFu : 0xFF000000u; });
        halves->SetAddressMode(0);
    }
    void draw(SplineRibbon& ribbon, Render::Texture* texture)
    {
        clear();
        texture->Bind(0, 0);
        ribbon.Draw();
    }
    static int grey(int x, int y) { return pixel(x, y).r; }

    static Render::Texture* white;
    static Render::Texture* halves;
};
Render::Texture* Ribbons::white = nullptr;
Render::Texture* Ribbons::halves = nullptr;

TEST_F(Ribbons, EachCrossSectionGivesTwoVerticesAcrossTheCurve)
{
    SplineRibbon ribbon;
    Straight(ribbon);
    ribbon.Build(4, white);
    const auto& v = ribbon.strip.GetVertices();
    ASSERT_EQ(v.size(), 10u);
    EXPECT_EQ(ribbon.GetPrimitiveCount(), 8);
    EXPECT_EQ(ribbon.steps, 4);
    for (int i = 0; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const float x = 100.0f + 200.0f * float(i);
        EXPECT_FLOAT_EQ(v[2 * i].x, x);
        EXPECT_FLOAT_EQ(v[2 * i].y, 280.0f) << "the side right of the direction of travel";
        EXPECT_FLOAT_EQ(v[2 * i + 1].y, 320.0f);
        EXPECT_FLOAT_EQ(v[2 * i].u, 0.25f * float(i));
        EXPECT_FLOAT_EQ(v[2 * i].v, 0.0f);
        EXPECT_FLOAT_EQ(v[2 * i + 1].v, 1.0f);
    }
}

// The middle key turns the curve back on itself: there it stands still.
TEST_F(Ribbons, WhereTheCurveStandsStillTheSectionKeepsTheSideBefore)
{
    SplineRibbon ribbon;
    ribbon.AddKey(100, 300, 20);
    ribbon.AddKey(500, 300, 20);
    ribbon.AddKey(100, 300, 20);
    ribbon.Build(2, white);
    const auto& v = ribbon.strip.GetVertices();
    ASSERT_EQ(v.size(), 6u);
    for (const Render::Vertex& vertex : v)
        ASSERT_TRUE(std::isfinite(vertex.x) && std::isfinite(vertex.y));
    EXPECT_FLOAT_EQ(v[2].x, 500.0f);
    EXPECT_FLOAT_EQ(v[2].y, 280.0f);
    EXPECT_FLOAT_EQ(v[3].y, 320.0f);
}

TEST_F(Ribbons, TheBandLightsTheSectionsNearItsMiddleAndLeavesTheRestBlack)
{
    SplineRibbon ribbon;
    Straight(ribbon);
    ribbon.Build(9, white);
    // Reveal 0 puts the middle at -0.25: even the first section is black.
    draw(ribbon, white);
    for (int x = 105; x < 900; x += 40)
        ASSERT_EQ(grey(x, 300), 0) << x;

    // At 0.5 the sections whose i / 10 lies within 0.25 of 0.5 (i = 3 to 7)
    // are lit, full at i = 5; section i stands at t = i / 9.
    ribbon.SetReveal(0.5f);
    draw(ribbon, white);
    const int greys[10] = {0, 0, 0, 51, 153, 255, 153, 51, 0, 0};
    for (int i = 0; i <= 9; ++i) {
        const int x = int(std::lround(100.0 + 800.0 * i / 9.0));
        EXPECT_NEAR(grey(x, 300), greys[i], 4) << "section " << i;
    }
    EXPECT_EQ(grey(544, 325), 0) << "beyond the strip's half width";
}

TEST_F(Ribbons, VertexColoursOutsideTheStepsAreIgnored)
{
    SplineRibbon ribbon;
    Straight(ribbon);
    ribbon.Build(3, white);
    ribbon.SetRevealAll(0.3f, Color(10, 20, 30, 40));
    EXPECT_FLOAT_EQ(ribbon.reveal, 0.3f);
    ribbon.SetVertexColor(3, Color(255, 0, 0));
    for (int outside : {-1, 4, 100})
        ribbon.SetVertexColor(outside, Color(0, 255, 0));
    const auto& v = ribbon.strip.GetVertices();
    ASSERT_EQ(v.size(), 8u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(v[std::size_t(i)].color, Color(10, 20, 30, 40).ToARGB()) << i;
    EXPECT_EQ(v[6].color, 0xFFFF0000u);
    EXPECT_EQ(v[7].color, 0xFFFF0000u);
}

TEST_F(Ribbons, TheTextureRepeatsAlongTheStripAndSlidesWithTheReveal)
{
    SplineRibbon ribbon;
    Straight(ribbon);
    ribbon.Build(8, halves);
    ribbon.SetTextureRepeat(1.0f);
    ribbon.SetScroll(0.0f);
    ribbon.SetRevealAll(1.0f, Color(255, 255, 255));
    draw(ribbon, halves);
    EXPECT_GT(grey(300, 300), 200);
    EXPECT_LT(grey(700, 300), 50);

    // u' = u - scroll x reveal = u + 0.5: the halves change places.
    ribbon.SetScroll(-0.5f);
    draw(ribbon, halves);
    EXPECT_LT(grey(300, 300), 50);
    EXPECT_GT(grey(700, 300), 200);

    // Twice along the strip.
    ribbon.SetScroll(0.0f);
    ribbon.SetTextureRepeat(2.0f);
    draw(ribbon, halves);
    EXPECT_GT(grey(200, 300), 200);
    EXPECT_LT(grey(400, 300), 50);
    EXPECT_GT(grey(600, 300), 200);
    EXPECT_LT(grey(800, 300), 50);

    // The transform is gone after the draw.
    clear();
    halves->Bind(0, 0);
    halves->DrawAt(IPoint(0, 0));
    EXPECT_GT(grey(10, 2), 200);
    EXPECT_LT(grey(50, 2), 50);
}

TEST_F(Ribbons, TheRevealPointLeadsTheBandAndMarksItsEnd)
{
    SplineRibbon ribbon;
    Straight(ribbon);
    ribbon.Build(4, white);
    const struct
    {
        float reveal;
        float x, z;
    } cases[] = {{-0.1f, 100, 0}, {0.0f, 100, 0}, {0.5f, 700, 0}, {0.9f, 900, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reveal);
        ribbon.SetReveal(c.reveal);
        const math::Vector3 p = ribbon.GetRevealPoint();
        EXPECT_NEAR(p.x, c.x, 1e-3);
        EXPECT_NEAR(p.y, 300.0f, 1e-3);
        EXPECT_FLOAT_EQ(p.z, c.z);
    }
}

} // namespace
