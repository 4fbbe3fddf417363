#pragma once
// The OpenGL 3.3 core drawing device under the render device: textures,
// render targets, buffers and draws with the fixed-function state of the
// engine (blend factors, texture stages and their combine operations, alpha
// test, fog, clip planes), which it turns into a small cache of GLSL programs
// keyed by that state; the program in use, its uniforms and the vertex
// layout are sent again only when they change. It works on the context that
// was current at init (texture uploads on any context); coordinates
// in its interface follow the engine's convention: viewports and read-back
// count rows from the top, and texel row 0 of a render target is the top of
// what was drawn into it.
#include "Platform/GLDrawState.h"
#include "Platform/GLSquare.h"
#include "Platform/GLStatePrograms.h"
#include "Platform/QuadSpans.h"
#include "Platform/TexelAlpha.h"

#include <atomic>
#include <mutex>
#include <unordered_map>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace Platform {

// A 2D draw to the screen as the device makes it, handed to a recorder: the
// state and what the device made of it for the first stage (its picture, the
// sampling it chose, the blend factors as GL's), the primitive, the vertices
// in the 2D layout and, when indexed, the indices. A benchmark records a
// frame this way and replays it through bare OpenGL, the floor its frame is
// measured against.
struct RecordedDraw {
    const DrawState* state = nullptr;
    GLPrimitive primitive = GLPrimitive::Triangles;
    VertexLayout layout;
    const void* vertices = nullptr;
    int vertexCount = 0;
    const void* indices = nullptr;
    int indexCount = 0;
    bool indices32 = false;
    unsigned texture = 0;       // of the first stage, 0 none
    bool linear = false;        // sampled with filtering
    bool clamp = false;
    bool blend = false;
    unsigned srcFactor = 0, dstFactor = 0;
    int viewportWidth = 0, viewportHeight = 0;
    // The viewport the state's projection maps into (x, y of its top left
    // corner from the surface's, width, height): the one given, also while
    // the device draws points through its doubled one.
    int viewport[4] = {0, 0, 0, 0};
};

// GL's blend factor for the engine's.
unsigned GLBlendFactor(GLBlend b);

class DrawRecorder {
public:
    virtual ~DrawRecorder() = default;
    virtual void recorded(const RecordedDraw& draw) = 0;
};


class GLShaderProgram;

// How the pixels handed to createTextureImages are stored.
enum class GLPixelLayout : uint8_t { Bgra8, Dxt1, Dxt3, Dxt5 };

// One image of a texture: a mip level of a flat texture, of one cube face or
// of a whole volume (depth slices one after another).
struct GLTextureImage {
    int width = 0, height = 0, depth = 1;
    const void* data = nullptr;
    size_t size = 0;
};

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
    // Draw from buffers made by createBuffer (indexBuffer 0: not indexed);
    // quads, when given, summarise the quads the draw takes from them, and
    // whiteVertices says every vertex it takes is opaque white.
    void drawBuffers(const DrawState& state, GLPrimitive primitive, const VertexLayout& layout,
                     unsigned vertexBuffer, int vertexCount,
                     unsigned indexBuffer = 0, int indexCount = 0, bool indices32 = false,
                     const QuadSpans* quads = nullptr, bool whiteVertices = false);

    // Upright squares of the bound picture, drawn in order, the coordinates
    // of set 0 running from uv[0], uv[1] (at the squares' smallest x and y)
    // to uv[2], uv[3] (at their largest); as point sprites, those of a size
    // points do not take as quads. False, drawing nothing, when they cannot
    // be drawn so (a bound target, a viewport short of the whole screen or a
    // scissor, a transform that turns or stretches, stages with other
    // coordinates, clip planes, culling): the caller draws
    // them as quads.
    bool drawSquares(const DrawState& state, const GLSquare* squares, int count, const float uv[4]);
    // A vertex of the 2D layout with one set of coordinates.
    struct SquareVertex {
        float x, y, z;
        uint32_t argb;
        float u, v;
    };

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

    // Hands every later 2D draw to the screen to the recorder (null: none);
    // draws from buffers are read back for it.
    // Draws the quads kept back (see gatherQuad): every call of the device
    // that draws, reads, clears or changes what they would draw with makes it
    // first; the render device makes it before a present and at the end of a
    // frame. On the device's own thread only.
    void flushQuads();
    void setDrawRecorder(DrawRecorder* recorder)
    {
        flushQuads(); // the quads kept back belong to the recording they were drawn in
        recorder_ = recorder;
    }

    // Number of programs built so far (the state-keyed cache).
    size_t programCount() const { return programs_.size(); }

