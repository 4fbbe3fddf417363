/*
 * Draws a map picture as a textured sphere in front of an item's frame picture and lets mouse
 * movement spin it. The constructor reads the placement and builds the vertex grid once; turning
 * is left to the device's matrix. MouseMove only records the pointer, Update turns the distance
 * covered since the previous update into spinSpeed and adds that to spinAngle, and DrawTexture
 * applies the angle.
 */
#include "ISpy/ISpyGlobus.h"

#include <algorithm>
#include <cmath>

#include "Core/Log.h"
#include "ISpy/ISpyField.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"

namespace {

const math::Vector3 kXAxis(1.0f, 0.0f, 0.0f);
const math::Vector3 kYAxis(0.0f, 1.0f, 0.0f);
const math::Vector3 kZAxis(0.0f, 0.0f, 1.0f);
const float kMaxSweep = 20.0f;
const float kMaxSpin = 1.0f;
const float kDrag = 0.3f;

} // namespace

ISpyGlobus::ISpyGlobus(const Core::XmlNode* picture, ISpyField* board) : ISpyPurchase(picture, board)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    std::string missing;
    // Missing names are gathered into one log line and loading goes on; "maska" and "color" are
    // optional, so they are not listed here.
    for (const char* name : {"mapTexture", "angleX", "angleY", "angleZ", "shift_x", "shift_y", "scale"})
        if (!Core::HasAttr(attributes, name))
            missing += std::string(missing.empty() ? "\"" : ", \"") + name + "\"";
    if (!missing.empty())
        Core::LogError("ISpyField", "the globe \"" + objectId + "\" has no " + missing);

    if (field && Core::HasAttr(attributes, "mapTexture"))
        mapTexture = field->GetItemTexture(Core::GetStringAttr(attributes, "mapTexture"));
    if (field && Core::HasAttr(attributes, "maska"))
        maskTexture = field->GetItemTexture(Core::GetStringAttr(attributes, "maska"));
    angleX = Core::GetFloatAttr(attributes, "angleX");
    angleY = Core::GetFloatAttr(attributes, "angleY");
    angleZ = Core::GetFloatAttr(attributes, "angleZ");
    centre = FPoint(Core::GetFloatAttr(attributes, "shift_x"), Core::GetFloatAttr(attributes, "shift_y"));
    scale = Core::GetFloatAttr(attributes, "scale");
    // The negated test rejects NaN along with zero and negatives, since the radius below is
    // divided by this value.
    if (!(scale > 0.0f)) {
        Core::LogError("ISpyField", "the globe \"" + objectId + "\" has a \"scale\" that is not above 0: 1 is taken");
        scale = 1.0f;
    }
    tinted = Core::HasAttr(attributes, "color");
    tint = Core::GetStringAttr(attributes, "color");

    const int mapHeight = mapTexture ? mapTexture->GetBitmapRect().height : 0;
    // Halved in whole pixels before scaling: a map 201 high at scale 2 gives 100 / 2 = 50. Without
    // a map the radius is 0.
    radius = float(mapHeight / 2) / scale;
    sphere.reserve(std::size_t(kRings * kSegments));
    for (int i = 0; i < kRings; ++i)
        for (int j = 0; j < kSegments; ++j) {
            // Rings run from pole to pole, i = 0 at y = radius and i = 32 at y = -radius. Segment
            // 64 lands on segment 0 again, so the map's right edge has its own vertices at the
            // seam.
            const float ring = float(i) * math::Pi / float(kRings - 1);
            const float segment = float(j) * math::TwoPi / float(kSegments - 1);
            const float y = std::cos(ring) * radius;
            const float rho = std::fabs(std::sin(ring) * radius);
            sphere.push_back(math::Vector3(rho * std::sin(segment), y, rho * std::cos(segment)));
        }
}

void ISpyGlobus::MouseMove(const IPoint& point)
{
    ISpyPurchase::MouseMove(point);
    curMouse = point;
}

void ISpyGlobus::Update(float dt)
{
    ISpyPurchase::Update(dt);
    const IPoint q = curMouse - topLeft;
    const float qx = float(q.x) - centre.x, qy = float(q.y) - centre.y;
    if (qx * qx + qy * qy <= radius * radius) {
        // A 6 pixel move gives 12, which at dt 0.02 changes the speed by 0.24; from 10 pixels on
        // the sweep stays at 20. A still mouse gives 0 and leaves the speed to the drag below.
        const float d = std::min(2.0f * FPoint(prevMouse).Distance(FPoint(curMouse)), kMaxSweep);
        if (prevMouse.x < curMouse.x)
            spinSpeed += dt * d;
        else
            spinSpeed -= dt * d;
        spinSpeed = std::min(spinSpeed, kMaxSpin);
    }
    if (spinSpeed < 0.0f)
        spinSpeed += kDrag * dt;
    else
        spinSpeed -= kDrag * dt;
    // Degrees per update, whatever the frame's length.
    spinAngle += spinSpeed;
    prevMouse = curMouse;
}

void ISpyGlobus::DrawTexture()
{
    if (texture)
        texture->Draw(0, 0);
    if (tinted)
        Render::PushColor(Color(tint));
    Render::device->PushMatrix();
    Render::device->Translate(centre.ToVector3());
    Render::device->Rotate(kXAxis, 180.0f);
    Render::device->Rotate(kZAxis, angleZ);
    Render::device->Rotate(kXAxis, angleX);
    Render::device->Rotate(kYAxis, spinAngle);
    // The sphere needs the depth test; whatever drew before keeps its own.
    const bool depthWas = Render::device->IsDepthEnabled();
    Render::device->EnableDepth(true);
    if (mapTexture) {
        mapTexture->Bind(0, 0);
        const int rings = kRings - 1, segments = kSegments - 1;
        for (int i = 0; i < rings; ++i)
            for (int j = 0; j < segments; ++j) {
                // Each of the 32 by 64 patches takes its own share of the map: j = 63 spans 63/64
                // to 1 across.
                FRect uv(float(j) / float(segments), float(j + 1) / float(segments), float(i) / float(rings),
                         float(i + 1) / float(rings));
                Render::device->ScaleUvRect(uv);
                Render::DrawFRectUVPoints(Vertex(i, j), Vertex(i, j + 1), Vertex(i + 1, j), Vertex(i + 1, j + 1),
                                          uv.xStart, uv.xEnd, uv.yStart, uv.yEnd);
            }
    }
    Render::device->EnableDepth(depthWas);
    // The sphere's depth values are wiped so that they cannot hide anything drawn later with the
    // depth test on.
    Render::device->ClearDepth();
    Render::device->PopMatrix();
    if (tinted)
        Render::PopColor();
    if (maskTexture)
        maskTexture->Draw(0, 0);
}
