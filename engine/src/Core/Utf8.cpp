/*
 * Steps through UTF-8 by code point and converts between UTF-8, wide strings and code pages.
 * Utf8NextChar carries the length, substring, erase and insert functions, which use it to turn
 * code point positions into byte offsets by walking from the start of the text. Conversions share
 * one iconv wrapper with wide text as the middle form, so ToUtf8 first decodes the code page and
 * then encodes the result. A failed conversion gives an empty string, just as an empty input does,
 * so callers cannot tell the two apart by the result.
 */
#include "Core/Utf8.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <vector>

namespace Core {

std::uint32_t Utf8NextChar(const std::string& text, std::size_t& pos)
{
    if (pos >= text.size()) {
        pos = text.size();
        return 0;
    }
    // pos moves past the lead byte before anything is checked, so a loop that calls this until the
    // end of the text must finish, even on malformed bytes.
    const unsigned char lead = static_cast<unsigned char>(text[pos++]);
    std::uint32_t cp;
    int follow;
    if (lead < 0x80)
        return lead;
    if ((lead & 0xE0) == 0xC0) {
        cp = lead & 0x1F;
        follow = 1;
    } else if ((lead & 0xF0) == 0xE0) {
        cp = lead & 0x0F;
        follow = 2;
    } else if ((lead & 0xF8) == 0xF0) {
        cp = lead & 0x07;
        follow = 3;
    } else {
        return 0; // a continuation byte or 11111xxx
    }
    // Each following byte adds six bits: E2 82 AC starts with 0x2, becomes 0x82 and ends as
    // 0x20AC.
    for (int i = 0; i < follow; ++i) {
        if (pos >= text.size())
            return 0; // never read past the text
        // Continuation bytes are taken as they come, without checking their tag.
        cp = (cp << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
    }
    return cp;
}

namespace {

// Byte offset of code point index (text.size() when the text ends first).
std::size_t byteOffset(const std::string& text, int index)
{
    // Malformed bytes count as one position per decoding step. An index past the end stops at
    // text.size(), which is a valid offset for substr and insert.
    std::size_t pos = 0;
    for (int i = 0; i < index && pos < text.size(); ++i)
        Utf8NextChar(text, pos);
    return pos;
}

} // namespace

int Utf8Length(const std::string& text)
{
    int n = 0;
    // Counts decoding steps just as byteOffset does, so the length agrees with the positions that
    // the cutting functions take.
    for (std::size_t pos = 0; pos < text.size(); ++n)
        Utf8NextChar(text, pos);
    return n;
}

std::string Utf8Substr(const std::string& text, int start, int count)
{
    if (count <= 0)
        return std::string();
    // A negative start moves to 0 without shortening the count: start -2 with count 3 gives the
    // first three code points.
    const std::size_t from = byteOffset(text, start < 0 ? 0 : start);
    if (from >= text.size())
        return std::string();
    std::size_t to = from;
    for (int i = 0; i < count && to < text.size(); ++i)
        Utf8NextChar(text, to);
    return text.substr(from, to - from);
}

std::string Utf8Erase(const std::string& text, int start, int count)
{
    if (count <= 0)
        return text;
    const std::size_t from = byteOffset(text, start < 0 ? 0 : start);
    if (from >= text.size())
        return text;
    std::size_t to = from;
    // Stops at the end of the text, so too large a count erases everything from start on.
    for (int i = 0; i < count && to < text.size(); ++i)
        Utf8NextChar(text, to);
    std::string out = text;
    out.erase(from, to - from);
    return out;
}

std::string Utf8Insert(const std::string& text, int index, const std::string& insert)
{
    // An index past the end appends, because byteOffset never goes beyond the size;
    // std::string::insert would throw for a larger offset.
    const std::size_t at = byteOffset(text, index < 0 ? 0 : index);
    std::string out = text;
    out.insert(at, insert);
    return out;
}

namespace {

// Runs one iconv conversion over the whole input; false when iconv refuses it.
bool convert(const char* to, const char* from, const char* in, std::size_t inBytes, std::vector<char>& out)
{
    out.clear();
    if (inBytes == 0)
        return true;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    // A first guess only: 10 input bytes get 56. A wrong guess costs another round of the loop,
    // not the result.
    out.resize(inBytes * 4 + 16);
    char* inPtr = const_cast<char*>(in);
    std::size_t inLeft = inBytes;
    std::size_t used = 0;
    bool ok = true;
    for (;;) {
        // The write position is kept as an offset and turned into a pointer afresh each round,
        // because resize may move the buffer.
        char* outPtr = out.data() + used;
        std::size_t outLeft = out.size() - used;
        const std::size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        used = out.size() - outLeft;
        if (r != static_cast<std::size_t>(-1))
            break;
        // The output was full. iconv has already moved inPtr and inLeft past what it converted, so
        // after growing the buffer the next call goes on from there.
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        ok = false; // an invalid or cut-off sequence
        break;
    }
    iconv_close(cd);
    // On failure the part converted so far is dropped, so callers get the whole text or nothing.
    out.resize(ok ? used : 0);
    return ok;
}

// iconv's name for a Windows code page number.
std::string codePageName(int codePage)
{
    switch (codePage) {
    case 0: return "CP1252"; // the system's ANSI code page: Western on a standard system
    case 1: return "CP437";  // the system's OEM code page
    case 1200: return "UTF-16LE";
    case 1201: return "UTF-16BE";
    case 20127: return "ASCII";
    case 20866: return "KOI8-R";
    case 21866: return "KOI8-U";
    case 65001: return "UTF-8";
    default: break;
    }
    // The last digit carries over: 28591 gives "ISO-8859-1" and 28599 gives "ISO-8859-9".
    if (codePage >= 28591 && codePage <= 28599)
        return "ISO-8859-" + std::to_string(codePage - 28590);
    // A number iconv does not know makes iconv_open fail later, and the conversion then ends in an
    // empty string.
    return "CP" + std::to_string(codePage);
}

std::wstring toWide(const std::vector<char>& bytes)
{
    // The bytes are already in the platform's wchar_t layout, as "WCHAR_T" was the target, so they
    // are copied and not decoded again.
    std::wstring out(bytes.size() / sizeof(wchar_t), L'\0');
    if (!out.empty())
        std::memcpy(&out[0], bytes.data(), out.size() * sizeof(wchar_t));
    return out;
}

} // namespace

// The size of cp picks the number of bytes, and six bits go into each byte after the first: U+00D1
// becomes C3 91. The value itself is not checked.
std::string Utf8Encode(std::uint32_t cp)
{
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string WideToUtf8(const std::wstring& wide)
{
    const std::size_t n = wide.find(L'\0');
    const std::size_t len = n == std::wstring::npos ? wide.size() : n;
    std::vector<char> out;
    // convert counts in bytes, hence the multiplication by the size of a wide character.
    if (!convert("UTF-8", "WCHAR_T", reinterpret_cast<const char*>(wide.data()), len * sizeof(wchar_t), out))
        return std::string();
    return std::string(out.begin(), out.end());
}

std::wstring Utf8ToWide(const std::string& text)
{
    std::vector<char> out;
    if (!convert("WCHAR_T", "UTF-8", text.data(), text.size(), out))
        return std::wstring();
    return toWide(out);
}

std::wstring CodePageToWide(const std::string& text, int codePage)
{
    std::vector<char> out;
    if (!convert("WCHAR_T", codePageName(codePage).c_str(), text.data(), text.size(), out))
        return std::wstring();
    return toWide(out);
}

std::string ToUtf8(const std::string& text, int codePage)
{
    // If the first step fails, its empty result passes through the second as empty. A zero
    // character in the decoded text ends the output, since WideToUtf8 stops there.
    return WideToUtf8(CodePageToWide(text, codePage));
}

} // namespace Core
