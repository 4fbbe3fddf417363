#pragma once
// What the quads of a 2D draw are like for sampling their picture. When each
// is an upright rectangle showing its picture upright, at the same number of
// units per texel, with its edges on texel edges and all corners at one
// fractional position, a transform that moves units one to one onto whole
// pixels puts every pixel centre on a texel centre. There filtered and
// unfiltered sampling give the same colour, and the device samples without
// filtering, which a software rasteriser does much faster.

#include "Platform/GLSquare.h"

namespace Platform {

struct QuadSpans {
    bool plain = false;                 // every quad as above (and at least one)
    int vertices = 0;                   // vertices summarised
    int perQuad = 0;                    // of them a quad: 4 or 6
    float fractionX = 0, fractionY = 0; // the corners' common fractional part
    float unitsX = 0, unitsY = 0;       // units a whole texture coordinate spans: width / u span
};

// Summarises count vertices of the 2D layout (position first, set 0 of the
// texture coordinates 16 bytes in, stride bytes apart), perQuad of them a quad:
// 4 (bottom left, bottom right, top left, top right) or 6 (the two triangles
// bottom left, bottom right, top left and top left, bottom right, top right).
QuadSpans summariseQuads(const void* vertices, int stride, int count, int perQuad);

// The same summary of upright squares (centre and side) whose coordinates
// run from uv[0], uv[1] at their smallest x and y to uv[2], uv[3] at their
// largest, as their quads would give it.
QuadSpans summariseSquares(const GLSquare* squares, int count, const float uv[4]);

// Whether every one of count vertices of the 2D layout (the ARGB colour 12
// bytes in, stride bytes apart) is opaque white: a stage that multiplies by
// the vertex colour then changes nothing, and the device leaves the colour
// out of the program, which a software rasteriser would interpolate for
// every pixel.
bool allOpaqueWhite(const void* vertices, int stride, int count);

// Whether v is a whole number, to well under a texel's worth of filtering.
bool isWhole(float v);

} // namespace Platform
