// The application's maker of cut-scene layer objects, kept apart from the
// frame so that the frame's source needs none of the layer-object kinds.
#include "Core/Application.h"

#include "Core/XmlUtils.h"
#include "SceneGraph/LoAnimation.h"
#include "SceneGraph/LoEffect.h"
#include "SceneGraph/LoSymbol.h"
#include "SceneGraph/LoTexture.h"

#include <tinyxml.h>

namespace Core {

LayerObject* Application::CreateLayerObject(const TiXmlElement* element)
{
    if (!element || !ElemHasAttr(element, "name"))
        return nullptr;
    const std::string tag = element->ValueStr();
    LayerObject* object = nullptr;
    if (tag == "Texture")
        object = new LoTexture(element);
    else if (tag == "Effect")
        object = new LoEffect(element);
    else if (tag == "Animation")
        object = new LoAnimation(element);
    else if (tag == "Symbol")
        object = new LoSymbol(element);
    else
        return nullptr;
    object->name = ElemStringAttr(element, "name");
    return object;
}

} // namespace Core
