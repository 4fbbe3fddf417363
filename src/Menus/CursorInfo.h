#pragma once
// One picture of the game cursor: a frame animation from
// "CursorSettings.xml" with its scale and its offset from the mouse.
#include <memory>

#include "Core/XmlUtils.h"
#include "math/IPoint.h"

namespace Render {
class Animation;
}

class CursorInfo
{
public:
    // An empty picture that draws nothing.
    CursorInfo();
    // The animation described by the element itself, uploaded at once; the
    // children "offset" ("x", "y") and "scale" ("scale").
    explicit CursorInfo(const Core::XmlNode* node);
    virtual ~CursorInfo();

    // The picture's top edge lies at point + offset + its frame height, at
    // any scale.
    virtual void Draw(const IPoint& point);
    virtual void Update(float dt);

    std::shared_ptr<Render::Animation> GetAnimation() const { return animation; }
    IPoint GetOffset() const { return offset; }
    float GetScale() const { return scale; }

private:
    std::shared_ptr<Render::Animation> animation;
    float scale = 1.0f;
    IPoint offset;
};
