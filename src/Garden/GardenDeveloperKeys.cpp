// The garden's developer keys ("KeyPress" in developer mode): reloading the
// scene files, effects, sounds and the persons' settings, rain and the
// people on and off, the music, and the keys of the object editor (moving,
// re-layering and re-choosing objects, walking through the scene, their
// auras) and of the point editor (the set and list edited, deleting a point,
// saving the sets).
#include "Garden/Garden.h"

#include <algorithm>

#include "App/GameInfo.h"
#include "App/PersonSet.h"
#include "Core/InputState.h"
#include "Core/Log.h"
#include "Core/MessageManager.h"
#include "Core/ScriptCall.h"
#include "Core/StringUtils.h"
#include "Garden/SceneEditing.h"
#include "People/Dog.h"
#include "People/LittlePeople.h"
#include "People/Tom.h"
#include "SceneGraph/EffectLibrary.h"

namespace {

const char* const kSoundsFile = "GardenSounds.txt";
const char* const kEffectGroup = "Common";
// The effect libraries the key reloads, in this order.
const char* const kEffectFiles[] = {"effects\\VevezEffects.pbi", "effects\\LP_Effects.pbi",
                                    "effects\\Build1Effects.pbi", "effects\\Build2Effects.pbi",
                                    "effects\\Build3Effects.pbi", "effects\\Build4Effects.pbi",
                                    "effects\\Build5Effects.pbi", "effects\\HallEffects.pbi"};

// Key codes as "KeyPress" gives them: characters as they are, other keys as
// their virtual key negated.
constexpr int kKeyNextTrack = 'm';
constexpr int kKeyRain = 'z';
constexpr int kKeyPeople = '>';
constexpr int kKeyEffects = 'p';
constexpr int kKeyEditor = 'e';
constexpr int kKeyEditorUpper = 'E';
constexpr int kKeyReloadScene = 'u';
constexpr int kKeyToHall = 'x';
constexpr int kKeyReloadObjects = 'y';
constexpr int kKeySounds = 'g';
constexpr int kKeyPersonSettings = 'j';
constexpr int kKeyPointEditor = -123;
constexpr int kKeyPageUp = -33;
constexpr int kKeyPageDown = -34;
constexpr int kKeyDelete = -46;
constexpr int kKeyEscape = -27;
constexpr int kKeyB = -66;
constexpr int kKeyF1 = -112;
constexpr int kKeyF5 = -116;
constexpr int kKeyF9 = -120;
constexpr int kKeyF11 = -122;

// A rain the key starts: its length in seconds.
constexpr float kKeyRainSeconds = 40.0f;

// The current farmer, Tom and dog, those there are.
std::vector<PeopleParent*> KeyedPersons()
{
    return PresentPersons({currentPersons.farmer, currentPersons.tom, currentPersons.dog});
}

void ReloadEffects()
{
    // Banks not loaded yet join; an effect of a name held already stays as
    // it is (and is logged).
    EffectLibrary& library = EffectLibrary::Instance();
    for (const char* file : kEffectFiles)
        library.LoadEffects(file, kEffectGroup);
}

} // namespace

