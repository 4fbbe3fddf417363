// The garden's loading: its object factory, the full first load from the
// garden files, the readers of the object sections and the rain points.
#include "Garden/Garden.h"

#include <algorithm>
#include <memory>

#include <tinyxml.h>

#include "App/GameInfo.h"
#include "App/PersonSet.h"
#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Core/XmlDocument.h"
#include "Hall/Hall.h"
#include "People/Chicken.h"
#include "People/Cow.h"
#include "People/Dog.h"
#include "People/Linda.h"
#include "People/LittlePeople.h"
#include "People/Tom.h"
#include "Scene/Ball.h"
#include "Scene/Basket.h"
#include "Scene/ButterflyBirdFile.h"
#include "Scene/DescriptionFile.h"
#include "Scene/GardenPuddle.h"
#include "Scene/GardenRainDrop.h"
#include "Scene/GardenGazone.h"
#include "Scene/GardenLeaves.h"
#include "Scene/GardenObjectWithEffect.h"
#include "Scene/GardenPhone.h"
#include "Scene/GardenStandartObject.h"
#include "Scene/GardenStaticTexture.h"
#include "Scene/LP_StaticTexture.h"
#include "Scene/SimpleAppearObject.h"
#include "Scene/VevezDynamicLantern.h"
#include "Scene/VevezStaticLantern.h"
#include "Scene/WallGate.h"

namespace {

const char* const kLogTitle = "Garden";
const char* const kPurchasesFile = "Purchases.xml";
const char* const kPremiumPurchasesFile = "Premium\\Purchases.xml";
const char* const kRainPointsFile = "RainPoints.xml";
const char* const kPuddlesFile = "Puddles.xml";
const char* const kMegatreeFile = "MegatreeDescription.xml";
constexpr int kRainDropCount = 50;

// The persons a developer reload leaves as they are.
bool IsPerson(const std::string& name)
{
    return name == "Tom" || name == "LittlePeople" || name == "Linda" || name == "Dog";
}

// Whether any of the set's persons is the hall's.
bool HoldsHallPersons(const PersonSet& set)
{
    return (set.farmer && set.farmer == hallFarmer) || (set.tom && set.tom == hallTom) ||
           (set.dog && set.dog == hallDog) || (set.linda && set.linda == hallLinda);
}

// A number written with "%f"; 0 when absent or unreadable.
float NumberAttr(const Core::XmlNode* element, const char* name)
{
    return Core::StrToFloat(Core::GetStringAttr(element, name));
}

} // namespace

GardenObject* Garden::CreateObject(const std::string& type, const Core::XmlNode* element, const std::string& name)
{
    if (type == "littlePeople")
        return new LittlePeople(element, name, true);
    if (type == "Linda")
        return new Linda(element, name, true);
    if (type == "Tom")
        return new Tom(element, name, true);
    if (type == "Dog")
        return new Dog(element, name, true);
    if (type == "Cow")
        return new Cow(element, name, true);
    if (type == "Chicken") {
        // The coop rotation goes through the garden's hens, wherever made.
        Chicken* made = new Chicken(element, name, true);
        chickens.push_back(made);
        return made;
    }
    if (type == "staticTexture")
        return new GardenStaticTexture(element, name);
    if (type == "lpStaticTexture")
        return new LP_StaticTexture(element, name);
    if (type == "Basket")
        return new Basket(element, name);
    if (type == "Ball")
        return new Ball(element, name);
    if (type == "StandartObject")
        return new GardenStandartObject(element, name);
    if (type == "Gazone")
        return new GardenGazone(element, name);
    if (type == "SimpleAppearObject")
        return new SimpleAppearObject(element, name);
    if (type == "GardenObjectWithEffect")
        return new GardenObjectWithEffect(element, name);
    if (type == "Leaves") {
        // Birds look the scene's foliage up here to sit on and shake it.
        GardenLeaves* made = new GardenLeaves(element, name);
        leaves.push_back(made);
        return made;
    }
    // Fittings: the phone, the gate and the hanging things with their
    // swing tuning (touch angle, push factor, push limit, damping, wind
    // frequency).
    if (type == "Phone")
        return new GardenPhone(element, name);
    if (type == "WallGate")
        return new WallGate(element, name);
    if (type == "VevezStaticLantern")
        return new VevezStaticLantern(element, name);
    if (type == "VevezDynamicLantern")
        return new VevezDynamicLantern(element, name, 30.0f, 1.0f, 100.0f, 1.01f, 5.0f);
    if (type == "VevezCabbage" || type == "VevezAubergine")
        return new VevezDynamicLantern(element, name, 4.0f, 0.5f, 5.0f, 1.03f, 2.0f);
    return nullptr;
}

