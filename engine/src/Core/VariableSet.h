#pragma once
// A small ordered dictionary of named, typed values: the structured arguments
// that travel with a message or reach a controller from the factory.
#include <iosfwd>
#include <map>
#include <string>

#include <boost/variant.hpp>

#include "math/Color.h"
#include "math/FPoint.h"
#include "math/IPoint.h"
#include "math/Vector3.h"

namespace GUI {
class Widget;
}

class VariableSet
{
public:
    // The order is the kind's index and must not change: the text form and
    // anything that inspects which() rely on it. A default value is bool false.
    using Value = boost::variant<bool, int, float, std::string, Color, IPoint, FPoint, math::Vector3,
                                 GUI::Widget*>;

    // Gives a widget's name for the text form; the widget library installs it,
    // since this header only knows the widget class by name.
    using WidgetNamer = std::string (*)(const GUI::Widget*);

    VariableSet() = default;

    void setBool(const std::string& name, bool value);
    void setInt(const std::string& name, int value);
    void setFloat(const std::string& name, float value);
    void setString(const std::string& name, const std::string& value);
    void setColor(const std::string& name, const Color& value);
    void setPoint(const std::string& name, const IPoint& value);
    void setFPoint(const std::string& name, const FPoint& value);
    void setVector3(const std::string& name, const math::Vector3& value);
    void setWidget(const std::string& name, GUI::Widget* value);

    // A missing name is first stored as bool false; a value of another kind
    // throws boost::bad_get. So getBool of a missing name answers false and
    // every other getter of a missing name throws, leaving the name stored.
    bool getBool(const std::string& name);
    int getInt(const std::string& name);
    float getFloat(const std::string& name);
    std::string getString(const std::string& name);
    Color getColor(const std::string& name);
    IPoint getPoint(const std::string& name);
    FPoint getFPoint(const std::string& name);
    math::Vector3 getVector3(const std::string& name);
    GUI::Widget* getWidget(const std::string& name);

    bool findName(const std::string& name) const;
    void eraseName(const std::string& name);
    void reset();

    bool empty() const { return values_.empty(); }
    std::size_t size() const { return values_.size(); }
    const std::map<std::string, Value>& values() const { return values_; }

    // "VariableSet(name = value, ...)" in byte order of the names.
    std::string toString() const;
    static std::string valueText(const Value& value);

    static void setWidgetNamer(WidgetNamer namer);

private:
    template <typename T> T& read(const std::string& name);

    std::map<std::string, Value> values_;
};

std::ostream& operator<<(std::ostream& out, const VariableSet& set);

namespace Core {
using ::VariableSet;
}
