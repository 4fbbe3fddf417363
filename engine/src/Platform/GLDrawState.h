#pragma once
// What a draw of the OpenGL device depends on: the fixed-function state of
// the engine (blend factors, texture stages and their combine operations,
// alpha test, fog, clip planes, depth, culling), the vertex layout of 2D
// draws, and what a mesh draw adds (vertex kind, material, lights, blending).
#include <cstdint>

namespace Platform {

enum class GLBlend : uint8_t { Zero, One, SrcColor, InvSrcColor, SrcAlpha, InvSrcAlpha, DestColor, InvDestColor, DestAlpha, InvDestAlpha };

// Operation of one texture stage, for colour or alpha.
enum class StageOp : uint8_t { Disable, SelectArg1, SelectArg2, Modulate, Add, Subtract, BlendDiffuseAlpha, BlendTextureAlpha };
// Operand of a stage: the previous stage's result, the stage's texture (or
// its complement), the vertex colour, the texture factor.
enum class StageArg : uint8_t { Current, Texture, InvTexture, Diffuse, Factor };

enum class GLPrimitive : uint8_t { Points, Lines, LineStrip, Triangles, TriangleStrip, TriangleFan };

// What a texture name is bound as.
enum class GLTextureKind : uint8_t { Flat, Cube, Volume };

struct StageState {
    StageOp colorOp = StageOp::Disable;
    StageArg colorArg1 = StageArg::Texture;
    StageArg colorArg2 = StageArg::Current;
    StageOp alphaOp = StageOp::Disable;
    StageArg alphaArg1 = StageArg::Texture;
    StageArg alphaArg2 = StageArg::Current;
    unsigned texture = 0;   // GL texture name; 0 samples as opaque white
    GLTextureKind kind = GLTextureKind::Flat; // cube and volume textures serve data programs only
    bool clamp = false;     // clamp to edge, else repeat
    bool linear = true;     // linear filtering, else nearest
    int width = 0, height = 0; // of the flat texture, in texels
    int coordSet = 0;       // 0..2 the vertex's UV sets, 3 the camera-space position
    bool projected = false; // divide the transformed coordinates by w
    float texMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// Everything a draw depends on. The render device keeps one and hands it to
// every draw; matrices are row-vector, translation in the fourth row.
struct DrawState {
    static constexpr int kStages = 3;
    static constexpr int kClipPlanes = 6;
    float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    StageState stages[kStages];
    uint32_t textureFactor = 0xFFFFFFFF; // ARGB
    bool blend = true;
    GLBlend srcBlend = GLBlend::SrcAlpha;
    GLBlend dstBlend = GLBlend::InvSrcAlpha;
    int alphaRef = 0;                    // 0: no alpha test; else pass alpha >= ref / 255
    bool fog = false;
    int fogMode = 3;                     // 1 exp, 2 exp squared, 3 linear, other none
    bool fogPerVertex = false;           // distance from the view-space z, else from the depth
    float fogStart = 0.0f, fogEnd = 1.0f, fogDensity = 1.0f;
    uint32_t fogColor = 0xFF012F8D;      // ARGB
    bool colorWrite[4] = {true, true, true, true}; // r, g, b, a
    bool depthTest = false;
    bool depthWrite = false;
    bool depthLessEqual = true;          // else "less"
    bool cullClockwise = false;
    int clipPlaneCount = 0;
    float clipPlanes[kClipPlanes][4] = {};
};

// Everything of two states that a draw depends on, the world matrix aside:
// quads of such states may be drawn in one call, moved by their matrices
// beforehand, and share one program.
bool sameApartFromWorld(const DrawState& a, const DrawState& b);

// Vertex layout of a draw: position, ARGB colour, then uvSets pairs of floats.
struct VertexLayout {
    int uvSets = 1; // 0..3
    int stride() const { return 16 + 8 * uvSets; }
};

// What a mesh draw adds to the draw state: its vertex kind, the material and
// lights of the lighting equation, and the world matrices of vertex blending.
struct MeshLight {
    int type = 0; // 0 point, 1 spot, 2 directional
    float position[3] = {0, 0, 0};
    float direction[3] = {0, 0, 1};
    float ambient[4] = {0, 0, 0, 0};
    float diffuse[4] = {0, 0, 0, 0};
    float range = 0.0f;
    float attenuation[3] = {1, 0, 0};
    float innerCone = 0.0f, outerCone = 0.0f, falloff = 1.0f;
};

struct MeshState {
    static constexpr int kLights = 8;
    static constexpr int kBlendMatrices = 64;
    int vertexKind = 0; // 0 {pos, normal, uv}, 1 {pos, 3 weights, 4 indices, normal, uv}, 2 the same with 4 weights
    bool lighting = false;
    float ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    float diffuse[4] = {1, 1, 1, 1};
    float emissive[4] = {0, 0, 0, 1};
    int lightCount = 0;
    MeshLight lights[kLights];
    bool blending = false;
    int blendMatrixCount = 0;
    const float* blendMatrices = nullptr; // 16 floats each, row-vector
    uint32_t colorFactor = 0xFFFFFFFF;    // ARGB the vertex colour is multiplied by
};

} // namespace Platform
