/*
 * Reads an element's attributes through one presence check that collects the missing names, which
 * the destructor then logs as a single line.
 */
#include "Screens/RequiredAttributes.h"

#include <utility>

#include "Core/Log.h"

RequiredAttributes::RequiredAttributes(const Core::XmlNode* element, std::string title_, std::string what_)
    : node(element), title(std::move(title_)), what(std::move(what_))
{
}

RequiredAttributes::~RequiredAttributes()
{
    if (!missing.empty())
        Core::LogError(title, what + " lacks" + missing + "; read as 0");
}

float RequiredAttributes::Float(const char* name) { return has(name) ? Core::GetFloatAttr(node, name) : 0.0f; }

int RequiredAttributes::Int(const char* name) { return has(name) ? Core::GetIntAttr(node, name) : 0; }

std::string RequiredAttributes::String(const char* name)
{
    return has(name) ? Core::GetStringAttr(node, name) : std::string();
}

// Called once per read, so a missing attribute read twice is listed twice. Missing "x" and then
// "y" gives: lacks "x", "y"; read as 0.
bool RequiredAttributes::has(const char* name)
{
    if (node && Core::HasAttr(node, name))
        return true;
    missing += std::string(missing.empty() ? " \"" : ", \"") + name + "\"";
    return false;
}
