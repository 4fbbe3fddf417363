/*
 * Draws a standard purchase picture, flipped left to right when the mirror flag is set, and leaves
 * the purchase itself to the base class.
 */
#include "Scene/VevezStaticLantern.h"

#include <tinyxml.h>

#include "Editors/MergeWrittenElement.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"

VevezStaticLantern::VevezStaticLantern(const Core::XmlNode* element, const std::string& name_)
    : GardenStandartObject(element, name_)
{
    mirrored = element && element->first_attribute("mirror");
}

VevezStaticLantern::~VevezStaticLantern() = default;

void VevezStaticLantern::Draw()
{
    Render::device->SetMatrixMode(1);
    Render::device->PushMatrix();
    if (mirrored && texture) {
        // The base draws at the object's own position, so the flip is built around that place: a
        // column c goes to 2x + w - c. With x = 100 and w = 80, the edges 100 and 180 change
        // places.
        const float w = float(texture->GetBitmapRect().width);
        Render::device->Translate(math::Vector3(x, y, 0.0f));
        Render::device->Scale(-1.0f, 1.0f, 1.0f);
        Render::device->Translate(math::Vector3(-w, 0.0f, 0.0f));
        Render::device->Translate(math::Vector3(-x, -y, 0.0f));
    }
    GardenStandartObject::Draw();
    Render::device->SetMatrixMode(1);
    Render::device->PopMatrix();
}

void VevezStaticLantern::UpdateBuying(float dt)
{
    GardenStandartObject::UpdateBuying(dt);
}

void VevezStaticLantern::StartBuying(bool on, float pause)
{
    GardenStandartObject::StartBuying(on, pause);
}

void VevezStaticLantern::SaveSettings(TiXmlElement* element) const
{
    GardenStandartObject::SaveSettings(element);
    // Cleared when false, since the constructor reads any value as true.
    WriteOrClearAttribute(*element, "mirror", mirrored, "true");
}
