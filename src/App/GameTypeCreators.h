#pragma once
// How the game's type table makes its kinds: a widget from its layer-file
// element and that element's "name", a controller from the parameters a
// script hands over. A constructor that throws leaves nothing behind (the
// new-expression frees the storage, the members built so far are destroyed)
// and its error goes on to the layer reader or the script.
#include <string>

#include "Core/XmlUtils.h"

namespace GUI {
class Widget;
}
class IController;
class VariableSet;

// An absent "name" gives a widget with an empty name.
template <class T>
GUI::Widget* CreateGameWidget(const Core::XmlNode* element)
{
    std::string name;
    Core::ReadXmlAttribute(element, "name", name);
    return new T(name, element);
}

template <class T>
IController* CreateGameController(VariableSet& parameters)
{
    return new T(parameters);
}
