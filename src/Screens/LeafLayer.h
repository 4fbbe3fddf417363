#pragma once
// One swaying foliage picture placed on a screen, from a "Leave" element:
// where it stands, whether it belongs to the pass drawn over the screen's
// pictures ("up") or the one under them, and its wavy picture, which reads
// its own attributes from the same element.
#include <memory>

#include "Core/XmlUtils.h"
#include "Screens/LeafAnimation.h"
#include "math/IPoint.h"

class LeafLayer
{
public:
    // "up" (true only when exactly "true"; required, logged when missing),
    // "x" and "y", then the picture's own attributes.
    explicit LeafLayer(const Core::XmlNode* element);

    void Update(float dt);
    // The picture at the layer's position.
    void Draw();

    bool up = false;
    IPoint position;
    std::shared_ptr<LeafAnimation> leaf;
};
