#pragma once
// Makes widgets by type word for the layer reader: the application registers
// a creator per word at start-up, the game's before the engine's, and a word
// keeps its first creator.
#include <functional>
#include <map>
#include <string>

#include "Core/XmlUtils.h"

namespace GUI {
class Widget;
}

class WidgetFactory
{
public:
    // Reads the element and returns a new widget the caller owns.
    using Creator = std::function<GUI::Widget*(const Core::XmlNode* element)>;

    // False, and the earlier creator kept, when the word is taken.
    static bool Register(const std::string& type, Creator creator);
    // The creator every engine type uses: the element's "name" attribute
    // ("" when missing) and the element go to the class's constructor.
    template <class T>
    static bool registerType(const std::string& type)
    {
        return Register(type, [](const Core::XmlNode* element) -> GUI::Widget* {
            return new T(Core::GetStringAttr(element, "name"), element);
        });
    }
    static bool isRegistered(const std::string& type);
    // The element's name is the type word; null for a word nobody registered.
    static GUI::Widget* create(const Core::XmlNode* element);
    // Forgets every creator (tests).
    static void clear();

private:
    static std::map<std::string, Creator>& creators();
};

namespace Core {
using ::WidgetFactory;
}
