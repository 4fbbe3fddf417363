// The dog's part of the animals' settings file.
#include "People/AnimalSettings.h"
#include "People/Dog.h"

void Dog::LoadSettings()
{
    AnimalSettings settings;
    if (!settings.Read("Dog"))
        return;
    // A reload keeps the scene objects the records were linked to, so the
    // ball stays the scene's ball.
    for (auto& object : settings.objects) {
        auto linked = _handObjects.find(object.first);
        if (linked != _handObjects.end())
            object.second.sceneObject = linked->second.sceneObject;
    }
    _handObjects = std::move(settings.objects);
    TakeAnimalLooks(settings);
    _outPurchasePoints = std::move(settings.outPurchasePoints);
    _ballPoints = std::move(settings.ballPoints);
}
