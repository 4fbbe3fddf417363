/*
 * Sways a picture about a pivot: Update advances a phase, and Draw turns the picture by the angle
 * taken from it.
 */
#include "Extras/BonusVetka.h"

#include "Extras/DriftAndSway.h"
#include "Render/RenderDeviceInterface.h"
#include "math/Vector3.h"

BonusVetka::BonusVetka(const Core::XmlNode* element, void* owner_) : BonusTexture(element, owner_)
{
    // Without "attributes" the pivot keeps its default.
    if (const Core::XmlNode* attributes = element ? element->first_node("attributes") : nullptr)
        pivot = IPoint(Core::GetIntAttr(attributes, "x"), Core::GetIntAttr(attributes, "y"));
    DrawSway(swingSpeed, amplitude);
}

void BonusVetka::Update(float dt) { phase += dt * swingSpeed; }

float BonusVetka::Angle() const { return SwayAngle(phase, amplitude); }

void BonusVetka::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    device->PushMatrix();
    device->Translate(math::Vector3(float(x), float(y), 0.0f));
    device->PushMatrix();
    // Moves the pivot to the origin, turns, and moves back, so the pivot stays put: with x, y of
    // 100, 50 and a pivot of 10, 5 the point 110, 55 holds still at each angle.
    device->Translate(math::Vector3(float(pivot.x), float(pivot.y), 0.0f));
    device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), Angle());
    device->Translate(math::Vector3(float(-pivot.x), float(-pivot.y), 0.0f));
    drawPicture();
    device->PopMatrix();
    device->PopMatrix();
}
