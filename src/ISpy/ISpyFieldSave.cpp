// The board editor's saves: the level's items ("SaveLevel"), then its groups
// and pairs ("SaveGroups"), written into the level's developer copy in the
// user's folder by a temporary file and a rename. Only in developer mode;
// a level file that cannot be read is never replaced by an empty one.
#include <algorithm>

#include <tinyxml.h>

#include "App/GameInfo.h"
#include "Core/Log.h"
#include "Core/XmlDocument.h"
#include "ISpy/ISpyField.h"
#include "ISpy/LevelDeveloperCopy.h"
#include "Platform/AtomicFile.h"
#include "Render/FileAccess.h"

namespace {

const char* const kLogTitle = "ISpyField";

// The level's file as it stands now (the developer copy once there is one)
// in document, and where the save goes in target; false, logged, when the
// level must not or cannot be saved.
bool OpenForSave(const LevelInfo* level, Core::XmlDocument& document, std::string& target)
{
    if (!gameInfo || !gameInfo->getBool("DevMode")) {
        Core::LogError(kLogTitle, "levels are saved only in developer mode: nothing is saved");
        return false;
    }
    if (!level) {
        Core::LogError(kLogTitle, "no level is loaded: nothing is saved");
        return false;
    }
    target = DeveloperCopyPath(level->path);
    if (target.empty()) {
        Core::LogError(kLogTitle, "the level path \"" + level->path +
                                      "\" leaves the data folder: the level is not saved");
        return false;
    }
    const std::string source = LevelFileToRead(level->path);
    if (!document.LoadFile(source) || !document.RootElement()) {
        const std::string why = document.problem().empty() ? source + " holds no element" : document.problem();
        Core::LogError(kLogTitle, why + ": the level is not saved");
        return false;
    }
    return true;
}

bool WriteCopy(const Core::XmlDocument& document, const std::string& target)
{
    const std::size_t slash = target.rfind('/');
    if (slash != std::string::npos)
        Render::CreateDirectoryPath(target.substr(0, slash));
    TiXmlPrinter printer;
    document.Accept(&printer);
    if (!Platform::WriteFileAtomically(target, printer.CStr(), printer.Size())) {
        Core::LogError(kLogTitle, "Cannot save " + target);
        return false;
    }
    Core::LogMessage("ISpyField: level saved to " + target);
    return true;
}

// The root's child of that name, emptied; made (at the end) when missing.
TiXmlElement* EmptiedChild(TiXmlElement* root, const char* name)
{
    TiXmlElement* child = root->FirstChildElement(name);
    if (!child)
        child = root->InsertEndChild(TiXmlElement(name))->ToElement();
    child->Clear();
    return child;
}

// The further names that the load appended to a list, taken off its end; the
// list stays as it is when it no longer ends with them.
void DropTrailing(std::vector<std::string>& names, const std::vector<std::string>& further)
{
    if (further.empty() || names.size() < further.size())
        return;
    if (std::equal(further.begin(), further.end(), names.end() - long(further.size())))
        names.resize(names.size() - further.size());
}

} // namespace

bool ISpyField::saveLevel()
{
    Core::XmlDocument document;
    std::string target;
    if (!OpenForSave(currentLevel, document, target))
        return false;
    TiXmlElement* root = document.RootElement();

    // The further names go back where they came from, not into the items'
    // own names, so the next load reads each of them once.
    if (multinames.empty()) {
        while (TiXmlElement* old = root->FirstChildElement("multinames"))
            root->RemoveChild(old);
    } else {
        TiXmlElement* list = EmptiedChild(root, "multinames");
        for (const auto& entry : multinames) {
            TiXmlElement item("multiname");
            item.SetAttribute("objectId", entry.first);
            for (const std::string& name : entry.second) {
                TiXmlElement child("name");
                child.SetAttribute("value", name);
                item.InsertEndChild(child);
            }
            list->InsertEndChild(item);
        }
    }

    TiXmlElement* list = EmptiedChild(root, "objects");
    for (const ISpyItemPtr& item : objects) {
        if (!item)
            continue;
        const auto shown = item->texts;
        auto further = multinames.find(item->objectId);
        if (further != multinames.end())
            DropTrailing(item->GetTextSlot(englishTexts), further->second);
        item->StoreTexts();
        item->texts = shown;
        list->InsertEndChild(*item->GetSaveElement());
    }
    if (!WriteCopy(document, target))
        return false;
    AcceptMessage(Message("SaveGroups"));
    return true;
}

bool ISpyField::saveGroups()
{
    Core::XmlDocument document;
    std::string target;
    if (!OpenForSave(currentLevel, document, target))
        return false;
    TiXmlElement* root = document.RootElement();

    TiXmlElement* groups = EmptiedChild(root, "groups");
    for (const auto& group : itemGroups[0]) {
        TiXmlElement element("group");
        element.SetAttribute("name", group.first);
        auto second = itemGroups[1].find(group.first);
        for (std::size_t k = 0; k < group.second.size(); ++k) {
            TiXmlElement numeral("numeral");
            numeral.SetAttribute("value", group.second[k]);
            const bool hasSecond = second != itemGroups[1].end() && k < second->second.size();
            numeral.SetAttribute("value2", hasSecond ? second->second[k] : std::string());
            element.InsertEndChild(numeral);
        }
        groups->InsertEndChild(element);
    }

    TiXmlElement* pairList = EmptiedChild(root, "pairs");
    for (const ItemPair& pair : pairs) {
        TiXmlElement element("pair");
        element.SetAttribute("objectId1", pair.objectId1);
        element.SetAttribute("objectId2", pair.objectId2);
        pairList->InsertEndChild(element);
    }
    return WriteCopy(document, target);
}
