#include "App/UserSaveFile.h"

#include "Core/XmlDocument.h"
#include "Core/StringUtils.h"
#include "Render/FileAccess.h"

SaveFileVersion ReadSaveFileVersion(const std::string& file)
{
    SaveFileVersion result;
    Core::XmlDocument document;
    if (!document.LoadFile(file))
        return result;
    result.loaded = true;
    const TiXmlElement* root = document.RootElement();
    const TiXmlElement* info = root ? root->FirstChildElement("GameInfo") : nullptr;
    if (!info)
        return result;
    result.hasInfo = true;
    result.version = Core::StrToInt(info->Attribute("version"));
    return result;
}

void RefreshUserSaveFile(const std::string& shippedFile, int shippedVersion, const std::string& userFile)
{
    if (Render::CopyFileNoOverwrite(shippedFile, userFile))
        return; // a first start: nothing of the user's to keep
    const SaveFileVersion user = ReadSaveFileVersion(userFile);
    if (user.loaded && user.version == shippedVersion)
        return;
    Render::DeleteFileByName(userFile);
    Render::CopyFileNoOverwrite(shippedFile, userFile);
}
