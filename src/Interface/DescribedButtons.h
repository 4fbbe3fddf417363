#pragma once
// What the speech windows read alike from their descriptions: the
// "Button" children, each a three-picture hand button, and curves given as
// a list of key values.
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

#include "Core/ResourceManagerImpl.h"
#include "GUI/ButtonXml.h"
#include "Interface/HandButtonList.h"
#include "Interface/HandButtonSimple.h"
#include "SceneGraph/SplinePath.h"

namespace Interface {

// One button per "Button" child, in order, added to the list: its "name",
// the ids "normal", "active" and "pressed" of its child "state" and the
// centre "x", "y" of its child "position" (missing ones read as empty and 0).
template <class Node>
void AddDescribedButtons(const Node* element, const void* owner, HandButtonList& list)
{
    namespace xml = GUI::xml;
    auto& resources = Core::ResourceManagerImpl::Instance();
    for (const Node* b = xml::firstElement(element); b; b = xml::nextElement(b)) {
        if (std::strcmp(xml::name(b), "Button") != 0)
            continue;
        std::string normal, active, pressed;
        if (const Node* textures = xml::child(b, "state")) {
            normal = xml::str(textures, "normal");
            active = xml::str(textures, "active");
            pressed = xml::str(textures, "pressed");
        }
        IPoint centre;
        if (const Node* place = xml::child(b, "position"))
            centre = IPoint(xml::integer(place, "x"), xml::integer(place, "y"));
        list.Add(std::make_shared<HandButtonSimple>(xml::str(b, "name"), owner, centre, resources.GetTexture(normal),
                                                    resources.GetTexture(active), resources.GetTexture(pressed)));
    }
}

// The curve through these values, one key each, its gradients computed.
inline void FillCurve(SceneGraph::SplinePath<float>& curve, std::initializer_list<float> keys)
{
    curve.Clear();
    for (float key : keys)
        curve.addKey(key);
    curve.CalculateGradient(false);
}

} // namespace Interface
