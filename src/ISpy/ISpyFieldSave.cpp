// The board editor's saves: the level's items ("SaveLevel"), then its groups
// and pairs ("SaveGroups"), written into the level file itself, which the
// game reads, by a temporary file and a rename (into the user folder's copy
// when the data folder cannot be written). Only in developer mode; a level
// file that cannot be read is never replaced by an empty one.
#include <algorithm>

#include <tinyxml.h>

#include "App/GameInfo.h"
#include "Core/Log.h"
#include "Core/XmlDocument.h"
#include "Editors/DataFileSave.h"
#include "Editors/MergeWrittenElement.h"
#include "ISpy/ISpyField.h"

namespace {

const char* const kLogTitle = "ISpyField";

// The level's file as the game reads it, in document; false, logged, when
// the level must not or cannot be saved.
bool OpenForSave(const LevelInfo* level, Core::XmlDocument& document)
{
    if (!gameInfo || !gameInfo->getBool("DevMode")) {
        Core::LogError(kLogTitle, "levels are saved only in developer mode: nothing is saved");
        return false;
    }
    if (!level) {
        Core::LogError(kLogTitle, "no level is loaded: nothing is saved");
        return false;
    }
    // Read as the board read it, so the save starts from what the board shows.
    const DataFileSave::Source source = DataFileSave::ReadDocument(level->path, document);
    if (!source.read())
        Core::LogError(kLogTitle, source.problem + ": the level is not saved");
    return source.read();
}

// The root's child of that name; made (at the end) when missing.
TiXmlElement* ChildOf(TiXmlElement* root, const char* name)
{
    TiXmlElement* child = root->FirstChildElement(name);
    return child ? child : root->InsertEndChild(TiXmlElement(name))->ToElement();
}

// The same, emptied.
TiXmlElement* EmptiedChild(TiXmlElement* root, const char* name)
{
    TiXmlElement* child = ChildOf(root, name);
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
    if (!OpenForSave(currentLevel, document))
        return false;
    TiXmlElement* root = document.RootElement();

    // The further names go back where they came from, not into the items'
    // own names, so the next load reads each of them once.
    if (multinames.empty()) {
        while (TiXmlElement* old = root->FirstChildElement("multinames"))
            root->RemoveChild(old);
    } else {
        TiXmlElement written("multinames");
        for (const auto& entry : multinames) {
            TiXmlElement item("multiname");
            item.SetAttribute("objectId", entry.first);
            for (const std::string& name : entry.second) {
                TiXmlElement child("name");
                child.SetAttribute("value", name);
                item.InsertEndChild(child);
            }
            written.InsertEndChild(item);
        }
        ElementMerge byObject;
        byObject.keys = {"objectId"};
        byObject.ownedChildren = {"multiname", "name"};
        MergeWrittenElement(*ChildOf(root, "multinames"), written, byObject);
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
    if (!DataFileSave::WriteDocument(currentLevel->path, document, kLogTitle).written())
        return false;
    AcceptMessage(Message("SaveGroups"));
    return true;
}

bool ISpyField::saveGroups()
{
    Core::XmlDocument document;
    if (!OpenForSave(currentLevel, document))
        return false;
    TiXmlElement* root = document.RootElement();

    // Groups are found again by their names, so a group that is not edited
    // keeps its element as the file has it.
    TiXmlElement groups("groups");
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
        groups.InsertEndChild(element);
    }
    ElementMerge lists;
    lists.ownedChildren = {"group", "numeral"};
    MergeWrittenElement(*ChildOf(root, "groups"), groups, lists);

    TiXmlElement pairList("pairs");
    for (const ItemPair& pair : pairs) {
        TiXmlElement element("pair");
        element.SetAttribute("objectId1", pair.objectId1);
        element.SetAttribute("objectId2", pair.objectId2);
        pairList.InsertEndChild(element);
    }
    lists.ownedChildren = {"pair"};
    MergeWrittenElement(*ChildOf(root, "pairs"), pairList, lists);
    return DataFileSave::WriteDocument(currentLevel->path, document, kLogTitle).written();
}
