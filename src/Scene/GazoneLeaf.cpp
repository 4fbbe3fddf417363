/*
 * Plans the whole flight in the constructor as four paths over t from 0 to 1, then only moves t
 * along them. Update spends the delay first and afterwards advances t by the speed, so a speed of
 * 0.5 takes 2 seconds; Draw reads each path at t. During the delay t stays 0, where the alpha path
 * starts at 0, so the leaf is not seen yet.
 */
#include "Scene/GazoneLeaf.h"

#include <algorithm>

#include "Core/ResourceManagerImpl.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/Random.h"

GazoneLeaf::GazoneLeaf(float px, float py)
{
    picture = Core::ResourceManagerImpl::Instance().GetTexture("#Listik", true);
    picture->SetFilter(1);
    // The draws keep this order, so that a seeded generator gives the same
    // lawn every time.
    delay = RandomFloatBetween(0.0f, 0.6f);
    speed = RandomFloatBetween(0.5f, 1.3f);
    scale = RandomFloatBetween(0.2f, 0.4f);
    xPath.addKey(px + RandomFloatBetween(-60.0f, 60.0f));
    xPath.addKey(px);
    xPath.addKey(px);
    yPath.addKey(py + RandomFloatBetween(-60.0f, 60.0f));
    yPath.addKey(py + 10.0f);
    yPath.addKey(py);
    // Fades in over the first quarter of the flight.
    alphaPath.addKey(0.0f);
    for (int i = 0; i < 4; ++i)
        alphaPath.addKey(255.0f);
    anglePath.addKey(RandomFloatBetween(-360.0f, 360.0f));
    anglePath.addKey(RandomFloatBetween(-360.0f, 360.0f));
    xPath.CalculateGradient(false);
    yPath.CalculateGradient(false);
    alphaPath.CalculateGradient(false);
    anglePath.CalculateGradient(false);
}

void GazoneLeaf::Update(float dt)
{
    if (delay > 0.0f)
        delay -= dt;
    else
        t = std::min(1.0f, t + speed * dt);
}

void GazoneLeaf::Draw() const
{
    const float a = alphaPath.getGlobalFrame(t);
    Color c = colour;
    // A curve can overshoot its keys, and without the clamp an alpha of 260 would wrap round to 4.
    c.alpha = static_cast<unsigned char>(std::clamp(static_cast<int>(a), 0, 255));
    Render::PushColor(c);
    Render::device->PushMatrix();
    // The move comes before the scale, so that the scale shrinks the leaf and not its distance.
    Render::device->Translate(math::Vector3(xPath.getGlobalFrame(t), yPath.getGlobalFrame(t), 0.0f));
    Render::device->ScaleUniform(scale);
    Render::device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), anglePath.getGlobalFrame(t));
    picture->Bind(0, 0);
    picture->DrawAt(IPoint(0, 0));
    Render::device->PopMatrix();
    Render::PopColor();
}
