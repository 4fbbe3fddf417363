#include "Scene/ButterflyBirdFile.h"

#include <tinyxml.h>

#include "Core/Log.h"
#include "Platform/AtomicFile.h"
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
    if (Platform::WriteFileAtomically(path, PointSetsText(butterflies, birds, flock)))
        return true;
    Core::LogError(kLogTitle, "Cannot save " + path);
    return false;
}

} // namespace Scene
