#pragma once
// Turns a TinyXML element back into an element of the fast reader, which is
// all the board's factory builds items from: the developer editor duplicates
// an item, or rebuilds one whose element it changed, through it. The copy
// goes through "Editors/tmp_object.xml" in the user's folder, which stays
// after use, so the last copy is still there after a restart.
#include <memory>
#include <string>

#include <rapidxml.hpp>
#include <tinyxml.h>

#include "Core/XmlUtils.h"

class ItemClipboard
{
public:
    // The file in the user's folder.
    static std::string FilePath();

    // The element is saved as the file's only element and read back from it.
    // When the file cannot be written the element is still copied, from
    // memory, and the log says that it was not kept.
    explicit ItemClipboard(const TiXmlElement& element);
    // The last copy the file holds, also one of an earlier run; none, with a
    // log line, when there is no file or it does not read.
    ItemClipboard();
    ~ItemClipboard();
    ItemClipboard(const ItemClipboard&) = delete;
    ItemClipboard& operator=(const ItemClipboard&) = delete;

    // The copied element; null when the copy could not be read.
    const Core::XmlNode* GetRoot() const;

    // ---- state, in declaration order
    // The text the document is parsed over; null when nothing was read.
    std::unique_ptr<char[]> buffer;
    rapidxml::xml_document<char> document;

private:
    // Parses the text into buffer and document; false, logged, when it does
    // not read.
    bool Parse(const std::string& text, const std::string& source);
    // The file's text; false, logged, when it cannot be read.
    static bool ReadFile(std::string& text);
};
