/*
 * Keeps vertices and indices in memory, turns rectangles, sprites and free quads into them, and
 * passes them to the render device for upload and drawing. The placing methods work out four
 * corners and hand them to the virtual writeQuad, which stores six vertices in the plain buffer
 * and four shared ones in the indexed buffer. Size the buffer first, then write, upload and draw.
 * Writing vertices does not raise notUploaded, so after a change to a buffer already uploaded the
 * caller uploads again. Without a device the memory side still works and the GPU steps are
 * skipped.
 */
#include "Render/VertexBuffer.h"

#include "Render/RenderDeviceInterface.h"
#include "math/FRect.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Render {

namespace {

Vertex corner(float x, float y, float z, uint32_t argb, float u, float v)
{
    Vertex c;
    c.x = x;
    c.y = y;
    c.z = z;
    c.color = argb;
    c.u = u;
    c.v = v;
    return c;
}

// Corners of a w x h rectangle around (cx, cy), offsets scaled by (sx, sy)
// and turned by angle, the UV rectangle first corrected by the bound texture.
void rotatedCorners(Vertex out[4], float cx, float cy, float w, float h, float sx, float sy, float angle,
                    uint32_t argb, float uStart, float uEnd, float vStart, float vEnd)
{
    FRect rect(cx - w / 2, cx + w / 2, cy - h / 2, cy + h / 2);
    FRect uv(uStart, uEnd, vStart, vEnd);
    if (device)
        device->AdjustRectUv(rect, uv);
    float s = 0.0f, c = 1.0f;
    if (angle != 0.0f) {
        s = std::sin(angle);
        c = std::cos(angle);
    }
    // Offsets come from the rectangle as it stands after AdjustRectUv, so a change made there
    // reaches the corners. The order is (xStart, yStart), (xEnd, yStart), (xStart, yEnd), (xEnd,
    // yEnd), which writeQuad relies on.
    const float dx[4] = {rect.xStart - cx, rect.xEnd - cx, rect.xStart - cx, rect.xEnd - cx};
    const float dy[4] = {rect.yStart - cy, rect.yStart - cy, rect.yEnd - cy, rect.yEnd - cy};
    const float us[4] = {uv.xStart, uv.xEnd, uv.xStart, uv.xEnd};
    const float vs[4] = {uv.yStart, uv.yStart, uv.yEnd, uv.yEnd};
    for (int k = 0; k < 4; ++k) {
        // Scaling comes before turning, so it acts along the rectangle's own axes. For a 4 x 2
        // rectangle at a quarter turn, the last corner's offset (2, 1) becomes (-1, 2).
        float ox = dx[k] * sx, oy = dy[k] * sy;
        out[k] = corner(cx + ox * c - oy * s, cy + ox * s + oy * c, 0.0f, argb, us[k], vs[k]);
    }
}

void quadCorners(Vertex out[4], const math::Vector3* p, const uint32_t* c, float uStart, float uEnd, float vStart,
                 float vEnd)
{
    const float us[4] = {uStart, uEnd, uStart, uEnd};
    const float vs[4] = {vStart, vStart, vEnd, vEnd};
    for (int k = 0; k < 4; ++k)
        out[k] = corner(p[k].x, p[k].y, p[k].z, c[k], us[k], vs[k]);
}

} // namespace

// The copy gets a GPU buffer of its own, because each destructor releases its buffer and a shared
// handle would be released twice. The other device fields start at their defaults.
VertexBuffer::VertexBuffer(const VertexBuffer& other)
    : vertexCount(other.vertexCount), vertices(other.vertices)
{
    if (other.deviceBuffer && device) {
        device->CreateVertexBuffer(*this, vertexCount);
        device->UploadVertices(*this, vertexCount);
    }
}

VertexBuffer::~VertexBuffer()
{
    if (device)
        device->ReleaseVertexBuffer(*this);
}

// Vertices below n keep their values; a negative n counts as zero.
void VertexBuffer::Resize(int n)
{
    if (n < 0)
        n = 0;
    vertexCount = n;
    vertices.resize(size_t(n));
    if (device)
        device->CreateVertexBuffer(*this, n);
}

void VertexBuffer::ResizeQuads(int n) { Resize(6 * n); }

// Splits the quad into triangles 0-1-2 and 2-1-3, repeating the shared corners. Quad 2 fills
// vertices 12 to 17, so it needs a buffer of at least 18.
void VertexBuffer::writeQuad(int i, const Vertex q[4])
{
    size_t base = size_t(6) * i;
    if (i < 0 || base + 6 > vertices.size())
        return; // the caller sized the buffer too small; writing on would corrupt memory
    Vertex* v = &vertices[base];
    v[0] = q[0];
    v[1] = q[1];
    v[2] = q[2];
    v[3] = q[2];
    v[4] = q[1];
    v[5] = q[3];
}

