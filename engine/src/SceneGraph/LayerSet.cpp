/*
 * Builds a cut-scene's layers from XML and passes drawing and time steps on to them in document
 * order. The element is read first; drawing, updating and the search by name then walk the one
 * vector that owns the layers.
 */
#include "SceneGraph/LayerSet.h"

#include "Core/Application.h"
#include "Core/XmlUtils.h"

#include <tinyxml.h>

void LayerSet::readXml(const TiXmlElement* element)
{
    if (!element)
        return;
    name = Core::ElemStringAttr(element, "name");
    for (const TiXmlElement* layerElement = element->FirstChildElement("Layer"); layerElement;
         layerElement = layerElement->NextSiblingElement("Layer")) {
        auto layer = std::make_unique<AnimLayer>(Core::ElemStringAttr(layerElement, "name"));
        for (const TiXmlElement* objectElement = layerElement->FirstChildElement(); objectElement;
             objectElement = objectElement->NextSiblingElement()) {
            if (Core::application)
                layer->addObject(Core::application->CreateLayerObject(objectElement));
        }
        // Layers are appended, so a second read would add to the first one's layers instead of
        // replacing them.
        layers.push_back(std::move(layer));
    }
}

AnimLayer* LayerSet::getLayer(const std::string& layerName) const
{
    for (const auto& layer : layers)
        if (layer->name == layerName)
            return layer.get();
    return nullptr;
}

void LayerSet::Draw()
{
    for (const auto& layer : layers)
        layer->Draw();
}

void LayerSet::Update(float dt)
{
    for (const auto& layer : layers)
        layer->Update(dt);
}
