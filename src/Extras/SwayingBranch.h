#pragma once
// A branch made of a picture item of either decorative family (BonusTexture
// or MVGTexture): it sways about a pivot (the child "attributes", "x" and
// "y" relative to its place; none: (0, 0)) as the product of two sines of
// its phase, so the sway is irregular and stays under its amplitude of 2 to
// 3 degrees; speed and amplitude are drawn at each load.
#include <cmath>

#include "Core/XmlUtils.h"
#include "Render/RenderDeviceInterface.h"
#include "math/IPoint.h"
#include "math/Random.h"
#include "math/Vector3.h"

template <class Picture>
class SwayingBranch : public Picture
{
public:
    SwayingBranch(const Core::XmlNode* element, void* owner) : Picture(element, owner)
    {
        if (const Core::XmlNode* attributes = element ? element->first_node("attributes") : nullptr)
            pivot = IPoint(Core::GetIntAttr(attributes, "x"), Core::GetIntAttr(attributes, "y"));
        swingSpeed = RandomFloatBetween(0.1f, 0.3f);
        amplitude = RandomFloatBetween(2.0f, 3.0f);
    }

    void Update(float dt) override { phase += dt * swingSpeed; }
    void Draw() override
    {
        Render::RenderDeviceInterface* device = Render::device;
        if (!device)
            return;
        device->PushMatrix();
        device->Translate(math::Vector3(float(this->x), float(this->y), 0.0f));
        device->PushMatrix();
        device->Translate(math::Vector3(float(pivot.x), float(pivot.y), 0.0f));
        markPivot();
        device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), Angle());
        device->Translate(math::Vector3(float(-pivot.x), float(-pivot.y), 0.0f));
        this->drawPicture();
        device->PopMatrix();
        device->PopMatrix();
    }
    // Degrees, for the phase now: never as much as the amplitude.
    float Angle() const { return std::sin(phase + 0.5f) * amplitude * std::sin(4.0f * phase + 1.0f); }

    IPoint pivot;
    float phase = 0.0f;
    float swingSpeed = 0.0f;
    float amplitude = 0.0f;

protected:
    // Drawn at the pivot, under the picture; nothing here.
    virtual void markPivot() const {}
};
