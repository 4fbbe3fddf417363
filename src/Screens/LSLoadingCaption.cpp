/*
 * Plays the caption's change from one picture to the other as a small state machine. Start sets it
 * off, Update moves it from fading out through fading in to pulsing, and Draw picks the picture by
 * state. A single alpha serves both pictures, so they are shown one after the other and never
 * blended.
 */
#include "Screens/LSLoadingCaption.h"

#include <cmath>

#include "Core/ResourceManagerImpl.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"

namespace {

// Each fade takes 2/3 s.
constexpr float kFadeSpeed = 1.5f;

// The second picture stands this far right of and above the first.
constexpr float kSecondOffsetX = 18.0f;
constexpr float kSecondOffsetY = 8.0f;

} // namespace

LSLoadingCaption::LSLoadingCaption(const Core::XmlNode* barElement)
{
    const Core::XmlNode* loading = barElement ? barElement->first_node("Loading") : nullptr;
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    firstPicture = resources.GetTexture(loading ? Core::GetStringAttr(loading, "ID") : std::string());
    secondPicture = resources.GetTexture(loading ? Core::GetStringAttr(loading, "ID2") : std::string());
    if (loading)
        basePosition = IPoint(Core::GetIntAttr(loading, "x"), Core::GetIntAttr(loading, "y"));
    position = basePosition;
}

// Leaves position alone, so a caption that has been moved fades from where it stands; Restart
// first puts it back.
void LSLoadingCaption::Start()
{
    time = 0.0f;
    alpha = 1.0f;
    state = FadingOut;
}

void LSLoadingCaption::Restart()
{
    position = basePosition;
    Start();
}

void LSLoadingCaption::Update(float dt)
{
    time += dt;
    switch (state) {
    case FadingOut:
        alpha -= kFadeSpeed * dt;
        // The overshoot of a long frame is cut off, so the second picture starts from exactly zero
        // opacity.
        if (alpha < 0.0f) {
            alpha = 0.0f;
            state = FadingIn;
        }
        break;
    case FadingIn:
        alpha += kFadeSpeed * dt;
        if (alpha > 1.0f) {
            alpha = 1.0f;
            state = Pulsing;
            // The pulse then begins at sin(0), a scale of 0.9, which is also the initial
            // pulseScale the picture first fades in with, so its size does not jump.
            time = 0.0f;
        }
        break;
    case Pulsing:
        // The pulse runs at twice the clock: one arch of |sin| in pi / 2 s.
        time += dt;
        // The scale runs between 0.9 and 0.9 + 1/9, about 1.011.
        pulseScale = std::fabs(std::sin(time)) / 9.0f + 0.9f;
        break;
    case Idle:
        break;
    }
}

void LSLoadingCaption::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    Render::PushAlpha(alpha);
    device->PushMatrix();
    device->Translate(math::Vector3(float(position.x), float(position.y), 0.0f));
    if (state == FadingIn || state == Pulsing) {
        const IRect size = secondPicture->GetBitmapRect();
        const float halfWidth = float(size.width) / 2.0f;
        const float halfHeight = float(size.height) / 2.0f;
        device->Translate(math::Vector3(kSecondOffsetX, kSecondOffsetY, 0.0f));
        // Scaling works about the origin, so the picture's centre is moved there and back. At a
        // scale of 0.9 a picture 200 wide then spans 10 to 190 instead of 0 to 180.
        device->Translate(math::Vector3(halfWidth, halfHeight, 0.0f));
        device->ScaleUniform(pulseScale);
        device->Translate(math::Vector3(-halfWidth, -halfHeight, 0.0f));
        secondPicture->DrawAt(IPoint(0, 0));
    } else {
        firstPicture->DrawAt(IPoint(0, 0));
    }
    device->PopMatrix();
    Render::PopAlpha();
}
