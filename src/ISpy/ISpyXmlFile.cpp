#include "ISpy/ISpyXmlFile.h"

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
    try {
        document_.parse<0>(reinterpret_cast<char*>(text_.get()));
    } catch (const rapidxml::parse_error& e) {
        problem_ = path + " is not well-formed XML: " + e.what();
        return;
    }
    root_ = document_.first_node();
    if (!root_)
        problem_ = path + " has no element";
}
