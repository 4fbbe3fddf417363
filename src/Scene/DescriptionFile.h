#pragma once
// A description file (settings, scene, map, level, tutorial) read whole
// through the language folder and parsed in place, read-only, and kept alive
// as long as the nodes read from it: its root element, or none when the
// file cannot be read, is not well-formed or holds no element. Every reader
// of such a file goes through this one.
#include <memory>
#include <string>

#include <rapidxml.hpp>

#include "Core/XmlUtils.h"

class DescriptionFile
{
public:
    // Read quietly: a reader that words its own log line (or reports
    // otherwise) takes problem().
    explicit DescriptionFile(const std::string& fileName);
    // Read, and without a root one log line under the title: the problem,
    // then what the reader does instead when that is given ("the album
    // shows no photo").
    DescriptionFile(const std::string& fileName, const std::string& title, const std::string& instead = "");
    DescriptionFile(const DescriptionFile&) = delete;
    DescriptionFile& operator=(const DescriptionFile&) = delete;

    // Null unless the file was read and holds an element.
    const Core::XmlNode* root() const { return root_; }
    // The root's first child element of that name, or none.
    const Core::XmlNode* section(const char* name) const;
    // The file could not be read at all (as opposed to read but not usable).
    bool missing() const { return missing_; }
    // Why there is no root, naming the file (with the line and column of a
    // fault in the text); empty when there is one.
    const std::string& problem() const { return problem_; }

private:
    std::unique_ptr<unsigned char[]> text_;
    rapidxml::xml_document<char> document_;
    const Core::XmlNode* root_ = nullptr;
    bool missing_ = false;
    std::string problem_;
};
