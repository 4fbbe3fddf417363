// The garden's frame update and the enabled flags of what it shows.
#include "Garden/Garden.h"

#include <algorithm>

#include "App/GameInfo.h"
#include "Garden/SceneGlobals.h"
#include "Interface/HandButtonWithBlick.h"
#include "People/Chicken.h"
#include "Scene/DesignFade.h"
#include "Scene/GardenKost.h"
#include "Scene/GardenPuddle.h"

namespace {

// The purchase whose coop the chickens walk into once it is bought.
constexpr int kCoop = 11;

// The persons and the animals that fade while the garden is designed.
const char* const kFaded[] = {"LittlePeople", "Tom", "Dog", "Linda", "Cow", "Chicken1", "Chicken2"};
} // namespace

void Garden::Update(float dt)
{
    if (tradeHouseSoundDelay > 0.0f) {
        tradeHouseSoundDelay -= dt;
        if (tradeHouseSoundDelay < 0.0f)
            sounds.SetForPurchase("trade_house", 0.3f);
    }
    if (helpMode)
        return;
    if (previewTime > 0.0f) {
        previewTime -= dt;
        if (previewTime <= 0.0f) {
            previewVariantOn = false;
            previewVariant = -1;
        }
    }
    megatreeObjects.UpdateAll(dt);
    if (GetPurchaseVariant(kCoop) > 0)
        Chicken::GoInCoop(chickens);
    rainClock += dt;
    mouseIdleTime += dt;

    if (Scene::StepDesignFade(peopleFade, mode == kDesignMode, dt)) {
        const float alpha = std::clamp(peopleFade, 0.0f, 1.0f);
        for (const char* name : kFaded)
            if (GardenObject* object = Find(name))
                object->appearAlpha = alpha;
        birds.SetAlpha(alpha);
    }
    UpdateRain(dt);
    if (snowOn)
        UpdateSnow(dt);

    // What the farmer carries about shines, for every glint of the frame.
    const std::vector<std::string> farmerObjects = FarmerObjectNames();
    shiningNames.clear();
    shiningNames.insert(farmerObjects.begin(), farmerObjects.end());

    if (bone)
        bone->Update(dt);
    for (const char* name : {"Ball", "Vedro", "Box"})
        if (GardenObject* object = Find(name))
            object->Update(dt);
    for (int n = 0; n < VisibleDropCount(); ++n)
        if (GardenObject* drop = Find("GardenDrop" + std::to_string(n)))
            drop->Update(dt);
    for (auto& puddle : puddles)
        puddle->Update(dt);

    for (size_t i = 0; i < purchases.size(); ++i) {
        const int shown = ShownVariant(static_cast<int>(i));
        if (shown < 0 || shown >= static_cast<int>(purchases[i].variants.size()))
            continue;
        // The dog runs only as a person, never as a purchase's object.
        for (const std::string& name : purchases[i].variants[shown])
            if (name != "Dog")
                if (GardenObject* object = Find(name))
                    object->Update(dt);
    }

    auraClock += dt;
    GlintClock = auraClock;
    sounds.Update(dt);
    birds.Update(dt);
    for (const std::string& name : PresentPeople())
        if (GardenObject* person = Find(name))
            person->Update(dt);
    if (mode == kVevezMode)
        vevezField.Update(dt);
}

void Garden::RefreshEnabledObjects()
{
    for (auto& entry : objects)
        entry.second->SetEnabled(false);
    std::vector<GardenObject*> shown;
    for (const Purchase& purchase : purchases)
        if (purchase.chosenVariant >= 0 && purchase.chosenVariant < static_cast<int>(purchase.variants.size()))
            AppendNamed(purchase.variants[purchase.chosenVariant], shown);
    // The people count whether they are drawn or not.
    AppendLivingObjects(shown, true);
    for (GardenObject* object : shown)
        object->SetEnabled(true);
    megatreeObjects.SetEnabledAll(true);
}
