#pragma once
// Parses one small XML element for both readers, so a test can feed the same
// attributes to the RapidXml and the TinyXML constructors.
#include <memory>
#include <string>
#include <vector>

#include <rapidxml.hpp>
#include <tinyxml.h>

class XmlFixture
{
public:
    explicit XmlFixture(const std::string& text)
        : buffer_(text.begin(), text.end())
    {
        buffer_.push_back('\0');
        rapid_.parse<0>(buffer_.data());
        tiny_.Parse(text.c_str());
    }

    const rapidxml::xml_node<char>* rapid() const { return rapid_.first_node(); }
    const TiXmlElement* tiny() const { return tiny_.RootElement(); }

private:
    std::vector<char> buffer_;
    rapidxml::xml_document<char> rapid_;
    TiXmlDocument tiny_;
};
