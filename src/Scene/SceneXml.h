#pragma once
// Reading the XML descriptions of scene objects: required attributes that
// log what is missing, and an element described for such a log line.
#include <string>

#include "Core/XmlUtils.h"

namespace Scene {

// The element's name and attributes as one line of text, for the log.
std::string ElementText(const Core::XmlNode* element);

// The attribute's text; when it is missing, "" and an error entry naming
// the owner, the attribute and the element.
std::string RequiredAttr(const Core::XmlNode* element, const char* name, const std::string& owner);

} // namespace Scene
