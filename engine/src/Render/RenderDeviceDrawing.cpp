// The render device's drawing: immediate primitives and the vertex buffers.
#include "Render/RenderDeviceImpl.h"

#include "Core/Log.h"
#include "Render/DeviceErrors.h"
#include "Render/Vertex.h"
#include "Render/VertexBuffer.h"

#include <algorithm>

namespace Render {

namespace {

// The quads of four corners each (smallest x and y, largest x, largest y,
// both largest: the order the buffers write) as upright squares of one colour
// each, all showing one rectangle of the picture; out is left empty when any
// quad is not such.
void uprightSquares(const Vertex* v, int quads, std::vector<SquareSprite>& out, float uv[4])
{
    out.clear();
    for (int q = 0; q < quads; ++q, v += 4) {
        const float side = v[1].x - v[0].x;
        const bool square = side > 0 && v[2].y - v[0].y == side && v[1].y == v[0].y && v[3].y == v[2].y &&
                            v[2].x == v[0].x && v[3].x == v[1].x && v[0].z == 0 && v[1].z == 0 && v[2].z == 0 &&
                            v[3].z == 0 && v[1].color == v[0].color && v[2].color == v[0].color &&
                            v[3].color == v[0].color && v[2].u == v[0].u && v[3].u == v[1].u && v[1].v == v[0].v &&
                            v[3].v == v[2].v;
        if (!square || (q > 0 && (v[0].u != uv[0] || v[0].v != uv[1] || v[1].u != uv[2] || v[2].v != uv[3]))) {
            out.clear();
            return;
        }
        if (q == 0) {
            uv[0] = v[0].u;
            uv[1] = v[0].v;
            uv[2] = v[1].u;
            uv[3] = v[2].v;
        }
        SquareSprite s;
        s.x = v[0].x + side / 2;
        s.y = v[0].y + side / 2;
        s.side = side;
        s.argb = v[0].color;
        out.push_back(s);
    }
}

// The quads of four corners each as two triangles each (bottom left, bottom
// right, top left; top left, bottom right, top right): the corners the quad
// pattern of indices takes, in the order a draw from memory reads quads.
void asTriangles(const Vertex* v, int quads, std::vector<Vertex>& out)
{
    out.clear();
    static const int order[6] = {0, 1, 2, 2, 1, 3};
    for (int q = 0; q < quads; ++q, v += 4)
        for (int k : order)
            out.push_back(v[k]);
}

} // namespace


namespace {

using Platform::GLPrimitive;

Render::Vertex vertex(const math::Vector3& p, uint32_t c, float u, float v)
{
    Render::Vertex out;
    out.x = p.x;
    out.y = p.y;
    out.z = p.z;
    out.color = c;
    out.u = u;
    out.v = v;
    return out;
}

} // namespace

void RenderDeviceImpl::drawImmediate(GLPrimitive primitive, int uvSets, const void* vertices, int count)
{
    Platform::VertexLayout layout;
    layout.uvSets = uvSets;
    gl_.draw(state_, primitive, layout, vertices, count);
}

void RenderDeviceImpl::DrawLine(const math::Vector3& a, const math::Vector3& b)
{
    Vertex v[2] = {vertex(a, color_, 0, 0), vertex(b, color_, 1, 1)};
    drawImmediate(GLPrimitive::Lines, 1, v, 2);
}

void RenderDeviceImpl::DrawQuad(const math::Vector3& p1, const math::Vector3& p2, const math::Vector3& p3,
                                const math::Vector3& p4, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                                float uStart, float uEnd, float vStart, float vEnd)
{
    Vertex v[4] = {vertex(p1, c1, uStart, vStart), vertex(p2, c2, uEnd, vStart), vertex(p3, c3, uStart, vEnd),
                   vertex(p4, c4, uEnd, vEnd)};
    drawImmediate(GLPrimitive::TriangleStrip, 1, v, 4);
}

void RenderDeviceImpl::DrawQuadUvPoints(const math::Vector3& p1, const math::Vector3& p2, const math::Vector3& p3,
                                        const math::Vector3& p4, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                                        const FPoint& uv1, const FPoint& uv2, const FPoint& uv3, const FPoint& uv4)
{
    Vertex v[4] = {vertex(p1, c1, uv1.x, uv1.y), vertex(p2, c2, uv2.x, uv2.y), vertex(p3, c3, uv3.x, uv3.y),
                   vertex(p4, c4, uv4.x, uv4.y)};
    drawImmediate(GLPrimitive::TriangleStrip, 1, v, 4);
}

void RenderDeviceImpl::DrawTriangle(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& uv1,
                                    const FPoint& uv2, const FPoint& uv3)
{
    if ((color_ >> 24) == 0)
        return;
    Vertex v[3] = {vertex(p1.ToVector3(), color_, uv1.x, uv1.y), vertex(p2.ToVector3(), color_, uv2.x, uv2.y),
                   vertex(p3.ToVector3(), color_, uv3.x, uv3.y)};
    drawImmediate(GLPrimitive::Triangles, 1, v, 3);
}

void RenderDeviceImpl::DrawTriangleUv2(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& a1,
                                       const FPoint& a2, const FPoint& a3, const FPoint& b1, const FPoint& b2,
                                       const FPoint& b3)
{
    if ((color_ >> 24) == 0)
        return;
    const FPoint* p[3] = {&p1, &p2, &p3};
    const FPoint* a[3] = {&a1, &a2, &a3};
    const FPoint* b[3] = {&b1, &b2, &b3};
    Vertex2Uv v[3];
    for (int i = 0; i < 3; ++i) {
        v[i].x = p[i]->x;
        v[i].y = p[i]->y;
        v[i].color = color_;
        v[i].u = a[i]->x;
        v[i].v = a[i]->y;
        v[i].u2 = b[i]->x;
        v[i].v2 = b[i]->y;
    }
    drawImmediate(GLPrimitive::Triangles, 2, v, 3);
}

void RenderDeviceImpl::DrawTriangleColors(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& uv1,
                                          const FPoint& uv2, const FPoint& uv3, uint32_t c1, uint32_t c2,
                                          uint32_t c3)
{
    Vertex v[3] = {vertex(p1.ToVector3(), c1, uv1.x, uv1.y), vertex(p2.ToVector3(), c2, uv2.x, uv2.y),
                   vertex(p3.ToVector3(), c3, uv3.x, uv3.y)};
    drawImmediate(GLPrimitive::Triangles, 1, v, 3);
}

void RenderDeviceImpl::DrawQuadStrip(const Vertex* v) { drawImmediate(GLPrimitive::TriangleStrip, 1, v, 4); }
void RenderDeviceImpl::DrawQuadStripUv2(const Vertex2Uv* v) { drawImmediate(GLPrimitive::TriangleStrip, 2, v, 4); }
void RenderDeviceImpl::DrawQuadStripUv3(const Vertex3Uv* v) { drawImmediate(GLPrimitive::TriangleStrip, 3, v, 4); }

void RenderDeviceImpl::DrawTriangles(const Vertex* v, int count)
{
    if (count >= 3)
        drawImmediate(GLPrimitive::Triangles, 1, v, count / 3 * 3);
}

void RenderDeviceImpl::DrawStrip(const std::vector<Vertex>& v)
{
    state_.depthTest = true;
    state_.depthLessEqual = true;
    if (v.size() >= 3)
        drawImmediate(GLPrimitive::TriangleStrip, 1, v.data(), int(v.size()));
}

void RenderDeviceImpl::DrawFan(const std::vector<Vertex>& v)
{
    state_.depthTest = true;
    state_.depthLessEqual = true;
    if (v.size() >= 3)
        drawImmediate(GLPrimitive::TriangleFan, 1, v.data(), int(v.size()));
}

// ---------------------------------------------------------------- vertex buffers

// GL reports no reason for a failed buffer; the log names it as running out of
// video memory, with that condition's result code.
void RenderDeviceImpl::CreateVertexBuffer(VertexBuffer& b, int count)
{
    ReleaseVertexBuffer(b);
    if (count <= 0 || !ready())
        return;
    b.deviceBuffer = gl_.createBuffer(size_t(count) * sizeof(Vertex), false);
    if (!b.deviceBuffer)
        Core::globalLog.Error("couldn't create vertex buffer: " + std::to_string(kOutOfVideoMemory));
}

void RenderDeviceImpl::CreateIndexBuffer(VertexBufferIndexed& b, int count)
{
    ReleaseIndexBuffer(b);
    if (count <= 0 || !ready())
        return;
    b.deviceIndexBuffer = gl_.createBuffer(size_t(count) * sizeof(uint16_t), true);
}

void RenderDeviceImpl::UploadVertices(VertexBuffer& b, int count)
{
    int n = b.GetVertexCount();
    if (count <= 0 || count > n)
        count = n;
    if (b.deviceBuffer && count > 0) {
        // What the buffer now holds, for the draws that sample its pictures.
        const int perQuad = dynamic_cast<const VertexBufferIndexed*>(&b) ? 4 : 6;
        b.deviceQuads = Platform::summariseQuads(b.GetVertices().data(), int(sizeof(Vertex)), count, perQuad);
        b.deviceWhite = Platform::allOpaqueWhite(b.GetVertices().data(), int(sizeof(Vertex)), count) ? count : 0;
        b.deviceSquares.clear();
        b.deviceTriangles.clear();
        if (perQuad == 4 && count / 4 <= RenderDeviceImpl::kQuadsFromMemory)
            asTriangles(b.GetVertices().data(), count / 4, b.deviceTriangles);
        else if (perQuad == 4)
            uprightSquares(b.GetVertices().data(), count / 4, b.deviceSquares, b.deviceSquareUv);
        // A few whole quads are drawn from memory: the buffer gets them only
        // if a draw takes it (indices of another pattern). Sending each batch
        // of a particle system there as well costs the driver about as much
        // as drawing it.
        const Vertex* v = b.GetVertices().data();
        if (count % 4 == 0 && !b.deviceTriangles.empty()) {
            if (b.deviceUnsent.size() < size_t(count))
                b.deviceUnsent.resize(size_t(count));
            std::copy(v, v + count, b.deviceUnsent.begin());
            b.devicePending = std::max(b.devicePending, count);
        } else {
            if (b.devicePending > count)
                sendPendingVertices(b); // (their end lies past this upload)
            gl_.uploadBuffer(b.deviceBuffer, false, 0, v, size_t(count) * sizeof(Vertex));
            b.devicePending = 0;
        }
    }
}

void RenderDeviceImpl::sendPendingVertices(VertexBuffer& b)
{
    if (b.devicePending <= 0)
        return;
    gl_.uploadBuffer(b.deviceBuffer, false, 0, b.deviceUnsent.data(), size_t(b.devicePending) * sizeof(Vertex));
    b.devicePending = 0;
}

void RenderDeviceImpl::UploadIndices(VertexBufferIndexed& b)
{
    int n = b.UploadedIndexCount();
    // A batch that grows again in quad mode finds the same pattern on the GPU
    // already: sent again, it would only make the driver take up the indices anew.
    if (b.IsQuadMode() && n <= b.deviceQuadIndices)
        return;
    if (b.deviceIndexBuffer && n > 0) {
        const std::vector<uint16_t>& indices = b.GetIndices();
        gl_.uploadBuffer(b.deviceIndexBuffer, true, 0, indices.data(), size_t(n) * sizeof(uint16_t));
        int quads = 0;
        for (; 6 * quads + 6 <= n; ++quads) {
            const uint16_t* x = &indices[size_t(6) * quads];
            const int a = 4 * quads;
            if (x[0] != a || x[1] != a + 1 || x[2] != a + 2 || x[3] != a + 1 || x[4] != a + 3 || x[5] != a + 2)
                break;
        }
        b.deviceQuadIndices = 6 * quads;
    }
}

void RenderDeviceImpl::ReleaseVertexBuffer(VertexBuffer& b)
{
    gl_.deleteBuffer(b.deviceBuffer);
    b.deviceBuffer = 0;
    b.deviceQuads = Platform::QuadSpans();
    b.deviceWhite = 0;
    b.deviceSquares.clear();
    b.deviceTriangles.clear();
    b.devicePending = 0;
    b.deviceUnsent.clear();
}

void RenderDeviceImpl::ReleaseIndexBuffer(VertexBufferIndexed& b)
{
    gl_.deleteBuffer(b.deviceIndexBuffer);
    b.deviceIndexBuffer = 0;
    b.deviceQuadIndices = 0;
}

void RenderDeviceImpl::DrawVertexBuffer(VertexBuffer& b, int count)
{
    int n = b.GetVertexCount();
    if (count <= 0 || count > n)
        count = n;
    Platform::VertexLayout layout;
    const int drawn = count / 3 * 3;
    const Platform::QuadSpans& quads = b.deviceQuads;
    const bool knownQuads = quads.perQuad == 6 && drawn <= quads.vertices;
    gl_.drawBuffers(state_, GLPrimitive::Triangles, layout, b.deviceBuffer, drawn, 0, 0, false,
                    knownQuads ? &quads : nullptr, drawn <= b.deviceWhite);
}

void RenderDeviceImpl::DrawIndexedVertexBuffer(VertexBufferIndexed& b)
{
    Platform::VertexLayout layout;
    int n = b.UploadedIndexCount();
    const int drawn = n / 3 * 3;
    const Platform::QuadSpans& quads = b.deviceQuads;
    // Indices of the quad pattern: the draw takes the first squares quads.
    const bool patternQuads = drawn % 6 == 0 && drawn <= b.deviceQuadIndices;
    const bool knownQuads = patternQuads && quads.perQuad == 4 && drawn / 6 * 4 <= quads.vertices;
    const int squares = drawn / 6;
    if (patternQuads && squares > 0 && size_t(6) * size_t(squares) <= b.deviceTriangles.size()) {
        gl_.draw(state_, GLPrimitive::Triangles, layout, b.deviceTriangles.data(), 6 * squares);
        return;
    }
    if (knownQuads && squares > 0 && squares <= int(b.deviceSquares.size())) {
        // (the corners and coordinates are those drawn: nothing to adjust)
        if (gl_.drawSquares(state_, b.deviceSquares.data(), squares, b.deviceSquareUv))
            return;
    }
    sendPendingVertices(b);
    gl_.drawBuffers(state_, GLPrimitive::Triangles, layout, b.deviceBuffer, b.GetVertexCount(),
                    b.deviceIndexBuffer, drawn, false, knownQuads ? &quads : nullptr,
                    b.GetVertexCount() <= b.deviceWhite);
}

bool RenderDeviceImpl::DrawSquares(const SquareSprite* squares, int count, float uMin, float vMin, float uMax,
                                   float vMax)
{
    // A picture kept in a larger texture moves its quads' corners as well as
    // their coordinates (AdjustRectUv); such squares go as quads.
    if (DeviceTexture* t = GetBoundTexture())
        if (t->needsUvScale())
            return false;
    const float uv[4] = {uMin, vMin, uMax, vMax};
    return gl_.drawSquares(state_, squares, count, uv);
}

} // namespace Render
