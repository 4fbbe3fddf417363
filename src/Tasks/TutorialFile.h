#pragma once
// One of the tutorial's description files, read whole and parsed: a file
// that cannot be read or parsed, or holds no element, is logged with what
// follows from it, and then has no root.
#include <memory>
#include <string>

#include <rapidxml.hpp>

#include "Core/XmlUtils.h"

class TutorialFile
{
public:
    // `otherwise` says what a missing or broken file leaves.
    TutorialFile(const std::string& fileName, const std::string& otherwise);
    TutorialFile(const TutorialFile&) = delete;
    TutorialFile& operator=(const TutorialFile&) = delete;

    // The document's first element, whatever its name; null when the file
    // gave none.
    const Core::XmlNode* Root() const { return root; }

private:
    std::unique_ptr<unsigned char[]> text;
    rapidxml::xml_document<char> document;
    const Core::XmlNode* root = nullptr;
};
