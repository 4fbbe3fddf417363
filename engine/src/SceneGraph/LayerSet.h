#pragma once
// The layers of one layered cut-scene, read from the "LayerSet" element of
// its description file; drawn in document order, the first at the back.
#include <memory>
#include <string>
#include <vector>

#include "SceneGraph/AnimLayer.h"

class TiXmlElement;

class LayerSet
{
public:
    LayerSet() = default;
    LayerSet(const LayerSet&) = delete;
    LayerSet& operator=(const LayerSet&) = delete;

    // The set's name and one layer per "Layer" child; each child element of a
    // layer goes to the application's layer-object maker, and what it
    // refuses is skipped.
    void readXml(const TiXmlElement* element);
    // The first layer of that name, or null.
    AnimLayer* getLayer(const std::string& layerName) const;

    void Draw();
    void Update(float dt);

    std::string name;
    std::vector<std::unique_ptr<AnimLayer>> layers;
};
