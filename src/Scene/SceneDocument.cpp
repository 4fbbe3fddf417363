/*
 * Reads the file into a buffer, parses it there and looks for the first element; a failing step
 * leaves its words in the problem text, which the constructor logs once. The rapidxml nodes point
 * into that buffer, so it has to live as long as the document.
 */
#include "Scene/SceneDocument.h"

#include "Core/Log.h"
#include "Core/XmlParse.h"
#include "Render/FileAccess.h"

SceneDocument::SceneDocument(const std::string& fileName, const std::string& owner)
{
    read(fileName);
    if (!problem_.empty())
        Core::LogError(owner, problem_);
}

void SceneDocument::read(const std::string& fileName)
{
    std::size_t size = 0;
    text_ = Render::ReadWholeFile(fileName, size, 1);
    if (!text_) {
        problem_ = fileName + ": the file is missing or empty";
        return;
    }
    if (!Core::ParseXml(document_, reinterpret_cast<char*>(text_.get()), fileName, problem_))
        return;
    root_ = document_.first_node();
    // Nodes of other kinds may stand before the root element.
    while (root_ && root_->type() != rapidxml::node_element)
        root_ = root_->next_sibling();
    if (!root_)
        problem_ = fileName + ": no element";
}

const Core::XmlNode* SceneDocument::section(const char* name) const
{
    return root_ ? root_->first_node(name) : nullptr;
}
