/*
 * Moves a cloud by a growing offset from its fixed x and draws it there.
 */
#include "Extras/BonusCloud.h"

#include "Render/RenderDeviceInterface.h"
#include "math/Vector3.h"

BonusCloud::BonusCloud(const Core::XmlNode* element, void* owner_)
    : BonusTexture(element, owner_), speed(Core::GetFloatAttr(element, "speed"))
{
}

void BonusCloud::Update(float dt)
{
    offset -= dt * speed;
    const float width = float(pictureWidth());
    if (float(x) + offset < -width) {
        const int target = Render::device ? Render::device->GetWidth() : 0;
        // x is still added when drawing: with x 50, width 100 and a screen of 1024, the cloud
        // restarts at 1174.
        offset = float(target) + width;
    }
}

void BonusCloud::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    device->PushMatrix();
    device->Translate(math::Vector3(float(x) + offset, float(y), 0.0f));
    drawPicture();
    device->PopMatrix();
}
