// The level editor's save (F9): the level being played, as edited, written
// into a developer copy of the level file in the user's folder, so the
// game's own data is never written over.
#include <algorithm>
#include <set>

#include <tinyxml.h>

#include "Core/Log.h"
#include "Platform/AtomicFile.h"
#include "Render/FileAccess.h"
#include "Vevez/VevezISpy.h"
#include "Vevez/VevezISpyBox.h"
#include "Vevez/VevezISpyField.h"
#include "Vevez/VevezISpyHole.h"
#include "Vevez/VevezISpyLeafs.h"
#include "Vevez/VevezISpyMagazine.h"
#include "Vevez/VevezISpyNail.h"
#include "Vevez/VevezISpySpot.h"
#include "Vevez/VevezISpyTex.h"
#include "Vevez/VevezISpyTin.h"

namespace {

const char* const kLogTitle = "VevezISpyField";

// The document the save starts from: the developer copy once there is one
// (so the saves of several levels add up), else the game's level file.
bool loadSource(TiXmlDocument& document, const std::string& copy, const std::string& data)
{
    const std::string& file = Render::FileExistsOnDisk(copy) ? copy : data;
    std::size_t size = 0;
    const std::unique_ptr<unsigned char[]> text = Render::ReadWholeFile(file, size, 1);
    if (!text) {
        Core::LogError(kLogTitle, "Cannot read " + file + ": the level is not saved");
        return false;
    }
    document.Parse(reinterpret_cast<const char*>(text.get()));
    if (document.Error() || !document.RootElement()) {
        Core::LogError(kLogTitle, file + " is not XML (" + std::string(document.ErrorDesc()) +
                                      "): the level is not saved");
        return false;
    }
    return true;
}

TiXmlElement* findLevel(TiXmlElement* root, const std::string& name)
{
    for (TiXmlElement* level = root->FirstChildElement("level"); level; level = level->NextSiblingElement("level"))
        if (const char* levelName = level->Attribute("name"))
            if (name == levelName)
                return level;
    return nullptr;
}

// Every item the editor has not deleted, each once, in the order given.
class ItemWriter
{
public:
    explicit ItemWriter(TiXmlElement* level) : level_(level) {}

    template <class Item>
    void write(const std::shared_ptr<Item>& item)
    {
        if (!item || item->IsDeleted() || !written_.insert(item.get()).second)
            return;
        TiXmlElement* element = level_->LinkEndChild(new TiXmlElement("item"))->ToElement();
        item->SaveSettings(element);
        if (!item->nameTextId.empty())
            element->SetAttribute("name_text", item->nameTextId);
    }

    template <class List>
    void writeAll(const List& list)
    {
        for (const auto& item : list)
            write(item);
    }

private:
    TiXmlElement* level_;
    std::set<const VevezISpyItem*> written_;
};

} // namespace

void VevezISpyField::writeLevel(TiXmlElement* level) const
{
    // What the editor does not know of the level is kept as it was: the
    // counter's text places first, the rest (the crazy mole among them)
    // after the items.
    std::vector<TiXmlElement> front, back;
    for (const char* name : {"text_pos_0", "text_pos_1"})
        if (const TiXmlElement* place = level->FirstChildElement(name))
            front.push_back(*place);
    for (const TiXmlElement* child = level->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const std::string name = child->Value();
        if (name != "item" && name != "text_pos_0" && name != "text_pos_1" &&
            !(name == "attributes" && levelName == "Moles"))
            back.push_back(*child);
    }
    level->Clear();
    for (const TiXmlElement& kept : front)
        level->InsertEndChild(kept);

    ItemWriter writer(level);
    if (levelName == "Nails") {
        writer.writeAll(nails);
    } else if (levelName == "Leafs") {
        writer.writeAll(leafs);
        writer.writeAll(magazines);
    } else if (levelName == "Moles") {
        TiXmlElement* attributes = level->LinkEndChild(new TiXmlElement("attributes"))->ToElement();
        moleSettings.Save(attributes);
        writer.writeAll(holes);
    } else if (levelName == "Paint" || levelName == "Paint2") {
        writer.writeAll(tins);
        writer.writeAll(spots);
        writer.write(box);
    }
    // Every other item of the level, found or not, in the order it was read.
    for (const auto& item : loaded)
        if (!std::dynamic_pointer_cast<VevezISpyTex>(item))
            writer.write(item);
    writer.writeAll(textures);
    for (const TiXmlElement& kept : back)
        level->InsertEndChild(kept);
}

bool VevezISpyField::SaveLevel()
{
    TiXmlDocument document;
    if (!loadSource(document, developerCopy, settingsFile))
        return false;
    // The second stage of "Paint" is saved as the level it belongs to.
    const std::string fileLevel = levelName == "Paint2" ? "Paint" : levelName;
    TiXmlElement* level = findLevel(document.RootElement(), fileLevel);
    if (!level) {
        Core::LogError(kLogTitle, "no level \"" + fileLevel + "\" in the level file: nothing is saved");
        return false;
    }
    writeLevel(level);
    TiXmlPrinter printer;
    document.Accept(&printer);
    if (!Platform::WriteFileAtomically(developerCopy, printer.CStr(), printer.Size())) {
        Core::LogError(kLogTitle, "Cannot save " + developerCopy);
        return false;
    }
    Core::LogMessage("VevezISpyField: level \"" + fileLevel + "\" saved to " + developerCopy);
    return true;
}
