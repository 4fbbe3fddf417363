#pragma once
// A cut-scene layer object that runs through 40 cells of the symbol atlas
// "#ReceiversSymbols" from its start cell, 28 cells a second, over and over.
#include "SceneGraph/LayerObject.h"
#include "math/FRect.h"
#include "math/IPoint.h"

class TiXmlElement;

namespace Render {
class Texture;
}

class LoSymbol : public LayerObject
{
public:
    // The atlas: 52 x 52 cells, 19 to a row, in a 1024 x 512 picture.
    static constexpr int kCellSize = 52;
    static constexpr int kCellsPerRow = 19;
    static constexpr int kAtlasWidth = 1024;
    static constexpr int kAtlasHeight = 512;
    static constexpr int kCellsPerRun = 40;

    explicit LoSymbol(const TiXmlElement* element);

    void Draw() override;
    void Update(float dt) override { time += dt; }

    // The cell shown at the current time.
    int currentCell() const;
    // Column (x) and row (y) of a cell, rows counted from the atlas's top.
    static IPoint cellPosition(int cell);
    // The cell's texture coordinates; v = 0 is the picture's bottom row.
    static FRect cellUv(int cell);

    Render::Texture* atlas = nullptr;
    int startFrame = 0;
    float time = 0.0f;
};
