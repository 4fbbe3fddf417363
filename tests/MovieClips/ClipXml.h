#pragma once
// Clip and object elements parsed from text for the tests; the document
// lives as long as the holder.
#include <string>

#include <gtest/gtest.h>
#include <tinyxml.h>

class ClipXml
{
public:
    const TiXmlElement* parse(const std::string& xml)
    {
        doc_.Clear();
        doc_.Parse(xml.c_str());
        EXPECT_FALSE(doc_.Error()) << doc_.ErrorDesc() << " in " << xml;
        return doc_.RootElement();
    }

private:
    TiXmlDocument doc_;
};
