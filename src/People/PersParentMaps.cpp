// The map files of the path webs: the webs of the hall and the garden, the
// hall's depth zones, and the purchase walk and step-sound maps.
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <rapidxml.hpp>
#include <tinyxml.h>

#include "App/GameInfo.h"
#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "Core/XmlDocument.h"
#include "Core/XmlUtils.h"
#include "Editors/DataFileSave.h"
#include "People/PathMapText.h"
#include "People/PersParent.h"
#include "Scene/DescriptionFile.h"

namespace {

const char* const kLogTitle = "PersParent";

const Core::XmlNode* FirstElement(const Core::XmlNode* parent)
{
    const Core::XmlNode* child = parent->first_node();
    while (child && child->type() != rapidxml::node_element)
        child = child->next_sibling();
    return child;
}

// Absent: the default; present: the number "%d" reads, 0 when none.
int IntAttr(const Core::XmlNode* node, const char* name, int absent)
{
    std::string text;
    return Core::ReadXmlAttribute(node, name, text) ? Core::StrToInt(text) : absent;
}

// Absent: the default; present: whether the text differs from "0".
bool FlagAttr(const Core::XmlNode* node, const char* name, bool absent)
{
    std::string text;
    if (!Core::ReadXmlAttribute(node, name, text))
        return absent;
    return text != "0";
}

// The node into its element as the map file has it: "x" and "y", then "h"
// when not 0, "t" = 1 when the file flag is set, "notUse" = 1 when set,
// "numPerson" and "numSound" when not 0 (a step-sound number 0 reads back as
// 3). The walkable flag saved is the file's own: what the purchase maps put
// on the web is theirs to put again. Attributes the web does not hold follow,
// as the element had them.
void WriteNode(TiXmlElement& element, const PathNode& node, bool fileFlag)
{
    static const char* const kNodeAttributes[] = {"x", "y", "h", "t", "notUse", "numPerson", "numSound"};
    std::vector<std::pair<std::string, std::string>> others;
    for (const TiXmlAttribute* a = element.FirstAttribute(); a; a = a->Next())
        if (std::find(std::begin(kNodeAttributes), std::end(kNodeAttributes), a->NameTStr()) ==
            std::end(kNodeAttributes))
            others.emplace_back(a->Name(), a->Value());
    while (const TiXmlAttribute* a = element.FirstAttribute())
        element.RemoveAttribute(a->Name());
    element.SetAttribute("x", node.x);
    element.SetAttribute("y", node.y);
    if (node.h != 0)
        element.SetAttribute("h", node.h);
    if (fileFlag)
        element.SetAttribute("t", 1);
    if (node.notUsed)
        element.SetAttribute("notUse", 1);
    if (node.personNumber != 0)
        element.SetAttribute("numPerson", node.personNumber);
    if (node.stepSound != 0)
        element.SetAttribute("numSound", node.stepSound);
    for (const auto& other : others)
        element.SetAttribute(other.first, other.second);
}

PathNode ReadNode(const Core::XmlNode* element)
{
    PathNode node;
    node.x = IntAttr(element, "x", 0);
    node.y = IntAttr(element, "y", 0);
    node.personNumber = IntAttr(element, "numPerson", 0);
    node.stepSound = IntAttr(element, "numSound", 3);
    node.walkable = FlagAttr(element, "t", false);
    node.h = IntAttr(element, "h", 0);
    node.notUsed = FlagAttr(element, "notUse", false);
    return node;
}

} // namespace

const char* const PersParent::kHallPathMapFile = "Hall_PathMap.xml";
const char* const PersParent::kGardenPathMapFile = "Garden_PathMap.xml";
const char* const PersParent::kDepthZonesFile = "Hall_YBoundMaps.xml";
const char* const PersParent::kPurchaseMapsFile = "Hall_PurchasesMaps.xml";

std::string PersParent::PurchaseMapsPath()
{
    return gameInfo->PremiumMode() ? std::string("Premium\\") + kPurchaseMapsFile : kPurchaseMapsFile;
}

void PersParent::ReadPathMap()
{
    SceneWeb& web = Web();
    web.nodes.clear();
    web.fileFlags.clear();
    DescriptionFile doc(_inGarden ? kGardenPathMapFile : kHallPathMapFile, kLogTitle);
    if (!doc.root())
        return;
    for (const Core::XmlNode* line = doc.root()->first_node("Line"); line; line = line->next_sibling("Line")) {
        std::vector<PathNode> row;
        std::vector<bool> flags;
        // The first element of a line is a node whatever its name; the
        // nodes after it are its "Elem" siblings.
        for (const Core::XmlNode* element = FirstElement(line); element;
             element = element->next_sibling("Elem")) {
            row.push_back(ReadNode(element));
            flags.push_back(row.back().walkable);
        }
        web.nodes.push_back(std::move(row));
        web.fileFlags.push_back(std::move(flags));
    }
}

