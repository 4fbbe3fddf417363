#include "Garden/Garden.h"

#include "Scene/GardenKost.h"
#include "Scene/GardenPuddle.h"
#include "math/Random.h"

Garden* gardenInstance = nullptr;
LittlePeople* gardenFarmer = nullptr;
Tom* gardenTom = nullptr;
Dog* gardenDog = nullptr;
Linda* gardenLinda = nullptr;

namespace {

// Every scene's objects make their children here, through the one garden.
GardenObject* CreateThroughGarden(const std::string& type, const Core::XmlNode* element, const std::string& name)
{
    return gardenInstance ? gardenInstance->CreateObject(type, element, name) : nullptr;
}

void DeleteAll(GardenObjectMap& objects)
{
    for (auto& entry : objects)
        delete entry.second;
    objects.clear();
}

} // namespace

Garden::Garden(const std::string& name, const Core::XmlNode*) : Garden(name) {}

Garden::Garden(const std::string& name, const TiXmlElement*) : Garden(name) {}

Garden::Garden(const std::string& name) : GUI::Widget(name)
{
    rainPause = RandomFloatBetween(300.0f, 500.0f);
    gardenInstance = this;
    GardenObject::SetCreator(&CreateThroughGarden);
    sounds.Load("GardenSounds.txt");
}

Garden::~Garden()
{
    FadeOutRainVoice();
    gardenInstance = nullptr;
    GardenObject::SetCreator(nullptr);
    // The persons are among the objects deleted below.
    gardenFarmer = nullptr;
    gardenTom = nullptr;
    gardenDog = nullptr;
    gardenLinda = nullptr;
    // The lists of chickens, leaves and picked objects point into these.
    chickens.clear();
    leaves.clear();
    editSelection.clear();
    pickedObject = nullptr;
    DeleteAll(objects);
    DeleteAll(finishedObjects);
    for (GardenObject* branch : megatreeObjects)
        delete branch;
    megatreeObjects.clear();
}

