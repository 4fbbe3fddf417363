#pragma once
// Turns a TinyXML element back into an element of the fast reader, which is
// all the board's factory builds items from: the developer editor duplicates
// an item, or rebuilds one whose element it changed, through it.
#include <memory>

#include <rapidxml.hpp>
#include <tinyxml.h>

#include "Core/XmlUtils.h"

class ItemClipboard
{
public:
    // The copy is made in memory: a file in the working folder could be
    // replaced or left stale between the write and the read.
    explicit ItemClipboard(const TiXmlElement& element);
    ~ItemClipboard();
    ItemClipboard(const ItemClipboard&) = delete;
    ItemClipboard& operator=(const ItemClipboard&) = delete;

    // The copied element; null when the copy could not be read.
    const Core::XmlNode* GetRoot() const;

    // ---- state, in declaration order
    // The text the document is parsed over; null when nothing was read.
    std::unique_ptr<char[]> buffer;
    rapidxml::xml_document<char> document;
};
