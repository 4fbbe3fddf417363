/*
 * Turns XML attributes into points and curves, leaving absent elements to the null checks here and
 * in the attribute reader.
 */
#include "Menus/SettingsKeys.h"

#include "Core/XmlUtils.h"

FPoint ReadXmlPoint(const TiXmlElement* element)
{
    return FPoint(Core::ElemFloatAttr(element, "x"), Core::ElemFloatAttr(element, "y"));
}

void ReadSplineKeys(const TiXmlElement* parent, const char* kind, SceneGraph::SplinePath<float>& path)
{
    // Emptied first, so reading the settings again replaces the old keys.
    path.Clear();
    for (const TiXmlElement* key = parent ? parent->FirstChildElement(kind) : nullptr; key;
         key = key->NextSiblingElement(kind))
        path.addKey(Core::ElemFloatAttr(key, "key"));
    path.CalculateGradient(false);
}
