#pragma once
// The engine's TinyXML document: TinyXML in every respect but file loading,
// which finds the file the way the engine's file reads do and logs failures.
#include <string>

#include <tinyxml.h>

namespace Core {

class XmlDocument : public TiXmlDocument
{
public:
    XmlDocument() = default;
    explicit XmlDocument(const std::string& fileName) : TiXmlDocument(fileName) {}

    // Clears the document, names it after the file and parses the file.
    // A missing file logs "File not found"; an empty one fails silently;
    // a parse error logs "XML".
    bool LoadFile(const std::string& fileName, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);
    // Loads the file the document is named after; false when it has no name.
    bool Load(TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);
};

} // namespace Core
