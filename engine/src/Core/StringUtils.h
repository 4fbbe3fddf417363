#pragma once
// Turning text into numbers and bools and back, as data files and settings
// are read throughout the program.
#include <string>

namespace Core {

// "%f" / "%d" scanning; 0 when nothing is read (and for a null text).
float StrToFloat(const char* text);
float StrToFloat(const std::string& text);
int StrToInt(const char* text);
int StrToInt(const std::string& text);
// "%d" scanning cut to the low byte.
unsigned char ParseByte(const char* text);
unsigned char ParseByte(const std::string& text);

// Base-8 reading with an optional leading '-'; a blank counts as digit 0.
int OctalToInt(const std::string& text);
// Base-16 reading; characters that are not hex digits count as 0.
int HexToInt(const std::string& text);
std::string IntToString(int value);
// Decimal reading of a text of digits with an optional leading '-';
// a leading '0' gives 0 without reading further ("007" is 0).
int StringToInt(const std::string& text);
std::string AppendChar(const std::string& text, char c);
std::string BoolToText(bool value); // "true" / "false"
// An address as the engine's texts print it: at least eight upper-case hex
// digits, no prefix.
std::string PointerText(const void* p);

// True only for exactly "true" or "1" (case-sensitive, no trimming); false for null.
bool TextToBool(const char* text);
bool TextToBool(const std::string& text);
// True only for exactly "true".
bool StringToBool(const std::string& text);

} // namespace Core
