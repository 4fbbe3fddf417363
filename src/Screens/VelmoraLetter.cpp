/*
 * Draws one letter of the logo by sampling its six curves at the share of its animation that has
 * run. The constructor reads the curves, the picture and the optional text once; the base class
 * moves the clock and Draw only reads it. Draw adds to the matrix already set by its caller, so
 * whatever moves the whole logo carries the letter along.
 */
#include "Screens/VelmoraLetter.h"

#include <algorithm>

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "GUI/TText.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/Vector3.h"

namespace {

const math::Vector3 kScreenNormal(0.0f, 0.0f, 1.0f);

} // namespace

VelmoraLetter::VelmoraLetter(const Core::XmlNode* element, VelmoraLogo* logo_) : VelmoraLogoBase(element, logo_)
{
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    const std::string textureId = Core::GetStringAttr(element, "textureId");
    if (textureId.empty())
        Core::LogError("VelmoraLogo", "a \"VelmoraLetter\" item has no \"textureId\": only its text is drawn");
    else
        texture = resources.GetTexture(textureId);
    // A missing text is normal and goes unlogged, unlike a missing picture.
    const std::string textId = Core::GetStringAttr(element, "textId");
    if (!textId.empty())
        text = resources.GetText(textId);
    if (const Core::XmlNode* at = element ? element->first_node("TextPos") : nullptr)
        textPos = IPoint(Core::GetIntAttr(at, "x"), Core::GetIntAttr(at, "y"));
    angleText = Core::GetFloatAttr(element, "angleText");
    ReadLogoSpline(element, "SplineX", "x", splineX);
    ReadLogoSpline(element, "SplineY", "y", splineY);
    ReadLogoSpline(element, "SplineAngle", "angle", splineAngle);
    ReadLogoSpline(element, "SplineAlpha", "alpha", splineAlpha);
    ReadLogoSpline(element, "SplineXScale", "scale", splineXScale);
    ReadLogoSpline(element, "SplineYScale", "scale", splineYScale);
}

void VelmoraLetter::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    // Leaving before the first push keeps the alpha and matrix stacks balanced. A negative time
    // means the start delay is still running.
    if (state == Idle || time < 0.0f || !device)
        return;
    const float u = Progress();
    const float w = texture ? float(texture->bitmapWidth()) : 0.0f;
    Render::PushAlpha(std::clamp(splineAlpha.getValue(u), 0.0f, 1.0f));
    device->PushMatrix();
    device->Translate(math::Vector3(float(position.x) + splineX.getValue(u), float(position.y) + splineY.getValue(u),
                                    0.0f));
    device->PushMatrix();
    // Moves the pivot to the middle of the picture's width and back again around the turn and the
    // stretch: with w = 100 the point (50, 0) stays put whatever the angle and scale. Without a
    // picture w is 0 and the pivot is the letter's own origin.
    device->Translate(math::Vector3(w / 2.0f, 0.0f, 0.0f));
    device->Rotate(kScreenNormal, splineAngle.getValue(u));
    device->Scale(splineXScale.getValue(u), splineYScale.getValue(u), 1.0f);
    device->Translate(math::Vector3(-w / 2.0f, 0.0f, 0.0f));
    if (texture)
        texture->DrawAt(IPoint(0, 0));
    // Drawn inside the letter's matrix, so the text turns and stretches with the picture before
    // its own fixed angle is added.
    if (text) {
        device->PushMatrix();
        device->Translate(math::Vector3(float(textPos.x), float(textPos.y), 0.0f));
        device->Rotate(kScreenNormal, angleText);
        text->Draw(0.0f, 0.0f);
        device->PopMatrix();
    }
    device->PopMatrix();
    device->PopMatrix();
    Render::PopAlpha();
}
