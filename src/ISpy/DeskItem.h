#pragma once
// A picture of the customer desk ("Items"/"Item" of type "Sprite"), drawn
// over the customers.
#include "Core/XmlUtils.h"
#include "math/IPoint.h"

namespace Render {
class Texture;
}

class DeskItem
{
public:
    explicit DeskItem(const Core::XmlNode* element);
    virtual ~DeskItem() = default;

    // ---- virtual operations, in slot order
    virtual void Update(float dt);
    virtual void Draw();

    // ---- state, in declaration order
    Render::Texture* texture = nullptr; // the resource manager's
    IPoint position;
};
