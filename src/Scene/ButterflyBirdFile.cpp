/*
 * Moves the butterflies' and birds' point sets between their XML file and the scene's two lists,
 * with the flock alongside. Reading fills and sorts both lists before the flock sees the bird
 * list. Saving has two paths that meet in one write: without a file the whole document is built
 * anew, otherwise the lists are merged into the document just read from disk.
 */
#include "Scene/ButterflyBirdFile.h"

#include <tinyxml.h>

#include "Core/Log.h"
#include "Core/XmlDocument.h"
#include "Editors/DataFileSave.h"
#include "Editors/MergeWrittenElement.h"
#include "Scene/BirdFlock.h"
#include "Scene/DescriptionFile.h"

namespace Scene {

const char* const kButterflyBirdFile = "Butterfly_Bird.xml";

namespace {

const char* const kLogTitle = "PointSets";

void ReadSets(const Core::XmlNode* section, std::vector<PointSet>& sets)
{
    // Emptied before the null test, so a file without this section leaves an empty list and not
    // the sets of an earlier load.
    sets.clear();
    if (!section)
        return;
    for (const Core::XmlNode* points = section->first_node("Points"); points;
         points = points->next_sibling("Points")) {
        sets.emplace_back();
        sets.back().Load(points);
    }
}

// The section's sets become the given ones: each set found again by its name
// and number keeps its element as the file has it but for what the editor
// changed (a set's points are its lists, so a point deleted goes), and a set
// the file lacks goes after the last one; a missing section is added.
void ReplaceSets(TiXmlElement& root, const char* sectionName, const std::vector<PointSet>& sets)
{
    TiXmlElement* section = root.FirstChildElement(sectionName);
    // InsertEndChild stores a copy of its argument, so the element to work on is the one it
    // returns, not the temporary.
    if (!section)
        section = root.InsertEndChild(TiXmlElement(sectionName))->ToElement();
    // A scratch section, filled by the same PointSet::Save that a new file uses; the merge then
    // compares it with the section in the file.
    TiXmlElement written(sectionName);
    for (const PointSet& set : sets)
        set.Save(&written);
    ElementMerge sameSet;
    sameSet.keys = {"name", "Number"};
    // A set or a segment without a name of its own writes none.
    sameSet.ownedAttributes = {"name", "Number", "num", "x", "y", "z", "x2", "y2", "z2"};
    sameSet.ownedChildren = {"Points", "OtherPurchase", "Point0", "Point1", "Point2", "Point3", "Point4", "Point5"};
    MergeWrittenElement(*section, written, sameSet);
}

} // namespace

void ReadPointSets(const Core::XmlNode* root, std::vector<PointSet>& butterflies, std::vector<PointSet>& birds,
                   BirdFlock& flock, std::vector<GardenLeaves*>* branches)
{
    // A null root gives two null sections: both lists end up empty and the flock is loaded from a
    // null element.
    const Core::XmlNode* butterflySection = root ? root->first_node("Butterfly") : nullptr;
    const Core::XmlNode* birdSection = root ? root->first_node("Birds") : nullptr;
    ReadSets(butterflySection, butterflies);
    ReadSets(birdSection, birds);
    SortByNumber(butterflies);
    SortByNumber(birds);
    // The flock is handed the bird list itself, so this comes after that list has been filled and
    // sorted.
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
    // LinkEndChild takes ownership of the new element, so the document frees the whole tree and
    // nothing here is deleted by hand.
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
    // CStr points into the printer's own buffer; the returned string copies it before the printer
    // goes.
    return printer.CStr();
}

bool SavePointSets(const std::string& path, const std::vector<PointSet>& butterflies,
                   const std::vector<PointSet>& birds, const BirdFlock& flock)
{
    std::string text;
    Core::XmlDocument document;
    const DataFileSave::Source source = DataFileSave::ReadDocument(path, document);
    if (source.missing) {
        text = PointSetsText(butterflies, birds, flock);
    } else {
        // A file that exists but cannot be read stops the save here, since building a new document
        // would lose the birds and perches it holds.
        if (!source.read()) {
            Core::LogError(kLogTitle, "Cannot read " + source.path + " to save the point sets (" + source.problem +
                                          "); nothing is written");
            return false;
        }
        TiXmlElement* root = document.RootElement();
        ReplaceSets(*root, "Butterfly", butterflies);
        ReplaceSets(*root, "Birds", birds);
        TiXmlPrinter printer;
        document.Accept(&printer);
        text = printer.CStr();
    }
    return DataFileSave::Write(path, text, kLogTitle).written();
}

} // namespace Scene
