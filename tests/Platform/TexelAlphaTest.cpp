/*
 * Checks the steps that decide whether a draw can do without blending. texelAlphaOf classes a
 * picture by its alpha bytes, drawnAlpha carries that class through the texture stages and the
 * vertex colour, and unblendedState uses the result to give a state that draws the same pixels
 * with blending off, or refuses. The tests take the steps one at a time with tables, feeding in
 * the class that the step before would give.
 */
#include "Platform/TexelAlpha.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Platform::DrawState;
using Platform::GLBlend;
using Platform::StageArg;
using Platform::StageOp;
using Platform::TexelAlpha;

// Opaque means that all alpha bytes are 0xFF; cut-out that they are 0x00 or 0xFF with at least one
// 0x00; any covers the rest and what is unknown, so it is the answer that promises nothing.
constexpr TexelAlpha kAny = TexelAlpha::Any, kCutOut = TexelAlpha::CutOut, kOpaque = TexelAlpha::Opaque;

TEST(TexelAlphaTest, PicturesAreOpaqueCutOutOrAnyByTheirAlphaBytes)
{
    // Alpha is the top byte of a texel. One value between the ends is enough for "any", even 0xFE,
    // which is 254 of 255.
    struct Case {
        std::vector<uint32_t> argb;
        TexelAlpha want;
    } cases[] = {
        {{0xFF102030u, 0xFFFFFFFFu, 0xFF000000u, 0xFF808080u}, kOpaque},
        {{0xFF102030u, 0x00FFFFFFu, 0xFF000000u, 0x00000000u}, kCutOut},
        {{0x00102030u, 0x00FFFFFFu, 0x00000000u, 0x00000000u}, kCutOut}, // clear throughout
        {{0xFF102030u, 0x80FFFFFFu, 0xFF000000u, 0x00000000u}, kAny},
        {{0xFF102030u, 0xFFFFFFFFu, 0xFF000000u, 0xFE808080u}, kAny},    // one step short of solid
        {{0x01102030u, 0xFFFFFFFFu, 0xFF000000u, 0xFF808080u}, kAny},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Platform::texelAlphaOf(c.argb.data(), 2, 2), c.want) << std::hex << c.argb[0] << " " << c.argb[1];
    EXPECT_EQ(Platform::texelAlphaOf(nullptr, 2, 2), kAny); // texels not given: unknown
}

TEST(TexelAlphaTest, RowsArePitchBytesApartAndThePaddingIsNotRead)
{
    // two rows of one texel, each followed by a translucent texel of padding
    const uint32_t rows[4] = {0xFF102030u, 0x80000000u, 0x00102030u, 0x80000000u};
    // A pitch of 8 bytes is two texels. With width 1 the texels read are rows[0] and rows[2],
    // alpha 255 and 0, hence cut-out; with width 2 the 0x80 texels belong to the picture and make
    // it "any".
    EXPECT_EQ(Platform::texelAlphaOf(rows, 1, 2, 8), kCutOut);
    EXPECT_EQ(Platform::texelAlphaOf(rows, 2, 2, 8), kAny);
}

// A state of one textured stage whose alpha is the given operation of its
// arguments, blended by the source alpha as sprites are.
DrawState oneStage(StageOp alphaOp, StageArg a1 = StageArg::Texture, StageArg a2 = StageArg::Diffuse)
{
    DrawState s;
    s.stages[0].colorOp = StageOp::Modulate;
    s.stages[0].alphaOp = alphaOp;
    s.stages[0].alphaArg1 = a1;
    s.stages[0].alphaArg2 = a2;
    // The number is a mark that the blending test looks for again in the state it gets back.
    s.stages[0].texture = 7;
    return s;
}

