/*
 * Gives the load screen's objects their depth, empty default hooks and a direct way to send the
 * screen a message by name.
 */
#include "Screens/LSObject.h"

#include <string>

#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/Log.h"
#include "Core/Message.h"
#include "GUI/Widget.h"

namespace {

constexpr const char* kScreenName = "LoadScreen";

} // namespace

LSObject::LSObject(const Core::XmlNode* element)
    : bound(element ? Core::GetFloatAttrOr(element, "bound", 0.0f) : 0.0f)
{
}

LSObject::LSObject(float bound_) : bound(bound_) {}

LSObject::~LSObject() = default;

void LSObject::TrackMouse(const IPoint&) {}

void LSObject::OnMessage(const Message&) {}

void LSObject::SendToLoadScreen(const char* name)
{
    // Asked first, so that the registry's own lookup does not log as well.
    Layer* layer = Core::guiManager.hasLayer(kScreenName) ? Core::guiManager.getLayer(kScreenName) : nullptr;
    GUI::Widget* screen = layer ? layer->getWidget(kScreenName) : nullptr;
    // Covers a missing layer as well as a missing widget. The message is logged and dropped, not
    // kept for later, so the sender must not count on its arrival.
    if (!screen) {
        Core::LogError(kScreenName, std::string("no load screen to take \"") + name + "\"");
        return;
    }
    screen->AcceptMessage(Message(name));
}
