#pragma once
// The OpenGL 3.3 core drawing device under the render device: textures,
// render targets, buffers and draws with the fixed-function state of the
// engine (blend factors, texture stages and their combine operations, alpha
// test, fog, clip planes), which it turns into a small cache of GLSL programs
// keyed by that state. It works on whatever context is current; coordinates
// in its interface follow the engine's convention: viewports and read-back
// count rows from the top, and texel row 0 of a render target is the top of
// what was drawn into it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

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
// How the pixels handed to createTextureImages are stored.
enum class GLPixelLayout : uint8_t { Bgra8, Dxt1, Dxt3, Dxt5 };

// One image of a texture: a mip level of a flat texture, of one cube face or
// of a whole volume (depth slices one after another).
struct GLTextureImage {
    int width = 0, height = 0, depth = 1;
    const void* data = nullptr;
    size_t size = 0;
};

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

class GLShaderProgram;

struct GLTarget {
    unsigned framebuffer = 0;
    unsigned texture = 0;
    unsigned depth = 0;
    int width = 0, height = 0;
    bool alpha = true;
};

class GLDevice {
public:
    GLDevice() = default;
    ~GLDevice();
    GLDevice(const GLDevice&) = delete;
    GLDevice& operator=(const GLDevice&) = delete;

    // Loads the entry points and sets up the objects of the context that is
    // current. False, with error() saying why, when GL 3.3 is not available.
    bool init();
    // Deletes the device's own objects (programs, streaming buffers).
    void shutdown();
    bool isReady() const { return ready_; }
    const std::string& error() const { return error_; }

    // Loads the entry points only: a worker thread with a second, shared
    // context current calls this once before it creates textures.
    static bool loadEntryPoints(std::string* error);
    static bool loadEntryPoints(std::string* error, bool reload);

    std::string vendor() const;
    std::string renderer() const;
    std::string version() const;
    int maxTextureSize() const;
    int maxTextureUnits() const;

    // Textures: BGRA bytes, row 0 first; alpha false keeps alpha at 255 when sampled.
    unsigned createTexture(int width, int height, bool alpha, const void* bgra = nullptr);
    void updateTexture(unsigned texture, int x, int y, int width, int height, const void* bgra, int pitchBytes = 0);
    void deleteTexture(unsigned texture);
    // Reads a whole texture back as BGRA, row 0 first.
    bool readTexture(unsigned texture, int width, int height, std::vector<uint8_t>& bgra);
    // Whether the driver takes DXT blocks (GL_EXT_texture_compression_s3tc).
    bool supportsBlockCompression() const { return s3tc_; }
    // A texture of any kind from its images: levels of face 0 first, then
    // of face 1 and so on (six faces for a cube, one otherwise). Block
    // layouts need block compression and are not taken for volumes. 0 on
    // failure.
    unsigned createTextureImages(GLTextureKind kind, GLPixelLayout layout, bool alpha, int levels,
                                 const std::vector<GLTextureImage>& images);
    // One level of a texture (of one cube face) read back as BGRA with its size;
    // a volume level comes as its slices one after another.
    bool readTextureImage(unsigned texture, GLTextureKind kind, int face, int level, std::vector<uint8_t>& bgra,
                          int& width, int& height, int& depth);

    // Render targets: a colour texture with an optional depth buffer.
    bool createTarget(GLTarget& target, int width, int height, bool alpha, bool depth);
    void deleteTarget(GLTarget& target);
    // Draws go to this target from now on; nullptr returns to the back buffer
    // of the given size.
    void bindTarget(const GLTarget* target);
    void setBackBufferSize(int width, int height);
    int surfaceWidth() const { return surfaceW_; }
    int surfaceHeight() const { return surfaceH_; }
    bool drawingToTarget() const { return target_ != nullptr; }

    // Buffers of vertices (index false) or 16/32-bit indices (index true).
    unsigned createBuffer(size_t bytes, bool index);
    bool uploadBuffer(unsigned buffer, bool index, size_t offset, const void* data, size_t bytes);
    void deleteBuffer(unsigned buffer);

    // Viewport and scissor in pixels, y counted from the top of the surface.
    void setViewport(int x, int y, int width, int height);
    void setScissor(bool on, int x = 0, int y = 0, int width = 0, int height = 0);
    void clear(bool color, uint32_t argb, bool depth, float depthValue, bool stencil = false, int stencilValue = 0);

    // Immediate draw from memory.
    void draw(const DrawState& state, GLPrimitive primitive, const VertexLayout& layout,
              const void* vertices, int vertexCount,
              const void* indices = nullptr, int indexCount = 0, bool indices32 = false);
    // Draw from buffers made by createBuffer (indexBuffer 0: not indexed).
    void drawBuffers(const DrawState& state, GLPrimitive primitive, const VertexLayout& layout,
                     unsigned vertexBuffer, int vertexCount,
                     unsigned indexBuffer = 0, int indexCount = 0, bool indices32 = false);

    // Draw mesh buffers (vertex kinds of MeshState) with the device's own
    // lighting programs, or with a data program when one is given; that
    // program reads its uniforms from the register files (four floats each).
    void drawMesh(const DrawState& state, const MeshState& mesh, GLPrimitive primitive, unsigned vertexBuffer,
                  int vertexCount, unsigned indexBuffer, int indexCount, bool indices32,
                  GLShaderProgram* program = nullptr, const float* vertexRegisters = nullptr, int vertexRegisterCount = 0,
                  const float* pixelRegisters = nullptr, int pixelRegisterCount = 0);

    // Pixels of the current surface as BGRA, rows from the top, (x, y) the top-left.
    bool readPixels(int x, int y, int width, int height, std::vector<uint8_t>& bgra);
    // Shows the back buffer in the window (its native handle).
    void present(void* nativeWindow);
    void finish();

    // Number of programs built so far (the state-keyed cache).
    size_t programCount() const { return programs_.size(); }

private:
    struct Program {
        unsigned id = 0;
        int world = -1, viewProj = -1, view = -1, texMat = -1, pixel = -1, clip = -1, clipCount = -1;
        int factor = -1, alphaRef = -1, fog = -1, fogColor = -1;
        // mesh programs only
        int blend = -1, matAmbient = -1, matDiffuse = -1, matEmissive = -1, colorFactor = -1, lightCount = -1;
        int lightPos = -1, lightDir = -1, lightAmbient = -1, lightDiffuse = -1, lightAtten = -1, lightSpot = -1;
    };
    const Program* programFor(const DrawState& state, const MeshState* mesh = nullptr);
    void applyState(const DrawState& state, const Program& program);
    void applyRaster(const DrawState& state);
    void pixelAdjust(float out[3]) const;
    void bindMeshLayout(int vertexKind);
    void bindLayout(const VertexLayout& layout, const char* base);

    bool ready_ = false;
    std::string error_;
    unsigned vao_ = 0;
    unsigned meshVao_ = 0;
    unsigned streamVbo_ = 0, streamIbo_ = 0;
    size_t streamVboSize_ = 0, streamIboSize_ = 0;
    unsigned readFbo_ = 0;
    unsigned whiteTexture_ = 0;
    bool s3tc_ = false;
    GLTextureKind unitKinds_[DrawState::kStages] = {};
    std::map<std::string, Program> programs_;
    const GLTarget* target_ = nullptr;
    int backW_ = 0, backH_ = 0;
    int surfaceW_ = 0, surfaceH_ = 0;
    int viewport_[4] = {0, 0, 0, 0}; // as given, y from the top
};

} // namespace Platform
