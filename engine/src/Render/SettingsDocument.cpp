/*
 * Reads the file into a buffer the object owns and parses it there, so the tree's names and values
 * point into text_, which has to outlive document_. Any failed step logs and leaves root_ null.
 */
#include "Render/SettingsDocument.h"

#include "Core/Log.h"
#include "Core/XmlParse.h"
#include "Render/FileAccess.h"

namespace Render {

SettingsDocument::SettingsDocument(const std::string& fileName, const std::string& instead)
{
    std::size_t size = 0;
    text_ = ReadWholeFile(fileName, size, 1);
    if (!text_) {
        Core::LogError(fileName, "cannot be read; " + instead);
        return;
    }
    std::string problem;
    if (!Core::ParseXml(document_, reinterpret_cast<char*>(text_.get()), fileName, problem)) {
        Core::LogError(fileName, problem + "; " + instead);
        return;
    }
    root_ = document_.first_node();
    if (!root_)
        Core::LogError(fileName, "has no root element; " + instead);
}

} // namespace Render
