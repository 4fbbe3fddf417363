/*
 * Checks how Platform::summariseQuads reduces an array of textured quads to a plain flag with a
 * scale and a fraction. Test quads are written as rectangles with texture coordinates; corners()
 * expands them into vertices and summarise() hands these on with their size and count. The first
 * test runs one table in both corner layouts, and the second spoils single vertices of a good
 * quad.
 */
#include "Platform/QuadSpans.h"
#include "Render/Vertex.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Quad {
    float x0, y0, x1, y1, u0, v0, u1, v1;
};

Render::Vertex corner(float x, float y, float u, float v)
{
    Render::Vertex c;
    c.x = x;
    c.y = y;
    c.color = 0xFFFFFFFF;
    c.u = u;
    c.v = v;
    return c;
}

// Quads in the indexed layout (bottom left, bottom right, top left, top
// right) or as two triangles of six corners.
std::vector<Render::Vertex> corners(const std::vector<Quad>& quads, int perQuad)
{
    std::vector<Render::Vertex> out;
    for (const Quad& q : quads) {
        // Each x edge stays tied to its own u, so a quad with u0 = 1 and u1 = 0 comes out mirrored
        // while its corners keep their places.
        const Render::Vertex bl = corner(q.x0, q.y0, q.u0, q.v0), br = corner(q.x1, q.y0, q.u1, q.v0);
        const Render::Vertex tl = corner(q.x0, q.y1, q.u0, q.v1), tr = corner(q.x1, q.y1, q.u1, q.v1);
        if (perQuad == 4)
            out.insert(out.end(), {bl, br, tl, tr});
        else
            out.insert(out.end(), {bl, br, tl, tl, br, tr});
    }
    return out;
}

Platform::QuadSpans summarise(const std::vector<Render::Vertex>& v, int perQuad)
{
    return Platform::summariseQuads(v.data(), int(sizeof(Render::Vertex)), int(v.size()), perQuad);
}

} // namespace

TEST(QuadSpans, PlainWhenEveryQuadShowsItsPictureUprightAtOneScale)
{
    // The units are the quad's size divided by its texture span: a sprite from 0.5 to 16.5 showing
    // u 0 to 0.5 gives 16 / 0.5 = 32, with 0.5 as the fraction of its left edge.
    struct Case {
        const char* name;
        std::vector<Quad> quads;
        bool plain;
        float fractionX, unitsX, unitsY;
    } cases[] = {
        {"one 32 x 16 picture on whole units", {{10, 20, 42, 36, 0, 0, 1, 1}}, true, 0, 32, 16},
        {"sprites of a sheet, half a unit in", {{0.5f, 0, 16.5f, 16, 0, 0, 0.5f, 1}, {100.5f, 3, 116.5f, 19, 0.5f, 0, 1, 1}},
         true, 0.5f, 32, 16},
        {"a mirrored picture", {{10, 20, 42, 36, 1, 0, 0, 1}}, true, 0, 32, 16},
        {"corners at two fractions", {{0, 0, 16, 16, 0, 0, 1, 1}, {20.25f, 0, 36.25f, 16, 0, 0, 1, 1}}, false, 0, 0, 0},
        {"two scales", {{0, 0, 16, 16, 0, 0, 1, 1}, {20, 0, 52, 16, 0, 0, 1, 1}}, false, 0, 0, 0},
        {"edges between texels", {{0, 0, 16, 16, 0.1f, 0, 1.1f, 1}}, false, 0, 0, 0},
        {"a stretched single texel column", {{0, 0, 16, 16, 0.5f, 0, 0.5f, 1}}, false, 0, 0, 0},
        {"only quads that cover nothing", {{5, 5, 5, 9, 0, 0, 1, 1}}, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        for (int perQuad : {4, 6}) {
            SCOPED_TRACE(std::string(c.name) + (perQuad == 4 ? ", four corners" : ", six corners"));
            const Platform::QuadSpans q = summarise(corners(c.quads, perQuad), perQuad);
            EXPECT_EQ(q.plain, c.plain);
            if (c.plain) {
                EXPECT_FLOAT_EQ(q.fractionX, c.fractionX);
                EXPECT_FLOAT_EQ(q.unitsX, c.unitsX);
                EXPECT_FLOAT_EQ(q.unitsY, c.unitsY);
                // This counts corners, not quads: the two sprites of the sheet give 8 or 12.
                EXPECT_EQ(q.vertices, int(c.quads.size()) * perQuad);
                EXPECT_EQ(q.perQuad, perQuad);
            }
        }
    }
}

TEST(QuadSpans, TurnedOrUnpairedCornersAreNotPlain)
{
    // The quad is 32 x 32, so the turned copy below keeps the same scale both ways and has its
    // orientation alone against it.
    std::vector<Render::Vertex> v = corners({{10, 20, 42, 52, 0, 0, 1, 1}}, 4);
    EXPECT_TRUE(summarise(v, 4).plain);
    // turned a quarter: the picture's u runs up the quad
    std::vector<Render::Vertex> turned = v;
    turned[1].u = 0;
    turned[1].v = 1;
    turned[2].u = 1;
    turned[2].v = 0;
    EXPECT_FALSE(summarise(turned, 4).plain);
    // rotated a little: the bottom edge is not level
    std::vector<Render::Vertex> tilted = v;
    tilted[1].y += 0.25f;
    EXPECT_FALSE(summarise(tilted, 4).plain);
    // six corners whose triangles do not share the diagonal
    std::vector<Render::Vertex> six = corners({{10, 20, 42, 52, 0, 0, 1, 1}}, 6);
    // Index 4 is the second triangle's bottom right; with the top right copied over it, the
    // triangle no longer touches that end of the diagonal.
    six[4] = six[5];
    EXPECT_FALSE(summarise(six, 6).plain);
    // counts that are not whole quads
    EXPECT_FALSE(Platform::summariseQuads(v.data(), int(sizeof(Render::Vertex)), 3, 4).plain);
    // A null array is refused even though its count of 4 is a whole quad.
    EXPECT_FALSE(Platform::summariseQuads(nullptr, int(sizeof(Render::Vertex)), 4, 4).plain);
}
