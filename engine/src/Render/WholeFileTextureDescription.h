#pragma once
// The description element of a texture loaded whole from a file (a cube or a
// volume texture): both read the same two attributes.
#include "Core/XmlUtils.h"

#include <memory>
#include <string>

namespace Render {

// Null without a "path" attribute; the filter is nearest only for exactly
// "NEAREST". Id and group are left to the resource manager.
template <class T>
std::unique_ptr<T> WholeFileTextureFromDescription(const Core::XmlNode* element)
{
    if (!element)
        return nullptr;
    const rapidxml::xml_attribute<char>* pathAttr = element->first_attribute("path");
    if (!pathAttr)
        return nullptr;
    auto texture = std::make_unique<T>();
    texture->path.assign(pathAttr->value(), pathAttr->value_size());
    const rapidxml::xml_attribute<char>* filterAttr = element->first_attribute("filter");
    const std::string filter = filterAttr ? std::string(filterAttr->value(), filterAttr->value_size()) : "BILINEAR";
    texture->filter = filter == "NEAREST" ? 0 : 1;
    return texture;
}

} // namespace Render