private:
    // exactStages: bit i set when stage i may sample without filtering
    // (texelsOnPixels), for the same picture.
    void applyState(const DrawState& state, GLStateProgram& program, unsigned exactStages = 0);
    void applyRaster(const DrawState& state, unsigned exactStages = 0);
    // Window pixels of a draw's positions: x = sx * x + ox, y = sy * y + oy.
    struct WindowPlacement {
        float sx = 0, sy = 0, ox = 0, oy = 0;
    };
    // The placement, when the state's transform and the viewport keep
    // positions upright and flat (x from x alone, y from y alone).
    bool placeOnWindow(const DrawState& state, WindowPlacement& out) const;
    // The stages whose picture the quads put texel for texel onto whole
    // pixels under the state's transform and the viewport (or the placement
    // already worked out from them).
    unsigned texelsOnPixels(const DrawState& state, const QuadSpans& quads) const;
    unsigned texelsOnPixels(const DrawState& state, const WindowPlacement& placed, const QuadSpans& quads) const;
    void enableClipDistances(int count);
    // The state a draw of `state` is made with: itself, or the same without
    // blending where its pixels' alpha (from its pictures as sampled,
    // exactStages as for applyState, white: every vertex opaque white) makes
    // blending change nothing (unblendedState). The copy lives until the next
    // call.
    const DrawState& drawnState(const DrawState& state, unsigned exactStages, bool white);
    // The program a draw of the state goes with: its own, or the one in use
    // where that gives the same pixels (GLStatePrograms::inUseAlike).
    GLStateProgram& programInUseOr(GLStateProgram& own, const DrawState& state, bool white, bool pointSprite = false);
    // The program a draw asked with `state` (whose program is `asked`) goes
    // with once drawnState has made it `drawn`: the asked one while the state
    // stayed as it was, else the drawn state's own, either of them giving way
    // to the one in use (programInUseOr). Null when it cannot be built.
    GLStateProgram* programToDraw(GLStateProgram& asked, const DrawState& state, const DrawState& drawn, bool white);
    // The alpha of stage i's picture as the stage samples it.
    TexelAlpha sampledAlpha(const StageState& stage, int i, unsigned exactStages);
    void forgetPicture(unsigned texture);
    void record(const DrawState& state, GLPrimitive primitive, const VertexLayout& layout, const void* vertices,
                int vertexCount, const void* indices, int indexCount, bool indices32, unsigned exactStages);
    void recordBuffers(const DrawState& state, GLPrimitive primitive, const VertexLayout& layout,
                       unsigned vertexBuffer, int vertexCount, unsigned indexBuffer, int indexCount, bool indices32,
                       unsigned exactStages);
    void pixelAdjust(float out[3]) const;
    void bindMeshLayout(int vertexKind);
    // Points the 2D attributes of the device's vertex array into the buffer.
    void bindLayout(const VertexLayout& layout, unsigned buffer);
    static void unpackArgb(uint32_t argb, float* rgba);
    static unsigned textureTarget(GLTextureKind kind);
    // Keeps a quad drawn from memory back to be drawn with the quads after it
    // in one call when they share everything but their world matrix; false
    // when the quad cannot wait (the caller draws it at once).
    // white: every vertex of the quad is opaque white (program leaves the
    // vertex colour out).
    // sameState: the state is that of the quads kept back apart from its
    // world matrix (sameApartFromWorld).
    bool gatherQuad(const DrawState& state, GLStateProgram& program, bool white, unsigned exactStages,
                    bool sameState, GLPrimitive primitive, const VertexLayout& layout, const void* vertices,
                    int vertexCount, const void* indices);
    // Whether a quad drawn with the program (white: its vertices opaque
    // white) may join the quads kept back.
    bool sameProgram(GLStateProgram& program, bool white);
    void drawGatheredQuads();
    // The guard band of drawSquares: the viewport doubled around its middle
    // (the one given kept in guardSaved_). Left by flushQuads and by every
    // draw.
    void enterGuardBand();
    void leaveGuardBand();
    // Points take their size from the program (point sprites) or are one
    // pixel (every other program).
    void pointSizeFromProgram(bool on);
    // Sends the vertices (and indices) through the stream buffers and draws
    // them under the state applied last.
    void streamDraw(GLPrimitive primitive, const VertexLayout& layout, const void* vertices, int vertexCount,
                    const void* indices, int indexCount, bool indices32);

    bool ready_ = false;
    std::string error_;
    unsigned vao_ = 0;
    unsigned meshVao_ = 0;
    unsigned streamVbo_ = 0, streamIbo_ = 0;
    size_t streamVboSize_ = 0, streamIboSize_ = 0;
    unsigned readFbo_ = 0;
    unsigned whiteTexture_ = 0;
    float maxPointSize_ = 0; // of point sprites, in pixels
    int maxViewport_[2] = {0, 0};
    bool scissorOn_ = false;
    int scissor_[4] = {0, 0, 0, 0};   // as given, y from the top
    bool guardBand_ = false;
    int guardSaved_[4] = {0, 0, 0, 0}; // the viewport given, while the band is up
    bool programPointSize_ = false; // GL_PROGRAM_POINT_SIZE on: only point sprites' programs draw points
    // Scratch of drawSquares: the run being drawn, and its points as quads
    // for the recorder.
    std::vector<SquareVertex> squareRun_, squareQuads_;
    bool s3tc_ = false;
    // The alpha of the flat pictures made from texels given (createTexture),
    // kept up to date by updateTexture; textures are made on worker threads
    // too.
    struct PictureAlpha {
        int width = 0, height = 0;
        bool hasAlpha = true; // else sampled as 1 whatever it is given
        TexelAlpha alpha = TexelAlpha::Any;
    };
    std::mutex pictureAlphaMutex_;
    std::unordered_map<unsigned, PictureAlpha> pictureAlpha_;
    DrawState unblended_; // drawnState's copy
    GLTextureKind unitKinds_[DrawState::kStages] = {};
    GLStatePrograms programs_;
    const GLTarget* target_ = nullptr;
    int backW_ = 0, backH_ = 0;
    int surfaceW_ = 0, surfaceH_ = 0;
    int viewport_[4] = {0, 0, 0, 0}; // as given, y from the top
    int clipDistances_ = -1;         // clip distances enabled; -1 not known
    unsigned currentProgram_ = 0;    // the state program in use; 0 another or none
    // The buffer the 2D attributes point into (0 none); a buffer may be
    // deleted on a worker thread whose context shares the names.
    std::atomic<unsigned> layoutBuffer_{0};
    int layoutUvSets_ = -1;
    DrawRecorder* recorder_ = nullptr;
    // The quads kept back by gatherQuad, each moved by its world matrix into
    // one list of triangles drawn under the first one's state with no world
    // matrix. The thread the device was made on, the only one that draws.
    struct PendingQuads {
        DrawState state;
        // The run's programs without and with the vertex colour (null until
        // needed): opaque white quads and coloured ones of one state share a
        // run, drawn with the colour unless every quad is opaque white.
        GLStateProgram* white = nullptr;
        GLStateProgram* coloured = nullptr;
        bool allWhite = true;
        unsigned exactStages = 0;
        VertexLayout layout;
        // Every quad as two triangles, moved: the first 6 x quads vertices;
        // the room after them is kept for the next runs.
        std::vector<unsigned char> triangles;
        int quads = 0;
    } pending_;
    std::thread::id owner_;
};

} // namespace Platform