void Garden::LoadMegatree()
{
    // The list does not delete what it held.
    const GardenObjectList oldBranches = megatreeObjects;
    if (LoadObjectStateLists(megatreeObjects, kMegatreeFile)) {
        for (GardenObject* branch : oldBranches)
            delete branch;
    } else if (!oldBranches.empty()) {
        Core::LogError(kLogTitle, std::string(kMegatreeFile) + " could not be read; the big tree keeps its " +
                                      std::to_string(oldBranches.size()) + " branches");
    }
}

void Garden::FirstTimeLoad()
{
    LoadMegatree();
    // Every person made makes itself current; while the hall is on show
    // its persons stay the ones the scripts and the scenes talk to.
    const PersonSet shown = currentPersons;
    const bool hallShown = HoldsHallPersons(shown);
    LoadScene();
    if (hallShown)
        currentPersons = shown;
}

void Garden::LoadScene()
{
    const DescriptionFile document(kPurchasesFile, kLogTitle);
    if (!document.root())
        return;
    LoadObjects(document.section("Objects"));
    LoadPurchases(document.section("Purchases"));
    LoadButterflyBirdPoints();
    LoadRainPoints();
    LoadPuddles();
    LoadWinterObjects(document.section("Winter"));
    BindPersonObjects();
    gardenFarmer = dynamic_cast<LittlePeople*>(Find("LittlePeople"));
    gardenLinda = dynamic_cast<Linda*>(Find("Linda"));
    gardenTom = dynamic_cast<Tom*>(Find("Tom"));
    gardenDog = dynamic_cast<Dog*>(Find("Dog"));
    ApplyProgress();
}

void Garden::ReloadSceneFile()
{
    const DescriptionFile document(kPurchasesFile, kLogTitle, "nothing is reloaded");
    if (!document.root())
        return;
    // The reload binds the persons to the objects made anew.
    ReloadObjects(document.section("Objects"));
    LoadPurchases(document.section("Purchases"));
    LoadWinterObjects(document.section("Winter"));
    LoadButterflyBirdPoints();
    ApplyProgress();
    RefreshEnabledObjects();
}

void Garden::ReloadSceneObjects()
{
    const char* file = gameInfo && gameInfo->PremiumMode() ? kPremiumPurchasesFile : kPurchasesFile;
    const DescriptionFile document(file, kLogTitle, "nothing is reloaded");
    if (!document.root())
        return;
    Core::ResourceManagerImpl::Instance().RefreshTexts();
    ReloadObjects(document.section("Objects"));
    LoadButterflyBirdPoints();
    ApplyProgress();
    // The file's puddles join those there are, as at every load.
    LoadPuddles();
    LoadMegatree();
}

void Garden::ReadObjectSection(const Core::XmlNode* section, GardenObjectMap& into)
{
    if (!section)
        return;
    for (const Core::XmlNode* element = section->first_node(); element; element = element->next_sibling()) {
        if (element->type() != rapidxml::node_element)
            continue;
        const std::string name = Core::GetStringAttr(element, "name");
        const std::string type = Core::GetStringAttr(element, "type");
        std::unique_ptr<GardenObject> made(CreateObject(type, element, name));
        if (!made) {
            Core::LogError(kLogTitle, "object \"" + name + "\" has the unknown type \"" + type + "\" and is skipped");
            continue;
        }
        made->x = NumberAttr(element, "x");
        made->y = NumberAttr(element, "y");
        made->yBound = NumberAttr(element, "yBound");
        // The first object of a name stays; a second one would be lost to
        // every lookup, so it goes at once.
        if (into.count(name)) {
            Core::LogError(kLogTitle, "a second object named \"" + name + "\" is skipped");
            ForgetObject(made.get());
            continue;
        }
        into[name] = made.release();
    }
}

void Garden::LoadObjects(const Core::XmlNode* section)
{
    leaves.clear();
    ReadObjectSection(section, objects);
    pickedObject = nullptr;
}

