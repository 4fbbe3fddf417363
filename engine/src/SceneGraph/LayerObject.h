#pragma once
// The base of every object on a layer of a layered cut-scene: the transform,
// tint and visibility that the cut-scene's script sets, and the five
// operations each kind fills in (drawing, advancing, text commands, giving
// its resources to the device and taking them back).
#include <string>

#include "math/Color.h"

class LayerObject
{
public:
    LayerObject() = default;
    virtual ~LayerObject() = default;
    LayerObject(const LayerObject&) = delete;
    LayerObject& operator=(const LayerObject&) = delete;

    virtual void Draw() {}
    virtual void Update(float) {}
    virtual void Do(const std::string&) {}
    virtual void Release() {}
    virtual void Upload() {}

    std::string name;
    float x = 0.0f;
    float y = 0.0f;
    float scale = 1.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float angle = 0.0f;
    float rotX = 0.0f;
    float rotY = 0.0f;
    bool isVisible = true;
    Color color;
};
