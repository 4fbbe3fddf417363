#pragma once
// What the alpha of a picture's texels, and of the pixels a draw makes from
// them, can be. Blending by the source alpha (source alpha, one minus source
// alpha) leaves a pixel of alpha 1 as the source and one of alpha 0 as the
// screen was, byte for byte; a draw whose pixels can only have those alphas
// is drawn without blending (and, where alpha 0 can occur, with an alpha test
// keeping the screen), the same pixels for much less work in a software
// rasteriser. Pictures without alpha (backgrounds) and cut-outs whose texels
// are either solid or clear are the usual such draws.
#include "Platform/GLDrawState.h"

namespace Platform {

// Opaque: always 1. CutOut: 0 or 1 only. Any: anything else.
enum class TexelAlpha : uint8_t { Any, CutOut, Opaque };

// The alpha of width x height BGRA texels, rows pitchBytes apart (0: packed).
TexelAlpha texelAlphaOf(const void* bgra, int width, int height, int pitchBytes = 0);

// The weaker of two: what a picture holds after part of it is replaced.
TexelAlpha weaker(TexelAlpha a, TexelAlpha b);

// The alpha the state's stages give a draw's pixels. stageAlpha[i] is that of
// stage i's texel as sampled (a cut-out sampled with filtering blends its
// edges: Any); whiteVertices: every vertex is opaque white.
TexelAlpha drawnAlpha(const DrawState& state, const TexelAlpha stageAlpha[DrawState::kStages], bool whiteVertices);

// Whether the state blends by the source alpha (source alpha, one minus
// source alpha), the one blending unblendedState can leave out.
bool blendsBySourceAlpha(const DrawState& state);

// Fills unblended with the state a draw of `state` whose pixels have the
// alpha given makes the same pixels with, blending off, and answers true;
// false when blending has to stay (other factors, pixels of any alpha, or
// clear pixels that would write depth).
bool unblendedState(const DrawState& state, TexelAlpha drawn, DrawState& unblended);

} // namespace Platform
