#include "SceneGraph/MultiTextureQuad.h"

#include "Core/Log.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Render/Vertex.h"
#include "math/Color.h"
#include "math/Vector3.h"

namespace SceneGraph {

void MultiTextureQuad::addLayer(Render::Texture* texture, const FRect& uv)
{
    if (!texture) {
        Core::LogError("MultiTextureQuad", "a layer needs a texture; none given, layer ignored");
        return;
    }
    FRect layerUv = uv;
    if (texture->IsUvScaled()) {
        FRect position(rect_);
        layerUv = FRect(0, 1, 0, 1);
        texture->ScaleUvRect(position, layerUv);
    }
    layers_.push_back(texture);
    uvRects_.push_back(layerUv);
    rebuild();
}

void MultiTextureQuad::setRect(const FRect& rect)
{
    rect_ = rect;
    rebuild();
}

void MultiTextureQuad::rebuild()
{
    // Before the first layer there are no texture coordinates to take: the
    // whole picture is assumed, which is what a later layer usually brings.
    const FRect uv = uvRects_.empty() ? FRect(0, 1, 0, 1) : uvRects_.front();
    if (buffer_.GetVertexCount() != 6)
        buffer_.ResizeQuads(1);
    const math::Vector3 p1(rect_.xStart, rect_.yStart, 0.0f), p2(rect_.xEnd, rect_.yStart, 0.0f),
        p3(rect_.xStart, rect_.yEnd, 0.0f), p4(rect_.xEnd, rect_.yEnd, 0.0f);
    buffer_.SetQuadColor(0, p1, p2, p3, p4, Color(255, 255, 255, 255), uv.xStart, uv.xEnd, uv.yStart, uv.yEnd);
    buffer_.Upload();
}

void MultiTextureQuad::draw()
{
    if (layers_.empty() || !Render::device)
        return;
    if (!buffer_.deviceBuffer)
        rebuild(); // made before the device was
    for (size_t i = 0; i < layers_.size(); ++i)
        layers_[i]->Bind(int(i), 0);
    if (layers_.size() == 1) {
        buffer_.DrawVertices(0);
        return;
    }
    // The buffer's vertices carry one coordinate pair, and the device's later
    // stages read pairs of their own; the quad's corners go to the device
    // with the first pair repeated for every stage instead.
    const std::vector<Render::Vertex>& v = buffer_.GetVertices();
    if (v.size() < 6)
        return;
    const Render::Vertex* corners[4] = {&v[0], &v[1], &v[2], &v[5]}; // BL, BR, TL, TR
    Render::Vertex3Uv strip[4];
    for (int k = 0; k < 4; ++k) {
        const Render::Vertex& c = *corners[k];
        strip[k].x = c.x;
        strip[k].y = c.y;
        strip[k].z = c.z;
        strip[k].color = c.color;
        strip[k].u = strip[k].u2 = strip[k].u3 = c.u;
        strip[k].v = strip[k].v2 = strip[k].v3 = c.v;
    }
    Render::device->DrawQuadStripUv3(strip);
}

void MultiTextureQuad::clear()
{
    layers_.clear();
    uvRects_.clear();
}

} // namespace SceneGraph
