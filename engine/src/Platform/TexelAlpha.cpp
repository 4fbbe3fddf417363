#include "Platform/TexelAlpha.h"
#include "Platform/GLStatePrograms.h"

#include <cstddef>

namespace Platform {

TexelAlpha texelAlphaOf(const void* bgra, int width, int height, int pitchBytes)
{
    if (!bgra || width <= 0 || height <= 0)
        return TexelAlpha::Any;
    const auto* rows = static_cast<const unsigned char*>(bgra);
    const size_t pitch = pitchBytes > 0 ? size_t(pitchBytes) : size_t(width) * 4;
    bool opaque = true;
    for (int y = 0; y < height; ++y) {
        const unsigned char* texel = rows + pitch * size_t(y);
        for (int x = 0; x < width; ++x, texel += 4) {
            const unsigned char a = texel[3];
            if (a != 255) {
                if (a != 0)
                    return TexelAlpha::Any;
                opaque = false;
            }
        }
    }
    return opaque ? TexelAlpha::Opaque : TexelAlpha::CutOut;
}

TexelAlpha weaker(TexelAlpha a, TexelAlpha b) { return a < b ? a : b; }

namespace {

// Alpha 0 is a cut-out's too.
TexelAlpha ofByte(uint32_t alpha) { return alpha == 255 ? TexelAlpha::Opaque : alpha == 0 ? TexelAlpha::CutOut : TexelAlpha::Any; }

TexelAlpha argAlpha(StageArg arg, TexelAlpha current, TexelAlpha texel, TexelAlpha diffuse, uint32_t factor)
{
    switch (arg) {
    case StageArg::Current: return current;
    case StageArg::Texture: return texel;
    case StageArg::InvTexture: return texel == TexelAlpha::Any ? TexelAlpha::Any : TexelAlpha::CutOut; // 1 - 1 is 0
    case StageArg::Diffuse: return diffuse;
    case StageArg::Factor: return ofByte(factor >> 24);
    }
    return TexelAlpha::Any;
}

} // namespace

TexelAlpha drawnAlpha(const DrawState& s, const TexelAlpha stageAlpha[DrawState::kStages], bool whiteVertices)
{
    const TexelAlpha diffuse = whiteVertices ? TexelAlpha::Opaque : TexelAlpha::Any;
    TexelAlpha current = diffuse;
    const int n = activeStages(s);
    for (int i = 0; i < n; ++i) {
        const StageState& st = s.stages[i];
        const TexelAlpha a = argAlpha(st.alphaArg1, current, stageAlpha[i], diffuse, s.textureFactor);
        const TexelAlpha b = argAlpha(st.alphaArg2, current, stageAlpha[i], diffuse, s.textureFactor);
        switch (st.alphaOp) {
        case StageOp::Disable: break;
        case StageOp::SelectArg1: current = a; break;
        case StageOp::SelectArg2: current = b; break;
        case StageOp::Modulate:
            // 1 times x is x; products of 0s and 1s are 0 or 1.
            current = a == TexelAlpha::Opaque ? b : b == TexelAlpha::Opaque ? a : weaker(a, b);
            break;
        default: current = TexelAlpha::Any; break;
        }
    }
    return current;
}

bool blendsBySourceAlpha(const DrawState& s)
{
    return s.blend && s.srcBlend == GLBlend::SrcAlpha && s.dstBlend == GLBlend::InvSrcAlpha;
}

bool unblendedState(const DrawState& s, TexelAlpha drawn, DrawState& unblended)
{
    if (!blendsBySourceAlpha(s) || drawn == TexelAlpha::Any)
        return false;
    // A clear pixel blended away still writes its depth; one tested away
    // would not.
    if (drawn == TexelAlpha::CutOut && s.depthWrite)
        return false;
    unblended = s;
    unblended.blend = false;
    // An alpha test of its own already keeps alpha 0 (any reference from 1
    // up) or removes everything (above 255), as blending would have shown it.
    if (drawn == TexelAlpha::CutOut && unblended.alphaRef <= 0)
        unblended.alphaRef = 128;
    else if (drawn == TexelAlpha::Opaque && unblended.alphaRef <= 255)
        unblended.alphaRef = 0; // passes every pixel: no test to pay for
    return true;
}

} // namespace Platform