std::string PathMapText(const PersParent::SceneWeb& web)
{
    TiXmlDocument doc;
    TiXmlNode* root = doc.InsertEndChild(TiXmlElement("root"));
    for (std::size_t i = 0; i < web.nodes.size(); ++i) {
        TiXmlNode* line = root->InsertEndChild(TiXmlElement("Line"));
        for (std::size_t j = 0; j < web.nodes[i].size(); ++j) {
            TiXmlElement element("Elem");
            WriteNode(element, web.nodes[i][j], i < web.fileFlags.size() && j < web.fileFlags[i].size() &&
                                                    web.fileFlags[i][j]);
            line->InsertEndChild(element);
        }
    }
    TiXmlPrinter printer;
    doc.Accept(&printer);
    return std::string(printer.CStr(), printer.Size());
}

bool PersParent::SavePathMap() const
{
    const SceneWeb& web = Web();
    const char* const file = _inGarden ? kGardenPathMapFile : kHallPathMapFile;
    // The nodes go into the file's own elements, found the way the web was
    // read, so the names, attributes and elements the web does not hold stay.
    Core::XmlDocument doc;
    const DataFileSave::Source source = DataFileSave::ReadDocument(file, doc);
    if (!source.read() && !source.missing) {
        Core::LogError(kLogTitle, "Cannot read " + source.path + " to save the path map (" + source.problem +
                                      "); nothing is written");
        return false;
    }
    TiXmlElement* root = source.read() ? doc.RootElement() : doc.InsertEndChild(TiXmlElement("root"))->ToElement();
    TiXmlElement* line = root->FirstChildElement("Line");
    for (std::size_t i = 0; i < web.nodes.size(); ++i) {
        if (!line)
            line = root->InsertEndChild(TiXmlElement("Line"))->ToElement();
        TiXmlElement* element = line->FirstChildElement();
        for (std::size_t j = 0; j < web.nodes[i].size(); ++j) {
            if (!element)
                element = line->InsertEndChild(TiXmlElement("Elem"))->ToElement();
            const bool fileFlag = i < web.fileFlags.size() && j < web.fileFlags[i].size() && web.fileFlags[i][j];
            WriteNode(*element, web.nodes[i][j], fileFlag);
            element = element->NextSiblingElement("Elem");
        }
        // Nodes and rows past the web's are no longer the scene's.
        while (element) {
            TiXmlElement* next = element->NextSiblingElement("Elem");
            line->RemoveChild(element);
            element = next;
        }
        line = line->NextSiblingElement("Line");
    }
    while (line) {
        TiXmlElement* next = line->NextSiblingElement("Line");
        root->RemoveChild(line);
        line = next;
    }
    return DataFileSave::WriteDocument(file, doc, kLogTitle).written();
}

void PersParent::ReadYBoundMaps()
{
    if (_inGarden)
        return;
    std::vector<DepthZone>& zones = Shared().hallZones;
    zones.clear();
    DescriptionFile doc(kDepthZonesFile, kLogTitle);
    if (!doc.root())
        return;
    for (const Core::XmlNode* rect = doc.root()->first_node("IRect"); rect; rect = rect->next_sibling("IRect")) {
        DepthZone zone;
        zone.cells = IRect::FromXml(rect);
        zone.depth = IntAttr(rect, "yBound", 0);
        zones.push_back(zone);
    }
}

void PersParent::ReadPurchaseWalkMaps()
{
    if (_inGarden)
        return;
    std::vector<WalkMap>& maps = Shared().hallWalkMaps;
    maps.clear();
    DescriptionFile doc(PurchaseMapsPath(), kLogTitle);
    if (!doc.root())
        return;
    for (const Core::XmlNode* purchase = doc.root()->first_node("Purchase"); purchase;
         purchase = purchase->next_sibling("Purchase")) {
        WalkMap map;
        map.key = Core::GetStringAttr(purchase, "name");
        for (const Core::XmlNode* rect = purchase->first_node("IRect"); rect; rect = rect->next_sibling("IRect")) {
            WalkArea area;
            area.cells = IRect::FromXml(rect);
            area.walkable = Core::GetStringAttr(rect, "transparent") == "true";
            area.personNumber = IntAttr(rect, "numPerson", 0);
            area.h = IntAttr(rect, "h", 0);
            map.areas.push_back(area);
        }
        maps.push_back(std::move(map));
    }
}

void PersParent::ReadPurchaseSoundMaps()
{
    _soundMaps.clear();
    DescriptionFile doc(PurchaseMapsPath(), kLogTitle);
    if (!doc.root())
        return;
    for (const Core::XmlNode* sound = doc.root()->first_node("Sound"); sound; sound = sound->next_sibling("Sound")) {
        std::vector<SoundArea> areas;
        for (const Core::XmlNode* rect = sound->first_node("IRect"); rect; rect = rect->next_sibling("IRect")) {
            SoundArea area;
            area.cells = IRect::FromXml(rect);
            area.stepSound = IntAttr(rect, "numSound", 3);
            areas.push_back(area);
        }
        _soundMaps[Core::GetStringAttr(sound, "name")] = std::move(areas);
    }
}
