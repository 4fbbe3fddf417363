/*
 * Reads an object's place and texture, then draws the picture there. The remaining methods are
 * empty so that derived objects override only what they need.
 */
#include "Menus/LogoSimple.h"

#include "Core/ResourceManagerImpl.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Screens/RequiredAttributes.h"
#include "math/Vector3.h"

const char* const LogoSimple::kSettingsFile = "LogoPanel.xml";

void LogoSimple::Load(const Core::XmlNode* element)
{
    RequiredAttributes required(element, kSettingsFile, "a logo panel \"object\"");
    // Read in its own statement because the order of arguments within one call is unspecified;
    // this way "x" is read before "y".
    const int x = required.Int("x");
    position = IPoint(x, required.Int("y"));
    const std::string id = required.String("texID");
    texture = id.empty() ? nullptr : Core::ResourceManagerImpl::Instance().GetTexture(id);
}

LogoSimple::~LogoSimple() = default;

void LogoSimple::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!texture || !device)
        return;
    device->PushMatrix();
    // Added to the matrix already in force, so the object follows the panel's vertical shift.
    device->Translate(math::Vector3(float(position.x), float(position.y), 0.0f));
    texture->DrawAt(IPoint(0, 0));
    device->PopMatrix();
}

void LogoSimple::Update(float) {}

void LogoSimple::MouseMove(IPoint) {}

void LogoSimple::OnMessage(const Message&) {}
