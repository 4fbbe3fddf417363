#pragma once
// A texture laid over a rectangle as a grid of vertices that can be moved and
// coloured one by one, so that a picture can sway, ripple or bend.
#include "Render/VertexBuffer.h"
#include "math/IRect.h"

#include <cstdint>

namespace GUI {

class GridMesh : public Render::VertexBufferIndexed
{
public:
    // cols x rows vertices. A grid needs at least 2 of each to have a cell;
    // one of 0 or fewer, or of more vertices than 16-bit indices reach, is
    // refused with a log entry and stays empty.
    GridMesh(int cols, int rows, bool dynamic);

    // Needs at least 2 x 2 vertices; a single line is left as it is, logged.
    void SetRect(IRect rect, float uStart, float uEnd, float vStart, float vEnd);
    // mode 0: from the vertex's own grid place; 1: from the grid's centre;
    // any other: from the rectangle's corner.
    void SetVertexOffset(int col, int row, float dx, float dy, int mode);
    void SetVertexColor(int col, int row, std::uint32_t color);
    void Draw();

    bool isValid() const { return valid; }

    int rows = 0;
    int cols = 0;
    float cellWidth = 0.0f;
    float cellHeight = 0.0f;
    IRect rect;
    float uStart = 0.0f, uEnd = 0.0f, vStart = 0.0f, vEnd = 0.0f;
    bool dynamic = false;

private:
    bool inGrid(int col, int row) const { return valid && col >= 0 && row >= 0 && col < cols && row < rows; }
    bool valid = false;
};

} // namespace GUI
