/*
 * Formats floats and cuts, cleans, splits and indents texts, working on plain bytes except in the
 * lower-casing. That one steps through the text with Utf8NextChar and looks up the bytes of each
 * character in a table keyed by the UTF-8 form of the capital. The table is built once, on first
 * use, and is only read afterwards. StartsWithCut changes the caller's string, while the other
 * text functions return a new one or a plain answer.
 */
#include "Core/TextFunctions.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <unordered_map>

#include "Core/Utf8.h"

namespace Core {

namespace {

std::string Format(const char* format, double value)
{
    // The largest float takes 39 digits before the point under "%f", so the buffer has ample room
    // for the formats used here.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}


using CaseTable = std::unordered_map<std::string, std::string>;

// Key and value are both encoded UTF-8, so a lookup compares the bytes of the text directly and
// the result can be appended as it is.
CaseTable BuildCaseTable()
{
    CaseTable table;
    auto add = [&table](std::uint32_t upper, std::uint32_t lower) {
        table[Core::Utf8Encode(upper)] = Core::Utf8Encode(lower);
    };
    // Both ends belong to the range, and offset is the distance from a capital to its small
    // letter: 0x41 + 0x20 = 0x61.
    auto addRange = [&add](std::uint32_t first, std::uint32_t last, std::uint32_t offset) {
        for (std::uint32_t cp = first; cp <= last; ++cp)
            add(cp, cp + offset);
    };
    addRange(0x41, 0x5A, 0x20);
    // U+00D1 is deliberately missing: the table has always left it upper-case.
    addRange(0xC0, 0xD0, 0x20);
    addRange(0xD2, 0xD6, 0x20);
    // U+00D7 is left out between the two ranges because it is the multiplication sign, not a
    // letter.
    addRange(0xD8, 0xDE, 0x20);
    const std::uint32_t latinExtended[] = {
        0x100, 0x102, 0x104, 0x106, 0x10C, 0x10E, 0x110, 0x112, 0x116, 0x118, 0x11A,
        0x11E, 0x122, 0x12A, 0x12E, 0x136, 0x139, 0x13B, 0x13D, 0x141, 0x143, 0x145,
        0x147, 0x14C, 0x150, 0x152, 0x154, 0x156, 0x158, 0x15A, 0x15E, 0x160, 0x162,
        0x164, 0x16A, 0x16E, 0x170, 0x172, 0x179, 0x17B, 0x17D};
    // In this list the small letter directly follows its capital, as U+0101 follows U+0100.
    // Capitals with another distance need an entry of their own, like U+0178 below.
    for (std::uint32_t cp : latinExtended)
        add(cp, cp + 1);
    add(0x130, 0x131); // capital I with dot goes to the dotless small i
    add(0x178, 0xFF);
    add(0x401, 0x451);
    add(0x402, 0x452);
    add(0x404, 0x454);
    addRange(0x406, 0x40B, 0x50);
    add(0x40F, 0x45F);
    addRange(0x410, 0x42F, 0x20);
    add(0x490, 0x491);
    // The capital takes three bytes and the small letter two, so lower-casing can change the byte
    // length of a text.
    add(0x1E9E, 0xDF);
    return table;
}

const CaseTable& Table()
{
    // Built on first use; a function-local static is safe to reach from
    // several threads at once.
    static const CaseTable table = BuildCaseTable();
    return table;
}

} // namespace

std::string FloatToString(float value) { return Format("%f", value); }

std::string FloatToStringExp(float value) { return Format("%e", value); }

std::string FloatToStreamString(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string FloatToShortString(float value)
{
    if (value == 0.0f)
        return "0.000000";
    // 123.456 prints as "123.456001" and is cut to "123.4560".
    return Format("%.6f", std::fabs(value)).substr(0, 8);
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    // compare clamps the length to the end of the text, so a text shorter than the prefix is
    // simply unequal and nothing throws.
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool StartsWithCut(std::string& text, const std::string& prefix)
{
    if (!StartsWith(text, prefix))
        return false;
    text.erase(0, prefix.size());
    return true;
}

std::string NormalizePath(const std::string& path)
{
    std::string out;
    out.reserve(path.size());
    for (char c : path) {
        if (c == '\\')
            c = '/';
        // The test comes after the backslash has been turned, so mixed runs collapse too, and so
        // does a double slash at the start of the path.
        if (c == '/' && !out.empty() && out.back() == '/')
            continue;
        out += c;
    }
    return out;
}

std::string RemoveExtension(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return path;
    const std::size_t slash = path.rfind('/');
    // In "dir.v2/file" the last dot belongs to a folder, so there is no extension to cut.
    if (slash != std::string::npos && dot < slash)
        return path;
    return path.substr(0, dot);
}

std::string TrimChar(const std::string& text, char c)
{
    const std::size_t first = text.find_first_not_of(c);
    // Once some other character is known to exist, the search from the back must succeed too, so
    // last needs no check.
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(c);
    return text.substr(first, last - first + 1);
}

std::vector<std::string> SplitString(const std::string& text, char separator, bool trim)
{
    std::vector<std::string> parts;
    std::size_t pos = 0;
    // A trailing separator leaves pos at the end and stops the loop, so "a," gives one part. Empty
    // parts elsewhere are kept: "a,,b" gives three and ",a" gives two.
    while (pos < text.size()) {
        const std::size_t next = text.find(separator, pos);
        std::string part = text.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
        parts.push_back(trim ? TrimChar(part, ' ') : part);
        if (next == std::string::npos)
            break;
        pos = next + 1;
    }
    return parts;
}

std::string IndentLines(const std::string& text, const std::string& prefix, bool skipFirst)
{
    std::string out = skipFirst ? text : prefix + text;
    // The search starts behind the prefix just added, and later steps over each inserted one, so a
    // line break inside the prefix is never indented itself.
    std::size_t pos = skipFirst ? 0 : prefix.size();
    while ((pos = out.find('\n', pos)) != std::string::npos) {
        ++pos;
        if (pos >= out.size())
            break;
        out.insert(pos, prefix);
        pos += prefix.size();
    }
    return out;
}

std::string Utf8ToLower(const std::string& text)
{
    const CaseTable& table = Table();
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        // Only the distance moved matters here and the decoded value is dropped, which is why
        // invalid bytes can be copied unchanged.
        Utf8NextChar(text, pos);
        if (pos <= start)
            pos = start + 1;
        const std::string character = text.substr(start, pos - start);
        const auto found = table.find(character);
        out += found != table.end() ? found->second : character;
    }
    return out;
}

int Utf8CaseTableSize() { return static_cast<int>(Table().size()); }

} // namespace Core
