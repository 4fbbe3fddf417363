/*
 * Reads typed values from a script's variable set and looks up layers, turning failures into a
 * logged exception that names the key or layer. The required getters go through read; the optional
 * ones ask has first and then take the same path, so a fallback replaces only an absent key. The
 * variable set is held by reference and must outlive this object.
 */
#include "Interface/TransitionSetup.h"

#include <stdexcept>

#include <boost/variant/get.hpp>

#include "Core/GUIManager.h"
#include "Core/Log.h"

TransitionSetup::TransitionSetup(std::string controller_, VariableSet& parameters_)
    : controller(std::move(controller_)), parameters(parameters_)
{
}

void TransitionSetup::fail(const std::string& why) const
{
    Core::LogError(controller, why + "; it does not start");
    throw std::runtime_error(controller + ": " + why);
}

template <class T>
T TransitionSetup::read(const std::string& key, T (VariableSet::*get)(const std::string&), const char* kind)
{
    // The set's own reads would store a missing name and give a bare
    // variant error; the script's author gets the key named instead.
    if (!parameters.findName(key))
        fail("no \"" + key + "\" among its parameters");
    // get is the VariableSet member for the wanted type; its bad_get becomes a fail that names the
    // key. fail does not return, so no value is needed after the catch.
    try {
        return (parameters.*get)(key);
    } catch (const boost::bad_get&) {
        fail("\"" + key + "\" is not " + kind);
    }
}

std::string TransitionSetup::text(const std::string& key) { return read(key, &VariableSet::getString, "a string"); }

GUI::Widget* TransitionSetup::widget(const std::string& key)
{
    GUI::Widget* w = read(key, &VariableSet::getWidget, "a widget");
    if (!w)
        fail("\"" + key + "\" holds no widget");
    return w;
}

Color TransitionSetup::color(const std::string& key) { return read(key, &VariableSet::getColor, "a colour"); }

std::string TransitionSetup::text(const std::string& key, const std::string& fallback)
{
    return has(key) ? text(key) : fallback;
}

bool TransitionSetup::flag(const std::string& key, bool fallback)
{
    return has(key) ? read(key, &VariableSet::getBool, "a bool") : fallback;
}

float TransitionSetup::number(const std::string& key, float fallback)
{
    return has(key) ? read(key, &VariableSet::getFloat, "a float") : fallback;
}

Layer* TransitionSetup::optionalLayer(const std::string& key)
{
    return has(key) ? Core::guiManager.getLayer(text(key)) : nullptr;
}

Layer* TransitionSetup::layer(const std::string& layerName)
{
    // hasLayer is asked first, so an unloaded name ends in fail without reaching getLayer.
    Layer* found = Core::guiManager.hasLayer(layerName) ? Core::guiManager.getLayer(layerName) : nullptr;
    if (!found)
        fail("the layer \"" + layerName + "\" is not loaded");
    return found;
}
