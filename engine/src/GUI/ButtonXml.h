#pragma once
// The two XML readers seen through one small set of calls, so that a widget
// with a constructor per reader reads exactly the same keys with both.
#include <string>

#include <tinyxml.h>

#include "Core/StringUtils.h"
#include "Core/XmlUtils.h"
#include "GUI/TText.h"
#include "math/MathUtils.h"

namespace GUI {
namespace xml {

inline const char* name(const Core::XmlNode* n) { return n->name(); }
inline const char* name(const TiXmlElement* n) { return n->Value(); }
inline const Core::XmlNode* firstElement(const Core::XmlNode* n)
{
    const Core::XmlNode* c = n->first_node();
    while (c && c->type() != rapidxml::node_element)
        c = c->next_sibling();
    return c;
}
inline const TiXmlElement* firstElement(const TiXmlElement* n) { return n->FirstChildElement(); }
inline const Core::XmlNode* nextElement(const Core::XmlNode* n)
{
    const Core::XmlNode* c = n->next_sibling();
    while (c && c->type() != rapidxml::node_element)
        c = c->next_sibling();
    return c;
}
inline const TiXmlElement* nextElement(const TiXmlElement* n) { return n->NextSiblingElement(); }
// The first child element of that name, or null.
inline const Core::XmlNode* child(const Core::XmlNode* n, const char* childName) { return n->first_node(childName); }
inline const TiXmlElement* child(const TiXmlElement* n, const char* childName)
{
    return n->FirstChildElement(childName);
}
inline bool has(const Core::XmlNode* n, const char* a) { return Core::HasAttr(n, a); }
inline bool has(const TiXmlElement* n, const char* a) { return Core::ElemHasAttr(n, a); }
inline std::string str(const Core::XmlNode* n, const char* a) { return Core::GetStringAttr(n, a); }
inline std::string str(const TiXmlElement* n, const char* a) { return Core::ElemStringAttr(n, a); }
// Widget numbers are positions, sizes and limits: clamped to what a screen
// can use, so the sums of layout and hit tests stay in range.
inline int integer(const Core::XmlNode* n, const char* a) { return math::ClampCoordinate(Core::GetIntAttr(n, a)); }
inline int integer(const TiXmlElement* n, const char* a) { return math::ClampCoordinate(Core::ElemIntAttr(n, a)); }
inline float number(const Core::XmlNode* n, const char* a) { return Core::GetFloatAttr(n, a); }
inline float number(const TiXmlElement* n, const char* a) { return Core::ElemFloatAttr(n, a); }
inline void readText(TText& text, const Core::XmlNode* n) { text.FromXml(n); }
inline void readText(TText& text, const TiXmlElement* n) { text.FromTiXml(n); }
// The drawing kind of an "orient" element's "angle": 90, 180 and 270 give
// the quarter turns 1, 2 and 3; any other angle leaves the kind it had.
inline int orientation(int angle, int unchanged)
{
    switch (angle) {
    case 90: return 1;
    case 180: return 2;
    case 270: return 3;
    default: return unchanged;
    }
}
// Attribute truth as layer files write it.
inline bool truth(const std::string& s) { return s == "true" || s == "1"; }

} // namespace xml
} // namespace GUI
