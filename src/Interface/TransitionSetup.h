#pragma once
// What a screen transition reads and looks up while it is made: its
// parameters from the script, and the layers and widgets of the game's layer
// files it cannot go without. Anything missing or of the wrong kind is
// logged and fails the construction (an exception the script sees as an
// error) before the transition has touched the screen.
#include <string>

#include "Core/Layer.h"
#include "Core/VariableSet.h"
#include "math/Color.h"

namespace GUI {
class Widget;
}

class TransitionSetup
{
public:
    // `controller` names the transition in the log ("Fader", "CrossFade").
    TransitionSetup(std::string controller, VariableSet& parameters);

    bool has(const std::string& key) const { return parameters.findName(key); }

    // Required values: a missing key or a value of another kind fails.
    std::string text(const std::string& key);
    GUI::Widget* widget(const std::string& key);
    Color color(const std::string& key);

    // Optional values: the fallback when the key is absent; a value of
    // another kind still fails.
    std::string text(const std::string& key, const std::string& fallback);
    bool flag(const std::string& key, bool fallback);
    float number(const std::string& key, float fallback);
    // The loaded layer the key names; null when the key is absent or names
    // no loaded layer (the registry logs that one).
    Layer* optionalLayer(const std::string& key);

    // The loaded layer of that name.
    Layer* layer(const std::string& layerName);
    // The widget of that name in the layer, of the kind W (`kind` names it in
    // the log).
    template <class W>
    W* widgetOf(Layer* holder, const std::string& widgetName, const std::string& kind)
    {
        W* found = dynamic_cast<W*>(holder->getWidget(widgetName));
        if (!found)
            fail("the layer \"" + holder->name + "\" has no " + kind + " \"" + widgetName + "\"");
        return found;
    }

    // Logs the reason under the transition's name and throws it.
    [[noreturn]] void fail(const std::string& why) const;

private:
    template <class T>
    T read(const std::string& key, T (VariableSet::*get)(const std::string&), const char* kind);

    std::string controller;
    VariableSet& parameters;
};
