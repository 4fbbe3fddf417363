#include "ISpy/ItemClipboard.h"

#include <cstring>
#include <string>

#include "Core/Log.h"
#include "Core/XmlParse.h"

ItemClipboard::ItemClipboard(const TiXmlElement& element)
{
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    element.Accept(&printer);
    const std::string text = printer.Str();

    std::unique_ptr<char[]> bytes(new char[text.size() + 1]);
    std::memcpy(bytes.get(), text.c_str(), text.size() + 1);
    std::string problem;
    if (!Core::ParseXml(document, bytes.get(), "the copied element", problem)) {
        Core::LogError("ISpyField", problem);
        return;
    }
    buffer = std::move(bytes);
}

ItemClipboard::~ItemClipboard()
{
    // The document's nodes point into the buffer: it goes first.
    document.clear();
}

const Core::XmlNode* ItemClipboard::GetRoot() const { return buffer ? document.first_node() : nullptr; }
