// The level editor's save (F9): the level being played, as edited, written
// back into the level file the game reads, by a temporary file and a rename
// (into the user folder's copy when the data folder cannot be written).
// Each item writes itself over its own element, so what the editor does not
// know of an item stays as the file had it.
#include <algorithm>
#include <set>

#include <tinyxml.h>

#include "Core/Log.h"
#include "Core/XmlDocument.h"
#include "Editors/DataFileSave.h"
#include "Editors/MergeWrittenElement.h"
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

// The level file as the field read it.
bool loadSource(Core::XmlDocument& document, const std::string& file)
{
    const DataFileSave::Source source = DataFileSave::ReadDocument(file, document);
    if (!source.read())
        Core::LogError(kLogTitle, "Cannot read " + file + " (" + source.problem + "): the level is not saved");
    return source.read();
}

TiXmlElement* findLevel(TiXmlElement* root, const std::string& name)
{
    for (TiXmlElement* level = root->FirstChildElement("level"); level; level = level->NextSiblingElement("level"))
        if (const char* levelName = level->Attribute("name"))
            if (name == levelName)
                return level;
    return nullptr;
}

// Every item the editor has not deleted, each once, in the order given, each
// into the element it was read from (by its place among the level's items
// when it was read or last saved), a new one into an element of its own.
class ItemWriter
{
public:
    ItemWriter(TiXmlElement* level, std::vector<TiXmlElement> read) : level_(level), read_(std::move(read)) {}

    template <class Item>
    void write(const std::shared_ptr<Item>& item)
    {
        if (!item || item->IsDeleted() || !written_.insert(item.get()).second)
            return;
        // The item writes itself over its element, clearing what it owns
        // (its "mirror" once unmirrored), so what no item writes stays.
        const int index = item->GetIndex();
        const bool known = index >= 0 && index < int(read_.size());
        TiXmlElement fresh("item");
        TiXmlElement& element = known ? read_[std::size_t(index)] : fresh;
        item->SaveSettings(&element);
        if (!item->nameTextId.empty())
            element.SetAttribute("name_text", item->nameTextId);
        level_->InsertEndChild(element);
        places_.emplace_back(item.get(), int(places_.size()));
    }

    template <class List>
    void writeAll(const List& list)
    {
        for (const auto& item : list)
            write(item);
    }

    // Each item written with its place among the items of the level now.
    std::vector<std::pair<VevezISpyItem*, int>> places() const { return places_; }

private:
    TiXmlElement* level_;
    std::vector<TiXmlElement> read_;
    std::set<const VevezISpyItem*> written_;
    std::vector<std::pair<VevezISpyItem*, int>> places_;
};

} // namespace

std::vector<std::pair<VevezISpyItem*, int>> VevezISpyField::writeLevel(TiXmlElement* level) const
{
    // What the editor does not know of the level is kept as it was: the
    // counter's text places first, the rest (the crazy mole among them)
    // after the items.
    std::vector<TiXmlElement> front, back, read;
    for (const char* name : {"text_pos_0", "text_pos_1"})
        if (const TiXmlElement* place = level->FirstChildElement(name))
            front.push_back(*place);
    const TiXmlElement* moleSettingsRead = nullptr;
    for (const TiXmlElement* child = level->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const std::string name = child->Value();
        if (name == "item")
            read.push_back(*child);
        else if (name == "attributes" && levelName == "Moles")
            moleSettingsRead = moleSettingsRead ? moleSettingsRead : child;
        else if (name != "text_pos_0" && name != "text_pos_1")
            back.push_back(*child);
    }
    TiXmlElement attributes("attributes");
    if (moleSettingsRead)
        attributes = *moleSettingsRead;
    level->Clear();
    for (const TiXmlElement& kept : front)
        level->InsertEndChild(kept);

    ItemWriter writer(level, std::move(read));
    if (levelName == "Nails") {
        writer.writeAll(nails);
    } else if (levelName == "Leafs") {
        writer.writeAll(leafs);
        writer.writeAll(magazines);
    } else if (levelName == "Moles") {
        TiXmlElement settings("attributes");
        moleSettings.Save(&settings);
        MergeWrittenElement(attributes, settings);
        level->InsertEndChild(attributes);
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
    return writer.places();
}

bool VevezISpyField::SaveLevel()
{
    Core::XmlDocument document;
    if (!loadSource(document, settingsFile))
        return false;
    // The second stage of "Paint" is saved as the level it belongs to.
    const std::string fileLevel = levelName == "Paint2" ? "Paint" : levelName;
    TiXmlElement* level = findLevel(document.RootElement(), fileLevel);
    if (!level) {
        Core::LogError(kLogTitle, "no level \"" + fileLevel + "\" in the level file: nothing is saved");
        return false;
    }
    const auto places = writeLevel(level);
    if (!DataFileSave::WriteDocument(settingsFile, document, kLogTitle).written())
        return false;
    // The next save finds each item's element where this one put it.
    for (const auto& place : places)
        place.first->SetIndex(place.second);
    return true;
}
