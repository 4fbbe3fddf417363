#pragma once
// Writes the packed archives the engine reads: ustar members, each a
// 512-byte header and its data padded to whole blocks, closed by two zero
// blocks.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

// A ustar member: name, and the size field written as given (11 characters
// at most, zero-terminated) so tests can write odd size fields.
struct TarMember
{
    std::string name;
    std::vector<unsigned char> data;
    std::string sizeField; // empty: the octal size of data
};

inline std::vector<unsigned char> MakeTar(const std::vector<TarMember>& members, bool closingBlocks = true)
{
    std::vector<unsigned char> tar;
    for (const TarMember& m : members) {
        std::vector<unsigned char> header(512, 0);
        std::copy(m.name.begin(), m.name.end(), header.begin());
        char size[16];
        std::snprintf(size, sizeof size, "%011o", static_cast<unsigned>(m.data.size()));
        const std::string field = m.sizeField.empty() ? std::string(size) : m.sizeField;
        std::copy(field.begin(), field.end(), header.begin() + 124);
        const char magic[] = "ustar";
        std::copy(magic, magic + 6, header.begin() + 257);
        tar.insert(tar.end(), header.begin(), header.end());
        tar.insert(tar.end(), m.data.begin(), m.data.end());
        tar.resize((tar.size() + 511) / 512 * 512, 0);
    }
    if (closingBlocks)
        tar.resize(tar.size() + 1024, 0);
    return tar;
}

// A member holding a text.
inline TarMember TarText(const std::string& name, const std::string& text)
{
    return TarMember{name, std::vector<unsigned char>(text.begin(), text.end()), ""};
}
