/*
 * Builds a grid of vertices with two triangles per cell, stretches it over a rectangle and lets
 * single vertices be moved or recoloured. Vertices are stored row by row, so vertex (col, row) is
 * at row * cols + col throughout. The constructor fixes the topology once; later calls change
 * vertices only and mark them for upload. SetRect has to come before SetVertexOffset, which builds
 * on the rectangle and cell sizes stored there.
 */
#include "GUI/GridMesh.h"

#include "Core/Log.h"
#include "Render/RenderDeviceInterface.h"

#include <string>

namespace GUI {

GridMesh::GridMesh(int cols_, int rows_, bool dynamic_) : rows(rows_), cols(cols_), dynamic(dynamic_)
{
    // Indices are 16 bits wide: a larger grid would wrap them and draw
    // triangles between unrelated vertices.
    if (cols < 1 || rows < 1 || static_cast<long long>(cols) * rows > 65536) {
        Core::LogError("GridMesh", "a grid of " + std::to_string(cols) + " x " + std::to_string(rows) +
                                       " vertices can not be made");
        return;
    }
    valid = true;
    // A grid of 3 x 2 vertices has 2 * 1 = 2 cells and so 12 indices.
    const int cells = (cols - 1) * (rows - 1);
    ResizeIndexed(cols * rows, 6 * cells);
    // A single line of vertices has no cell. The buffer reads an index count
    // of 0 as "the default for quads", so the indices it made are dropped.
    if (cells == 0) {
        indexCount = 0;
        indices.clear();
        if (Render::device)
            Render::device->ReleaseIndexBuffer(*this);
    }
    for (int k = 0; k < cols * rows; ++k)
        SetVertex(k, 0.0f, 0.0f, 0.0f, 0xFFFFFFFFu, 0.0f, 0.0f);
    int j = 0;
    for (int row = 0; row < rows - 1; ++row) {
        for (int col = 0; col < cols - 1; ++col) {
            const int k = row * cols + col;
            // Two triangles share the diagonal from k + 1 to k + cols. With 3 columns the first
            // cell gives 0, 1, 3 and 1, 4, 3.
            const int ks[6] = {k, k + 1, k + cols, k + 1, k + cols + 1, k + cols};
            for (int idx : ks)
                SetIndex(j++, static_cast<std::uint16_t>(idx));
        }
    }
    indicesNotUploaded = true;
    UploadIndices();
}

void GridMesh::SetRect(IRect r, float u0, float u1, float v0, float v1)
{
    if (!valid)
        return;
    if (cols < 2 || rows < 2) {
        // With one line of vertices the spacing would divide by zero.
        Core::LogError("GridMesh", "a grid needs at least 2 x 2 vertices to cover a rectangle, got " +
                                       std::to_string(cols) + " x " + std::to_string(rows));
        return;
    }
    rect = r;
    uStart = u0;
    uEnd = u1;
    vStart = v0;
    vEnd = v1;
    // There is one gap fewer than there are vertices: 5 columns over a width of 100 stand 25
    // apart, and the last one lands on the right edge.
    cellWidth = float(r.width) / float(cols - 1);
    cellHeight = float(r.height) / float(rows - 1);
    const float du = (u1 - u0) / float(cols - 1);
    const float dv = (v1 - v0) / float(rows - 1);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            Render::Vertex& v = vertices[size_t(row * cols + col)];
            v.x = float(r.x) + float(col) * cellWidth;
            v.y = float(r.y) + float(row) * cellHeight;
            v.u = u0 + float(col) * du;
            v.v = v0 + float(row) * dv;
        }
    }
    notUploaded = true;
}

// The position is computed afresh from the rectangle, not from where the vertex stands, so
// repeated calls do not add up. With 5 columns 25 apart and dx = 3, column 1 goes to 28 from the
// left edge in mode 0, to 53 in mode 1 and to 3 in any other mode.
void GridMesh::SetVertexOffset(int col, int row, float dx, float dy, int mode)
{
    if (!inGrid(col, row))
        return;
    float ox = dx, oy = dy;
    if (mode == 0) {
        ox = float(col) * cellWidth + dx;
        oy = float(row) * cellHeight + dy;
    } else if (mode == 1) {
        ox = float(cols - 1) * cellWidth / 2.0f + dx;
        oy = float(rows - 1) * cellHeight / 2.0f + dy;
    }
    Render::Vertex& v = vertices[size_t(row * cols + col)];
    v.x = float(rect.x) + ox;
    v.y = float(rect.y) + oy;
    notUploaded = true;
}

void GridMesh::SetVertexColor(int col, int row, std::uint32_t color)
{
    if (!inGrid(col, row))
        return;
    vertices[size_t(row * cols + col)].color = color;
    notUploaded = true;
}

void GridMesh::Draw()
{
    if (!valid)
        return;
    if (dynamic && Render::device && Render::device->GetColor().alpha == 255)
        UploadAll();
    VertexBuffer::Draw();
}

} // namespace GUI
