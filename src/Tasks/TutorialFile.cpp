/*
 * Reads and parses within the constructor; each failing stage logs and leaves the root null, so
 * testing Root() is enough.
 */
#include "Tasks/TutorialFile.h"

#include "Core/Log.h"
#include "Render/FileAccess.h"

TutorialFile::TutorialFile(const std::string& fileName, const std::string& otherwise)
{
    std::size_t size = 0;
    text = Render::ReadWholeFile(fileName, size, 1);
    if (!text || size == 0) {
        Core::LogError("Tutorial", fileName + " cannot be read: " + otherwise);
        return;
    }
    try {
        // The parser works in place and its nodes point into this buffer, so the text must live as
        // long as the document.
        document.parse<0>(reinterpret_cast<char*>(text.get()));
    } catch (const rapidxml::parse_error& e) {
        Core::LogError("Tutorial", fileName + " is not well-formed XML (" + e.what() + "): " + otherwise);
        return;
    }
    root = document.first_node();
    if (!root)
        Core::LogError("Tutorial", fileName + " has no root element: " + otherwise);
}
