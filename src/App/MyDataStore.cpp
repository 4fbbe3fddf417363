/*
 * Keeps each named entry in one map as a type word, a text value and an array of texts. Setters
 * turn numbers into text and readers convert that text afresh on each call without looking at the
 * type word, so an entry set as one type can be read as another. Load and Save carry the same
 * three parts through the XML, so arrays survive a save as well.
 */
#include "App/MyDataStore.h"


#include <tinyxml.h>

#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"

namespace {

// TinyXML gives null for an absent attribute, and a std::string must not be built from null.
std::string attributeText(const TiXmlElement* element, const char* name)
{
    const char* value = element->Attribute(name);
    return value ? value : "";
}

} // namespace

const MyDataStore::Entry* MyDataStore::find(const std::string& name) const
{
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

// The default stands in only for an absent name: an entry made by addArrayElem exists with an
// empty value, and that empty text is what gets converted.
int MyDataStore::getInt(const std::string& name, int def) const
{
    const Entry* e = find(name);
    return e ? Core::StrToInt(e->value) : def;
}

bool MyDataStore::getBool(const std::string& name, bool def) const
{
    const Entry* e = find(name);
    return e ? Core::TextToBool(e->value) : def;
}

std::string MyDataStore::getString(const std::string& name, const std::string& def) const
{
    const Entry* e = find(name);
    return e ? e->value : def;
}

float MyDataStore::getFloat(const std::string& name, float def) const
{
    const Entry* e = find(name);
    return e ? Core::StrToFloat(e->value) : def;
}

void MyDataStore::setString(const std::string& name, const std::string& value)
{
    entries_[name] = Entry{"string", value, {}};
}

void MyDataStore::setInt(const std::string& name, int value) { entries_[name] = Entry{"int", std::to_string(value), {}}; }

void MyDataStore::setBool(const std::string& name, bool value)
{
    entries_[name] = Entry{"bool", value ? "1" : "0", {}};
}

void MyDataStore::setFloat(const std::string& name, float value)
{
    entries_[name] = Entry{"float", Core::FloatToStreamString(value), {}};
}

int MyDataStore::getSizeArray(const std::string& name) const
{
    const Entry* e = find(name);
    return e ? static_cast<int>(e->array.size()) : 0;
}

// Only the array is emptied; the entry stays, so has() is still true and getSizeArray gives 0.
void MyDataStore::clearArray(const std::string& name)
{
    auto it = entries_.find(name);
    if (it != entries_.end())
        it->second.array.clear();
}

// On an existing entry only the array grows: after setInt("a", 5), adding "x" leaves type "int"
// and value "5" beside a one-element array.
void MyDataStore::addArrayElem(const std::string& name, const std::string& value)
{
    auto it = entries_.find(name);
    if (it == entries_.end())
        entries_[name] = Entry{"vector", "", {value}};
    else
        it->second.array.push_back(value);
}

std::string MyDataStore::getArrayElem(const std::string& name, int index) const
{
    const Entry* e = find(name);
    // A script's index can be anything; outside the array it reads as empty.
    if (!e || index < 0 || static_cast<std::size_t>(index) >= e->array.size())
        return std::string();
    return e->array[static_cast<std::size_t>(index)];
}

void MyDataStore::Load(const TiXmlElement* parent)
{
    // Cleared before the null check, so a null parent leaves the store empty rather than
    // unchanged.
    entries_.clear();
    if (!parent)
        return;
    for (const TiXmlElement* elem = parent->FirstChildElement("DataElem"); elem;
         elem = elem->NextSiblingElement("DataElem")) {
        // A nameless element could never be read back by name: skip it.
        const char* name = elem->Attribute("name");
        if (!name)
            continue;
        Entry entry{attributeText(elem, "type"), attributeText(elem, "value"), {}};
        if (const TiXmlElement* vector = elem->FirstChildElement("Vector")) {
            for (const TiXmlElement* v = vector->FirstChildElement("value"); v; v = v->NextSiblingElement("value"))
                entry.array.push_back(attributeText(v, "val"));
        }
        // emplace keeps the first entry of a name.
        entries_.emplace(name, std::move(entry));
    }
}

void MyDataStore::Save(TiXmlElement* parent) const
{
    if (!parent)
        return;
    for (const auto& [name, entry] : entries_) {
        TiXmlElement elem("DataElem");
        elem.SetAttribute("name", name);
        elem.SetAttribute("type", entry.type);
        elem.SetAttribute("value", entry.value);
        // An empty array gets no "Vector" child, and Load reads such an element back with an empty
        // array.
        if (!entry.array.empty()) {
            TiXmlElement vector("Vector");
            for (const std::string& text : entry.array) {
                TiXmlElement value("value");
                value.SetAttribute("val", text);
                vector.InsertEndChild(value);
            }
            elem.InsertEndChild(vector);
        }
        // InsertEndChild adds a copy, so the element must be complete, its vector included, before
        // it goes in.
        parent->InsertEndChild(elem);
    }
}
