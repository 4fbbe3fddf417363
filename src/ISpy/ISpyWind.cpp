/*
 * Ripples a picture by moving the vertices of a grid and sways the whole of it by an angle. The
 * constructor reads the scales, speeds and centre and lays the grid over the texture. Update then
 * advances windTime and derives from it both the vertex offsets and windAngle, which DrawTexture
 * applies. Nothing accumulates but windTime, so the shape at a given moment does not depend on the
 * frame rate.
 */
#include "ISpy/ISpyWind.h"

#include <cmath>

#include "Core/Log.h"
#include "ISpy/PictureGrid.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"

namespace {

const int kGridSize = 20;
const math::Vector3 kZAxis(0.0f, 0.0f, 1.0f);

} // namespace

ISpyWind::ISpyWind(const Core::XmlNode* picture, ISpyField* board)
    : ISpyPurchase(picture, board), grid(kGridSize, kGridSize, true)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    scaleX1 = Core::GetFloatAttrOr(attributes, "scale_x_1", 1.0f);
    scaleY1 = Core::GetFloatAttrOr(attributes, "scale_y_1", 1.0f);
    timeScale1 = Core::GetFloatAttrOr(attributes, "time_scale_1", 1.0f);
    scaleX2 = Core::GetFloatAttrOr(attributes, "scale_x_2", 1.0f);
    scaleY2 = Core::GetFloatAttrOr(attributes, "scale_y_2", 1.0f);
    timeScale2 = Core::GetFloatAttrOr(attributes, "time_scale_2", 1.0f);
    amplitudeRotate = Core::GetFloatAttrOr(attributes, "amplitude_rotate", 0.0f);
    rotateTimeScale = Core::GetFloatAttrOr(attributes, "rotate_time_scale", 1.0f);
    const bool hasX = Core::HasAttr(attributes, "offset_rotate_x");
    const bool hasY = Core::HasAttr(attributes, "offset_rotate_y");
    // The centre counts only when both coordinates are given. With neither, it stays at the corner
    // and nothing is logged.
    if (hasX && hasY)
        rotateCentre = math::Vector3(Core::GetFloatAttr(attributes, "offset_rotate_x"),
                                     Core::GetFloatAttr(attributes, "offset_rotate_y"), 0.0f);
    else if (hasX || hasY)
        Core::LogError("ISpyField", "the wind picture \"" + objectId +
                                        "\" gives only one of \"offset_rotate_x\" and \"offset_rotate_y\": it sways "
                                        "about its corner");
    LayGridOverPicture(grid, texture.get());
}

void ISpyWind::Update(float dt)
{
    ISpyPurchase::Update(dt);
    windTime += dt;
    const float a = windTime * timeScale1;
    const float b = windTime * timeScale2;
    // The top and bottom rows and the last column stay at rest.
    for (int i = 1; i <= kGridSize - 2; ++i)
        for (int j = 0; j <= kGridSize - 2; ++j) {
            // Vertices with the same i + j share a phase, so the ripple runs diagonally; column 4
            // of row 2 gets k = 3.
            const float k = float(i + j) / 2.0f;
            const float phi = 1.5f * a + k;
            const float dx = std::cos(phi) * 1.1f * scaleX1 + std::sin(k - 0.05f * b + scaleX1) * 8.1f * scaleX2;
            // The second term has no k in it: it shifts all the moving vertices up or down
            // together.
            const float dy = std::sin(phi) * 1.1f * scaleY1 + std::sin(-0.01f * b + 0.23f + scaleY1) * scaleY2;
            grid.SetVertexOffset(j, i, dx, dy, 0);
        }
    const float r = windTime * rotateTimeScale;
    // The two sines bound the sway to three times amplitudeRotate: an amplitude of 2 never passes
    // 6 degrees either way.
    windAngle = (std::sin(r + scaleY1) - 2.0f * std::sin(0.53f * r + scaleX1)) * amplitudeRotate;
}

void ISpyWind::DrawTexture()
{
    if (!texture)
        return;
    Render::device->PushMatrix();
    // The calls act on a vertex in reverse order: the centre goes to the origin, the picture
    // turns, and the centre goes back.
    Render::device->Translate(rotateCentre);
    Render::device->Rotate(kZAxis, windAngle);
    Render::device->Translate(-rotateCentre);
    texture->Bind(0, 0);
    grid.Draw();
    Render::device->PopMatrix();
}

bool ISpyWind::IsPointInside(const IPoint& point)
{
    if (texture) {
        // The rectangle is that of the picture at rest; ripple and sway do not move it.
        const IPoint q = point - topLeft;
        const IRect surface = texture->GetTextureRect();
        if (q.x > 0 && q.x < surface.width && q.y > 0 && q.y < surface.height)
            return true;
    }
    return ISpyItem::IsPointInside(point);
}