TEST(TexelAlphaTest, DrawnAlphaFollowsTheStagesOperations)
{
    // White vertices have full alpha, so multiplying by them keeps the texture's class, while
    // coloured ones may have any alpha. Inverting an opaque texture gives 255 - 255 = 0
    // throughout, which counts as cut-out. A sum gets "any" even for two solid inputs.
    struct Case {
        const char* name;
        DrawState state;
        TexelAlpha texel;
        bool white;
        TexelAlpha want;
    } cases[] = {
        {"texture times white vertices", oneStage(StageOp::Modulate), kCutOut, true, kCutOut},
        {"texture times coloured vertices", oneStage(StageOp::Modulate), kCutOut, false, kAny},
        {"opaque texture times white vertices", oneStage(StageOp::Modulate), kOpaque, true, kOpaque},
        {"opaque texture times coloured vertices", oneStage(StageOp::Modulate), kOpaque, false, kAny},
        {"translucent texture", oneStage(StageOp::Modulate), kAny, true, kAny},
        {"texture alone", oneStage(StageOp::SelectArg1), kCutOut, false, kCutOut},
        {"vertices alone", oneStage(StageOp::SelectArg2), kCutOut, false, kAny},
        {"white vertices alone", oneStage(StageOp::SelectArg2), kAny, true, kOpaque},
        {"inverted opaque texture", oneStage(StageOp::SelectArg1, StageArg::InvTexture), kOpaque, false, kCutOut},
        {"added", oneStage(StageOp::Add), kOpaque, true, kAny},
        {"alpha passed on from the vertices", oneStage(StageOp::Disable), kOpaque, false, kAny},
        {"alpha passed on from white vertices", oneStage(StageOp::Disable), kAny, true, kOpaque},
    };
    for (const Case& c : cases) {
        // One class for each stage; the stages after the first are not in use here, so their "any"
        // must not reach the result.
        const TexelAlpha texels[DrawState::kStages] = {c.texel, kAny, kAny};
        EXPECT_EQ(Platform::drawnAlpha(c.state, texels, c.white), c.want) << c.name;
    }

    // the texture factor's alpha
    DrawState factor = oneStage(StageOp::Modulate, StageArg::Texture, StageArg::Factor);
    const TexelAlpha cutOut[DrawState::kStages] = {kCutOut, kAny, kAny};
    // A factor alpha of 0xFF multiplies by one and keeps the cut-out; 0x80 below would turn the
    // solid texels half clear.
    factor.textureFactor = 0xFF336699u;
    EXPECT_EQ(Platform::drawnAlpha(factor, cutOut, false), kCutOut);
    factor.textureFactor = 0x80336699u;
    EXPECT_EQ(Platform::drawnAlpha(factor, cutOut, false), kAny);

    // a second stage multiplies by its own texture
    DrawState two = oneStage(StageOp::Modulate);
    two.stages[1] = two.stages[0];
    // Current is the result of the stage before, so the two textures' alphas are multiplied:
    // opaque by cut-out stays cut-out, but any by cut-out is any.
    two.stages[1].alphaArg2 = StageArg::Current;
    const TexelAlpha cutOutOverOpaque[DrawState::kStages] = {kOpaque, kCutOut, kAny};
    const TexelAlpha cutOutOverAny[DrawState::kStages] = {kAny, kCutOut, kAny};
    EXPECT_EQ(Platform::drawnAlpha(two, cutOutOverOpaque, true), kCutOut);
    EXPECT_EQ(Platform::drawnAlpha(two, cutOutOverAny, true), kAny);

    // no stage: the vertices' colour
    DrawState untextured;
    // The cut-out class is still passed for stage 0, but with no texture in use it must be
    // ignored.
    EXPECT_EQ(Platform::drawnAlpha(untextured, cutOut, true), kOpaque);
    EXPECT_EQ(Platform::drawnAlpha(untextured, cutOut, false), kAny);
}

TEST(TexelAlphaTest, BlendingGoesOnlyWhereItCouldNotChangeAPixel)
{
    // Blending by source alpha gives source * a + target * (1 - a): the source itself at full
    // alpha, the untouched target at zero. Opaque draws therefore need neither blend nor alpha
    // test. Cut-outs need a test that drops alpha 0 and keeps 255: a reference of 128 does so, and
    // an existing 1 is kept. With depth writes a cut-out is refused, as its clear pixels would
    // have written depth when blended but not when tested away. Adding and multiplying use the
    // target even under a solid source.
    struct Case {
        const char* name;
        GLBlend src, dst;
        bool blend, depthWrite;
        int alphaRef;
        TexelAlpha drawn;
        bool unblended;
        int wantRef;
    } cases[] = {
        {"opaque", GLBlend::SrcAlpha, GLBlend::InvSrcAlpha, true, false, 0, kOpaque, true, 0},
        {"opaque, its alpha test passing everything", GLBlend::SrcAlpha, GLBlend::InvSrcAlpha, true, false, 1, kOpaque,
         true, 0},
        {"opaque, writing depth", GLBlend::SrcAlpha, GLBlend::InvSrcAlpha, true, true, 0, kOpaque, true, 0},
        {"cut-out: its clear pixels tested away", GLBlend::SrcAlpha, GLBlend::InvSrcAlpha, true, false, 0, kCutOut,
         true, 128},
        {"cut-out under its own alpha test", GLBlend::SrcAlpha, GLBlend::InvSrcAlpha, true, false, 1, kCutOut, true, 1},
        {"cut-out writing depth", GLBlend::SrcAlpha, GLBlend::InvSrcAlpha, true, true, 0, kCutOut, false, 0},
        {"any alpha", GLBlend::SrcAlpha, GLBlend::InvSrcAlpha, true, false, 0, kAny, false, 0},
        {"added", GLBlend::SrcAlpha, GLBlend::One, true, false, 0, kOpaque, false, 0},
        {"multiplied", GLBlend::DestColor, GLBlend::Zero, true, false, 0, kOpaque, false, 0},
        {"not blended", GLBlend::SrcAlpha, GLBlend::InvSrcAlpha, false, false, 0, kOpaque, false, 0},
    };
    for (const Case& c : cases) {
        DrawState s = oneStage(StageOp::Modulate);
        s.blend = c.blend;
        s.srcBlend = c.src;
        s.dstBlend = c.dst;
        s.depthWrite = c.depthWrite;
        s.alphaRef = c.alphaRef;
        s.fog = true; // kept as it was
        DrawState out;
        ASSERT_EQ(Platform::unblendedState(s, c.drawn, out), c.unblended) << c.name;
        // A refused state has no result to compare, so out is examined after a success alone.
        if (!c.unblended)
            continue;
        EXPECT_FALSE(out.blend) << c.name;
        EXPECT_EQ(out.alphaRef, c.wantRef) << c.name;
        EXPECT_TRUE(out.fog) << c.name;
        // Apart from the blend switch and the alpha reference, the checked fields must come
        // through as they were given.
        EXPECT_EQ(out.depthWrite, c.depthWrite) << c.name;
        EXPECT_EQ(out.stages[0].texture, 7u) << c.name;
    }
}

} // namespace
