#pragma once
// A scene or map file read whole and parsed with rapidxml, kept alive as
// long as the nodes read from it: the root element, or none (with a log line
// naming the file) when the file is missing, empty or not XML.
#include <memory>
#include <string>

#include <rapidxml.hpp>

#include "Core/XmlUtils.h"

class SceneDocument
{
public:
    // The log line goes under the owner's title.
    SceneDocument(const std::string& fileName, const std::string& owner);
    SceneDocument(const SceneDocument&) = delete;
    SceneDocument& operator=(const SceneDocument&) = delete;

    const Core::XmlNode* root() const { return root_; }
    // The words of the log line when there is no root, else empty.
    const std::string& problem() const { return problem_; }
    // The root's first child element of that name, or none.
    const Core::XmlNode* section(const char* name) const;

private:
    void read(const std::string& fileName);

    std::unique_ptr<unsigned char[]> text_;
    rapidxml::xml_document<char> document_;
    const Core::XmlNode* root_ = nullptr;
    std::string problem_;
};
