#pragma once
// The darkening of a help overlay: a few shade pictures and the black
// rectangles that cover the rest of the screen around them, without gaps and
// without overlap. The help window and the level results screen draw one.
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "Core/XmlUtils.h"
#include "Interface/FadeRectBase.h"
#include "math/IRect.h"

class FadeRectSet
{
public:
    // A "Rects" element, or none for an empty set. Its "Rect" children of
    // type "Texture" become shade pictures; other types are skipped, and a
    // "Rect" without "type" or a picture without "textureId" is logged and
    // skipped. The rest of the render target is covered by rectangles.
    void Load(const Core::XmlNode* element, const std::string& where = "Rects");
    // Everything at half the alpha pushed around it.
    void Draw();

    // The pictures' rectangles followed by the rectangles that cover a
    // width x height target around them, walked from the corner (0, 0).
    static std::vector<IRect> CoverAround(const std::vector<IRect>& pictures, int width, int height);

    // The pictures' rectangles first, then the shade rectangles.
    std::vector<IRect> rects;
    // In the same order.
    std::vector<boost::shared_ptr<FadeRectBase>> items;
};
