// The map files of the path webs: the webs of the hall and the garden, the
// hall's depth zones, and the purchase walk and step-sound maps.
#include <memory>
#include <string>
#include <vector>

#include <rapidxml.hpp>
#include <tinyxml.h>

#include "App/GameInfo.h"
#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "Core/XmlUtils.h"
#include "People/PersParent.h"
#include "Platform/AtomicFile.h"
#include "Platform/Paths.h"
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

bool PersParent::SavePathMap() const
{
    const SceneWeb& web = Web();
    TiXmlDocument doc;
    TiXmlElement root("root");
    for (std::size_t i = 0; i < web.nodes.size(); ++i) {
        TiXmlElement line("Line");
        for (std::size_t j = 0; j < web.nodes[i].size(); ++j) {
            const PathNode& node = web.nodes[i][j];
            // The walkable flag saved is the file's own: what the purchase
            // maps put on the web is theirs to put again.
            const bool fileFlag = i < web.fileFlags.size() && j < web.fileFlags[i].size() && web.fileFlags[i][j];
            TiXmlElement elem("Elem");
            elem.SetAttribute("x", node.x);
            elem.SetAttribute("y", node.y);
            if (node.h != 0)
                elem.SetAttribute("h", node.h);
            if (fileFlag)
                elem.SetAttribute("t", 1);
            if (node.notUsed)
                elem.SetAttribute("notUse", 1);
            if (node.personNumber != 0)
                elem.SetAttribute("numPerson", node.personNumber);
            if (node.stepSound != 0)
                elem.SetAttribute("numSound", node.stepSound);
            line.InsertEndChild(elem);
        }
        root.InsertEndChild(line);
    }
    doc.InsertEndChild(root);
    TiXmlPrinter printer;
    doc.Accept(&printer);
    const std::string path = Platform::ResolveDataPath(_inGarden ? kGardenPathMapFile : kHallPathMapFile);
    if (!Platform::WriteFileAtomically(path, printer.CStr(), printer.Size())) {
        Core::LogError(kLogTitle, "Cannot save " + path);
        return false;
    }
    return true;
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
