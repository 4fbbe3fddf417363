#include "Menus/TrainWindowFunctions.h"

#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/Message.h"
#include "Core/ScreenImpl.h"
#include "GUI/Widget.h"

namespace {

// The scene a training window reports to: the shop before the field.
const char* baseWidgetName(const Layer* layer)
{
    if (!layer)
        return "";
    if (layer->getWidget("Shop"))
        return "Shop";
    if (layer->getWidget("ISpyField"))
        return "ISpyField";
    return "";
}

} // namespace

GUI::Widget* ShowTrainWindowOnBaseLayer(const std::string& layerName, const std::string& textId)
{
    Layer* top = Core::screen.getTopLayer();
    if (GUI::Widget* base = top ? top->getWidget(baseWidgetName(top)) : nullptr)
        base->AcceptMessage(Message("OnShowWindow"));

    Layer* layer = Core::guiManager.getLayer(layerName);
    if (!layer)
        return nullptr;
    Core::screen.pushLayer(layer);
    GUI::Widget* window = layer->getWidget("TrainWindow");
    if (!window)
        return nullptr;
    if (!textId.empty())
        window->AcceptMessage(Message("SetTextId", textId));
    window->AcceptMessage(Message("Init"));
    return window;
}

std::string GetBaseLayerName() { return baseWidgetName(Core::screen.getLayerBelowTop()); }
