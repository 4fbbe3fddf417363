#pragma once
// Stepping through UTF-8 text by code points, cutting it by code points, and
// converting between UTF-8, wide strings and Windows code pages.
#include <cstddef>
#include <cstdint>
#include <string>

namespace Core {

// Decodes the code point at byte position pos and moves pos past it. A byte
// that cannot start a sequence gives 0 and moves pos by one; a sequence cut
// off by the end of the text gives 0 and leaves pos at the end.
std::uint32_t Utf8NextChar(const std::string& text, std::size_t& pos);

int Utf8Length(const std::string& text);
// Positions and counts are in code points; negative ones count as 0.
std::string Utf8Substr(const std::string& text, int start, int count);
std::string Utf8Erase(const std::string& text, int start, int count);
std::string Utf8Insert(const std::string& text, int index, const std::string& insert);

// Conversions give an empty string when the text cannot be converted.
// One code point as its UTF-8 bytes (1 to 4).
std::string Utf8Encode(std::uint32_t codePoint);
std::string WideToUtf8(const std::wstring& wide); // stops at the first zero character
std::wstring Utf8ToWide(const std::string& text);
std::wstring CodePageToWide(const std::string& text, int codePage);
std::string ToUtf8(const std::string& text, int codePage);

} // namespace Core
