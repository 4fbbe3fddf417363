#include "Core/KeyMap.h"

#include <fstream>
#include <sstream>

#include <tinyxml.h>

#include "Core/Log.h"
#include "Core/XmlParse.h"
#include "Platform/Paths.h"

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
        const int code = keyText ? static_cast<unsigned char>(keyText[0]) : 0;
        if (code < kKeyScriptCount)
            scripts[code] = script ? script : "";
    }
    return true;
}

bool LoadKeyMapFile(const std::string& fileName, KeyScripts& scripts)
{
    const std::string path = Platform::ResolveDataPath(fileName);
    if (!Platform::IsRegularFile(path))
        return false;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        LogError("Can't load KeyMap.xml!");
        return false;
    }
    return ParseKeyMap(text.str(), scripts);
}

} // namespace Core
