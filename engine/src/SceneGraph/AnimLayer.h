#pragma once
// One named layer of a layered cut-scene: its objects in drawing order, an
// offset and scale for all of them, and the visibility that decides whether
// its objects hold their resources on the device.
#include <memory>
#include <string>
#include <vector>

#include "SceneGraph/LayerObject.h"

class AnimLayer
{
public:
    explicit AnimLayer(const std::string& name_) : name(name_) {}
    AnimLayer(const AnimLayer&) = delete;
    AnimLayer& operator=(const AnimLayer&) = delete;

    // Takes ownership; null is ignored.
    void addObject(LayerObject* object);
    // The first object of that name, or null.
    LayerObject* getObject(const std::string& objectName) const;

    // Hidden: gives the objects' resources back once and draws nothing.
    // Shown: uploads them once, then draws each visible object offset and
    // scaled by the layer.
    void Draw();
    // Every object, hidden or not.
    void Update(float dt);

    bool isVisible = true;
    bool objectsUploaded = false;
    std::string name;
    std::vector<std::unique_ptr<LayerObject>> objects;
    float x = 0.0f;
    float y = 0.0f;
    float scale = 1.0f;
};
