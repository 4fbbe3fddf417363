#include "ISpy/ISpyTuning.h"

#include <luabind/luabind.hpp>

#include "App/GameInfo.h"
#include "Core/Log.h"
#include "Core/ScriptLock.h"

namespace {

// The field as a number; false (with one log line) when there is none.
bool Number(const std::string& name, double& value)
{
    value = 0.0;
    if (!gameInfo) {
        Core::LogError("ISpyTuning", "no game state: the tuning value \"" + name + "\" reads as 0");
        return false;
    }
    Core::ScriptLockGuard guard(Core::ScriptLock());
    const luabind::object table = gameInfo->GetISpyParameters();
    if (!table.is_valid() || luabind::type(table) != LUA_TTABLE) {
        Core::LogError("ISpyTuning", "GetISpyParameters gave no table: the tuning value \"" + name + "\" reads as 0");
        return false;
    }
    const luabind::object field = table[name];
    if (luabind::type(field) != LUA_TNUMBER) {
        Core::LogError("ISpyTuning", "the tuning of GetISpyParameters has no number \"" + name + "\": it reads as 0");
        return false;
    }
    value = luabind::object_cast<double>(field);
    return true;
}

} // namespace

namespace ISpyTuning {

int Int(const std::string& name)
{
    double value = 0.0;
    Number(name, value);
    return int(value);
}

float Float(const std::string& name)
{
    double value = 0.0;
    Number(name, value);
    return float(value);
}

} // namespace ISpyTuning
