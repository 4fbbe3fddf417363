#pragma once
// A net over a sign's picture that ripples like a hanging curtain when the
// mouse sweeps across it: each node hangs from the one above at an angle
// that the mouse pushes and a spring pulls back. Rows from "blockUpper" up
// never move.
#include <vector>

#include "Extras/ExtrasIconLayer.h"
#include "math/FPoint.h"

class ExtrasSetka : public ExtrasIconLayer
{
public:
    // Rows of 9 and columns of 12 pixels of the picture; "blockUpper" 100
    // when absent. The node arrays are sized from the picture here, so a
    // frame allocates nothing.
    ExtrasSetka(const Core::XmlNode* element, ExtrasIcon* owner);

    // Drawn whatever the state.
    void Draw() override;
    void Update(float dt) override;
    void MouseMove(IPoint m) override;

    struct Node
    {
        float angle = 0.0f; // degrees, 0 straight down
        float velocity = 0.0f;
    };

    FPoint& point(int row, int col) { return points[index(row, col)]; }
    Node& node(int row, int col) { return nodes[index(row, col)]; }

    int rows = 0;
    int cols = 0;
    std::vector<FPoint> points; // (rows + 1) x (cols + 1), row 0 at the bottom
    std::vector<Node> nodes;
    IPoint mouse;
    IPoint lastMouse{-1, -1}; // x -1: no previous position
    int blockUpper = 100;
    float stepLimit = 0.1f;
    float pushFactor = 16.0f;

private:
    std::size_t index(int row, int col) const { return std::size_t(row) * std::size_t(cols + 1) + std::size_t(col); }
    void nodePhysics(int row, int col, float dt);
};
