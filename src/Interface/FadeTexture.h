#pragma once
// A shade picture of a help overlay: drawn at its own size where the
// darkening leaves a gap, typically a soft-edged hole around what the help
// points at. The rectangles around it are worked out from its size.
#include <tinyxml.h>

#include "Core/XmlUtils.h"
#include "Interface/FadeRectBase.h"
#include "math/IPoint.h"

namespace Render {
class Texture;
}

class FadeTexture : public FadeRectBase
{
public:
    // A "Rect" element of type "Texture": its "textureId" and its corner "x", "y".
    explicit FadeTexture(const Core::XmlNode* element);
    explicit FadeTexture(const TiXmlElement* element);

    void Draw() override;
    // Its corner and its picture's size.
    IRect GetRect() const override;

    IPoint position;
    // Belongs to the resource manager.
    Render::Texture* texture = nullptr;
};
