#include "Extras/MVGVetka.h"

#include "Extras/DriftAndSway.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "math/Color.h"
#include "math/Vector3.h"

namespace {

constexpr int kPivotMarkSize = 10;

} // namespace

MVGVetka::MVGVetka(const Core::XmlNode* element, void* owner_) : MVGTexture(element, owner_)
{
    if (const Core::XmlNode* attributes = element ? element->first_node("attributes") : nullptr)
        pivot = IPoint(Core::GetIntAttr(attributes, "x"), Core::GetIntAttr(attributes, "y"));
    DrawSway(swingSpeed, amplitude);
}

void MVGVetka::Update(float dt) { phase += dt * swingSpeed; }

float MVGVetka::Angle() const { return SwayAngle(phase, amplitude); }

void MVGVetka::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    device->PushMatrix();
    device->Translate(math::Vector3(float(x), float(y), 0.0f));
    device->PushMatrix();
    device->Translate(math::Vector3(float(pivot.x), float(pivot.y), 0.0f));
    device->EnableTexturing(false);
    Render::PushColor(Color(100, 0, 0, 255));
    Render::DrawRect(IRect(0, 0, kPivotMarkSize, kPivotMarkSize));
    Render::PopColor();
    device->EnableTexturing(true);
    device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), Angle());
    device->Translate(math::Vector3(float(-pivot.x), float(-pivot.y), 0.0f));
    drawPicture();
    device->PopMatrix();
    device->PopMatrix();
}
