/*
 * Turns attribute text from TinyXML elements and RapidXml nodes into floats, ints, strings and
 * bools. The two attrText overloads hide the difference between the libraries: both give a plain
 * text pointer, with null for a missing attribute, and the readers build on that. The templates
 * pick attrText and elementName by overload, so one body serves both node types. Nothing is kept
 * between calls, and strings are handed out as copies.
 */
#include "Core/XmlUtils.h"

#include "Core/Log.h"
#include "Core/StringUtils.h"

namespace Core {

namespace {

// The attribute's text, or null when the element or the attribute is missing.
const char* attrText(const TiXmlElement* elem, const char* name)
{
    // TinyXML itself gives null for an attribute it does not find. The text belongs to the
    // element, so the pointer must not outlive it.
    return elem && name ? elem->Attribute(name) : nullptr;
}

const char* attrText(const XmlNode* node, const char* name)
{
    // RapidXml takes a null name as "any attribute" and would return the node's first one, so a
    // null name has to be stopped here.
    if (!node || !name)
        return nullptr;
    // The value points into the text that was parsed and is read as a zero-terminated string. That
    // holds with RapidXml's default flags, but not with parse_no_string_terminators.
    const rapidxml::xml_attribute<char>* attr = node->first_attribute(name);
    // An attribute without a value counts as empty text.
    return attr ? (attr->value() ? attr->value() : "") : nullptr;
}

const char* elementName(const TiXmlElement* elem) { return elem->Value(); }
const char* elementName(const XmlNode* node) { return node->name(); }

// The decimal reader takes every character for a digit, so a text that is
// no number would give garbage: it keeps the default instead, with a log
// line. Blanks around the number and a leading sign are allowed.
template <class Node>
int decimalOr(const Node* node, const char* name, const char* text, int def)
{
    // Here text must not be null; the callers deal with a missing attribute first.
    const std::string raw = text;
    const std::size_t begin = raw.find_first_not_of(" \t\r\n");
    const std::size_t end = raw.find_last_not_of(" \t\r\n");
    // For " 12 " begin is 1 and end is 2, so two characters are kept: "12". Text of blanks alone
    // becomes an empty number.
    std::string number = begin == std::string::npos ? std::string() : raw.substr(begin, end - begin + 1);
    const std::size_t sign = !number.empty() && (number[0] == '-' || number[0] == '+') ? 1 : 0;
    // The size test catches empty text (0 == 0) and a lone sign (1 == 1). The search then starts
    // after the sign, so "-5" passes while "1.5", "0x10" and "5-" are refused.
    if (number.size() == sign || number.find_first_not_of("0123456789", sign) != std::string::npos) {
        LogError("Attribute " + std::string(name) + "=\"" + raw + "\" of element " + elementName(node) +
                 " is no number; " + std::to_string(def) + " is kept");
        return def;
    }
    // A plus would be taken for a digit like any other character, so "+7" is cut to "7". A minus
    // stays for StringToInt to handle.
    if (number[0] == '+')
        number.erase(0, 1);
    return StringToInt(number);
}

// These three helpers tell "missing" from "present" by their result, so a caller can put its
// default in value beforehand.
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
    // Goes through StrToInt and not decimalOr: text that is no number is not logged here, and the
    // result is still true.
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
    // An attribute with empty text counts as present, since only a null pointer means missing.
    return attrText(elem, name) != nullptr;
}

float ElemFloatAttr(const TiXmlElement* elem, const char* name)
{
    return StrToFloat(attrText(elem, name));
}

float ElemFloatAttrOr(const TiXmlElement* elem, const char* name, float def)
{
    const char* text = attrText(elem, name);
    // The default stands in for a missing attribute only; text that is present goes to StrToFloat
    // whatever it holds.
    return text ? StrToFloat(text) : def;
}

int ElemIntAttr(const TiXmlElement* elem, const char* name)
{
    const char* text = attrText(elem, name);
    // A missing attribute gives 0 silently, while text that is no number gives 0 with a log line.
    return text ? decimalOr(elem, name, text, 0) : 0;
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
    return text ? decimalOr(node, name, text, 0) : 0;
}

int GetIntAttrOr(const XmlNode* node, const char* name, int def)
{
    const char* text = attrText(node, name);
    // Here def serves both cases: with a def of 5, a missing attribute gives 5 silently and "12px"
    // gives 5 with a log line, while " +12 " gives 12.
    return text ? decimalOr(node, name, text, def) : def;
}

std::string GetStringAttr(const XmlNode* node, const char* name)
{
    const char* text = attrText(node, name);
    return text ? std::string(text) : std::string();
}

std::string GetStringAttrOr(const XmlNode* node, const char* name, const std::string& def)
{
    const char* text = attrText(node, name);
    // Empty text is a value of its own: name="" returns an empty string, not def.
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

// Each overload fixes the node and value types for one template, so the type of the caller's
// variable chooses how the text is read.
bool ReadXmlAttribute(const TiXmlElement* elem, const char* name, float& value) { return readFloat(elem, name, value); }
bool ReadXmlAttribute(const TiXmlElement* elem, const char* name, int& value) { return readInt(elem, name, value); }
bool ReadXmlAttribute(const TiXmlElement* elem, const char* name, std::string& value) { return readString(elem, name, value); }
bool ReadXmlAttribute(const XmlNode* node, const char* name, float& value) { return readFloat(node, name, value); }
bool ReadXmlAttribute(const XmlNode* node, const char* name, int& value) { return readInt(node, name, value); }
bool ReadXmlAttribute(const XmlNode* node, const char* name, std::string& value) { return readString(node, name, value); }

} // namespace Core
