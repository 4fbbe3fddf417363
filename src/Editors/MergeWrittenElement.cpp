/*
 * Lays a freshly written element over an existing one while keeping what the writer does not speak
 * for. Attributes are merged first, then the child elements name by name, with matching children
 * merged recursively by the same rules. Children whose name is neither written nor owned stay
 * untouched. The small functions at the end set or clear single attributes and children directly.
 */
#include "Editors/MergeWrittenElement.h"

#include <algorithm>
#include <utility>

#include <tinyxml.h>

namespace {

// A missing attribute reads as empty, so SameKeys treats a missing key and an empty one as equal.
std::string AttributeText(const TiXmlElement& element, const std::string& name)
{
    const char* value = element.Attribute(name.c_str());
    return value ? value : std::string();
}

bool SameKeys(const TiXmlElement& a, const TiXmlElement& b, const std::vector<std::string>& keys)
{
    // With no keys any two elements match, and children of one name then pair up in order.
    for (const std::string& key : keys)
        if (AttributeText(a, key) != AttributeText(b, key))
            return false;
    return true;
}

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

void MergeAttributes(TiXmlElement& target, const TiXmlElement& written, const std::vector<std::string>& owned)
{
    // The kept attributes are copied out before the removal and set again after the written ones.
    // A target with a=1 b=2 c=3, written c=9 and owned b, ends as c=9 a=1.
    std::vector<std::pair<std::string, std::string>> others;
    for (const TiXmlAttribute* a = target.FirstAttribute(); a; a = a->Next())
        if (!written.Attribute(a->Name()) && !Contains(owned, a->Name()))
            others.emplace_back(a->Name(), a->Value());
    while (const TiXmlAttribute* a = target.FirstAttribute())
        target.RemoveAttribute(a->Name());
    for (const TiXmlAttribute* a = written.FirstAttribute(); a; a = a->Next())
        target.SetAttribute(a->Name(), a->Value());
    for (const auto& other : others)
        target.SetAttribute(other.first, other.second);
}

} // namespace

void MergeWrittenElement(TiXmlElement& target, const TiXmlElement& written, const ElementMerge& how)
{
    MergeAttributes(target, written, how.ownedAttributes);

    // The names the writer speaks for, in the order it writes them.
    std::vector<std::string> names;
    for (const TiXmlElement* child = written.FirstChildElement(); child; child = child->NextSiblingElement())
        if (!Contains(names, child->ValueStr()))
            names.push_back(child->ValueStr());
    // An owned name that was not written still gets its turn below, where its old children are
    // removed with nothing in their place.
    for (const std::string& owned : how.ownedChildren)
        if (!Contains(names, owned))
            names.push_back(owned);

    for (const std::string& name : names) {
        std::vector<TiXmlElement*> old;
        for (TiXmlElement* child = target.FirstChildElement(name.c_str()); child;
             child = child->NextSiblingElement(name.c_str()))
            old.push_back(child);
        std::vector<bool> taken(old.size(), false);
        // The written children of the name are built first, each over its
        // twin, then take the place of the first old one.
        std::vector<TiXmlElement> made;
        for (const TiXmlElement* child = written.FirstChildElement(name.c_str()); child;
             child = child->NextSiblingElement(name.c_str())) {
            std::size_t twin = 0;
            // An old child serves as twin only once, so written duplicates take successive old
            // ones. With the key "id", old 1 and 2 and written 2 and 3 leave the merged 2 and a
            // new 3.
            while (twin < old.size() && (taken[twin] || !SameKeys(*old[twin], *child, how.keys)))
                ++twin;
            if (twin < old.size()) {
                taken[twin] = true;
                // The merge works on a copy, as the old child is deleted below.
                made.push_back(*old[twin]);
                MergeWrittenElement(made.back(), *child, how);
            } else {
                made.push_back(*child);
            }
        }
        // The old children must stay until the new ones are inserted, because the first of them
        // marks the position. Without one, the new children go to the end.
        TiXmlNode* place = old.empty() ? nullptr : old.front();
        for (const TiXmlElement& child : made)
            if (place)
                target.InsertBeforeChild(place, child);
            else
                target.InsertEndChild(child);
        for (TiXmlElement* child : old)
            target.RemoveChild(child);
    }
}

void WriteOrClearAttribute(TiXmlElement& element, const char* name, bool write, const std::string& text)
{
    if (write)
        element.SetAttribute(name, text);
    else
        element.RemoveAttribute(name);
}

void RemoveChildren(TiXmlElement& element, const char* name)
{
    // The first child is looked up afresh each time, since RemoveChild deletes the one just found.
    while (TiXmlElement* child = element.FirstChildElement(name))
        element.RemoveChild(child);
}

TiXmlElement* ChildToWriteOver(TiXmlElement& element, const char* name)
{
    TiXmlElement* first = element.FirstChildElement(name);
    // The element stores its own copy of the temporary, and the pointer returned is to that copy,
    // which the element owns.
    if (!first)
        return element.InsertEndChild(TiXmlElement(name))->ToElement();
    // The first child keeps its content; only its later namesakes go.
    while (TiXmlElement* other = first->NextSiblingElement(name))
        element.RemoveChild(other);
    return first;
}
