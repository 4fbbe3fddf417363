#include "Core/XmlUtils.h"

#include "Core/StringUtils.h"

namespace Core {

namespace {

// The attribute's text, or null when the element or the attribute is missing.
const char* attrText(const TiXmlElement* elem, const char* name)
{
    return elem && name ? elem->Attribute(name) : nullptr;
}

const char* attrText(const XmlNode* node, const char* name)
{
    if (!node || !name)
        return nullptr;
    const rapidxml::xml_attribute<char>* attr = node->first_attribute(name);
    // An attribute without a value counts as empty text.
    return attr ? (attr->value() ? attr->value() : "") : nullptr;
}

template <class Node>
bool readFloat(const Node* node, const char* name, float& value)
{
    const char* text = attrText(node, name);
    if (!text)
        return false;
    value = StrToFloat(text);
    return true;
}

template <class Node>
bool readInt(const Node* node, const char* name, int& value)
{
    const char* text = attrText(node, name);
    if (!text)
        return false;
    value = StrToInt(text);
    return true;
}

template <class Node>
bool readString(const Node* node, const char* name, std::string& value)
{
    const char* text = attrText(node, name);
    if (!text)
        return false;
    value = text;
    return true;
}

} // namespace

bool ElemHasAttr(const TiXmlElement* elem, const char* name)
{
    return attrText(elem, name) != nullptr;
}

float ElemFloatAttr(const TiXmlElement* elem, const char* name)
{
    return StrToFloat(attrText(elem, name));
}

float ElemFloatAttrOr(const TiXmlElement* elem, const char* name, float def)
{
    const char* text = attrText(elem, name);
    return text ? StrToFloat(text) : def;
}

int ElemIntAttr(const TiXmlElement* elem, const char* name)
{
    const char* text = attrText(elem, name);
    return text ? StringToInt(text) : 0;
}

std::string ElemStringAttr(const TiXmlElement* elem, const char* name)
{
    const char* text = attrText(elem, name);
    return text ? std::string(text) : std::string();
}

std::string ElemStringAttrOr(const TiXmlElement* elem, const char* name, const std::string& def)
{
    const char* text = attrText(elem, name);
    return text ? std::string(text) : def;
}

bool ElemBoolAttr(const TiXmlElement* elem, const char* name)
{
    return TextToBool(attrText(elem, name));
}

bool ElemBoolAttrOr(const TiXmlElement* elem, const char* name, bool def)
{
    const char* text = attrText(elem, name);
    return text ? TextToBool(text) : def;
}

bool HasAttr(const XmlNode* node, const char* name)
{
    return attrText(node, name) != nullptr;
}

float GetFloatAttr(const XmlNode* node, const char* name)
{
    return StrToFloat(attrText(node, name));
}

float GetFloatAttrOr(const XmlNode* node, const char* name, float def)
{
    const char* text = attrText(node, name);
    return text ? StrToFloat(text) : def;
}

int GetIntAttr(const XmlNode* node, const char* name)
{
    const char* text = attrText(node, name);
    return text ? StringToInt(text) : 0;
}

int GetIntAttrOr(const XmlNode* node, const char* name, int def)
{
    const char* text = attrText(node, name);
    return text ? StringToInt(text) : def;
}

std::string GetStringAttr(const XmlNode* node, const char* name)
{
    const char* text = attrText(node, name);
    return text ? std::string(text) : std::string();
}

std::string GetStringAttrOr(const XmlNode* node, const char* name, const std::string& def)
{
    const char* text = attrText(node, name);
    return text ? std::string(text) : def;
}

bool GetBoolAttr(const XmlNode* node, const char* name)
{
    return TextToBool(attrText(node, name));
}

bool GetBoolAttrOr(const XmlNode* node, const char* name, bool def)
{
    const char* text = attrText(node, name);
    return text ? TextToBool(text) : def;
}

bool ReadXmlAttribute(const TiXmlElement* elem, const char* name, float& value) { return readFloat(elem, name, value); }
bool ReadXmlAttribute(const TiXmlElement* elem, const char* name, int& value) { return readInt(elem, name, value); }
bool ReadXmlAttribute(const TiXmlElement* elem, const char* name, std::string& value) { return readString(elem, name, value); }
bool ReadXmlAttribute(const XmlNode* node, const char* name, float& value) { return readFloat(node, name, value); }
bool ReadXmlAttribute(const XmlNode* node, const char* name, int& value) { return readInt(node, name, value); }
bool ReadXmlAttribute(const XmlNode* node, const char* name, std::string& value) { return readString(node, name, value); }

} // namespace Core
