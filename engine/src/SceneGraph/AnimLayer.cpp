/*
 * Keeps a group of objects that share one offset and scale. Draw also decides when their device
 * resources come and go: objectsUploaded remembers the last change, so a layer that gets hidden
 * keeps its resources until the next Draw.
 */
#include "SceneGraph/AnimLayer.h"

#include "Render/RenderDeviceInterface.h"
#include "math/Vector3.h"

void AnimLayer::addObject(LayerObject* object)
{
    if (object)
        objects.emplace_back(object);
}

LayerObject* AnimLayer::getObject(const std::string& objectName) const
{
    for (const auto& object : objects)
        if (object->name == objectName)
            return object.get();
    return nullptr;
}

void AnimLayer::Draw()
{
    if (!isVisible) {
        if (objectsUploaded) {
            objectsUploaded = false;
            for (const auto& object : objects)
                object->Release();
        }
        return;
    }
    if (!objectsUploaded) {
        objectsUploaded = true;
        for (const auto& object : objects)
            object->Upload();
    }
    Render::RenderDeviceInterface* device = Render::device;
    for (const auto& object : objects) {
        // The matrix is pushed and popped around each object, so offset and scale do not compound
        // from one object to the next.
        if (device) {
            device->PushMatrix();
            device->Translate(math::Vector3(x, y, 0.0f));
            device->ScaleUniform(scale);
        }
        if (object->isVisible)
            object->Draw();
        if (device)
            device->PopMatrix();
    }
}

void AnimLayer::Update(float dt)
{
    for (const auto& object : objects)
        object->Update(dt);
}
