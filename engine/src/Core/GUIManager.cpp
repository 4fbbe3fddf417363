#include "Core/GUIManager.h"

#include <memory>
#include <set>
#include <vector>

#include <rapidxml.hpp>

#include "Core/Application.h"
#include "Core/Layer.h"
#include "Core/LocaleSettings.h"
#include "Core/Log.h"
#include "Core/LuaHost.h"
#include "Core/PlayerNotices.h"
#include "Core/ShownPath.h"
#include "Core/ScreenImpl.h"
#include "Core/XmlParse.h"
#include "Render/FileAccess.h"

namespace Core {

GUIManager::~GUIManager()
{
    // Layers are left to the explicit clear at shut-down: their widgets may
    // reach subsystems that static destruction has already torn down.
}

void GUIManager::LoadLayers(const std::string& fileName) { load(fileName, false); }

void GUIManager::reloadLayers(const std::string& fileName) { load(fileName, true); }

void GUIManager::load(const std::string& fileName, bool reload)
{
    if (!reload)
        globalLog.Write("Loading " + fileName);

    std::string path = fileName;
    if (localeSettings.isEnabled()) {
        const std::string localized = localeSettings.getFolder() + fileName;
        if (Render::FileExists(localized))
            path = localized;
    }

    std::size_t size = 0;
    std::unique_ptr<unsigned char[]> text = Render::ReadWholeFile(path, size, 1);
    // Without its layer file a screen cannot be built at all: the player
    // is told as well as the log.
    if (!text || size == 0) {
        LogError("Layer file " + fileName + " cannot be read");
        TellPlayer("The screen file " + ShownPath(fileName) +
                   " is missing or cannot be read, so the screens in it cannot be shown. The game goes on without them.");
        return;
    }
    text[size] = 0;

    rapidxml::xml_document<char> document;
    std::string problem;
    if (!ParseXml(document, reinterpret_cast<char*>(text.get()), path, problem)) {
        LogError("Layer file", problem);
        TellPlayer("The screen file " + ShownPath(fileName) +
                   " is damaged, so the screens in it cannot be shown. The game goes on without them.");
        return;
    }
    const XmlNode* root = document.first_node();
    if (!root) {
        LogError("Layer file " + fileName + " has no root element");
        return;
    }

    // Every include runs before the first layer is built, wherever it stands.
    for (const XmlNode* include = root->first_node("include"); include; include = include->next_sibling("include")) {
        const std::string script = include->value();
        if (!script.empty())
            Include(script);
    }

    for (const XmlNode* element = root->first_node("Layer"); element; element = element->next_sibling("Layer")) {
        if (!HasAttr(element, "name")) {
            LogError("Layer file " + fileName + ": a layer without a name is skipped");
            continue;
        }
        Layer* layer = new Layer(element);
        std::map<std::string, Layer*>& registry = layer->alternative ? alternativeLayers : layers;
        auto it = registry.find(layer->name);
        if (it == registry.end()) {
            registry.emplace(layer->name, layer);
        } else if (reload) {
            replaced.push_back(it->second);
            it->second = layer;
        } else {
            LogErrorBang(std::string(layer->alternative ? "Альтернативный слой " : "Слой ") + layer->name +
                         " уже загружен!");
            delete layer;
        }
        if (application)
            application->OnLoadProgress();
    }
}

Layer* GUIManager::getLayer(const std::string& name)
{
    auto it = layers.find(name);
    if (it == layers.end() || !it->second) {
        globalLog.Error("Layer " + name + " not found!");
        return nullptr;
    }
    return it->second;
}

Layer* GUIManager::getLayerAlt(const std::string& name, bool alternative)
{
    if (alternative) {
        auto it = alternativeLayers.find(name);
        if (it != alternativeLayers.end() && it->second)
            return it->second;
    }
    return getLayer(name);
}

bool GUIManager::hasLayer(const std::string& name) const { return layers.count(name) != 0; }

void GUIManager::addLayer(Layer* layer)
{
    if (!layer)
        return;
    // A refused layer stays owned here: its caller may still hold it.
    if (!layers.emplace(layer->name, layer).second && layers[layer->name] != layer)
        replaced.push_back(layer);
}

void GUIManager::clear()
{
    // Every layer owned here, once each, in the order the registry keeps them.
    std::vector<Layer*> owned;
    std::set<Layer*> seen;
    auto take = [&](Layer* layer) {
        if (layer && seen.insert(layer).second)
            owned.push_back(layer);
    };
    for (auto& entry : layers)
        take(entry.second);
    for (auto& entry : alternativeLayers)
        take(entry.second);
    for (Layer* layer : replaced)
        take(layer);
    layers.clear();
    alternativeLayers.clear();
    replaced.clear();

    // A layer the screen still shows stays alive, owned as a replaced one,
    // until a later clear finds it gone from the screen.
    std::vector<Layer*> doomed;
    std::string kept;
    for (Layer* layer : owned) {
        if (screen.holdsLayer(layer)) {
            replaced.push_back(layer);
            kept += (kept.empty() ? "" : ", ") + layer->name;
        } else {
            doomed.push_back(layer);
        }
    }
    for (Layer* layer : doomed)
        delete layer;
    if (!kept.empty())
        LogError("Layers still on the screen are kept, not deleted: " + kept);
}

} // namespace Core