void VertexBuffer::SetQuad(int i, const math::Vector3& p1, const math::Vector3& p2, const math::Vector3& p3,
                           const math::Vector3& p4, const Color& c1, const Color& c2, const Color& c3,
                           const Color& c4, float uStart, float uEnd, float vStart, float vEnd)
{
    const math::Vector3 p[4] = {p1, p2, p3, p4};
    const uint32_t c[4] = {c1.ToARGB(), c2.ToARGB(), c3.ToARGB(), c4.ToARGB()};
    Vertex q[4];
    quadCorners(q, p, c, uStart, uEnd, vStart, vEnd);
    writeQuad(i, q);
}

void VertexBuffer::SetQuadColor(int i, const math::Vector3& p1, const math::Vector3& p2, const math::Vector3& p3,
                                const math::Vector3& p4, const Color& color, float uStart, float uEnd, float vStart,
                                float vEnd)
{
    SetQuad(i, p1, p2, p3, p4, color, color, color, color, uStart, uEnd, vStart, vEnd);
}

void VertexBuffer::SetRotatedRect(int i, float cx, float cy, float w, float h, float angle, const Color& color,
                                  float uStart, float uEnd, float vStart, float vEnd)
{
    Vertex q[4];
    rotatedCorners(q, cx, cy, w, h, 1.0f, 1.0f, angle, color.ToARGB(), uStart, uEnd, vStart, vEnd);
    writeQuad(i, q);
}

void VertexBuffer::SetRotatedRectFullUv(int i, float cx, float cy, float w, float h, float angle, const Color& color)
{
    SetRotatedRect(i, cx, cy, w, h, angle, color, 0.0f, 1.0f, 0.0f, 1.0f);
}

// The device corrects the rectangle and its UVs here, which the indexed override does not ask for.
void VertexBuffer::SetRect(int i, float x, float y, float w, float h, const Color& color)
{
    FRect rect(x, x + w, y, y + h), uv(0, 1, 0, 1);
    if (device)
        device->AdjustRectUv(rect, uv);
    const math::Vector3 p[4] = {{rect.xStart, rect.yStart, 0}, {rect.xEnd, rect.yStart, 0},
                                {rect.xStart, rect.yEnd, 0}, {rect.xEnd, rect.yEnd, 0}};
    uint32_t argb = color.ToARGB();
    const uint32_t c[4] = {argb, argb, argb, argb};
    Vertex q[4];
    quadCorners(q, p, c, uv.xStart, uv.xEnd, uv.yStart, uv.yEnd);
    writeQuad(i, q);
}

void VertexBuffer::Upload(int count)
{
    if (device)
        device->UploadVertices(*this, count);
    notUploaded = false;
}

void VertexBuffer::DrawVertices(int count)
{
    if (device)
        device->DrawVertexBuffer(*this, count);
}

// Skips the virtual Upload, so an indexed buffer sends no indices this way, and notUploaded keeps
// its value.
void VertexBuffer::UploadAll()
{
    if (device)
        device->UploadVertices(*this, vertexCount);
}

// data must hold vertexCount vertices of 24 bytes each, so 144 bytes for a single quad; null
// changes nothing.
void VertexBuffer::SetVertices(const void* data)
{
    if (data && vertexCount > 0)
        std::memcpy(vertices.data(), data, size_t(vertexCount) * sizeof(Vertex));
}

// At full alpha the stored vertices are drawn as they are and uploaded only when needed. Otherwise
// a faded copy is uploaded and drawn on each call, which costs an upload every time.
void VertexBuffer::Draw()
{
    uint32_t a = device ? device->GetColor().alpha : 255u;
    if (a == 255) {
        if (notUploaded)
            Upload(0);
        DrawVertices(0);
        return;
    }
    std::vector<Vertex> kept = vertices;
    for (Vertex& v : vertices) {
        // Multiplies the two alphas and leaves the colour bytes: vertex alpha 128 under a current
        // alpha of 128 gives 16384 / 255 = 64.
        uint32_t va = v.color >> 24;
        v.color = (v.color & 0x00FFFFFFu) | (((va * a) / 255u) << 24);
    }
    Upload(0);
    DrawVertices(0);
    // Memory gets its unfaded colours back, or the next faded draw would fade them again. The GPU
    // still holds the faded ones, so the next opaque draw has to upload.
    vertices.swap(kept);
    notUploaded = true;
}

// ---------------------------------------------------------------- indexed

VertexBufferIndexed::~VertexBufferIndexed()
{
    // The base destructor runs after this and releases the vertex buffer.
    if (device)
        device->ReleaseIndexBuffer(*this);
}

// Unlike Resize, this clears the contents and leaves quad mode. With m zero the index count fits
// quads of four vertices: 8 vertices give 8 / 2 * 3 = 12 indices.
void VertexBufferIndexed::ResizeIndexed(int n, int m)
{
    if (n < 0)
        n = 0;
    vertexCount = n;
    indexCount = m != 0 ? m : n / 2 * 3;
    if (indexCount < 0)
        indexCount = 0;
    vertices.assign(size_t(n), Vertex());
    indices.assign(size_t(indexCount), 0);
    if (device) {
        device->CreateVertexBuffer(*this, n);
        if (indexCount > 0)
            device->CreateIndexBuffer(*this, indexCount);
    }
    quadCount = 0;
    indicesNotUploaded = true;
    quadMode = false;
}

