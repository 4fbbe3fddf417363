#pragma once
// A settings file read whole through the language folder and parsed in
// place, read-only. A file that cannot be read, is not well-formed or has no
// root element gives no root and one log line under the file's name saying
// what is wrong and what the reader does instead.
#include <cstddef>
#include <memory>
#include <string>

#include <rapidxml.hpp>

#include "Core/XmlUtils.h"

namespace Render {

class SettingsDocument
{
public:
    // `instead` ends the log line: what the reader does without the file
    // ("the album shows no photo").
    SettingsDocument(const std::string& fileName, const std::string& instead);
    SettingsDocument(const SettingsDocument&) = delete;
    SettingsDocument& operator=(const SettingsDocument&) = delete;

    // Null when the file gave none; valid as long as the document lives.
    const Core::XmlNode* root() const { return root_; }

private:
    std::unique_ptr<unsigned char[]> text_;
    rapidxml::xml_document<char> document_;
    const Core::XmlNode* root_ = nullptr;
};

} // namespace Render
