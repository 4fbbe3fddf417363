/*
 * Looks up one tuning number by name and turns a failed lookup into a log line and the value 0.
 * Int and Float go through Number, which needs the game state and takes the script lock before it
 * asks for the parameters; IntOf hands its object straight to NumberOf. These three ignore the
 * bool result, since value is already 0 on failure.
 */
#include "ISpy/ISpyTuning.h"

#include <boost/variant/get.hpp>
#include <luabind/luabind.hpp>

#include "App/GameInfo.h"
#include "Core/Log.h"
#include "Core/ScriptLock.h"
#include "Core/VariableSet.h"

namespace {

const char* const kTitle = "ISpyTuning";

void missing(const std::string& name)
{
    Core::LogError(kTitle, "the tuning of GetISpyParameters has no number \"" + name + "\": it reads as 0");
}

// The field as a number; false (with one log line) when there is none. The
// name is looked up before anything is read, so a missing or mistyped
// field never throws.
bool NumberOf(const luabind::object& parameters, const std::string& name, double& value)
{
    value = 0.0;
    // An empty luabind object is bound to no Lua state, so it is caught before its type is asked
    // for.
    if (!parameters.is_valid()) {
        Core::LogError(kTitle, "GetISpyParameters gave no table: the tuning value \"" + name + "\" reads as 0");
        return false;
    }
    if (luabind::type(parameters) == LUA_TTABLE) {
        const luabind::object field = parameters[name];
        // The Lua type itself must be number: a numeric string such as "5" counts as missing.
        if (luabind::type(field) != LUA_TNUMBER) {
            missing(name);
            return false;
        }
        value = luabind::object_cast<double>(field);
        return true;
    }
    if (const VariableSet* set = luabind::object_cast_nothrow<const VariableSet*>(parameters).value_or(nullptr)) {
        const auto it = set->values().find(name);
        if (it != set->values().end()) {
            // The pointer form of boost::get yields null for another type instead of throwing, so
            // a value that is neither int nor float falls through to missing.
            if (const int* i = boost::get<int>(&it->second)) {
                value = *i;
                return true;
            }
            if (const float* f = boost::get<float>(&it->second)) {
                value = *f;
                return true;
            }
        }
        missing(name);
        return false;
    }
    Core::LogError(kTitle, "GetISpyParameters gave no table: the tuning value \"" + name + "\" reads as 0");
    return false;
}

bool Number(const std::string& name, double& value)
{
    value = 0.0;
    if (!gameInfo) {
        Core::LogError(kTitle, "no game state: the tuning value \"" + name + "\" reads as 0");
        return false;
    }
    // Held until the return, so the parameters are both fetched and read under the lock.
    Core::ScriptLockGuard guard(Core::ScriptLock());
    return NumberOf(gameInfo->GetISpyParameters(), name, value);
}

} // namespace

namespace ISpyTuning {

int Int(const std::string& name)
{
    double value = 0.0;
    Number(name, value);
    // The fraction is cut off: 2.9 gives 2 and -2.9 gives -2.
    return int(value);
}

float Float(const std::string& name)
{
    double value = 0.0;
    Number(name, value);
    return float(value);
}

int IntOf(const luabind::object& parameters, const std::string& name)
{
    double value = 0.0;
    NumberOf(parameters, name, value);
    return int(value);
}

} // namespace ISpyTuning
