/*
 * Splits text by two alternating searches, one to a piece's start and one to its end.
 */
#include "Garden/SceneUtility.h"

const char* const kSceneNameDelimiters = " /\t:,()";

void SplitByAnyOf(const std::string& text, std::vector<std::string>& out, const std::string& delimiters)
{
    std::size_t start = text.find_first_not_of(delimiters);
    while (start != std::string::npos) {
        const std::size_t end = text.find_first_of(delimiters, start);
        // The last piece may have no delimiter after it; npos then takes the rest.
        out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = text.find_first_not_of(delimiters, end);
    }
}

std::string CharToString(char c)
{
    return std::string(1, c);
}
