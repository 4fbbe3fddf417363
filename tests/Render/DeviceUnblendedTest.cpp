// Pictures whose texels are only solid or clear (cut-outs) or all solid are
// drawn without blending where blending could not change a pixel: the screen
// must be what blending gives, on every road a sprite takes to the device,
// and blending must stay wherever a pixel could come out translucent.
#include "RenderTestSupport.h"
#include "Platform/GLFunctions.h"
#include "Render/VertexBuffer.h"

#include <GL/glcorearb.h>


namespace {

constexpr uint32_t kBackground = 0xFF3070B0u;

enum class Kind { CutOut, Opaque, Translucent };

// An 8 x 8 picture whose texels all differ in colour, also the clear ones,
// so a clear texel drawn as if solid shows. almost: every alpha one step
// from the kind's (1 for 0, 254 for 255), which blending keeps a step from
// the picture's own result and the device has to blend.
class KindPicture : public PixelTexture {
public:
    KindPicture(Kind kind, bool almost) : PixelTexture(8, 8, 0)
    {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                uint32_t alpha = 255;
                if (kind == Kind::CutOut && (x * 3 + y) % 4 == 0)
                    alpha = 0;
                if (kind == Kind::Translucent && x == y)
                    alpha = 128;
                if (almost)
                    alpha = alpha == 0 ? 1 : alpha == 255 ? 254 : alpha;
                pixels[size_t(y) * 8 + x] = alpha << 24 | uint32_t(x * 32 + 8) << 16 | uint32_t(y * 32 + 8) << 8 |
                                            uint32_t((x ^ y) * 16 + 8);
            }
    }
};

// The roads of a sprite: a quad drawn from memory (kept back and gathered),
// a few quads of the shared buffer (drawn from memory), many upright squares
// of the shared buffer (drawn as points), many with a turned quad among them
// (drawn from the buffer), squares handed to the device.
enum class Way { Quad, FewInBuffer, Buffer, TurnedBuffer, Squares };

const char* nameOf(Way w)
{
    switch (w) {
    case Way::Quad: return "quad";
    case Way::FewInBuffer: return "few in the buffer";
    case Way::Buffer: return "buffer";
    case Way::TurnedBuffer: return "turned buffer";
    case Way::Squares: return "squares";
    }
    return "";
}

Color colorOf(uint32_t argb)
{
    return Color(int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF), int(argb >> 24));
}

} // namespace

class DeviceUnblendedTest : public DeviceTest {
protected:
    struct Drawn {
        std::vector<uint8_t> screen;
        bool blending = false; // GL's blending on for the last draw
    };

    // Two overlapping squares of the picture, side 8 x scale, over the
    // background, the way given, in the vertices' colour.
    Drawn draw(PixelTexture& picture, Way way, float scale, uint32_t argb)
    {
        dev->EnableTexturing(false);
        fillScreen(kBackground);
        dev->EnableTexturing(true);
        dev->SetBlendMode(0);
        dev->Bind(&picture, 0, 0);
        const float side = 8 * scale;
        const float centres[2][2] = {{40 + side / 2, 40 + side / 2}, {43 + side / 2, 42 + side / 2}};
        if (way == Way::Quad) {
            for (const auto& c : centres) {
                const float h = side / 2;
                dev->DrawQuad(math::Vector3(c[0] - h, c[1] - h, 0), math::Vector3(c[0] + h, c[1] - h, 0),
                              math::Vector3(c[0] - h, c[1] + h, 0), math::Vector3(c[0] + h, c[1] + h, 0), argb, argb,
                              argb, argb, 0, 1, 0, 1);
            }
        } else if (way == Way::Squares) {
            Render::SquareSprite squares[2];
            for (int i = 0; i < 2; ++i) {
                squares[i].x = centres[i][0];
                squares[i].y = centres[i][1];
                squares[i].side = side;
                squares[i].argb = argb;
            }
            EXPECT_TRUE(dev->DrawSquares(squares, 2, 0, 0, 1, 1));
        } else {
            Render::VertexBufferIndexed& buffer = Render::sharedIndexedBuffer;
            int k = 0;
            for (const auto& c : centres)
                buffer.SetRotatedRect(k++, c[0], c[1], side, side, 0.0f, colorOf(argb), 0, 1, 0, 1);
            if (way == Way::TurnedBuffer)
                buffer.SetRotatedRect(k++, 200, 200, side, side, 0.5f, colorOf(argb), 0, 1, 0, 1);
            if (way != Way::FewInBuffer)
                padPastQuadsFromMemory(buffer, k, side, colorOf(argb));
            buffer.SetDrawCounts(4 * k, 6 * k);
            buffer.Upload(-1);
            buffer.DrawVertices(-1);
        }
        dev->gl().flushQuads();
        GLint blending = -1;
        Platform::gl.GetIntegerv(GL_BLEND, &blending);
        Drawn out;
        out.blending = blending != 0;
        dev->SetBlendMode(0);
        EXPECT_TRUE(dev->gl().readPixels(0, 0, kScreenWidth, kScreenHeight, out.screen));
        return out;
    }

