#include "Scene/SceneDocument.h"

#include "Core/Log.h"
#include "Render/FileAccess.h"

SceneDocument::SceneDocument(const std::string& fileName, const std::string& owner)
{
    std::size_t size = 0;
    text_ = Render::ReadWholeFile(fileName, size, 1);
    if (!text_) {
        Core::LogError(owner, fileName + ": the file is missing or empty");
        return;
    }
    try {
        document_.parse<0>(reinterpret_cast<char*>(text_.get()));
    } catch (const rapidxml::parse_error& error) {
        Core::LogError(owner, fileName + ": " + error.what());
        return;
    }
    root_ = document_.first_node();
    while (root_ && root_->type() != rapidxml::node_element)
        root_ = root_->next_sibling();
    if (!root_)
        Core::LogError(owner, fileName + ": no element");
}

const Core::XmlNode* SceneDocument::section(const char* name) const
{
    return root_ ? root_->first_node(name) : nullptr;
}
