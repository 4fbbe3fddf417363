/*
 * Reads attributes and children of one XML element and gathers the names of required ones that are
 * absent. The Required readers add such a name to the missing list and go on with an empty or zero
 * value, while the optional ones record nothing. The destructor turns the list into a single log
 * line. A null element is accepted: Has and Child then find nothing, so each required key counts
 * as missing.
 */
#include "Results/StatElementReader.h"

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "GUI/KeySpline.h"

// Both pointers are kept as they are and used again by the destructor, so what they point to must
// outlive the reader.
StatElementReader::StatElementReader(const Core::XmlNode* element_, const char* expectedName_)
    : element(element_), expectedName(expectedName_)
{
}

StatElementReader::~StatElementReader()
{
    if (missing.empty())
        return;
    std::string what;
    if (element) {
        what = "\"" + std::string(element->name(), element->name_size()) + "\"";
        if (Core::HasAttr(element, "name"))
            what += " name=\"" + Core::GetStringAttr(element, "name") + "\"";
    } else {
        what = expectedName ? "a missing \"" + std::string(expectedName) + "\" element" : "a missing element";
    }
    std::string keys;
    // Keys appear in the order they were asked for: without "pause" and "Pos" the line ends "lacks
    // pause, Pos; read as 0".
    for (const std::string& key : missing)
        keys += (keys.empty() ? "" : ", ") + key;
    Core::LogError("Statistics.xml", what + " lacks " + keys + "; read as 0");
}

float StatElementReader::RequiredFloat(const char* name)
{
    if (!Has(name)) {
        missing.push_back(name);
        return 0.0f;
    }
    return Core::GetFloatAttr(element, name);
}

std::string StatElementReader::RequiredString(const char* name)
{
    if (!Has(name)) {
        missing.push_back(name);
        return std::string();
    }
    return String(name);
}

bool StatElementReader::RequiredBool(const char* name) { return Core::StringToBool(RequiredString(name)); }

Render::Texture* StatElementReader::RequiredTexture(const char* name)
{
    const std::string id = RequiredString(name);
    return id.empty() ? nullptr : Core::ResourceManagerImpl::Instance().GetTexture(id);
}

IPoint StatElementReader::RequiredPoint(const char* childName)
{
    const Core::XmlNode* child = Child(childName);
    if (!child) {
        // Only the child itself is recorded; one that is there but has no "x" or "y" is not
        // reported.
        missing.push_back(childName);
        return IPoint(0, 0);
    }
    return IPoint(child);
}

bool StatElementReader::Has(const char* name) const { return element && Core::HasAttr(element, name); }

std::string StatElementReader::String(const char* name) const
{
    return element ? Core::GetStringAttr(element, name) : std::string();
}

bool StatElementReader::BoolOr(const char* name, bool def) const
{
    return Has(name) ? Core::StringToBool(String(name)) : def;
}

const Core::XmlNode* StatElementReader::Child(const char* name) const
{
    return element ? element->first_node(name) : nullptr;
}

void StatElementReader::ReadCurve(const char* childName, GUI::KeySpline& curve) const
{
    // Clearing first makes a second load replace the curve. Without such children it stays empty,
    // and nothing is logged.
    curve.clear();
    for (const FPoint& key : ReadPoints(childName))
        curve.addKey(key.x, key.y);
    curve.CalculateGradient(false);
}

std::vector<FPoint> StatElementReader::ReadPoints(const char* childName) const
{
    std::vector<FPoint> points;
    for (const Core::XmlNode* key = Child(childName); key; key = key->next_sibling(childName))
        points.emplace_back(Core::GetFloatAttr(key, "time"), Core::GetFloatAttr(key, "key"));
    return points;
}
