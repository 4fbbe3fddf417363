/*
 * Stands in for a widget of another layer by passing events on to it as messages. The element
 * names the layer, the widget and a prefix, and switches each kind of mouse event on or off.
 * Handlers test the screen lock first and then go through target(), which finds the widget on
 * first need and keeps the pointer. Most events are sent one way, but MouseDown asks a question
 * because its caller needs an answer.
 */
#include "GUI/DelegateWidget.h"

#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/Log.h"
#include "Core/ScreenImpl.h"
#include "Core/StringUtils.h"

namespace GUI {

namespace {

bool flag(const Core::XmlNode* element, const char* key)
{
    // The null test lets the constructor call this without an element; every flag is then false.
    return element && Core::TextToBool(Core::GetStringAttr(element, key));
}

} // namespace

DelegateWidget::DelegateWidget(const std::string& name_, const Core::XmlNode* element)
    : Widget(name_, element)
{
    if (element) {
        targetLayerName = Core::GetStringAttr(element, "layer");
        targetWidgetName = Core::GetStringAttr(element, "widget");
        messagePrefix = Core::GetStringAttr(element, "messagePrefix");
    }
    forwardDraw = flag(element, "Draw");
    forwardMouseDown = flag(element, "MouseDown");
    forwardMouseUp = flag(element, "MouseUp");
    forwardMouseMove = flag(element, "MouseMove");
    forwardMouseDoubleClick = flag(element, "MouseDoubleClick");
    forwardMouseWheel = flag(element, "MouseWheel");
}

DelegateWidget::~DelegateWidget() = default;

Widget* DelegateWidget::target()
{
    // The pointer is kept once found and not checked again, so the target has to outlive its use
    // here.
    if (targetWidget)
        return targetWidget;
    // A missing target is looked for again next time (its layer file may be
    // read later), but reported once: a log line per frame would flood the log.
    Layer* layer = Core::guiManager.hasLayer(targetLayerName) ? Core::guiManager.getLayer(targetLayerName) : nullptr;
    if (layer)
        targetWidget = layer->getWidget(targetWidgetName);
    if (!targetWidget && !missReported) {
        missReported = true;
        Core::LogError("DelegateWidget " + name + ": no widget \"" + targetWidgetName + "\" in layer \"" +
                       targetLayerName + "\"");
    }
    return targetWidget;
}

void DelegateWidget::forward(const std::string& event, int integerParam)
{
    // With the prefix "Map", the event "MouseUp" arrives as "MapMouseUp". Without a target the
    // event is dropped.
    if (Widget* w = target())
        w->AcceptMessage(Message(messagePrefix + event, integerParam));
}

bool DelegateWidget::MouseDown(IPoint)
{
    // Tested before target(), so a locked screen or an event switched off causes no search and no
    // log line.
    if (Core::screen.isLocked() || !forwardMouseDown)
        return false;
    Widget* w = target();
    if (!w)
        return false;
    // The target says whether it took the press in the publisher field of its reply, written as a
    // bool in text. The point is not passed on.
    return Core::StringToBool(w->QueryState(Message(messagePrefix + "MouseDown")).getPublisher());
}

void DelegateWidget::MouseDoubleClick(IPoint)
{
    if (!Core::screen.isLocked() && forwardMouseDoubleClick)
        forward("MouseDoubleClick");
}

void DelegateWidget::MouseUp(IPoint)
{
    if (!Core::screen.isLocked() && forwardMouseUp)
        forward("MouseUp");
}

void DelegateWidget::MouseMove(IPoint)
{
    if (!Core::screen.isLocked() && forwardMouseMove)
        forward("MouseMove");
}

void DelegateWidget::MouseWheel(int delta)
{
    if (!Core::screen.isLocked() && forwardMouseWheel)
        forward("MouseWheel", delta);
}

void DelegateWidget::Draw()
{
    // Nothing is painted here; the target gets a "Draw" message and does its own drawing when it
    // handles it.
    if (!Core::screen.isLocked())
        forward("Draw");
}

} // namespace GUI
