/*
 * Builds the swing's matrix from the outside in: a vertex is first shifted to make the pivot the
 * origin, turned, shifted back, then scaled and moved to its place.
 */
#include "Scene/SwingMath.h"

#include "Render/RenderDeviceInterface.h"

namespace Scene {

void PushSwungTransform(float x, float y, float scaleX, float scaleY, float pivotX, float pivotY, float angle)
{
    Render::device->SetMatrixMode(1);
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(x, y, 0.0f));
    Render::device->Scale(scaleX, scaleY, 1.0f);
    Render::device->Translate(math::Vector3(pivotX, pivotY, 0.0f));
    Render::device->Rotate(kSwingAxis, angle);
    Render::device->Translate(math::Vector3(-pivotX, -pivotY, 0.0f));
}

} // namespace Scene
