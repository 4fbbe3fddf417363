/*
 * Lays out a column of rays once in the constructor and animates them purely from a clock. Update
 * moves the clock and the two alpha limits, and DrawTexture derives each ray's shift, turn, size
 * and colour from the clock and the ray's index. Nothing is stored per frame, so the rays
 * themselves stay as built.
 */
#include "ISpy/ISpyLightRays.h"

#include <algorithm>
#include <cmath>

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"

namespace {

const int kNormalBlend = 0;
const int kAdditiveBlend = 2;
const math::Vector3 kZAxis(0.0f, 0.0f, 1.0f);
// The column of rays is laid out for this many; more stay at its top.
const float kColumnRays = 40.0f;
// Mirrored rays are this much fainter.
const float kMirroredDimming = 4.0f;

} // namespace

ISpyLightRays::ISpyLightRays(const Core::XmlNode* picture, ISpyField* board) : ISpyItem(picture, board)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    rayType = Core::GetIntAttrOr(attributes, "RayType", 0);
    widthCut = Core::GetFloatAttrOr(attributes, "scale", 0.0f);
    upY = Core::GetFloatAttrOr(attributes, "upY", 450.0f);
    if (Core::HasAttr(attributes, "downX"))
        downX = Core::GetFloatAttr(attributes, "downX");
    else
        Core::LogError("ISpyField", "the light rays \"" + objectId + "\" have no \"downX\": they are not shifted");
    downY = Core::GetFloatAttrOr(attributes, "downY", 260.0f);
    slant = Core::GetFloatAttrOr(attributes, "addAngle", -18.0f);
    rayCount = Core::GetIntAttrOr(attributes, "N", 40);
    rayTexture = Core::ResourceManagerImpl::Instance().GetTexture("#ISpyLightRay");

    for (int i = 0; i < rayCount; ++i) {
        Ray ray;
        // With the default heights ray 20 stands at 260 + 190 * 0.5 = 355. The height then picks
        // one of three x bands: rays 0 to 16 go 80 to the left, 17 to 29 stay, and 30 to 39 go 80
        // to the right, before downX is taken off.
        ray.y = math::Lerp(downY, upY, float(i) / kColumnRays);
        ray.x = ray.y > 400.0f ? 80.0f : (ray.y < 340.0f ? -80.0f : 0.0f);
        ray.x -= downX;
        ray.slant = slant;
        rays.push_back(ray);
    }
}

// Left empty so that the mouse has no effect on the rays, the base class's handling included.
void ISpyLightRays::OnMouseMove(const IPoint&) {}

void ISpyLightRays::Update(float dt)
{
    // The clock runs at 1.5 a second and dimAlpha reaches its cap of 8 after one second.
    // brightAlpha starts at its cap of 32 and is held there, so the fade-in raises only the dim
    // end.
    const float a = 2.0f * dt;
    clock += 0.75f * a;
    dimAlpha = std::min(dimAlpha + 4.0f * a, 8.0f);
    brightAlpha = math::clamp(0.0f, 32.0f, brightAlpha + 14.0f * a);
}

void ISpyLightRays::DrawTexture()
{
    if (!rayTexture)
        return;
    Render::device->SetMatrixMode(Render::RenderDeviceInterface::kWorldMatrixMode);
    rayTexture->Bind(0, 0);
    Render::device->SetBlendMode(kAdditiveBlend);
    Render::device->PushMatrix();
    const float t = clock;
    const bool mirrored = rayType != 0;
    // Once faded in, plain rays breathe between alpha 8 and 32, mirrored ones between 4 and 28.
    // The floor at 0 keeps the alpha from going negative early in the fade-in.
    const float lo = mirrored ? std::max(dimAlpha - kMirroredDimming, 0.0f) : dimAlpha;
    const float hi = mirrored ? std::max(brightAlpha - kMirroredDimming, 0.0f) : brightAlpha;
    const int halfHeight = rayTexture->GetBitmapRect().height / 2;
    for (std::size_t index = 0; index < rays.size(); ++index) {
        const Ray& ray = rays[index];
        const float i = float(index);
        // The index goes into every phase, so neighbouring rays do not move in step.
        const float dx = 5.0f * std::sin(0.3f * t + i);
        const float dy = 4.0f * std::cos(0.4f * t + i);
        const float da = std::cos(0.35f * t + 3.0f * i);
        const float sy = 0.4f * std::cos(0.5f * t + 5.0f * i) + 0.95f;
        // The factor 0.49 * cos + 0.5 stays between 0.01 and 0.99. A widthCut of 0.1 therefore
        // gives widths from about 0.4 to 1.1.
        const float sx = math::Lerp(0.5f - widthCut, 1.2f - widthCut, 0.49f * std::cos(0.7f * t + 5.0f * i) + 0.5f);
        Render::device->PushMatrix();
        Render::device->Translate(math::Vector3(ray.x + dx, ray.y + dy, 0.0f));
        if (mirrored) {
            // Mirroring needs both the negated angle and the negative x scale; with just one of
            // them the beam would not be the reflection of the plain one.
            Render::device->Rotate(kZAxis, -ray.slant - da);
            Render::device->Scale(-sx, sy, 1.0f);
        } else {
            Render::device->Rotate(kZAxis, ray.slant + da);
            Render::device->Scale(sx, sy, 1.0f);
        }
        Render::PushColor(Color(math::LerpInt(232, 255, std::sin(1.2f * t - 3.0f * i + 3.0f)),
                                math::LerpInt(232, 255, std::sin(0.9f * t - 4.0f * i + 5.0f)),
                                math::LerpInt(224, 255, std::sin(1.1f * t - 5.0f * i + 9.0f)),
                                int(math::Lerp(lo, hi, 0.49f * std::sin(i + t) + 0.5f))));
        // Half the height is taken off so that the ray's point lies midway along the picture's
        // side edge, and the turn and scale act about that point.
        rayTexture->Draw(0, -halfHeight);
        Render::PopColor();
        Render::device->PopMatrix();
    }
    Render::device->PopMatrix();
    Render::device->SetBlendMode(kNormalBlend);
}
