/*
 * Fills one settings object from the element named after an animal. Gait rates, animations and
 * draw offsets are read for every animal; after them "Dog" takes one branch and any other name the
 * hens' one. Rates, animations, positions and drop points go through the person base's readers. A
 * true result means that the element was found, not that its lists have entries, so the hen checks
 * her points for emptiness herself.
 */
#include "People/AnimalSettings.h"

#include "Core/Log.h"
#include "People/SettingsNodes.h"
#include "Scene/DescriptionFile.h"

const char* const AnimalSettings::kFile = "Animal_Settings.xml";

namespace {

const char* const kLogTitle = "Animals";

using SettingsNodes::Child;
using SettingsNodes::ForEach;

FPoint ReadFPoint(const Core::XmlNode* node)
{
    return FPoint(Core::GetFloatAttr(node, "x"), Core::GetFloatAttr(node, "y"));
}

// The order of the nodes matters for the roost: a hen's roost number is an index into the list
// built here.
std::vector<FPoint> ReadFPoints(const Core::XmlNode* list)
{
    std::vector<FPoint> points;
    ForEach(list, "Point", [&points](const Core::XmlNode* node) { points.push_back(ReadFPoint(node)); });
    return points;
}

} // namespace

bool AnimalSettings::Read(const std::string& animal)
{
    *this = AnimalSettings();
    const DescriptionFile document(kFile, kLogTitle);
    const Core::XmlNode* root = document.root();
    if (!root)
        return false;
    const Core::XmlNode* element = root->first_node(animal.c_str());
    if (!element) {
        Core::LogError(kLogTitle, std::string(kFile) + " has no \"" + animal + "\"");
        return false;
    }
    const bool dog = animal == "Dog";
    if (dog) {
        objects = PeopleParent::ReadProjectObjects(element, kFile, kLogTitle);
        // The people's placement "at its place" is no arrow the dog could
        // face: he would take his ball bent down beside it, looking away.
        for (auto& object : objects)
            object.second.placement = kDogObjectArrow;
    }
    walkRates = PeopleParent::ReadRates(Child(element, "WalkAnimV"), "WalkAnimVOne");
    runRates = PeopleParent::ReadRates(Child(element, "RunAnimV"), "RunAnimVOne");
    PeopleParent::ReadAnimations(element, "WalkAnim", walkAnims);
    PeopleParent::ReadAnimations(element, "StayAnim", stayAnims);
    ForEach(element, "AnimOffset", [this](const Core::XmlNode* node) {
        const IPoint offset = PeopleParent::ReadPosition(Child(node, "Offset"));
        // Without an "OffsetMirror" the plain offset serves both ways: an "Offset" of (4, 7) alone
        // is stored as the pair (4, 7) and (4, 7).
        const Core::XmlNode* mirror = Child(node, "OffsetMirror");
        animOffsets.emplace(Core::GetStringAttr(node, "name"),
                            std::make_pair(offset, mirror ? PeopleParent::ReadPosition(mirror) : offset));
    });
    if (dog) {
        outPurchasePoints = PeopleParent::ReadOutPurchasePointMap(Child(element, "OutPurchasePoints"));
        ForEach(Child(element, "BallPoints"), "Point", [this](const Core::XmlNode* node) {
            DropPoint point = PeopleParent::ReadDropPoint(node, false);
            // Set after the shared reader has made the point, so the node's own "yBound" is what
            // the ball point keeps.
            point.yBound = Core::GetIntAttr(node, "yBound");
            ballPoints.push_back(point);
        });
        // The dog is done here, which leaves the hens' three lists empty for him.
        return true;
    }
    roostPoints = ReadFPoints(Child(element, "Roost"));
    landPoints = ReadFPoints(Child(element, "Land"));
    ForEach(Child(element, "Run"), "Point", [this](const Core::XmlNode* node) {
        // The z is a depth, not a place: a hen who has passed point k takes the z of point k + 1,
        // so the points must stand in the order she runs them.
        runPoints.emplace_back(Core::GetFloatAttr(node, "x"), Core::GetFloatAttr(node, "y"),
                               Core::GetFloatAttr(node, "z"));
    });
    return true;
}
