#pragma once
// Vertex lists (and, for the indexed kind, 16-bit index lists) kept in memory
// and mirrored in GPU buffers that the render device creates, fills and
// draws, with writers that place quads, rotated sprites and rectangles.
#include "Platform/GLSquare.h"
#include "Platform/QuadSpans.h"
#include "Render/Vertex.h"
#include "math/Color.h"
#include "math/Vector3.h"

#include <cstdint>
#include <vector>

namespace Render {

class VertexBuffer {
public:
    VertexBuffer() = default;
    VertexBuffer(const VertexBuffer& other);
    VertexBuffer& operator=(const VertexBuffer&) = delete;
    virtual ~VertexBuffer();

    virtual void Resize(int n);
    virtual void ResizeQuads(int n);
    virtual void SetQuad(int i, const math::Vector3& p1, const math::Vector3& p2, const math::Vector3& p3,
                         const math::Vector3& p4, const Color& c1, const Color& c2, const Color& c3, const Color& c4,
                         float uStart, float uEnd, float vStart, float vEnd);
    virtual void SetQuadColor(int i, const math::Vector3& p1, const math::Vector3& p2, const math::Vector3& p3,
                              const math::Vector3& p4, const Color& color, float uStart, float uEnd, float vStart,
                              float vEnd);
    virtual void SetRotatedRect(int i, float cx, float cy, float w, float h, float angle, const Color& color,
                                float uStart, float uEnd, float vStart, float vEnd);
    virtual void SetRotatedRectFullUv(int i, float cx, float cy, float w, float h, float angle, const Color& color);
    virtual void SetRect(int i, float x, float y, float w, float h, const Color& color);
    virtual void Upload(int count = 0);
    virtual void DrawVertices(int count = 0);

    void UploadAll();
    void SetVertices(const void* data);
    // Draws all vertices, faded by the current colour's alpha.
    void Draw();

    int GetVertexCount() const { return vertexCount; }
    const std::vector<Vertex>& GetVertices() const { return vertices; }
    std::vector<Vertex>& GetVertices() { return vertices; }
    bool IsNotUploaded() const { return notUploaded; }

    unsigned deviceBuffer = 0; // GPU buffer, set by the device
    Platform::QuadSpans deviceQuads; // the quads last uploaded to it, summarised by the device
    int deviceWhite = 0;             // of the vertices last uploaded, the first this many are opaque white
    // The quads last uploaded as upright squares of one picture rectangle
    // (uMin, vMin, uMax, vMax), when all of them are such: the device may draw
    // them as squares. Empty otherwise.
    std::vector<Platform::GLSquare> deviceSquares;
    float deviceSquareUv[4] = {0, 0, 0, 0};
    // The quads last uploaded as two triangles each, when they are few: the
    // device draws a few quads from memory, as it draws the pictures between
    // them. Empty otherwise.
    std::vector<Vertex> deviceTriangles;
    // Uploads of such quads are held back until a draw takes the buffer after
    // all: the first devicePending vertices of the buffer are not on the GPU
    // yet, and deviceUnsent holds them as uploaded.
    int devicePending = 0;
    std::vector<Vertex> deviceUnsent;

protected:
    // Writes quad i's four corners (BL, BR, TL, TR) in this class's layout.
    virtual void writeQuad(int i, const Vertex corners[4]);

    bool notUploaded = true;
    int vertexCount = 0;
    std::vector<Vertex> vertices;
};

class VertexBufferIndexed : public VertexBuffer {
public:
    VertexBufferIndexed() = default;
    ~VertexBufferIndexed() override;

    void ResizeQuads(int n) override;
    void SetRect(int i, float x, float y, float w, float h, const Color& color) override;
    void Upload(int count = 0) override;
    void DrawVertices(int count = 0) override;
    virtual void ResizeIndexed(int n, int m);
    virtual void Reset(int n, int m);

    void SetVertex(int j, float x, float y, float z, uint32_t argb, float u, float v);
    void SetIndex(int j, uint16_t value);
    void UploadIndices();
    void SetSprite(int i, float cx, float cy, float w, float h, float sx, float sy, float angle, const Color& color,
                   float uStart, float uEnd, float vStart, float vEnd);
    // How many vertices and indices the next upload and draw take (a batch
    // that fills only the first quads of a larger buffer); cut to what the
    // buffer holds.
    void SetDrawCounts(int vertices, int indices);

    int GetIndexCount() const { return indexCount; }
    const std::vector<uint16_t>& GetIndices() const { return indices; }
    bool IsQuadMode() const { return quadMode; }
    int GetQuadCount() const { return quadCount; }
    // How many indices an upload or a draw takes: quad count x 6 in quad mode.
    int UploadedIndexCount() const { return quadMode ? quadCount * 6 : indexCount; }

    unsigned deviceIndexBuffer = 0;
    int deviceQuadIndices = 0; // leading indices last uploaded that follow the quad pattern, counted by the device

protected:
    void writeQuad(int i, const Vertex corners[4]) override;

    int indexCount = 0;
    std::vector<uint16_t> indices;
    bool indicesNotUploaded = true;
    bool quadMode = false;
    int quadCount = 0;
};

// The process-wide buffer the particle systems draw their batches through;
// the device sizes it to 300 quads when it is created.
extern VertexBufferIndexed sharedIndexedBuffer;

} // namespace Render
