#include "Scene/ButterflyBirdFile.h"

#include <tinyxml.h>

#include "Core/Log.h"
#include "Core/XmlDocument.h"
#include "Platform/AtomicFile.h"
#include "Platform/Paths.h"
#include "Render/FileAccess.h"
#include "Scene/BirdFlock.h"
#include "Scene/DescriptionFile.h"

namespace Scene {

const char* const kButterflyBirdFile = "Butterfly_Bird.xml";

namespace {

const char* const kLogTitle = "PointSets";

void ReadSets(const Core::XmlNode* section, std::vector<PointSet>& sets)
{
    sets.clear();
    if (!section)
        return;
    for (const Core::XmlNode* points = section->first_node("Points"); points;
         points = points->next_sibling("Points")) {
        sets.emplace_back();
        sets.back().Load(points);
    }
}

// The section's "Points" give way to the sets, which go where the first of
// them stood (first in a section without any); a missing section is added.
void ReplaceSets(TiXmlElement& root, const char* sectionName, const std::vector<PointSet>& sets)
{
    TiXmlElement* section = root.FirstChildElement(sectionName);
    if (!section)
        section = root.InsertEndChild(TiXmlElement(sectionName))->ToElement();
    TiXmlElement* old = section->FirstChildElement("Points");
    TiXmlNode* after = old ? old->PreviousSibling() : nullptr;
    while (old) {
        TiXmlElement* next = old->NextSiblingElement("Points");
        section->RemoveChild(old);
        old = next;
    }
    TiXmlElement written("Written");
    for (const PointSet& set : sets)
        set.Save(&written);
    for (const TiXmlElement* made = written.FirstChildElement(); made; made = made->NextSiblingElement()) {
        if (after)
            after = section->InsertAfterChild(after, *made);
        else if (section->FirstChild())
            after = section->InsertBeforeChild(section->FirstChild(), *made);
        else
            after = section->InsertEndChild(*made);
    }
}

} // namespace

void ReadPointSets(const Core::XmlNode* root, std::vector<PointSet>& butterflies, std::vector<PointSet>& birds,
                   BirdFlock& flock, std::vector<GardenLeaves*>* branches)
{
    const Core::XmlNode* butterflySection = root ? root->first_node("Butterfly") : nullptr;
    const Core::XmlNode* birdSection = root ? root->first_node("Birds") : nullptr;
    ReadSets(butterflySection, butterflies);
    ReadSets(birdSection, birds);
    SortByNumber(butterflies);
    SortByNumber(birds);
    flock.Load(birdSection, &birds, branches);
}

bool LoadPointSets(const std::string& path, std::vector<PointSet>& butterflies, std::vector<PointSet>& birds,
                   BirdFlock& flock, std::vector<GardenLeaves*>* branches)
{
    const DescriptionFile document(path, kLogTitle);
    if (!document.root())
        return false;
    ReadPointSets(document.root(), butterflies, birds, flock, branches);
    return true;
}

std::string PointSetsText(const std::vector<PointSet>& butterflies, const std::vector<PointSet>& birds,
                          const BirdFlock& flock)
{
    TiXmlDocument document;
    TiXmlElement* root = document.LinkEndChild(new TiXmlElement("Menu"))->ToElement();
    TiXmlElement* butterflySection = root->LinkEndChild(new TiXmlElement("Butterfly"))->ToElement();
    for (const PointSet& set : butterflies)
        set.Save(butterflySection);
    TiXmlElement* birdSection = root->LinkEndChild(new TiXmlElement("Birds"))->ToElement();
    for (const PointSet& set : birds)
        set.Save(birdSection);
    flock.Save(birdSection);
    TiXmlPrinter printer;
    document.Accept(&printer);
    return printer.CStr();
}

bool SavePointSets(const std::string& path, const std::vector<PointSet>& butterflies,
                   const std::vector<PointSet>& birds, const BirdFlock& flock)
{
    std::string text;
    if (!Render::FileExistsOnDisk(path)) {
        text = PointSetsText(butterflies, birds, flock);
    } else {
        Core::XmlDocument document;
        TiXmlElement* root = document.LoadFile(path) ? document.RootElement() : nullptr;
        if (!root) {
            Core::LogError(kLogTitle, "Cannot read " + path + " to save the point sets; nothing is written");
            return false;
        }
        ReplaceSets(*root, "Butterfly", butterflies);
        ReplaceSets(*root, "Birds", birds);
        TiXmlPrinter printer;
        document.Accept(&printer);
        text = printer.CStr();
    }
    const std::string target = Platform::ResolveDataPath(path);
    if (Platform::WriteFileAtomically(target, text))
        return true;
    Core::LogError(kLogTitle, "Cannot save " + target);
    return false;
}

} // namespace Scene
