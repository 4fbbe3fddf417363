/*
 * Keeps one map of creators for the whole program: registration fills it, and create looks up an
 * element's name there and runs the creator found.
 */
#include "Core/WidgetFactory.h"

std::map<std::string, WidgetFactory::Creator>& WidgetFactory::creators()
{
    // Built on first use, so a registration made during static initialisation finds it ready.
    static std::map<std::string, Creator> map;
    return map;
}

bool WidgetFactory::Register(const std::string& type, Creator creator)
{
    if (!creator)
        return false;
    return creators().emplace(type, std::move(creator)).second;
}

bool WidgetFactory::isRegistered(const std::string& type) { return creators().count(type) != 0; }

GUI::Widget* WidgetFactory::create(const Core::XmlNode* element)
{
    if (!element)
        return nullptr;
    auto it = creators().find(element->name());
    if (it == creators().end())
        return nullptr;
    return it->second(element);
}

void WidgetFactory::clear() { creators().clear(); }
