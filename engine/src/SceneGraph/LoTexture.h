#pragma once
// A cut-scene layer object that shows one picture (a described texture, or a
// picture file loaded while its layer is shown) or, without a picture, a
// plain rectangle in its colour.
#include <memory>
#include <string>

#include "SceneGraph/LayerObject.h"

class TiXmlElement;

namespace Render {
class Texture;
}

class LoTexture : public LayerObject
{
public:
    explicit LoTexture(const TiXmlElement* element);
    ~LoTexture() override;

    void Draw() override;
    void Do(const std::string& command) override;
    void Release() override;
    void Upload() override;

    // Null for a plain rectangle, and for a picture file not yet loaded.
    Render::Texture* texture = nullptr;
    bool flipH = false;
    bool flipV = false;
    bool additive = false;
    bool hasTexture = false;
    bool isDescribed = false;
    float width = 0.0f;
    float height = 0.0f;
    std::string path;
    bool uploaded = false;

private:
    void drawPicture();
    void drawRectangle();

    // The picture file's texture; described textures belong to the resource manager.
    std::unique_ptr<Render::Texture> fileTexture;
};
