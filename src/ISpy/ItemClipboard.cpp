/*
 * Keeps one copied level element in a file under the user data folder, so that a later paste can
 * read it back. Copying writes the element out and then parses the saved file; pasting only parses
 * it. Both end in Parse, and GetRoot gives the element only if that succeeded.
 */
#include "ISpy/ItemClipboard.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "App/UserDataPath.h"
#include "Core/Log.h"
#include "Core/XmlParse.h"
#include "Platform/AtomicFile.h"
#include "Render/FileAccess.h"

namespace {

const char* const kLogTitle = "ISpyField";
const char* const kFolder = "Editors";
const char* const kFile = "tmp_object.xml";

// The document whose only element is a copy of the element, as saved.
std::string DocumentText(const TiXmlElement& element)
{
    TiXmlDocument document;
    // InsertEndChild stores a clone, so the caller's element keeps its own place in its document.
    document.InsertEndChild(element);
    TiXmlPrinter printer;
    document.Accept(&printer);
    return printer.Str();
}

} // namespace

std::string ItemClipboard::FilePath() { return UserDataPath + kFolder + "/" + kFile; }

ItemClipboard::ItemClipboard(const TiXmlElement& element)
{
    const std::string text = DocumentText(element);
    Render::CreateDirectoryPath(UserDataPath + kFolder);
    int error = 0;
    if (!Platform::WriteFileAtomically(FilePath(), text, &error)) {
        Core::LogError(kLogTitle, "Cannot save " + FilePath() + " (" + std::strerror(error) +
                                      "): the item is copied, but the copy is not kept for a later paste");
        // The save failed, so the text in memory is parsed instead and this object can still be
        // pasted from.
        Parse(text, "the copied element");
        return;
    }
    std::string saved;
    if (ReadFile(saved))
        Parse(saved, FilePath());
}

ItemClipboard::ItemClipboard()
{
    std::string saved;
    if (ReadFile(saved))
        Parse(saved, FilePath());
}

ItemClipboard::~ItemClipboard()
{
    // The document's nodes point into the buffer: it goes first.
    document.clear();
}

// The buffer is set only at the end of a successful Parse, so it also serves as the success flag.
const Core::XmlNode* ItemClipboard::GetRoot() const { return buffer ? document.first_node() : nullptr; }

bool ItemClipboard::Parse(const std::string& text, const std::string& source)
{
    // The parser needs zero-terminated text it may write into, hence a private copy with one byte
    // more.
    std::unique_ptr<char[]> bytes(new char[text.size() + 1]);
    std::memcpy(bytes.get(), text.c_str(), text.size() + 1);
    std::string problem;
    if (!Core::ParseXml(document, bytes.get(), source, problem)) {
        Core::LogError(kLogTitle, problem);
        return false;
    }
    if (!document.first_node()) {
        Core::LogError(kLogTitle, source + " holds no element");
        return false;
    }
    // Moving the pointer leaves the bytes where they are, so the document's nodes stay valid.
    buffer = std::move(bytes);
    return true;
}

bool ItemClipboard::ReadFile(std::string& text)
{
    std::ifstream file(FilePath(), std::ios::binary);
    std::ostringstream bytes;
    if (file)
        bytes << file.rdbuf();
    // An empty file passes this test, since the failed insertion marks bytes and not file; Parse
    // then turns it down.
    if (!file || file.bad()) {
        Core::LogError(kLogTitle, "Cannot read " + FilePath() + ": nothing to paste");
        return false;
    }
    text = bytes.str();
    return true;
}
