#pragma once
// The hidden-object tuning of the level being played: the number fields of
// the table the script "GetISpyParameters" returned (kept by the game state).
// A field that is missing or not a number is logged and reads as 0, so a
// faulty table never stops a level.
#include <string>

namespace ISpyTuning {

int Int(const std::string& name);
float Float(const std::string& name);

} // namespace ISpyTuning
