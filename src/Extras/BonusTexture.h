#pragma once
// A still picture of the extras screens ("ExtrasTexture"), drawn at its
// place with its bottom-left corner there.
#include "Extras/BonusItem.h"

namespace Render {
class Texture;
}

class BonusTexture : public BonusItem
{
public:
    // Adds "textureId"; an unknown id is the resource manager's to report.
    BonusTexture(const Core::XmlNode* element, void* owner);

    void Draw() override;
    std::string GetType() const override { return "BonusTexture"; }
    IRect GetRect() const override;

    Render::Texture* texture = nullptr; // the resource manager's

protected:
    // The picture's image size; (0, 0) without one.
    int pictureWidth() const;
    int pictureHeight() const;
    // Binds and draws the picture at (0, 0) of the current transform.
    void drawPicture() const;
};
