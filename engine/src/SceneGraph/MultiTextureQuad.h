#pragma once
// One rectangle drawn once with several pictures bound together, one per
// texture stage in layer order, so that the device's stage set-up combines
// them. Every stage samples with the texture coordinates of the first layer.
#include "Render/VertexBuffer.h"
#include "math/FRect.h"

#include <vector>

namespace Render {
class Texture;
}

namespace SceneGraph {

class MultiTextureQuad {
public:
    MultiTextureQuad() = default;
    MultiTextureQuad(const MultiTextureQuad&) = delete;
    MultiTextureQuad& operator=(const MultiTextureQuad&) = delete;

    // Appends a picture (not owned) on the next stage with its texture
    // coordinates; a padded picture takes its whole picture instead.
    void addLayer(Render::Texture* texture, const FRect& uv);
    void setRect(const FRect& rect);
    // Writes and uploads the one quad of the vertex buffer.
    void rebuild();
    void draw();
    // Forgets the layers and their texture coordinates.
    void clear();

    const std::vector<Render::Texture*>& layers() const { return layers_; }
    const std::vector<FRect>& uvRects() const { return uvRects_; }
    const FRect& rect() const { return rect_; }
    const Render::VertexBuffer& vertexBuffer() const { return buffer_; }

private:
    // Pictures only: a layer is always given as a texture.
    std::vector<Render::Texture*> layers_;
    std::vector<FRect> uvRects_;
    FRect rect_;
    Render::VertexBuffer buffer_;
};

} // namespace SceneGraph
