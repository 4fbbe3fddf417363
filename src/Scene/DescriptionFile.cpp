/*
 * Reads the file into text_, parses it there and looks for the root; each step that fails leaves
 * root_ null and the reason in problem_. The nodes refer to text_, so the buffer has to live as
 * long as the document.
 */
#include "Scene/DescriptionFile.h"

#include "Core/Log.h"
#include "Core/XmlParse.h"
#include "Render/FileAccess.h"

DescriptionFile::DescriptionFile(const std::string& fileName)
{
    std::size_t size = 0;
    text_ = Render::ReadWholeFile(fileName, size, 1);
    if (!text_ || size == 0) {
        missing_ = true;
        problem_ = fileName + " cannot be read";
        return;
    }
    if (!Core::ParseXml(document_, reinterpret_cast<char*>(text_.get()), fileName, problem_))
        return;
    root_ = document_.first_node();
    // Declarations and comments may come before the root element, so other nodes are passed over.
    while (root_ && root_->type() != rapidxml::node_element)
        root_ = root_->next_sibling();
    if (!root_)
        problem_ = fileName + " has no element";
}

DescriptionFile::DescriptionFile(const std::string& fileName, const std::string& title, const std::string& instead)
    : DescriptionFile(fileName)
{
    if (!root_)
        Core::LogError(title, instead.empty() ? problem_ : problem_ + ": " + instead);
}

const Core::XmlNode* DescriptionFile::section(const char* name) const
{
    return root_ ? root_->first_node(name) : nullptr;
}
