/*
 * Wraps the engine panel's drawing in a matrix push and pop, and adds a developer key that reloads
 * the logic scripts after the panel has handled the message.
 */
#include "Menus/MenuInGamePanel.h"

#include "App/GameInfo.h"
#include "App/ReloadLogicScripts.h"
#include "Core/StringUtils.h"
#include "Render/RenderDeviceInterface.h"

namespace {

// Lower-case k, as "KeyPress" gives a character.
constexpr int kReloadKey = 107;

} // namespace

MenuInGamePanel::MenuInGamePanel(const std::string& name_, const Core::XmlNode* element)
    : GUI::Panel(name_, element)
{
}

MenuInGamePanel::MenuInGamePanel(const std::string& name_, const TiXmlElement* element)
    : GUI::Panel(name_, element)
{
}

void MenuInGamePanel::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    device->PushMatrix();
    GUI::Panel::Draw();
    device->PopMatrix();
}

void MenuInGamePanel::AcceptMessage(const Message& message)
{
    GUI::Panel::AcceptMessage(message);
    // The tests run left to right, so gameInfo is checked before use and the data is read as a
    // number only for a key press: "107" reloads, "75" does not.
    if (message.is("KeyPress") && gameInfo && gameInfo->getBool("DevMode") &&
        Core::StrToInt(message.getData()) == kReloadKey)
        ReloadLogicScripts();
}
