/*
 * Loads the key map in two stages: the file is read whole into memory, then its Key elements fill
 * the script table, indexed by character code. Entries the XML does not name keep what the caller
 * had in them.
 */
#include "Core/KeyMap.h"

#include <tinyxml.h>

#include "Core/Log.h"
#include "Core/XmlParse.h"
#include "Render/FileAccess.h"
#include "Render/FileStream.h"

namespace Core {

bool ParseKeyMap(const std::string& xml, KeyScripts& scripts)
{
    TiXmlDocument doc;
    doc.SetTabSize(1);
    doc.Parse(xml.c_str());
    const TiXmlElement* root = doc.Error() ? nullptr : doc.FirstChildElement();
    if (!root) {
        LogError("Can't load KeyMap.xml!");
        if (doc.Error())
            LogError("XML", XmlProblemText("KeyMap.xml", doc));
        return false;
    }
    for (const TiXmlElement* key = root->FirstChildElement("Key"); key; key = key->NextSiblingElement("Key")) {
        const char* keyText = key->Attribute("key");
        const char* script = key->Attribute("script");
        // The first byte is the index: "A" gives 65, while "a" gives 97 and fails the range check
        // below. The cast keeps bytes above 127 from becoming negative indexes. If two elements
        // name one key, the later script stays.
        const int code = keyText ? static_cast<unsigned char>(keyText[0]) : 0;
        if (code < kKeyScriptCount)
            scripts[code] = script ? script : "";
    }
    return true;
}

bool LoadKeyMapFile(const std::string& fileName, KeyScripts& scripts)
{
    if (!Render::FileExists(fileName))
        return false;
    // Read as every data file is: the packed archives first, then the disk,
    // the language folder's copy first either way.
    Render::FileStream stream(fileName);
    std::string text;
    char chunk[4096];
    std::size_t n = 0;
    while (stream.IsOpen() && (n = stream.Read(chunk, sizeof chunk)) > 0)
        text.append(chunk, n);
    if (!stream.IsOpen()) {
        LogError("Can't load KeyMap.xml!");
        return false;
    }
    return ParseKeyMap(text, scripts);
}

} // namespace Core
