#pragma once
// The attributes a settings element must have, read as they are needed:
// each one missing reads as 0 or empty, and all of them are named in one
// log line when the reader goes, so that a data author sees at once what an
// element lacks.
#include <string>

#include "Core/XmlUtils.h"

class RequiredAttributes
{
public:
    // The line goes under the title and begins with what the element is
    // ("a \"Leave\" element"); a null element lacks everything.
    RequiredAttributes(const Core::XmlNode* element, std::string title, std::string what);
    ~RequiredAttributes();
    RequiredAttributes(const RequiredAttributes&) = delete;
    RequiredAttributes& operator=(const RequiredAttributes&) = delete;

    float Float(const char* name);
    int Int(const char* name);
    std::string String(const char* name);

private:
    bool has(const char* name);

    const Core::XmlNode* node;
    std::string title;
    std::string what;
    std::string missing;
};
