/*
 * Puts a registered layer with a "TrainWindow" on top of the screen and steers that widget, and
 * the scene widget beneath it, by messages. Showing the window and asking for the base name share
 * one helper to pick the scene widget: the first asks it about the layer still on top, the second
 * about the layer just below the top. The reload changes registered layers in place, so the next
 * showing looks up its window among the widgets read last.
 */
#include "Menus/TrainWindowFunctions.h"

#include <cstring>

#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/Log.h"
#include "Core/Message.h"
#include "Core/ScreenImpl.h"
#include "GUI/Widget.h"
#include "Scene/DescriptionFile.h"

namespace {

const char* const kLogTitle = "ShowTrainWindow";

// The scene a training window reports to: the shop before the field.
const char* baseWidgetName(const Layer* layer)
{
    if (!layer)
        return "";
    // A layer that holds both widgets counts as the shop, since this test comes first.
    if (layer->getWidget("Shop"))
        return "Shop";
    if (layer->getWidget("ISpyField"))
        return "ISpyField";
    return "";
}

} // namespace

GUI::Widget* ShowTrainWindowOnBaseLayer(const std::string& layerName, const std::string& textId)
{
    // A layer nothing would ever take off again is not pushed.
    if (!Core::guiManager.hasLayer(layerName)) {
        Core::LogError(kLogTitle, "no layer \"" + layerName + "\": nothing is shown");
        return nullptr;
    }
    Layer* layer = Core::guiManager.getLayer(layerName);
    GUI::Widget* window = layer->getWidget("TrainWindow");
    if (!window) {
        Core::LogError(kLogTitle, "layer \"" + layerName + "\" holds no \"TrainWindow\": nothing is shown");
        return nullptr;
    }

    // The scene is told before the push; afterwards the top layer would be the training layer
    // itself.
    Layer* top = Core::screen.getTopLayer();
    if (GUI::Widget* base = top ? top->getWidget(baseWidgetName(top)) : nullptr)
        base->AcceptMessage(Message("OnShowWindow"));
    Core::screen.pushLayer(layer);
    if (!textId.empty())
        window->AcceptMessage(Message("SetTextId", textId));
    window->AcceptMessage(Message("Init"));
    return window;
}

std::string GetBaseLayerName() { return baseWidgetName(Core::screen.getLayerBelowTop()); }

void HideTopTrainWindow()
{
    Layer* top = Core::screen.getTopLayer();
    // Only the top layer is searched, so a training window covered by another layer gets no
    // message.
    if (GUI::Widget* window = top ? top->getWidget("TrainWindow") : nullptr)
        window->AcceptMessage(Message("Hide"));
}

void ReloadTutorialLayers()
{
    const DescriptionFile file("Tutorial_GUI.xml", "ReloadTutorialLayers", "the tutorial's layers stay as they are");
    if (!file.root())
        return;
    for (const Core::XmlNode* element = file.root()->first_node("Layer"); element;
         element = element->next_sibling("Layer")) {
        const std::string name = Core::GetStringAttr(element, "name");
        if (!Core::guiManager.hasLayer(name)) {
            Core::guiManager.addLayer(new Layer(element));
            continue;
        }
        Layer* layer = Core::guiManager.getLayer(name);
        // The old windows go before the element is read, so those it brings do not meet widgets of
        // the same name. Other widgets are not removed here.
        for (const char* widget : {"TrainWindow", "DialogWindow"})
            if (layer->IsWidgetExists(widget))
                layer->removeWidget(widget);
        layer->readXml(element);
    }
}
