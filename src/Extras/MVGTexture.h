#pragma once
// A still picture of the more-games page ("MVGTexture"), its lower-left
// corner at the item's place.
#include "Extras/MVGBaseItem.h"

namespace Render {
class Texture;
}

class MVGTexture : public MVGBaseItem
{
public:
    // Adds "textureId"; an unknown id is the resource manager's to report.
    MVGTexture(const Core::XmlNode* element, void* owner);

    void Draw() override;

    Render::Texture* texture = nullptr; // the resource manager's

protected:
    // The picture's image width; 0 without one.
    int pictureWidth() const;
    // Binds and draws the picture at (0, 0) of the current transform.
    void drawPicture() const;
};
