/*
 * Moves a picture sideways: each Update feeds the running offset back through DriftOffset, and
 * Draw adds it to x.
 */
#include "Extras/MVGCloud.h"

#include "Extras/DriftAndSway.h"
#include "Render/RenderDeviceInterface.h"
#include "math/Vector3.h"

MVGCloud::MVGCloud(const Core::XmlNode* element, void* owner_)
    : MVGTexture(element, owner_), speed(Core::GetFloatAttr(element, "speed"))
{
}

void MVGCloud::Update(float dt) { offset = DriftOffset(offset, x, speed, pictureWidth(), dt); }

void MVGCloud::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    device->PushMatrix();
    // The shift goes through the matrix because DrawAt takes whole pixels and would lose the
    // fraction.
    device->Translate(math::Vector3(float(x) + offset, float(y), 0.0f));
    drawPicture();
    device->PopMatrix();
}
