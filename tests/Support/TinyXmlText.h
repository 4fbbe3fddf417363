#pragma once
// One TinyXML element parsed from text, its document kept alive with it.
#include <string>

#include <tinyxml.h>

class TinyXmlText
{
public:
    explicit TinyXmlText(const std::string& text) { document.Parse(text.c_str()); }
    const TiXmlElement* get() const { return document.RootElement(); }

private:
    TiXmlDocument document;
};
