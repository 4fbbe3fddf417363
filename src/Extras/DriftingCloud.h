#pragma once
// A cloud made of a picture item of either decorative family (the extras
// screens' BonusTexture or the more-games page's MVGTexture): it drifts left
// at "speed" pixels a second and, once wholly off the left edge, comes back
// in from beyond the right one. A negative speed drifts right and never
// comes back.
#include "Core/XmlUtils.h"
#include "Render/RenderDeviceInterface.h"
#include "math/Vector3.h"

template <class Picture>
class DriftingCloud : public Picture
{
public:
    DriftingCloud(const Core::XmlNode* element, void* owner)
        : Picture(element, owner), speed(Core::GetFloatAttr(element, "speed"))
    {
    }

    // Once x + offset has passed minus the picture's width, the offset
    // becomes the render target's width plus the picture's width.
    void Update(float dt) override
    {
        offset -= dt * speed;
        const float width = float(this->pictureWidth());
        if (float(this->x) + offset < -width) {
            const int target = Render::device ? Render::device->GetWidth() : 0;
            offset = float(target) + width;
        }
    }
    void Draw() override
    {
        Render::RenderDeviceInterface* device = Render::device;
        if (!device)
            return;
        device->PushMatrix();
        device->Translate(math::Vector3(float(this->x) + offset, float(this->y), 0.0f));
        this->drawPicture();
        device->PopMatrix();
    }

    float speed = 0.0f;
    float offset = 0.0f;
};
