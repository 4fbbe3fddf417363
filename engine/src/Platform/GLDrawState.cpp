/*
 * Decides whether two draw states are equal in everything but the world matrix, by comparing
 * stages, matrices, fixed-function fields and clip planes in use. A field added to StageState or
 * DrawState has to be added here too, or states that differ in it would pass as equal.
 */
#include "Platform/GLDrawState.h"

#include <algorithm>
#include <cstring>

namespace Platform {

namespace {

bool sameStage(const StageState& a, const StageState& b)
{
    // Matrices are compared byte by byte, so 0.0 and -0.0 count as different; that can only cost a
    // merge.
    return a.colorOp == b.colorOp && a.colorArg1 == b.colorArg1 && a.colorArg2 == b.colorArg2 &&
           a.alphaOp == b.alphaOp && a.alphaArg1 == b.alphaArg1 && a.alphaArg2 == b.alphaArg2 &&
           a.texture == b.texture && a.kind == b.kind && a.clamp == b.clamp && a.linear == b.linear &&
           a.width == b.width && a.height == b.height && a.coordSet == b.coordSet && a.projected == b.projected &&
           std::memcmp(a.texMatrix, b.texMatrix, sizeof a.texMatrix) == 0;
}

// The planes in use: a draw never reads those past the count.
bool samePlanes(const DrawState& a, const DrawState& b)
{
    // A count of 9 compares the six planes that exist. Using a's count is enough, because the
    // caller has already found both counts equal.
    const int n = std::clamp(a.clipPlaneCount, 0, DrawState::kClipPlanes);
    return std::memcmp(a.clipPlanes, b.clipPlanes, sizeof a.clipPlanes[0] * size_t(n)) == 0;
}

} // namespace

bool sameApartFromWorld(const DrawState& a, const DrawState& b)
{
    for (int i = 0; i < DrawState::kStages; ++i)
        if (!sameStage(a.stages[i], b.stages[i]))
            return false;
    return std::memcmp(a.view, b.view, sizeof a.view) == 0 &&
           std::memcmp(a.projection, b.projection, sizeof a.projection) == 0 && a.textureFactor == b.textureFactor &&
           a.blend == b.blend && a.srcBlend == b.srcBlend && a.dstBlend == b.dstBlend && a.alphaRef == b.alphaRef &&
           a.fog == b.fog && a.fogMode == b.fogMode && a.fogPerVertex == b.fogPerVertex &&
           a.fogStart == b.fogStart && a.fogEnd == b.fogEnd && a.fogDensity == b.fogDensity &&
           a.fogColor == b.fogColor && std::memcmp(a.colorWrite, b.colorWrite, sizeof a.colorWrite) == 0 &&
           a.depthTest == b.depthTest && a.depthWrite == b.depthWrite && a.depthLessEqual == b.depthLessEqual &&
           a.cullClockwise == b.cullClockwise && a.clipPlaneCount == b.clipPlaneCount &&
           samePlanes(a, b);
}

} // namespace Platform
