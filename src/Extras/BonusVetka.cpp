#include "Extras/BonusVetka.h"

#include <cmath>

#include "Render/RenderDeviceInterface.h"
#include "math/Random.h"
#include "math/Vector3.h"

BonusVetka::BonusVetka(const Core::XmlNode* element, void* owner_) : BonusTexture(element, owner_)
{
    if (const Core::XmlNode* attributes = element ? element->first_node("attributes") : nullptr)
        pivot = IPoint(Core::GetIntAttr(attributes, "x"), Core::GetIntAttr(attributes, "y"));
    swingSpeed = RandomFloatBetween(0.1f, 0.3f);
    amplitude = RandomFloatBetween(2.0f, 3.0f);
}

void BonusVetka::Update(float dt) { phase += dt * swingSpeed; }

float BonusVetka::Angle() const { return std::sin(phase + 0.5f) * amplitude * std::sin(4.0f * phase + 1.0f); }

void BonusVetka::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    device->PushMatrix();
    device->Translate(math::Vector3(float(x), float(y), 0.0f));
    device->PushMatrix();
    device->Translate(math::Vector3(float(pivot.x), float(pivot.y), 0.0f));
    device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), Angle());
    device->Translate(math::Vector3(float(-pivot.x), float(-pivot.y), 0.0f));
    drawPicture();
    device->PopMatrix();
    device->PopMatrix();
}
