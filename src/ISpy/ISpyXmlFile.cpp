/*
 * Loads and parses in the constructor, stopping at the first failure with its reason in problem_.
 */
#include "ISpy/ISpyXmlFile.h"

#include "Core/XmlParse.h"
#include "Render/FileAccess.h"

ISpyXmlFile::ISpyXmlFile(const std::string& path)
{
    std::size_t size = 0;
    text_ = Render::ReadWholeFile(path, size, 1);
    if (!text_ || size == 0) {
        missing_ = true;
        problem_ = path + " cannot be read";
        return;
    }
    // The parsed nodes point into text_, so the buffer must live as long as the document.
    if (!Core::ParseXml(document_, reinterpret_cast<char*>(text_.get()), path, problem_))
        return;
    root_ = document_.first_node();
    if (!root_)
        problem_ = path + " has no element";
}
