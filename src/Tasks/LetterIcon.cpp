/*
 * Computes the icon's place, scale, angle and alpha for each phase and draws the picture with
 * them. The caller keeps the time and passes a fraction to Arrive or Wobble, or calls Rest between
 * wobbles; Draw then shows whatever was set last. Motion is worked out from basePosition each
 * time, so offsets do not add up from frame to frame.
 */
#include "Tasks/LetterIcon.h"

#include <algorithm>
#include <cmath>

#include "Core/ResourceManagerImpl.h"
#include "Garden/SceneGlobals.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"

namespace {

constexpr float kPi = 3.14159265f;
// The glint band's width and strongest alpha on the waiting icon.
constexpr float kGlintWidth = 5.0f;
constexpr int kGlintAlpha = 60;

} // namespace

LetterIcon::LetterIcon()
{
    picture = Core::ResourceManagerImpl::Instance().GetTexture("SmallLetter", true);
    if (picture) {
        width = float(picture->GetBitmapRect().width);
        height = float(picture->GetBitmapRect().height);
    }
    // The base is the picture's centre; its top left corner rests at 918, 656.
    basePosition = FPoint(918.0f + width / 2.0f, 656.0f + height / 2.0f);
    position = basePosition;
    // The turn overshoots to 415 and swings back to 360, a full circle in degrees, so the 0 that
    // Rest sets shows the same upright picture. The scale likewise passes 1 before it settles
    // there.
    for (const auto& key : {std::pair<float, float>(0.0f, 0.0f), {0.4f, 107.0f}, {0.8f, 415.0f}, {1.0f, 360.0f}})
        angleCurve.addKey(key.first, key.second);
    angleCurve.CalculateGradient(false);
    for (const auto& key : {std::pair<float, float>(0.0f, 0.0f), {0.8f, 1.25f}, {1.0f, 1.0f}})
        scaleCurve.addKey(key.first, key.second);
    scaleCurve.CalculateGradient(false);
}

void LetterIcon::Arrive(float f)
{
    position = basePosition;
    scale = scaleCurve.getValue(f);
    angle = angleCurve.getValue(f);
    // Alpha is 0.4 at f = 0.02 and reaches 1 at f = 0.05.
    alpha = std::min(20.0f * f, 1.0f);
}

void LetterIcon::Rest()
{
    position = basePosition;
    angle = 0.0f;
}

void LetterIcon::Wobble(float f)
{
    // Six rounds of shifting and three swings of the angle. At f = 1/12 the icon is 3 to the right
    // and turned by 1.5; at f = 0 and f = 1 all offsets are zero, so it joins the resting pose
    // without a jump.
    position = basePosition + FPoint((1.0f - std::cos(12.0f * kPi * f)) * 1.5f, std::sin(12.0f * kPi * f));
    angle = std::sin(6.0f * kPi * f) * 1.5f;
}

IRect LetterIcon::RestRect() const
{
    // Built on basePosition, so the area that takes the mouse does not shake with the wobble.
    return IRect(int(basePosition.x - width / 2.0f), int(basePosition.y - height / 2.0f), int(width), int(height));
}

void LetterIcon::Draw() const
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device || !picture)
        return;
    device->PushMatrix();
    device->Translate(math::Vector3(position.x, position.y, 0.0f));
    device->ScaleUniform(scale);
    device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), angle);
    // Moving back by half the size makes the scale and the turn work about the picture's centre
    // instead of its corner.
    device->Translate(math::Vector3(-width / 2.0f, -height / 2.0f, 0.0f));
    Render::PushAlpha(alpha);
    if (shiningNames.count("SmallLetter")) {
        const IRect storage = picture->GetTextureRect();
        // The fraction of the clock repeats the glint once per unit: 3.25 gives a phase of 0.25.
        const float phase = sceneClock - std::floor(sceneClock);
        Render::DrawTextureBlick(*picture, storage.width / 10, storage.height / 10, kGlintWidth, phase, kGlintAlpha,
                                 255, 255, 255, true);
    } else {
        picture->Bind(0, 0);
        picture->DrawAt(IPoint(0, 0));
    }
    Render::PopAlpha();
    device->PopMatrix();
}
