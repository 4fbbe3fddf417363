#include "Core/XmlParse.h"

#include <algorithm>
#include <cstring>

namespace Core {

namespace {

// The continuation bytes of a UTF-8 sequence do not start a character.
bool startsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; }

} // namespace

TextPosition PositionInText(const char* text, std::size_t size, std::size_t offset)
{
    TextPosition where;
    const std::size_t end = std::min(offset, size);
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++where.line;
            where.column = 1;
        } else if (text[i] != '\r' && startsCharacter(text[i])) {
            ++where.column;
        }
    }
    return where;
}

std::string XmlProblemText(const std::string& fileName, const TextPosition& where, const std::string& message)
{
    return fileName + ": line " + std::to_string(where.line) + ", column " + std::to_string(where.column) + ": " +
           message;
}

std::string XmlProblemText(const std::string& fileName, const TiXmlDocument& document)
{
    // TinyXML gives 0 where it has no place, as for an empty document.
    TextPosition where;
    where.line = std::max(document.ErrorRow(), 1);
    where.column = std::max(document.ErrorCol(), 1);
    return XmlProblemText(fileName, where, document.ErrorDesc());
}

bool ParseXml(rapidxml::xml_document<char>& document, char* text, const std::string& fileName,
              std::string& problem)
{
    // Parsing writes into the text (string ends, expanded entities) before
    // it fails: the position is counted on the text as the file holds it.
    const std::string original(text);
    try {
        document.parse<0>(text);
    } catch (const rapidxml::parse_error& error) {
        const char* at = error.where<char>();
        const std::size_t offset = at && at >= text ? static_cast<std::size_t>(at - text) : 0;
        problem = XmlProblemText(fileName, PositionInText(original.data(), original.size(), offset), error.what());
        document.clear();
        return false;
    }
    return true;
}

} // namespace Core
