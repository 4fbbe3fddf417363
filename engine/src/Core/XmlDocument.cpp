/*
 * Finds an XML file's text, in the packed textures first and then on disk, and parses it with
 * TinyXML. Load and LoadFile both end in ParseText, which readers holding their own text may also
 * call. Each attempt starts from a cleared document, and a failure leaves its reason in problem_.
 */
#include "Core/XmlDocument.h"

#include "Core/LocaleSettings.h"
#include "Core/Log.h"
#include "Core/XmlParse.h"
#include "Platform/Paths.h"
#include "Render/PackedTextures.h"

#include <cstdio>

namespace Core {

bool XmlDocument::LoadFile(const std::string& fileName, TiXmlEncoding encoding)
{
    Clear();
    ClearError();
    SetValue(fileName);
    problem_.clear();

    std::string text;
    Render::PackedTextures& packed = Render::PackedTextures::Instance();
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    if (packed.IsLoaded() && packed.Lookup(fileName, data, size)) {
        text.assign(reinterpret_cast<const char*>(data), size);
        // The bytes were copied into text above, so the packed entry can be released before
        // parsing.
        packed.ReleaseFile(fileName);
        if (text.empty()) {
            SetError(TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
            problem_ = XmlProblemText(fileName, TextPosition(), "the file is empty");
            return false;
        }
    } else {
        std::FILE* f = nullptr;
        // The localised copy is tried first; f stays null when there is none, and the plain name
        // is tried next. Folder and name are joined without adding a separator.
        if (localeSettings.isEnabled())
            f = std::fopen(Platform::ResolveDataPath(localeSettings.getFolder() + fileName).c_str(), "rb");
        if (!f)
            f = std::fopen(Platform::ResolveDataPath(fileName).c_str(), "rb");
        if (!f) {
            LogError("File not found", fileName);
            problem_ = fileName + ": the file is not found";
            return false;
        }
        char chunk[2047];
        std::size_t n;
        // The file is opened as binary, so CR LF pairs reach ParseText unchanged.
        while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
            text.append(chunk, n);
        std::fclose(f);
        if (text.empty()) {
            problem_ = XmlProblemText(fileName, TextPosition(), "the file is empty");
            return false;
        }
    }

    return ParseText(text, fileName, encoding);
}

bool XmlDocument::ParseText(const std::string& text, const std::string& fileName, TiXmlEncoding encoding)
{
    // Repeats the reset in LoadFile because ParseText can be called directly on a used document.
    Clear();
    ClearError();
    SetValue(fileName);
    problem_.clear();

    // Read as text: CR LF line ends become LF.
    std::string normalised;
    normalised.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skips just the CR of a pair: "a\r\nb" becomes "a\nb", while a lone CR is kept.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        normalised += text[i];
    }

    // A tab counts as one column, as everywhere else the place of a fault
    // is given.
    SetTabSize(1);
    Parse(normalised.c_str(), nullptr, encoding);
    if (Error()) {
        problem_ = XmlProblemText(fileName, *this);
        LogError("XML", fileName + ": Error while parsing XML-file");
        LogError("XML", problem_);
        return false;
    }
    return true;
}

bool XmlDocument::Load(TiXmlEncoding encoding)
{
    // A copy, since LoadFile clears and renames the document while still using the name.
    const std::string name = ValueStr();
    if (name.empty())
        return false;
    return LoadFile(name, encoding);
}

} // namespace Core
