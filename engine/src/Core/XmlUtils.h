#pragma once
// Reading XML attributes with defaults from TinyXML elements and RapidXml nodes.
// A missing attribute (or a null element) reads as 0, "" or false in the forms
// without a default. The int readers take decimal digits (blanks around them
// and a sign allowed); other text is logged and gives the default, or 0.
#include <string>

#include <rapidxml.hpp>
#include <tinyxml.h>

namespace Core {

using XmlNode = rapidxml::xml_node<char>;

// TinyXML elements.
bool ElemHasAttr(const TiXmlElement* elem, const char* name);
float ElemFloatAttr(const TiXmlElement* elem, const char* name);
float ElemFloatAttrOr(const TiXmlElement* elem, const char* name, float def);
int ElemIntAttr(const TiXmlElement* elem, const char* name);
std::string ElemStringAttr(const TiXmlElement* elem, const char* name);
std::string ElemStringAttrOr(const TiXmlElement* elem, const char* name, const std::string& def);
bool ElemBoolAttr(const TiXmlElement* elem, const char* name);
bool ElemBoolAttrOr(const TiXmlElement* elem, const char* name, bool def);

// RapidXml nodes.
bool HasAttr(const XmlNode* node, const char* name);
float GetFloatAttr(const XmlNode* node, const char* name);
float GetFloatAttrOr(const XmlNode* node, const char* name, float def);
int GetIntAttr(const XmlNode* node, const char* name);
int GetIntAttrOr(const XmlNode* node, const char* name, int def);
std::string GetStringAttr(const XmlNode* node, const char* name);
std::string GetStringAttrOr(const XmlNode* node, const char* name, const std::string& def);
bool GetBoolAttr(const XmlNode* node, const char* name);
bool GetBoolAttrOr(const XmlNode* node, const char* name, bool def);

// True and the value stored when the attribute is present; false and value
// untouched otherwise. Numbers by "%f" / "%d" scanning.
bool ReadXmlAttribute(const TiXmlElement* elem, const char* name, float& value);
bool ReadXmlAttribute(const TiXmlElement* elem, const char* name, int& value);
bool ReadXmlAttribute(const TiXmlElement* elem, const char* name, std::string& value);
bool ReadXmlAttribute(const XmlNode* node, const char* name, float& value);
bool ReadXmlAttribute(const XmlNode* node, const char* name, int& value);
bool ReadXmlAttribute(const XmlNode* node, const char* name, std::string& value);

} // namespace Core