    // Where the colours of two screens differ by more than the reference's
    // step of alpha can make them differ; empty when nowhere. (The stored
    // alpha is the source alpha squared plus the rest, which a step moves
    // further.)
    static std::string firstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
    {
        return firstScreenDifference(a, b, 2, false);
    }

    // Solid and clear texels over an opaque screen leave its alpha whole.
    static bool allOpaque(const std::vector<uint8_t>& bgra)
    {
        for (size_t i = 3; i < bgra.size(); i += 4)
            if (bgra[i] != 255)
                return false;
        return true;
    }

    static size_t pixelsOffBackground(const std::vector<uint8_t>& bgra)
    {
        size_t n = 0;
        for (size_t i = 0; i + 3 < bgra.size(); i += 4)
            n += (uint32_t(bgra[i + 3]) << 24 | uint32_t(bgra[i + 2]) << 16 | uint32_t(bgra[i + 1]) << 8 | bgra[i]) !=
                         kBackground
                     ? 1
                     : 0;
        return n;
    }
};

TEST_F(DeviceUnblendedTest, SolidAndCutOutPicturesShowWhatBlendingShowsAndGoUnblendedWhereTheyCan)
{
    struct Case {
        Kind kind;
        float scale;
        uint32_t argb;
        bool unblended; // the device may leave blending off
    } cases[] = {
        {Kind::CutOut, 1, 0xFFFFFFFFu, true},      // texel on pixel: solid or clear
        {Kind::CutOut, 2, 0xFFFFFFFFu, false},     // filtered: its edges translucent
        {Kind::CutOut, 1, 0x80FFFFFFu, false},     // translucent vertices
        {Kind::CutOut, 1, 0xFF80FF40u, false},     // tinted: only white is known opaque
        {Kind::Opaque, 1, 0xFFFFFFFFu, true},
        {Kind::Opaque, 2.5f, 0xFFFFFFFFu, true},   // filtering keeps solid solid
        {Kind::Opaque, 1, 0x80FFFFFFu, false},
        {Kind::Translucent, 1, 0xFFFFFFFFu, false},
    };
    const Way ways[] = {Way::Quad, Way::FewInBuffer, Way::Buffer, Way::TurnedBuffer, Way::Squares};
    for (const Case& c : cases) {
        KindPicture picture(c.kind, false), reference(c.kind, true);
        dev->Upload(picture);
        dev->Upload(reference);
        ASSERT_NE(picture.handle, 0u);
        ASSERT_NE(reference.handle, 0u);
        for (Way way : ways) {
            const std::string name = std::string(nameOf(way)) + ", kind " + std::to_string(int(c.kind)) +
                                     ", scale " + std::to_string(c.scale) + ", colour " + std::to_string(c.argb);
            const Drawn want = draw(reference, way, c.scale, c.argb);
            const Drawn got = draw(picture, way, c.scale, c.argb);
            EXPECT_TRUE(want.blending) << name;
            EXPECT_GT(pixelsOffBackground(got.screen), 50u) << name; // the two squares cover 98
            EXPECT_EQ(firstDifference(got.screen, want.screen), "") << name;
            // The turned quad is filtered, which a cut-out's edges cannot take.
            const bool unblended = c.unblended && !(way == Way::TurnedBuffer && c.kind == Kind::CutOut);
            EXPECT_EQ(got.blending, !unblended) << name;
            if (unblended) {
                EXPECT_TRUE(allOpaque(got.screen)) << name;
            }
        }
        dev->ReleaseTexture(picture);
        dev->ReleaseTexture(reference);
    }
}

TEST_F(DeviceUnblendedTest, APictureChangedInPartIsBlendedOnceItHoldsATranslucentTexel)
{
    KindPicture picture(Kind::CutOut, false);
    dev->Upload(picture);
    ASSERT_NE(picture.handle, 0u);
    EXPECT_FALSE(draw(picture, Way::Quad, 1, 0xFFFFFFFFu).blending);

    const uint32_t translucent = 0x80FF0000u;
    dev->gl().updateTexture(picture.handle, 3, 4, 1, 1, &translucent);
    picture.pixels[4 * 8 + 3] = translucent;
    KindPicture reference(Kind::CutOut, true);
    reference.pixels[4 * 8 + 3] = translucent;
    dev->Upload(reference);
    const Drawn got = draw(picture, Way::Quad, 1, 0xFFFFFFFFu);
    EXPECT_TRUE(got.blending);
    EXPECT_EQ(firstDifference(got.screen, draw(reference, Way::Quad, 1, 0xFFFFFFFFu).screen), "");

    // the whole picture replaced by solid and clear texels again
    const KindPicture cutOut(Kind::CutOut, false);
    dev->gl().updateTexture(picture.handle, 0, 0, 8, 8, cutOut.pixels.data());
    EXPECT_FALSE(draw(picture, Way::Quad, 1, 0xFFFFFFFFu).blending);
    dev->ReleaseTexture(picture);
    dev->ReleaseTexture(reference);
}
