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
    // a parse error logs "XML" twice: the failure, then where the file
    // stops making sense.
    bool LoadFile(const std::string& fileName, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);
    // The same for a text already read (CR LF read as LF), named after the
    // file it came from, for readers that find their files themselves.
    bool ParseText(const std::string& text, const std::string& fileName,
                   TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);
    // Loads the file the document is named after; false when it has no name.
    bool Load(TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);

    // Why the last load failed, naming the file ("<file>: line L, column C:
    // <message>" for a parse error); empty after a load that worked.
    const std::string& problem() const { return problem_; }

private:
    std::string problem_;
};

} // namespace Core
