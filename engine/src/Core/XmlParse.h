#pragma once
// Parsing a file's text with rapidxml, and the words a failure is logged
// with: "<file>: line L, column C: <message>", where L and C (both from 1)
// point into the file as an editor shows it: a column counts characters,
// a tab as one.
#include <cstddef>
#include <string>

#include <rapidxml.hpp>
#include <tinyxml.h>

namespace Core {

struct TextPosition
{
    int line = 1;
    int column = 1;
};

// The line and column of the byte at offset in the text's first size bytes;
// an offset past them gives the place just after the last byte.
TextPosition PositionInText(const char* text, std::size_t size, std::size_t offset);

// "<fileName>: line L, column C: <message>".
std::string XmlProblemText(const std::string& fileName, const TextPosition& where, const std::string& message);

// Parses the zero-terminated text in place (rapidxml's default flags).
// False when it is not well-formed, with the document emptied and problem
// set to the words above.
bool ParseXml(rapidxml::xml_document<char>& document, char* text, const std::string& fileName,
              std::string& problem);

// The words above for a TinyXML document's error; parse with a tab size of
// 1 (`SetTabSize`) for the columns to count a tab as one.
std::string XmlProblemText(const std::string& fileName, const TiXmlDocument& document);

} // namespace Core
