#pragma once
// Small text helpers the scenes share: splitting a list of names written
// with any of several delimiters ("Ball, Box (Vedro)"), and a one-character
// string for reading a single digit of a text as a number.
#include <string>
#include <vector>

// The delimiters the garden and the hall read their name lists with.
extern const char* const kSceneNameDelimiters;

// Appends to out every piece of the text between runs of the delimiter
// characters, in order; no piece is empty, so a text of delimiters only (or
// an empty one) appends nothing.
void SplitByAnyOf(const std::string& text, std::vector<std::string>& out, const std::string& delimiters);

std::string CharToString(char c);
