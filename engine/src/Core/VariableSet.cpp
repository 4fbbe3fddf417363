/*
 * Stores named values of several types in one container and writes them as text. A setter replaces
 * whatever the name held, type included, and a getter must ask for exactly the stored type, as
 * nothing is converted. The getters share read, which may add an entry, so they are not const.
 * Both text functions go through the ValueWriter visitor, which gets widget names from a function
 * pointer shared by all sets.
 */
#include "Core/VariableSet.h"

#include <cstdio>
#include <ostream>
#include <sstream>

#include "Core/StringUtils.h"

namespace {

// Null until setWidgetNamer is called; until then a widget that is not null prints its address
// with nothing after "name=".
VariableSet::WidgetNamer widgetNamer = nullptr;

// Writes one value as the text form shows it; floats as a stream writes them
// by default (six significant digits).
class ValueWriter : public boost::static_visitor<void>
{
public:
    explicit ValueWriter(std::ostream& out) : out_(out) {}

    void operator()(bool value) const { out_ << (value ? "true" : "false"); }
    void operator()(int value) const { out_ << value; }
    void operator()(float value) const { out_ << value; }
    void operator()(const std::string& value) const { out_ << value; }
    void operator()(const Color& value) const
    {
        // The casts make the channels print as numbers; a stream would write a char type as a
        // character.
        out_ << "Color(" << static_cast<int>(value.red) << "," << static_cast<int>(value.green) << ","
             << static_cast<int>(value.blue) << ")";
    }
    void operator()(const IPoint& value) const { out_ << "IPoint(" << value.x << "," << value.y << ")"; }
    void operator()(const FPoint& value) const { out_ << "FPoint(" << value.x << "," << value.y << ")"; }
    // The components are not written, so the text form shows only that a vector is there.
    void operator()(const math::Vector3&) const { out_ << "?"; }
    void operator()(GUI::Widget* widget) const
    {
        // The address and "name=" follow each other without a space: a null widget prints as
        // GUI::Widget*(00000000name=NULL).
        out_ << "GUI::Widget*(" << Core::PointerText(widget) << "name=";
        if (widget == nullptr)
            out_ << "NULL";
        else if (widgetNamer != nullptr)
            out_ << widgetNamer(widget);
        out_ << ")";
    }

private:
    // Held by reference, so the stream must outlive the writer; the callers below use a temporary
    // writer on a local stream.
    std::ostream& out_;
};

} // namespace

// Assignment changes the stored type as well: after setInt and then setBool on one name, getInt on
// it throws.
void VariableSet::setBool(const std::string& name, bool value) { values_[name] = value; }
void VariableSet::setInt(const std::string& name, int value) { values_[name] = value; }
void VariableSet::setFloat(const std::string& name, float value) { values_[name] = value; }
void VariableSet::setString(const std::string& name, const std::string& value) { values_[name] = value; }
void VariableSet::setColor(const std::string& name, const Color& value) { values_[name] = value; }
void VariableSet::setPoint(const std::string& name, const IPoint& value) { values_[name] = value; }
void VariableSet::setFPoint(const std::string& name, const FPoint& value) { values_[name] = value; }
void VariableSet::setVector3(const std::string& name, const math::Vector3& value) { values_[name] = value; }
void VariableSet::setWidget(const std::string& name, GUI::Widget* value) { values_[name] = value; }

// A stored type other than T makes boost::get throw boost::bad_get. For a missing name getBool
// therefore answers false, while the other getters throw, and in both cases the name stays in the
// set as false.
template <typename T> T& VariableSet::read(const std::string& name)
{
    // operator[] stores the default value (bool false) for a missing name.
    return boost::get<T>(values_[name]);
}

// The getters return copies, so changing a result leaves the set as it was; for a widget only the
// pointer is copied.
bool VariableSet::getBool(const std::string& name) { return read<bool>(name); }
int VariableSet::getInt(const std::string& name) { return read<int>(name); }
float VariableSet::getFloat(const std::string& name) { return read<float>(name); }
std::string VariableSet::getString(const std::string& name) { return read<std::string>(name); }
Color VariableSet::getColor(const std::string& name) { return read<Color>(name); }
IPoint VariableSet::getPoint(const std::string& name) { return read<IPoint>(name); }
FPoint VariableSet::getFPoint(const std::string& name) { return read<FPoint>(name); }
math::Vector3 VariableSet::getVector3(const std::string& name) { return read<math::Vector3>(name); }
GUI::Widget* VariableSet::getWidget(const std::string& name) { return read<GUI::Widget*>(name); }

// Tests for a name without adding it, so ask here before calling a getter for a name that may be
// missing.
bool VariableSet::findName(const std::string& name) const { return values_.count(name) != 0; }

void VariableSet::eraseName(const std::string& name) { values_.erase(name); }

void VariableSet::reset() { values_.clear(); }

std::string VariableSet::valueText(const Value& value)
{
    std::ostringstream out;
    boost::apply_visitor(ValueWriter(out), value);
    return out.str();
}

std::string VariableSet::toString() const
{
    std::ostringstream out;
    out << "VariableSet(";
    for (const auto& entry : values_) {
        out << entry.first << " = ";
        boost::apply_visitor(ValueWriter(out), entry.second);
        // Written after the last entry too, and strings stand without quotes: two entries give
        // "VariableSet(a = 1, b = true, )".
        out << ", ";
    }
    out << ")";
    return out.str();
}

// Takes effect for all sets at once, and null turns the naming off again.
void VariableSet::setWidgetNamer(WidgetNamer namer) { widgetNamer = namer; }

std::ostream& operator<<(std::ostream& out, const VariableSet& set) { return out << set.toString(); }
