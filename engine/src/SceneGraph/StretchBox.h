#pragma once
// One picture drawn into a rectangle of any size through a grid of stripes:
// fixed stripes keep their pixel size, stretched ones share what is left,
// and stretched cells may repeat the picture piece instead of stretching it.
// The same layout answers whether a point of the rectangle is transparent.
#include "Core/XmlUtils.h"
#include "math/IPoint.h"

#include <vector>

namespace Render {
class Texture;
}

namespace SceneGraph {

class StretchBox {
public:
    struct Stripe {
        int size = 0;      // pixels of the picture
        int stretched = 0; // 1 stretched, 0 fixed
    };

    // One cell of a laid-out box: its screen rectangle (relative to the box's
    // corner) and the picture pixels it shows.
    struct Cell {
        float sx0 = 0, sy0 = 0, sx1 = 0, sy1 = 0;
        int tx0 = 0, ty0 = 0, tx1 = 0, ty1 = 0;
        int column = 0, row = 0;
        bool interior = false;
    };

    static constexpr unsigned char kStretch = 0;
    static constexpr unsigned char kTile = 1;

    // Reads a "box" element; the stripes of an earlier read are dropped, and
    // the texture is kept when the element names none.
    void readXml(const Core::XmlNode* box);
    // Draws into the rectangle with edges x1..x2, y1..y2; a negative width or
    // height mirrors the box about (x1, y1).
    void Draw(float x1, float x2, float y1, float y2);
    // True when the point (relative to the rectangle's corner) of a box laid
    // out in width x height is not on a visible pixel.
    bool isTransparentAt(float px, float py, float width, float height) const;

    // The cells of the box in width x height, in visiting order: column by
    // column from the left, each column from the bottom row up.
    std::vector<Cell> layout(float width, float height) const;
    // The picture's own size, (0, 0) without a texture.
    IPoint pictureSize() const;

    Render::Texture* texture = nullptr; // the resource manager's, not owned
    unsigned char mode = kStretch;
    unsigned char noCenter = 0;
    std::vector<Stripe> rows;    // from the bottom up
    std::vector<Stripe> columns; // from left to right

private:
    void drawStretchedCell(const Cell& cell, float pictureWidth, float pictureHeight);
    void drawTiledCell(const Cell& cell, float pictureWidth, float pictureHeight);
    void drawPiece(float x, float y, float width, float height, float tx, float ty, float pictureWidth,
                   float pictureHeight);
};

} // namespace SceneGraph
