#pragma once
// Byte-wise, case-sensitive matching of names against patterns with '?'
// (any one character) and '*' (one or more characters, first fit, no backtracking).
#include <string>

namespace Core {

bool WildcardMatch(const std::string& pattern, const std::string& text);

} // namespace Core
