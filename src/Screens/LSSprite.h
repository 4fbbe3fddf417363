#pragma once
// A picture of the load screen placed by its lower-left corner and drawn
// turned and scaled about its own centre in a colour. As a scene object of
// its own it stands still; the richer objects build on it and animate its
// colour, scale, angle and place.
#include "Screens/LSObject.h"
#include "math/Color.h"
#include "math/FPoint.h"

namespace GUI {
class GridMesh;
}
namespace Render {
class Texture;
}

class LSSprite : public LSObject
{
public:
    // "texID" names the picture, "x" and "y" its corner, "bound" its depth.
    explicit LSSprite(const Core::XmlNode* element);
    // The same keys with the picture chosen by the caller; without one the
    // sprite has no size and draws nothing.
    LSSprite(const Core::XmlNode* element, Render::Texture* picture);

    void Update(float dt) override;
    void Draw() override;

    // Lays the grid over the picture at its own origin, its whole image as
    // texture coordinates, for a figure that bends its picture (breathing).
    void LayMesh(GUI::GridMesh& mesh) const;

    Render::Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    Color color{255, 255, 255, 255};
    float scale = 1.0f;
    float angle = 0.0f; // radians, counter-clockwise
    FPoint pos;
};
