#pragma once
// Reads the required attributes and points of one catalogue element; each
// one missing is logged under the element's owner and reads as empty or 0,
// since a row must keep its place in the catalogue whatever is wrong with it.
#include <string>

#include "Core/XmlUtils.h"
#include "math/IPoint.h"

class CatalogueXml
{
public:
    CatalogueXml(const Core::XmlNode* element, std::string owner);

    std::string Text(const char* name) const;
    int Int(const char* name) const;
    float Float(const char* name) const;
    // The "x" and "y" of the child element of that name.
    IPoint Point(const char* child) const;

private:
    const char* required(const Core::XmlNode* node, const char* name, const std::string& where) const;

    const Core::XmlNode* element;
    std::string owner;
};
