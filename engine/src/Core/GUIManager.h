#pragma once
// The layer registry: reads layer files, keeps every layer by name (normal
// and alternative ones apart) until the program ends, and hands layers to
// the screen and to scripts.
#include <map>
#include <string>
#include <vector>

class Layer;

namespace Core {

class GUIManager
{
public:
    GUIManager() = default;
    ~GUIManager();
    GUIManager(const GUIManager&) = delete;
    GUIManager& operator=(const GUIManager&) = delete;

    // Runs the file's includes, then registers its layers; a name already
    // registered keeps its first layer.
    void LoadLayers(const std::string& fileName);
    // The same, but a layer replaces the entry of its name; the old layer is
    // kept alive, since a screen may still show it.
    void reloadLayers(const std::string& fileName);

    // Null, with an error entry, for a name not registered.
    Layer* getLayer(const std::string& name);
    Layer* getLayerAlt(const std::string& name, bool alternative);
    bool hasLayer(const std::string& name) const;
    // Takes ownership; a taken name keeps its first layer.
    void addLayer(Layer* layer);
    // Empties both registries and deletes their layers, except those the
    // screen still shows: they are logged and kept alive until a later clear.
    void clear();

    const std::map<std::string, Layer*>& normalLayers() const { return layers; }
    const std::map<std::string, Layer*>& alternativeLayerMap() const { return alternativeLayers; }

private:
    void load(const std::string& fileName, bool reload);

    std::map<std::string, Layer*> layers;
    std::map<std::string, Layer*> alternativeLayers;
    // Layers replaced by a reload, refused by addLayer or kept by clear while
    // the screen showed them: still owned, deleted by a (later) clear.
    std::vector<Layer*> replaced;
};

// The one registry; scripts see it as the global "GUI".
extern GUIManager guiManager;

} // namespace Core
