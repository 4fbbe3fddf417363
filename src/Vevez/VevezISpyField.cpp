// The field's construction and the loading of a level: its items by kind,
// its counter texts and its count, handed to the controller.
#include "Vevez/VevezISpyField.h"

#include <algorithm>

#include "App/ReportAssertion.h"
#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "Render/FileAccess.h"
#include "Scene/DescriptionFile.h"
#include "Scene/SceneXml.h"
#include "Vevez/VevezISpy.h"
#include "Vevez/VevezISpyBox.h"
#include "Vevez/VevezISpyHole.h"
#include "Vevez/VevezISpyLeafs.h"
#include "Vevez/VevezISpyMagazine.h"
#include "Vevez/VevezISpyNail.h"
#include "Vevez/VevezISpySpot.h"
#include "Vevez/VevezISpyTex.h"
#include "Vevez/VevezISpyTin.h"

namespace {

const char* const kLogTitle = "VevezISpyField";
const char* const kSource = "VevezISpy";
// More moles than any level could show means a broken number.
constexpr int kMostMoles = 1000;

// The form of the counter's word for a count: ending in 1 but not 11, in 2
// to 4 but not 12 to 14, or any other.
const std::string& pluralForm(const VevezMoleSettings& settings, int count)
{
    const int hundreds = count % 100;
    // Tested first so that 11 to 14 never reach the test of the last digit: 12 and 112 take
    // nameText3, while 22 ends in 2 and takes nameText2. A count of 0 falls through to nameText3.
    if (hundreds >= 5 && hundreds <= 20)
        return settings.nameText3;
    const int tens = count % 10;
    if (tens == 1)
        return settings.nameText1;
    if (tens >= 2 && tens <= 4)
        return settings.nameText2;
    return settings.nameText3;
}

} // namespace

VevezISpyField::VevezISpyField() { readSizeCurve(); }

VevezISpyField::~VevezISpyField()
{
    if (!items.empty())
        SaveProgress();
    clear();
}

// A missing file, or one without a root, leaves the shared curve as it was. Otherwise the curve is
// cleared before the keys are added, since each new field reads it again and the keys would pile
// up. A file without "spline_size" leaves it empty.
void VevezISpyField::readSizeCurve()
{
    if (!Render::FileExists(settingsFile))
        return;
    const DescriptionFile document(settingsFile, kLogTitle);
    if (!document.root())
        return;
    VevezISpy::sizeCurve.Clear();
    if (const Core::XmlNode* curve = document.section("spline_size"))
        for (const Core::XmlNode* key = curve->first_node("key"); key; key = key->next_sibling("key"))
            VevezISpy::sizeCurve.addKey(Core::StrToFloat(Scene::RequiredAttr(key, "value", kLogTitle)));
    VevezISpy::sizeCurve.CalculateGradient(false);
}

void VevezISpyField::clear()
{
    // The controller's lists let go of this field's items with it, so that
    // none outlives the scene (or the engine's effects) it was made for.
    auto ours = [this](const std::shared_ptr<VevezISpyItem>& item) {
        return std::find(loaded.begin(), loaded.end(), item) != loaded.end();
    };
    // Has to run before loaded.clear(), as `ours` looks the items up in `loaded`. Items of another
    // field stay in the list.
    VevezISpy::flyingItems.erase(
        std::remove_if(VevezISpy::flyingItems.begin(), VevezISpy::flyingItems.end(), ours),
        VevezISpy::flyingItems.end());
    // The shared box and holes are dropped only when they are this field's own; another field may
    // have put its own there since.
    if (box && VevezISpy::box == box)
        VevezISpy::box.reset();
    if (!holes.empty() && VevezISpy::holes == holes)
        VevezISpy::holes.clear();
    items.clear();
    magazines.clear();
    tins.clear();
    nails.clear();
    spots.clear();
    holes.clear();
    leafs.clear();
    textures.clear();
    box.reset();
    loaded.clear();
    names.clear();
    names2.clear();
    editIndex = -1;
}

