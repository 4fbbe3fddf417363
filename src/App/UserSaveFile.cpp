/*
 * Judges the user's saved state and replaces it where needed. LoadSaveFile checks one file,
 * ReadSaveFileVersion turns that verdict into a SaveFileVersion, and RefreshUserSaveFile decides
 * by it whether the user's copy stays.
 */
#include "App/UserSaveFile.h"

#include <algorithm>

#include "App/DamagedFile.h"
#include "Core/StringUtils.h"
#include "Core/XmlDocument.h"
#include "Core/XmlParse.h"
#include "Render/FileAccess.h"

const char* const kSavedGameWhat = "The saved game";
const char* const kSavedGameOutcome = "A new game begins.";

std::string LoadSaveFile(Core::XmlDocument& document, const std::string& file)
{
    if (!document.LoadFile(file))
        return document.problem();
    const TiXmlElement* root = document.RootElement();
    if (root && root->FirstChildElement("GameInfo"))
        return std::string();
    // Without a root there is no element to take a place from, so the position keeps its default.
    Core::TextPosition where;
    if (!root)
        return Core::XmlProblemText(file, where, "no element");
    where.line = std::max(root->Row(), 1);
    where.column = std::max(root->Column(), 1);
    return Core::XmlProblemText(file, where, "no \"GameInfo\" element under the root \"" + root->ValueStr() + "\"");
}

SaveFileVersion ReadSaveFileVersion(const std::string& file)
{
    SaveFileVersion result;
    Core::XmlDocument document;
    result.problem = LoadSaveFile(document, file);
    // Taken from the document's own problem, not from result.problem: a file that parses but lacks
    // "GameInfo" counts as loaded and still has a problem to tell.
    result.loaded = document.problem().empty();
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
    // This copy succeeds only where no user file exists, so one call both tests for a first start
    // and seeds it.
    if (Render::CopyFileNoOverwrite(shippedFile, userFile))
        return; // a first start: nothing of the user's to keep
    if (!Render::FileExistsOnDisk(userFile))
        return; // no copy of the user's, and none can be made
    const SaveFileVersion user = ReadSaveFileVersion(userFile);
    if (!user.readable()) {
        if (!DamagedFile(userFile, kSavedGameWhat, kSavedGameOutcome).Keep(user.problem))
            return;
    } else if (user.version == shippedVersion) {
        return;
    }
    // The copy below never overwrites, so the old file has to go first.
    Render::DeleteFileByName(userFile);
    Render::CopyFileNoOverwrite(shippedFile, userFile);
}
