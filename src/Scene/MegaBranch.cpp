/*
 * Leaves the updating and drawing to GardenLeaves, and replaces its hover test and its saving.
 */
#include "Scene/MegaBranch.h"

#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"

MegaBranch::MegaBranch(const Core::XmlNode* element, const std::string& name_) : GardenLeaves(element, name_) {}

MegaBranch::~MegaBranch() = default;

void MegaBranch::Draw()
{
    // Keeps matrix changes made while the leaves are drawn from reaching later drawing.
    Render::device->PushMatrix();
    GardenLeaves::Draw();
    Render::device->PopMatrix();
}

void MegaBranch::Update(float dt)
{
    GardenLeaves::Update(dt);
}

void MegaBranch::MouseMove(const IPoint& point)
{
    const IRect size = texture ? texture->GetBitmapRect() : IRect();
    // The highlight follows the pointer alone, whether or not the object is active.
    underMouse = x < point.x && point.x < x + size.width && y < point.y && point.y < y + size.height;
    highlighted = underMouse;
}

void MegaBranch::SaveSettings(TiXmlElement*) const {}
