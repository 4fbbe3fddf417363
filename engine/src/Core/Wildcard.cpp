#include "Core/Wildcard.h"

namespace Core {

bool WildcardMatch(const std::string& pattern, const std::string& text)
{
    std::size_t p = 0;
    std::size_t t = 0;
    for (;;) {
        if (p == pattern.size())
            return t == text.size();
        if (t == text.size())
            return false;
        const char c = pattern[p];
        if (c == '?') {
            ++p;
            ++t;
        } else if (c == '*') {
            if (p + 1 == pattern.size())
                return true; // the rest of the text, which is not empty here
            // The literal run after the star is looked for from one character on,
            // so the star always takes at least one character; the first fit is kept.
            const std::size_t runEnd = pattern.find_first_of("*?", p + 1);
            const std::string run = pattern.substr(p + 1, runEnd == std::string::npos ? std::string::npos : runEnd - p - 1);
            const std::size_t found = text.find(run, t + 1);
            if (found == std::string::npos)
                return false;
            ++p;
            t = found;
        } else {
            if (c != text[t])
                return false;
            ++p;
            ++t;
        }
    }
}

} // namespace Core
