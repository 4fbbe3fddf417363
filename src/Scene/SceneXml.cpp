/*
 * Turns a missing attribute into a log entry and an empty string, so that loading can go on; the
 * entry quotes the element with its attributes, which helps tell apart elements of one name.
 */
#include "Scene/SceneXml.h"

#include "Core/Log.h"

namespace Scene {

std::string ElementText(const Core::XmlNode* element)
{
    if (!element)
        return "no element";
    // No angle brackets: the log is HTML and would swallow a tag.
    std::string text = "element \"" + std::string(element->name(), element->name_size()) + "\"";
    for (const rapidxml::xml_attribute<char>* a = element->first_attribute(); a; a = a->next_attribute()) {
        text += ' ';
        text.append(a->name(), a->name_size());
        text += "=\"";
        text.append(a->value(), a->value_size());
        text += '"';
    }
    return text;
}

std::string RequiredAttr(const Core::XmlNode* element, const char* name, const std::string& owner)
{
    std::string value;
    // A null element is caught before the read and is logged as "no element".
    if (!element || !Core::ReadXmlAttribute(element, name, value))
        Core::LogError(owner, "missing \"" + std::string(name) + "\" in " + ElementText(element));
    return value;
}

} // namespace Scene
