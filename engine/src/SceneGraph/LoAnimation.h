#pragma once
// A cut-scene layer object that plays its own copy of a described frame
// animation; its layer's visibility uploads and releases the animation
// resource.
#include <memory>
#include <string>

#include "SceneGraph/LayerObject.h"

class TiXmlElement;

namespace Render {
class Animation;
}

class LoAnimation : public LayerObject
{
public:
    explicit LoAnimation(const TiXmlElement* element);
    ~LoAnimation() override;

    void Draw() override;
    void Update(float dt) override;
    void Release() override;
    void Upload() override;

    // Null when the id names no described animation.
    std::shared_ptr<Render::Animation> animation;
    std::string animationId;
};
