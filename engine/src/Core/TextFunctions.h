#pragma once
// Small text helpers used all over the engine: number formatting, prefix
// cutting, path clean-up, trimming, splitting, indenting and a UTF-8 lower
// case for Latin and Cyrillic letters. All texts are UTF-8 byte strings.
#include <string>
#include <vector>

namespace Core {

std::string FloatToString(float value);    // "%f"
std::string FloatToStringExp(float value); // "%e"
// As a text stream writes a float by default, the form saved files use: at
// most six significant digits, no trailing zeros (2.5, 100, 0.1).
std::string FloatToStreamString(float value);
// The magnitude as "%.6f" cut to 8 characters; 0 gives "0.000000".
std::string FloatToShortString(float value);

// True when text begins with prefix (an empty prefix begins every text).
bool StartsWith(const std::string& text, const std::string& prefix);
// True (and the prefix cut off) when text begins with prefix; otherwise
// false and text unchanged.
bool StartsWithCut(std::string& text, const std::string& prefix);

// Backslashes become "/", then runs of "/" collapse to one.
std::string NormalizePath(const std::string& path);
// Cut at the last "." when it lies after the last "/" (a backslash is not a
// separator here); otherwise unchanged.
std::string RemoveExtension(const std::string& path);

// Without the leading and trailing runs of c.
std::string TrimChar(const std::string& text, char c);
// The parts between separators, each trimmed of blanks when trim is set. An
// empty text gives no parts; a trailing separator adds no empty part.
std::vector<std::string> SplitString(const std::string& text, char separator, bool trim);
// Puts prefix before the first line (unless skipFirst) and after every line
// break that has more text after it.
std::string IndentLines(const std::string& text, const std::string& prefix, bool skipFirst);

// Lower-cases the Latin and Cyrillic capitals of the engine's case table;
// everything else, invalid bytes included, is copied unchanged.
std::string Utf8ToLower(const std::string& text);
// Number of capitals the case table knows (for checking the table itself).
int Utf8CaseTableSize();

} // namespace Core
