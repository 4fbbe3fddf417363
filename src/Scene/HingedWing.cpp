/*
 * Draws one wing picture turned about the y axis, inside a saved matrix.
 */
#include "Scene/HingedWing.h"

#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"

namespace Scene {

void DrawHingedWing(Render::Texture& wing, float degrees, bool mirrored, float halfHeight)
{
    Render::RenderDeviceInterface* device = Render::device;
    device->PushMatrix();
    device->Rotate(math::Vector3(0.0f, 1.0f, 0.0f), degrees);
    // Flips the picture before the turn applies, so one angle swings the two sides opposite ways
    // in depth.
    if (mirrored)
        device->Scale(-1.0f, 1.0f, 1.0f);
    wing.Bind(0, 0);
    wing.DrawAtF(FPoint(0.0f, -halfHeight));
    device->PopMatrix();
}

} // namespace Scene
