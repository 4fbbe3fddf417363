/*
 * Stores typed variables by name and turns them into "DataElem" elements and back. The getters
 * search with find and leave the map as it was, while the setters go through at(), which inserts a
 * missing name. The set's XML methods deal with the names and hand each element to the value's own
 * XML methods, which choose attributes by kind and call themselves for array items. Int, float and
 * bool are raw bits in one slot, so the caller has to ask for the kind that was stored to get the
 * stored value back.
 */
#include "Core/DataSet.h"

#include <cstring>
#include <sstream>

#include <tinyxml.h>

#include "Core/StringUtils.h"

namespace {

const char* const dataElem = "DataElem";

// Default stream formatting keeps six significant digits, so 0.1234567 is written as 0.123457 and
// 1234567 as 1.23457e+06. A float with more digits comes back from XML rounded.
std::string floatText(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// An absent attribute reads as 0 through the scanners' null handling.
int intAttr(const TiXmlElement* element, const char* name) { return Core::StrToInt(element->Attribute(name)); }

void setIntAttr(TiXmlElement* element, const char* name, int value)
{
    element->SetAttribute(name, Core::IntToString(value));
}

} // namespace

// Copies the bits instead of converting the number: after setFloat(1.0f) this gives 1065353216
// (0x3F800000), not 1. memcpy is the defined way to do this; a pointer cast would break the
// aliasing rules.
int DataValue::asInt() const
{
    int value;
    std::memcpy(&value, &number_, sizeof value);
    return value;
}

float DataValue::asFloat() const
{
    float value;
    std::memcpy(&value, &number_, sizeof value);
    return value;
}

// A bool occupies the slot's lowest byte; storing one leaves the other three
// bytes as they were, so reading such a value as an int keeps their bits.
bool DataValue::asBool() const { return (number_ & 0xFFu) != 0; }

void DataValue::setInt(int value)
{
    kind = Int;
    std::memcpy(&number_, &value, sizeof value);
}

void DataValue::setFloat(float value)
{
    kind = Float;
    std::memcpy(&number_, &value, sizeof value);
}

void DataValue::setBool(bool value)
{
    kind = Bool;
    // Only the low byte is replaced: true stored over the int 512 (0x200) leaves 0x201, which
    // asInt() reads as 513.
    number_ = (number_ & ~0xFFu) | (value ? 1u : 0u);
}

// The numeric slot is not touched, so a number stored earlier under the same value can still be
// read with asInt() after this.
void DataValue::setString(const std::string& value)
{
    kind = String;
    text = value;
}

// Saves only the fields that belong to the current kind; leftovers in the other fields, such as
// text under an int, do not reach the XML. Each type word written here has to match one that
// ReadXml compares with, or the value comes back as kind none.
void DataValue::WriteXml(TiXmlElement* element) const
{
    switch (kind) {
    case Int:
        element->SetAttribute("type", "int");
        setIntAttr(element, "value", asInt());
        break;
    case Float:
        element->SetAttribute("type", "float");
        element->SetAttribute("value", floatText(asFloat()));
        break;
    case String:
        element->SetAttribute("type", "string");
        element->SetAttribute("value", text);
        break;
    case Bool:
        element->SetAttribute("type", "bool");
        element->SetAttribute("value", asBool() ? "1" : "0");
        break;
    case Point:
        element->SetAttribute("type", "point");
        setIntAttr(element, "x", point.x);
        setIntAttr(element, "y", point.y);
        break;
    case Rect:
        element->SetAttribute("type", "rect");
        setIntAttr(element, "x", rect.x);
        setIntAttr(element, "y", rect.y);
        setIntAttr(element, "w", rect.width);
        setIntAttr(element, "h", rect.height);
        break;
    case Array:
        element->SetAttribute("type", "array");
        for (const DataValue& item : elements) {
            // InsertEndChild stores a copy of the child, so the item must be written into it
            // before the insert. Array items get no "name" attribute; their order alone identifies
            // them.
            TiXmlElement child(dataElem);
            item.WriteXml(&child);
            element->InsertEndChild(child);
        }
        break;
    default:
        element->SetAttribute("type", "none");
        break;
    }
}

// The "type" attribute selects the branch. Fields of other kinds are not reset, which matters only
// when a value that was already used is read again.
void DataValue::ReadXml(const TiXmlElement* element)
{
    const char* typeAttr = element->Attribute("type");
    // A std::string must not be built from a null pointer, so a missing type becomes empty text
    // and ends in the last branch as kind none.
    const std::string type = typeAttr != nullptr ? typeAttr : "";
    if (type == "int") {
        setInt(intAttr(element, "value"));
    } else if (type == "float") {
        setFloat(Core::StrToFloat(element->Attribute("value")));
    } else if (type == "string") {
        const char* value = element->Attribute("value");
        setString(value != nullptr ? value : "");
    } else if (type == "bool") {
        setBool(Core::TextToBool(element->Attribute("value")));
    } else if (type == "point") {
        kind = Point;
        point.x = intAttr(element, "x");
        point.y = intAttr(element, "y");
    } else if (type == "rect") {
        kind = Rect;
        rect.x = intAttr(element, "x");
        rect.y = intAttr(element, "y");
        rect.width = intAttr(element, "w");
        rect.height = intAttr(element, "h");
    } else if (type == "array") {
        kind = Array;
        // Only direct children are visited; a nested array reads its own children through the
        // recursive call.
        for (const TiXmlElement* child = element->FirstChildElement(dataElem); child != nullptr;
             child = child->NextSiblingElement(dataElem)) {
            DataValue item;
            item.ReadXml(child);
            elements.push_back(item);
        }
    } else {
        kind = None;
    }
}

bool DataSet::exists(const std::string& name) const { return values_.count(name) != 0; }

// operator[] creates the missing entry, so code that only wants to look should call exists() or a
// getter with a default. The reference stays valid while other names are added, because map nodes
// do not move.
DataValue& DataSet::at(const std::string& name) { return values_[name]; }

int DataSet::getInt(const std::string& name, int def) const
{
    auto it = values_.find(name);
    return it != values_.end() ? it->second.asInt() : def;
}

float DataSet::getFloat(const std::string& name, float def) const
{
    auto it = values_.find(name);
    return it != values_.end() ? it->second.asFloat() : def;
}

bool DataSet::getBool(const std::string& name, bool def) const
{
    auto it = values_.find(name);
    return it != values_.end() ? it->second.asBool() : def;
}

// Returns the text field without looking at the kind: for a value that has only ever held an int
// this is empty text, not the number as digits and not the default.
std::string DataSet::getString(const std::string& name, const std::string& def) const
{
    auto it = values_.find(name);
    return it != values_.end() ? it->second.text : def;
}

void DataSet::setInt(const std::string& name, int value) { at(name).setInt(value); }
void DataSet::setFloat(const std::string& name, float value) { at(name).setFloat(value); }
void DataSet::setBool(const std::string& name, bool value) { at(name).setBool(value); }
void DataSet::setString(const std::string& name, const std::string& value) { at(name).setString(value); }

void DataSet::ReadXml(const TiXmlElement* element)
{
    values_.clear();
    // The set has been emptied by now, so a null element leaves it empty instead of keeping the
    // old values.
    if (element == nullptr)
        return;
    for (const TiXmlElement* child = element->FirstChildElement(dataElem); child != nullptr;
         child = child->NextSiblingElement(dataElem)) {
        // A value without a name could never be asked for; it is skipped.
        const char* name = child->Attribute("name");
        if (name == nullptr)
            continue;
        // A repeated name reaches the same value again: the later element decides the kind, and
        // two arrays of 2 and 3 items under one name end as one array of 5.
        at(name).ReadXml(child);
    }
}

void DataSet::WriteXml(TiXmlElement* element) const
{
    for (const auto& entry : values_) {
        TiXmlElement child(dataElem);
        child.SetAttribute("name", entry.first);
        entry.second.WriteXml(&child);
        element->InsertEndChild(child);
    }
}
