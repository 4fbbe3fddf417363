#pragma once
// The hidden-object tuning of the level being played: the number fields of
// the table the script "GetISpyParameters" returned (kept by the game state).
// A field that is missing or not a number is logged and reads as 0, so a
// faulty table never stops a level.
#include <string>

#include <luabind/object.hpp>

namespace ISpyTuning {

int Int(const std::string& name);
float Float(const std::string& name);

// The same reading of parameters a script has just given for some level (a
// table, or a VariableSet of ints and floats). Call under the script lock.
int IntOf(const luabind::object& parameters, const std::string& name);

} // namespace ISpyTuning
