/*
 * Reads attributes from one XML element and gathers the names it could not find, so that a single
 * log line can list them when the reader is destroyed. Child readers extend the place text, and a
 * missing child is noted with its parent. Callers get zeros, empty strings or null pointers in
 * place of missing values and can go on loading.
 */
#include "Screens/LogoSettingsReader.h"

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"

LogoSettingsReader::LogoSettingsReader(const Core::XmlNode* element, const std::string& where, bool reports)
    : node(element), place(where), reporting(reports)
{
}

LogoSettingsReader::LogoSettingsReader(LogoSettingsReader& parent, const char* childName)
    : node(parent.node ? parent.node->first_node(childName) : nullptr),
      place(parent.place + " > \"" + childName + "\""),
      // A child of a missing element is part of what its parent already reported.
      reporting(parent.reporting && parent.node)
{
    // Noted with the parent, since the child has no element to report on; its own reads then
    // return defaults silently.
    if (parent.node && !node)
        parent.missing.push_back(std::string("\"") + childName + "\"");
}

LogoSettingsReader::~LogoSettingsReader()
{
    // One line per reader: with "x" and "bound" missing it ends in "lacks x, bound; read as 0".
    if (!reporting || missing.empty())
        return;
    std::string keys;
    for (const std::string& key : missing)
        keys += (keys.empty() ? "" : ", ") + key;
    Core::LogError(kFileName, place + " lacks " + keys + "; read as 0");
}

bool LogoSettingsReader::has(const char* name)
{
    // Not recorded, because the absence of the whole element is for the parent to report.
    if (!node)
        return false;
    if (Core::HasAttr(node, name))
        return true;
    missing.push_back(name);
    return false;
}

float LogoSettingsReader::Float(const char* name) { return has(name) ? Core::GetFloatAttr(node, name) : 0.0f; }

int LogoSettingsReader::Int(const char* name) { return has(name) ? Core::GetIntAttr(node, name) : 0; }

std::string LogoSettingsReader::String(const char* name)
{
    return has(name) ? Core::GetStringAttr(node, name) : std::string();
}

Render::Texture* LogoSettingsReader::Texture(const char* name)
{
    const std::string id = String(name);
    // An empty id never reaches the resource manager, whether the attribute is missing or blank.
    return id.empty() ? nullptr : Core::ResourceManagerImpl::Instance().GetTexture(id);
}

FPoint LogoSettingsReader::Point()
{
    // Read before the call so that x is reported ahead of y; argument order is not fixed.
    const float x = Float("x");
    return FPoint(x, Float("y"));
}

IPoint LogoSettingsReader::IntPoint()
{
    const int x = Int("x");
    return IPoint(x, Int("y"));
}

float LogoSettingsReader::FloatOr(const char* name, float def) const
{
    // Goes around has(), so an absent optional attribute is not logged.
    return node ? Core::GetFloatAttrOr(node, name, def) : def;
}

void LogoSettingsReader::ReadPath(SceneGraph::SplinePath<FPoint>& path)
{
    // Cleared first, so loading again replaces the keys instead of adding to them.
    path.Clear();
    if (node)
        for (const Core::XmlNode* key = node->first_node("key"); key; key = key->next_sibling("key")) {
            LogoSettingsReader keyReader(key, place + " > \"key\"", reporting);
            path.addKey(keyReader.Point());
        }
    // Follows the last key, since the gradients depend on the whole set.
    path.CalculateGradient(false);
}
