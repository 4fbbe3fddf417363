#pragma once
// Named, typed game variables and their "DataElem" XML form: the values that
// the game state saves with the game and that texts show as parameters.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "math/IPoint.h"
#include "math/IRect.h"

class TiXmlElement;

// One typed value. The int, float and bool kinds share one 32-bit slot, so
// reading it as another kind gives that kind's view of the same bits.
class DataValue
{
public:
    enum Kind { None = 0, Int = 1, Float = 2, String = 3, Bool = 4, Point = 5, Rect = 6, Array = 7 };

    int kind = None;
    std::string text;
    IPoint point{0, 0};
    IRect rect{0, 0, 0, 0};
    std::vector<DataValue> elements;

    int asInt() const;
    float asFloat() const;
    bool asBool() const;

    // These change only the kind and the slot; the other fields stay.
    void setInt(int value);
    void setFloat(float value);
    void setBool(bool value);
    void setString(const std::string& value);

    std::uint32_t bits() const { return number_; }

    // Writes "type" and the value attributes (an array as child "DataElem"s).
    void WriteXml(TiXmlElement* element) const;
    // Sets the kind and its fields from the element; an array's elements are
    // appended to those already held.
    void ReadXml(const TiXmlElement* element);

private:
    std::uint32_t number_ = 0;
};

// An ordered map from a name (byte order) to a value.
class DataSet
{
public:
    bool exists(const std::string& name) const;
    // Inserts a value of kind none when the name is absent.
    DataValue& at(const std::string& name);

    // The slot read as the asked kind, whatever the value's kind; the default
    // when the name is absent.
    int getInt(const std::string& name, int def) const;
    float getFloat(const std::string& name, float def) const;
    bool getBool(const std::string& name, bool def) const;
    std::string getString(const std::string& name, const std::string& def) const;

    void setInt(const std::string& name, int value);
    void setFloat(const std::string& name, float value);
    void setBool(const std::string& name, bool value);
    void setString(const std::string& name, const std::string& value);

    // Empties the set, then reads every child "DataElem" by its "name".
    void ReadXml(const TiXmlElement* element);
    // Appends one named child "DataElem" per value, in name order.
    void WriteXml(TiXmlElement* element) const;

    void clear() { values_.clear(); }
    bool empty() const { return values_.empty(); }
    std::size_t size() const { return values_.size(); }
    const std::map<std::string, DataValue>& values() const { return values_; }

private:
    std::map<std::string, DataValue> values_;
};

namespace Core {
using ::DataSet;
using ::DataValue;
}