const Core::XmlNode* VevezISpyField::chooseLevel(const Core::XmlNode* root, const std::string& name)
{
    const Core::XmlNode* first = root->first_node("level");
    if (!name.empty()) {
        // Set before the search, so a name the file lacks is remembered too: the next load with an
        // empty name finds no such level and takes the first.
        levelName = name;
        for (const Core::XmlNode* level = first; level; level = level->next_sibling("level"))
            if (Core::GetStringAttr(level, "name") == name)
                return level;
        return nullptr;
    }
    const Core::XmlNode* chosen = nullptr;
    for (const Core::XmlNode* level = first; level; level = level->next_sibling("level"))
        if (Core::GetStringAttr(level, "name") == levelName) {
            // Null after the last level, which leads to the first one below. With levels A, B and
            // C, B is followed by C and C by A.
            chosen = level->next_sibling("level");
            break;
        }
    if (!chosen)
        chosen = first;
    if (chosen)
        levelName = Core::GetStringAttr(chosen, "name");
    return chosen;
}

// Builds the item by its "type" and files it in the list of its kind, in `loaded` and, textures
// aside, in `items`. An unknown type becomes a plain VevezISpyItem, which has no list of its own
// kind.
void VevezISpyField::readItem(const Core::XmlNode* element)
{
    const std::string type = Scene::RequiredAttr(element, "type", kLogTitle);
    std::shared_ptr<VevezISpyItem> item;
    if (type == "Nail") {
        auto nail = std::make_shared<VevezISpyNail>(element);
        nails.push_back(nail);
        item = nail;
    } else if (type == "Tin") {
        auto tin = std::make_shared<VevezISpyTin>(element);
        tins.push_back(tin);
        item = tin;
    } else if (type == "Leafs") {
        auto leaf = std::make_shared<VevezISpyLeafs>(element);
        leafs.push_back(leaf);
        item = leaf;
    } else if (type == "Box") {
        box = std::make_shared<VevezISpyBox>(element);
        item = box;
    } else if (type == "Spot") {
        auto spot = std::make_shared<VevezISpySpot>(element);
        spots.push_back(spot);
        item = spot;
    } else if (type == "Hole") {
        auto hole = std::make_shared<VevezISpyHole>(element);
        holes.push_back(hole);
        item = hole;
    } else if (type == "Magazine") {
        auto magazine = std::make_shared<VevezISpyMagazine>(element);
        magazines.push_back(magazine);
        item = magazine;
    } else if (type == "Texture") {
        auto picture = std::make_shared<VevezISpyTex>(element);
        textures.push_back(picture);
        item = picture;
    } else {
        item = std::make_shared<VevezISpyItem>(element);
    }
    // The index is the item's place among the level's "item" elements, 0 for the first, and the
    // editor's save uses it to write the item over its own element. It is taken before the push,
    // while size() still equals that place.
    item->SetIndex(int(loaded.size()));
    loaded.push_back(item);
    // Textures stay out of `items`, so they are neither counted nor copied to flyingItems.
    if (type != "Texture")
        items.push_back(item);
    if (type != "Leafs" && type != "Hole" && type != "Box" && type != "Texture" && !item->nameTextId.empty())
        (type == "Spot" ? names2 : names).emplace_back(item->nameTextId);
}

// Runs after the level's items are read, because speed and step are handed to the holes already
// loaded.
void VevezISpyField::readMoles(const Core::XmlNode* level)
{
    const Core::XmlNode* attributes = level->first_node("attributes");
    if (!attributes)
        Core::LogError(kLogTitle, "level \"Moles\" has no \"attributes\": no mole is counted");
    moleSettings = VevezMoleSettings();
    if (attributes)
        moleSettings.Read(attributes);
    if (moleSettings.moles < 0 || moleSettings.moles > kMostMoles) {
        Core::LogError(kLogTitle, "level \"Moles\" asks for " + Core::IntToString(moleSettings.moles) +
                                      " moles; it counts none");
        moleSettings.moles = 0;
    }
    // Entry i - 1 holds the word for i moles left, as tellController's count - 1 expects. Five
    // moles give nameText1, then nameText2 three times, then nameText3.
    for (int i = 1; i <= moleSettings.moles; ++i)
        names.emplace_back(pluralForm(moleSettings, i));
    for (const auto& hole : holes) {
        hole->SetSpeed(moleSettings.moleSpeed);
        hole->SetStep(moleSettings.moleStep);
    }
    VevezISpy::holes = holes;
    const Core::XmlNode* crazy = level->first_node("crazy");
    if (!crazy)
        Core::LogError(kLogTitle, "level \"Moles\" has no \"crazy\" mole");
    // Called with null as well, when the level has no "crazy" element.
    VevezISpyHole::LoadCrazyMole(crazy);
}