void Garden::LoadWinterObjects(const Core::XmlNode* section)
{
    for (auto& entry : finishedObjects) {
        ForgetObject(entry.second);
        delete entry.second;
    }
    finishedObjects.clear();
    ReadObjectSection(section, finishedObjects);
}

void Garden::ReloadObjects(const Core::XmlNode* section)
{
    // The foliage and the hens kept stay listed; what is remade leaves its
    // list with the object it replaces and joins it as it is made.
    // The old objects may be among these.
    editSelection.clear();
    pickedObject = nullptr;
    if (section) {
        for (const Core::XmlNode* element = section->first_node(); element; element = element->next_sibling()) {
            if (element->type() != rapidxml::node_element)
                continue;
            const std::string name = Core::GetStringAttr(element, "name");
            if (IsPerson(name))
                continue;
            const std::string type = Core::GetStringAttr(element, "type");
            GardenObject* made = CreateObject(type, element, name);
            if (!made) {
                Core::LogError(kLogTitle,
                               "object \"" + name + "\" has the unknown type \"" + type + "\" and is not reloaded");
                continue;
            }
            GardenObject*& slot = objects[name];
            ForgetObject(slot);
            delete slot;
            slot = made;
        }
    }
    BindPersonObjects();
}

void Garden::ForgetObject(const GardenObject* object)
{
    if (!object)
        return;
    // The children go with their parent.
    for (const GardenObject* child : object->GetChildren())
        ForgetObject(child);
    leaves.erase(std::remove(leaves.begin(), leaves.end(), object), leaves.end());
    chickens.remove_if([object](const Chicken* hen) { return hen == object; });
}

void Garden::BindPersonObjects()
{
    for (const char* person : {"LittlePeople", "Tom", "Dog"}) {
        auto it = objects.find(person);
        if (it != objects.end())
            it->second->LinkObjects(objects);
    }
}

void Garden::LoadRainPoints()
{
    Core::XmlDocument document;
    document.LoadFile(kRainPointsFile);
    rainPoints.clear();
    const TiXmlElement* root = document.RootElement();
    for (const TiXmlElement* point = root ? root->FirstChildElement("RainPoints") : nullptr; point;
         point = point->NextSiblingElement("RainPoints"))
        rainPoints.push_back(IPoint(Core::ElemIntAttr(point, "x"), Core::ElemIntAttr(point, "y")));
    // The drops exist whatever the file holds; the rain shows the first ones.
    for (int n = 0; n < kRainDropCount; ++n) {
        const std::string name = "GardenDrop" + std::to_string(n);
        if (!objects.count(name))
            objects[name] = new GardenRainDrop(name, rainPoints);
    }
}

void Garden::LoadButterflyBirdPoints()
{
    // The pick points into the lists read anew.
    ClearSelectedPoint();
    if (Scene::LoadPointSets(Scene::kButterflyBirdFile, butterflyPoints, birdPoints, birds, &leaves))
        selectedPointSet = 0;
}

bool Garden::SaveButterflyBirdPoints() const
{
    // A developer's edit; a game that is played never rewrites its data.
    if (!gameInfo || !gameInfo->getBool("DevMode")) {
        Core::LogError(kLogTitle, std::string("the point sets are saved only in developer mode; ") +
                                      Scene::kButterflyBirdFile + " is not written");
        return false;
    }
    return Scene::SavePointSets(Scene::kButterflyBirdFile, butterflyPoints, birdPoints, birds);
}

void Garden::LoadPuddles()
{
    const DescriptionFile document(kPuddlesFile, kLogTitle);
    if (!document.root())
        return;
    for (const Core::XmlNode* element = document.root()->first_node("Puddle"); element;
         element = element->next_sibling("Puddle")) {
        auto puddle = std::make_unique<GardenPuddle>("GardenPuddle");
        puddle->SetTexture(Core::GetStringAttr(element, "texture"));
        puddle->ReadRings(element);
        puddle->x = static_cast<float>(Core::StrToInt(Core::GetStringAttr(element, "x")));
        puddle->y = static_cast<float>(Core::StrToInt(Core::GetStringAttr(element, "y")));
        puddle->yBound = 900.0f - puddle->y;
        puddles.push_back(std::move(puddle));
    }
}