void Garden::AcceptDeveloperKey(const Message& message)
{
    if (gameInfo && gameInfo->IsScreenSaver()) {
        Core::globalLog.Error("Garden key press");
        Core::messageManager.putMessage(Message("CloseWindow"));
    }
    const int key = Core::StrToInt(message.getData());
    if (mode == kVevezMode) {
        vevezField.AcceptMessage(message);
        return;
    }
    if (pointEditMode == 0 && objectEditMode != 2)
        for (PeopleParent* person : KeyedPersons())
            person->AcceptMessage(message);
    ScriptCall("PlayGardenTrackOnKey", message.getData());

    switch (key) {
    case kKeyNextTrack:
        ScriptCall("StartNextGardenTrack");
        break;
    case kKeyRain:
        if (rainRunning)
            StopRain();
        else
            StartRainNow();
        break;
    case kKeyPeople:
        showPeople = !showPeople;
        break;
    case kKeyEffects:
        ReloadEffects();
        break;
    case kKeyEditor:
    case kKeyEditorUpper:
        if (objectEditMode != 0) {
            objectEditMode = 0;
            editSelection.clear();
            AcceptMessage(Message("StartAnimationPurchase"));
        } else if (Core::IsShiftDown()) {
            objectEditMode = 1;
            AcceptMessage(Message("StopAnimationPurchase"));
        } else {
            objectEditMode = 2;
        }
        break;
    case kKeyReloadScene:
        ReloadSceneFile();
        break;
    case kKeyToHall:
        ScriptCall("GoToHallRightNow");
        break;
    case kKeyReloadObjects:
        ReloadSceneObjects();
        break;
    case kKeySounds:
        sounds.StopAll();
        sounds.Load(kSoundsFile);
        ApplyProgress();
        break;
    case kKeyPersonSettings: {
        if (PeopleParent* dog = CurrentPeople("Dog"))
            dog->AcceptMessage(Message("LoadSettings"));
        if (currentPersons.farmer)
            currentPersons.farmer->LoadSettings();
        if (currentPersons.tom)
            currentPersons.tom->LoadSettings();
        for (PeopleParent* person : KeyedPersons())
            person->LinkObjects(objects);
        break;
    }
    case kKeyPointEditor:
        // A pick of the sets edited so far goes with them.
        ClearSelectedPoint();
        pointEditMode = (pointEditMode + 1) % 3;
        editedPointSets = pointEditMode == 1 ? &butterflyPoints : pointEditMode == 2 ? &birdPoints : nullptr;
        break;
    default:
        break;
    }
    if (pointEditMode != 0)
        PointEditorKey(key);
    if (objectEditMode == 2)
        ObjectEditingKey(key);
    else if (objectEditMode == 1)
        AuraEditingKey(key);
}

void Garden::PointEditorKey(int key)
{
    std::vector<PointSet>* sets = editedPointSets;
    if (!sets)
        return;
    const int count = static_cast<int>(sets->size());
    if (key == kKeyPageDown) {
        if (count > 0)
            selectedPointSet = selectedPointSet <= 0 ? count - 1 : std::min(selectedPointSet - 1, count - 1);
    } else if (key == kKeyPageUp) {
        if (count > 0)
            selectedPointSet = selectedPointSet + 1 >= count || selectedPointSet < 0 ? 0 : selectedPointSet + 1;
    } else if (key == kKeyF11 || (key <= kKeyF1 && key >= kKeyF5)) {
        editPointList = key == kKeyF11 ? 0 : kKeyF1 - key + 1;
        ClearSelectedPoint();
    } else if (key == kKeyDelete) {
        // The point goes from the set it was picked in, which need not be
        // the set chosen with the page keys.
        if (selectedPoint && selectedPointOwner >= 0 && selectedPointOwner < count) {
            PointSet& set = (*sets)[static_cast<std::size_t>(selectedPointOwner)];
            const int kept = set.GetListIndex();
            set.SetListIndex(editPointList);
            set.RemovePoint(selectedPointIndex);
            set.SetListIndex(kept);
        }
        ClearSelectedPoint();
    } else if (key == kKeyF9) {
        SaveButterflyBirdPoints();
    }
}

void Garden::ObjectEditingKey(int key)
{
    if (editSelection.empty())
        return;
    GardenObject* first = editSelection.front();
    if (key == kKeyPageUp || key == kKeyPageDown) {
        WalkSelection(key == kKeyPageUp);
    } else if (IsArrowKey(key)) {
        NudgeByArrowKey(editSelection, key, Core::IsShiftDown());
    } else if (key == kKeyB) {
        ToggleBackground(*first);
    } else if (key == kKeyEscape) {
        const float dx = static_cast<float>(static_cast<int>(static_cast<float>(lastMousePos.x) - first->GetX()));
        const float dy = static_cast<float>(static_cast<int>(static_cast<float>(lastMousePos.y) - first->GetY()));
        for (GardenObject* object : editSelection)
            object->Move(dx, dy);
        mouseHeld = false;
    } else if (key >= '0' && key <= '5') {
        ChoosePurchaseLookOf(
            purchases, [this](const std::string& name) { return Find(name); }, first, key - '0');
    }
}

