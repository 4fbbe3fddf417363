#pragma once
// A data file of the hidden-object screen, read whole (through the language
// folder) and parsed in place: its first element, or none when the file is
// missing, empty or not XML, with the reason for the reader's log line.
#include <memory>
#include <string>

#include <rapidxml.hpp>

#include "Core/XmlUtils.h"

class ISpyXmlFile
{
public:
    explicit ISpyXmlFile(const std::string& path);
    ISpyXmlFile(const ISpyXmlFile&) = delete;
    ISpyXmlFile& operator=(const ISpyXmlFile&) = delete;

    // Null unless the file was read and holds an element.
    const Core::XmlNode* root() const { return root_; }
    // The file could not be read at all (as opposed to read but not usable).
    bool missing() const { return missing_; }
    // Why there is no root: the path and what went wrong.
    const std::string& problem() const { return problem_; }

private:
    std::unique_ptr<unsigned char[]> text_;
    rapidxml::xml_document<char> document_;
    const Core::XmlNode* root_ = nullptr;
    bool missing_ = false;
    std::string problem_;
};