void VertexBufferIndexed::Reset(int n, int m)
{
    if (device) {
        device->ReleaseVertexBuffer(*this);
        device->ReleaseIndexBuffer(*this);
    }
    ResizeIndexed(n, m);
}

// Fills in the indices once, so later quads only write vertices; quad 1 gets 4, 5, 6, 5, 7, 6.
// Indices are 16-bit, so 16384 quads are the most they can address. The quad fields are set last
// because ResizeIndexed clears them.
void VertexBufferIndexed::ResizeQuads(int n)
{
    ResizeIndexed(4 * n, 0);
    for (int i = 0; i < n; ++i) {
        uint16_t a = uint16_t(4 * i);
        uint16_t* q = &indices[size_t(6) * i];
        q[0] = a;
        q[1] = a + 1;
        q[2] = a + 2;
        q[3] = a + 1;
        q[4] = a + 3;
        q[5] = a + 2;
    }
    quadCount = n;
    indicesNotUploaded = true;
    quadMode = true;
}

void VertexBufferIndexed::writeQuad(int i, const Vertex q[4])
{
    size_t base = size_t(4) * i;
    if (i < 0 || base + 4 > vertices.size())
        return;
    for (int k = 0; k < 4; ++k)
        vertices[base + k] = q[k];
    // In quad mode the indices are already right. Otherwise they are written with the quad, which
    // replaces values SetIndex put there, so custom indices go in after the quads.
    if (!quadMode && size_t(6) * i + 6 <= indices.size()) {
        uint16_t a = uint16_t(base);
        uint16_t* x = &indices[size_t(6) * i];
        x[0] = a;
        x[1] = a + 1;
        x[2] = a + 2;
        x[3] = a + 1;
        x[4] = a + 3;
        x[5] = a + 2;
        indicesNotUploaded = true;
    }
}

void VertexBufferIndexed::SetRect(int i, float x, float y, float w, float h, const Color& color)
{
    const math::Vector3 p[4] = {{x, y, 0}, {x + w, y, 0}, {x, y + h, 0}, {x + w, y + h, 0}};
    uint32_t argb = color.ToARGB();
    const uint32_t c[4] = {argb, argb, argb, argb};
    Vertex q[4];
    quadCorners(q, p, c, 0, 1, 0, 1);
    writeQuad(i, q);
}

// Ignores the count; what is sent follows the stored counts, which SetDrawCounts can lower.
void VertexBufferIndexed::Upload(int)
{
    UploadIndices();
    VertexBuffer::Upload(0);
}

void VertexBufferIndexed::DrawVertices(int)
{
    if (device)
        device->DrawIndexedVertexBuffer(*this);
}

void VertexBufferIndexed::SetVertex(int j, float x, float y, float z, uint32_t argb, float u, float v)
{
    if (j >= 0 && size_t(j) < vertices.size())
        vertices[size_t(j)] = corner(x, y, z, argb, u, v);
}

// One call ends quad mode, even with j out of range, so uploads then follow indexCount instead of
// quadCount.
void VertexBufferIndexed::SetIndex(int j, uint16_t value)
{
    if (j >= 0 && size_t(j) < indices.size())
        indices[size_t(j)] = value;
    quadMode = false;
    indicesNotUploaded = true;
}

void VertexBufferIndexed::UploadIndices()
{
    if (!indicesNotUploaded)
        return;
    if (device)
        device->UploadIndices(*this);
    indicesNotUploaded = false;
}

void VertexBufferIndexed::SetDrawCounts(int vertexTotal, int indexTotal)
{
    vertexCount = std::max(0, std::min(vertexTotal, int(vertices.size())));
    const int indexLimit = std::max(0, std::min(indexTotal, int(indices.size())));
    // Indices past the ones uploaded last were never sent: send them with the
    // next upload.
    if (indexLimit > UploadedIndexCount())
        indicesNotUploaded = true;
    // Assigned only after the comparison above, which needs the old count. In quad mode a partial
    // quad is dropped: 70 indices give 11 quads, so 66 are sent.
    indexCount = indexLimit;
    if (quadMode)
        quadCount = indexLimit / 6;
}

// The scale works around the centre, so a negative sx or sy mirrors the sprite.
void VertexBufferIndexed::SetSprite(int i, float cx, float cy, float w, float h, float sx, float sy, float angle,
                                    const Color& color, float uStart, float uEnd, float vStart, float vEnd)
{
    Vertex q[4];
    rotatedCorners(q, cx, cy, w, h, sx, sy, angle, color.ToARGB(), uStart, uEnd, vStart, vEnd);
    writeQuad(i, q);
}

} // namespace Render