void Garden::AuraEditingKey(int key)
{
    if (editSelection.empty())
        return;
    if (key == kKeyPageUp || key == kKeyPageDown) {
        const std::vector<GardenObject*> list = AuraList();
        if (list.empty())
            return;
        const int count = static_cast<int>(list.size());
        const std::string& name = editSelection.front()->GetName();
        int at = 0;
        for (int i = 0; i < count; ++i)
            if (list[static_cast<std::size_t>(i)]->GetName() == name) {
                at = i;
                break;
            }
        at = (at + (key == kKeyPageUp ? 1 : count - 1)) % count;
        editSelection.assign(1, list[static_cast<std::size_t>(at)]);
    } else if (IsArrowKey(key)) {
        GardenObject* only = editSelection.front();
        if (editSelection.size() != 1 || !only->activeObject)
            return;
        const IPoint step = ArrowKeyStep(key);
        only->auraPosition = IPoint(only->auraPosition.x + step.x, only->auraPosition.y + step.y);
    }
}

std::vector<GardenObject*> Garden::AuraList() const
{
    std::vector<GardenObject*> list;
    auto keep = [&list](GardenObject* object) {
        if (object->activeObject && object->IsEnabled())
            list.push_back(object);
    };
    for (const auto& entry : objects) {
        keep(entry.second);
        for (GardenObject* child : entry.second->GetChildren())
            keep(child);
    }
    return list;
}

void Garden::WalkSelection(bool forward)
{
    if (editSelection.empty() || objects.empty())
        return;
    // The walk: the map's objects in name order, each followed by its own
    // children (not theirs).
    auto inMap = [this](const GardenObject* object) {
        for (auto it = objects.begin(); it != objects.end(); ++it)
            if (it->second == object)
                return it;
        return objects.end();
    };
    auto after = [this](GardenObjectMap::iterator it) {
        return ++it == objects.end() ? objects.begin() : it;
    };
    auto before = [this](GardenObjectMap::iterator it) {
        return it == objects.begin() ? std::prev(objects.end()) : std::prev(it);
    };
    auto step = [&](GardenObject* from) -> GardenObject* {
        auto own = inMap(from);
        if (own != objects.end()) {
            GardenObject* object = own->second;
            if (forward)
                return object->HasChildren() ? object->FirstChild() : after(own)->second;
            GardenObject* previous = before(own)->second;
            return previous->HasChildren() ? previous->LastChild() : previous;
        }
        auto parent = std::find_if(objects.begin(), objects.end(),
                                   [from](const auto& entry) { return entry.second->HasChild(from); });
        // An object of none of the walk's places has no neighbours in it.
        if (parent == objects.end())
            return nullptr;
        if (forward) {
            GardenObject* next = parent->second->FindChildAfter(from);
            return next ? next : after(parent)->second;
        }
        GardenObject* previous = parent->second->FindChildBefore(from);
        return previous ? previous : parent->second;
    };
    // One round visits every place once: with nothing enabled the walk ends
    // there and the selection stays.
    std::size_t places = 0;
    for (const auto& entry : objects)
        places += 1 + entry.second->GetChildren().size();
    GardenObject* reached = editSelection.front();
    for (std::size_t n = 0; n < places; ++n) {
        reached = step(reached);
        if (!reached)
            return;
        if (reached->IsEnabled()) {
            editSelection.assign(1, reached);
            return;
        }
    }
}

void Garden::StartRainNow()
{
    const bool enabled = rainEnabled;
    rainEnabled = true;
    ScheduleRain(true, kKeyRainSeconds, 0.0f, 0.0f, 1.0f);
    // Past the end of a dry phase: the update starts the wet one at once,
    // with its sound and darkness.
    rainRunning = false;
    rainPhase = 2.0f;
    UpdateRain(0.0f);
    rainEnabled = enabled;
}