// What counts as an item depends on the level. "Nails" takes the nails that are up at this moment,
// "Paint" the tins without box or spots. "Leafs" leaves out the leafs themselves: 12 items with 9
// leafs among them count 3.
int VevezISpyField::countItems() const
{
    if (levelName == "Nails")
        return int(std::count_if(nails.begin(), nails.end(), [](const auto& nail) { return nail->IsUp(); }));
    if (levelName == "Leafs")
        return int(items.size() - leafs.size());
    if (levelName == "Paint")
        return int(tins.size());
    if (levelName == "Moles")
        return moleSettings.moles;
    return int(items.size());
}

void VevezISpyField::tellController(const Core::XmlNode* level, int count)
{
    VevezISpy* controller = VevezISpy::current;
    if (!controller)
        return;
    // The names are indexed by the items left: with 3 left the text is entry 2. A count of 0 has
    // no entry, so the pointer becomes null.
    VevezISpy::currentText = count > 0 ? nameAt(names, count - 1) : nullptr;
    Message init("Init", levelName);
    init.getVariables().setInt("count_item", count);
    controller->AcceptMessage(init);
    if (levelName == "Paint")
        controller->SetNameTextLists(&names, &names2);
    else
        controller->SetNameTexts(&names);
    // Comes after "Init" and the name lists, since the text is laid out for the count and may draw
    // on the names.
    controller->LayoutText();
    controller->SetLastTexts(Scene::RequiredAttr(level, "last_text", kLogTitle),
                             levelName == "Paint" ? Scene::RequiredAttr(level, "last_text2", kLogTitle) : "");
    std::string id;
    // Without the attribute no call is made, so this load does not replace the controller's text.
    if (Core::ReadXmlAttribute(level, "find_text", id))
        controller->SetFindText(id);
    if (Core::ReadXmlAttribute(level, "end_text", id))
        controller->SetEndText(id);
}

void VevezISpyField::LoadLevel(const std::string& name)
{
    // The old level goes before the file is looked at, so a failed load leaves the field with no
    // items.
    clear();
    finished = false;
    badTextLogged = false;
    // clear() spares a box or holes that another field has put there; a new level drops them
    // whoever set them.
    VevezISpy::box.reset();
    VevezISpy::holes.clear();
    if (!Render::FileExists(settingsFile)) {
        Core::LogError(kLogTitle, settingsFile + " is missing: no vevez level is loaded");
        return;
    }
    const DescriptionFile document(settingsFile, kLogTitle);
    if (!document.root())
        return;
    const Core::XmlNode* level = chooseLevel(document.root(), name);
    if (!level) {
        ReportAssertion("No find level: " + name + " !", kAssertionFailed, kSource, __LINE__);
        return;
    }
    for (const Core::XmlNode* element = level->first_node("item"); element; element = element->next_sibling("item"))
        readItem(element);
    if (levelName == "Moles")
        readMoles(level);
    if (levelName == "Paint" && box)
        VevezISpy::box = box;
    // Orders by y + yBound, smallest first: y 100 with bound 20 comes before y 90 with bound 40,
    // and equal sums keep the file's order. `loaded` is left unsorted, because the items' indices
    // follow it.
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a->y + a->yBound < b->y + b->yBound; });
    if (VevezISpy::current) {
        std::string after;
        Core::ReadXmlAttribute(level, "dialogAfter", after);
        VevezISpy::current->AcceptMessage(Message("SetDialog", after));
    }
    // Copied after the sort, so the controller's list has the same order as `items`.
    VevezISpy::flyingItems = items;
    tellController(level, countItems());
    VevezISpy::editMode = false;
}
