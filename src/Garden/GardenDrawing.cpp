// The garden's drawing: the depth order of its objects, the object pass of
// the growing and of the finished garden with the hover they work out, the
// overlays and the screensaver frame.
#include "Garden/Garden.h"

#include <algorithm>

#include "App/GameInfo.h"
#include "App/PersonSet.h"
#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/ScreenImpl.h"
#include "Garden/SceneUtility.h"
#include "Interface/WideScreen.h"
#include "Menus/MyCursor.h"
#include "Hall/Hall.h"
#include "People/LittlePeople.h"
#include "People/Tom.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Scene/DrawDepth.h"
#include "Scene/GardenKost.h"
#include "Scene/GardenPuddle.h"
#include "SceneGraph/ParticleEffect.h"

namespace {

const char* const kLogTitle = "Garden";

// The start objects stay hidden while the barn appears at the first start.
bool IsStartObject(const std::string& name)
{
    return name == "StoreP1Old" || name == "StoreP1Amer" || name == "Lantern1P1Amer" || name == "BarnGateOutsideOld";
}

// FindHover passes over these names in design mode, so a person standing in front does not hide
// the purchase behind.
bool IsPersonName(const std::string& name)
{
    return name == "LittlePeople" || name == "Tom" || name == "Dog";
}

void SetCursorActive()
{
    if (myCursor)
        myCursor->SetActive();
}

// The barn's appearing effect hands its drawing over to the object pass at
// this time, draws twice until the end of the overlap and clears the first
// start at the last.
constexpr float kBarnHandOver = 11.0f;
constexpr float kBarnOverlapEnd = 11.3f;
constexpr float kBarnDone = 19.0f;

} // namespace

bool CompareDrawDepth(const GardenObject* a, const GardenObject* b)
{
    // The hall's order, without its rule for equal keys.
    return DrawsBefore(a, b, false);
}

// Neighbours are swapped only when the later one must draw first, so objects that tie keep the
// order in which they were appended.
void SortByDrawDepth(std::vector<GardenObject*>& list)
{
    // The comparison mixes two keys and so is no strict weak ordering; a
    // library sort may then run past the ends. Insertion sort only ever
    // swaps neighbours inside the list.
    for (size_t i = 1; i < list.size(); ++i)
        for (size_t j = i; j > 0 && CompareDrawDepth(list[j], list[j - 1]); --j)
            std::swap(list[j], list[j - 1]);
}

// Searches objects only, not finishedObjects, and gives nullptr for an unknown name.
GardenObject* Garden::Find(const std::string& name) const
{
    auto it = objects.find(name);
    return it == objects.end() ? nullptr : it->second;
}

void Garden::AppendNamed(const std::vector<std::string>& names, std::vector<GardenObject*>& list) const
{
    for (const std::string& name : names)
        if (GardenObject* object = Find(name))
            list.push_back(object);
}

// The farmer answers with all the names in one text, carried in the reply's publisher field, which
// is split here. No farmer or an empty answer gives an empty list.
std::vector<std::string> Garden::FarmerObjectNames() const
{
    std::vector<std::string> names;
    if (GardenObject* farmer = Find("LittlePeople")) {
        const std::string answer = farmer->Query(Message("GetYourObjects")).getPublisher();
        if (!answer.empty())
            SplitByAnyOf(answer, names, " /\t:,()");
    }
    return names;
}

// A person counts as present only if its flag is set; without gameInfo, or with a flag missing, it
// is left out.
std::vector<std::string> Garden::PresentPeople() const
{
    std::vector<std::string> names;
    const std::pair<const char*, const char*> people[] = {
        {"LittlePeople", "ActiveJoe"}, {"Tom", "ActiveTom"}, {"Linda", "ActiveLinda"}, {"Dog", "ActiveDog"}};
    for (const auto& person : people)
        if (gameInfo && gameInfo->getLocalBool(person.second, false))
            names.push_back(person.first);
    return names;
}

int Garden::VisibleDropCount() const
{
    if (!rainRunning)
        return 0;
    // Adding 0.5 before the cast rounds to the nearest whole number. A level of 0.25 gives 20
    // drops; a level of 1.0 would give 80 and is held at 50.
    return std::min(50, static_cast<int>(rainLevel * 80.0f + 0.5f));
}

// The preview replaces the look of the chosen purchase only. The result may be out of range, such
// as a negative variant, so DrawObjects checks it before use; index itself must be valid.
int Garden::ShownVariant(int index) const
{
    if (index == activePurchase && previewVariantOn)
        return previewVariant;
    return purchases[index].chosenVariant;
}

void Garden::Draw()
{
    // Draws the scene at about half brightness while points are edited. The colour is popped
    // before the editors draw, so they keep full brightness, and pointEditMode must not change in
    // between or push and pop no longer pair up.
    if (pointEditMode != 0)
        Render::PushColor(Color(127, 127, 127, 255));
    if (gameInfo && gameInfo->getLocalBool("GameFinished", false)) {
        DrawFinishedGarden();
        if (snowOn)
            DrawSnow();
    } else {
        DrawObjects();
    }
    // Read after the object pass on purpose of order: DrawList may just have cleared the flag, and
    // then the smog already shows in this frame.
    const bool firstStart = gameInfo && gameInfo->getBool("FirstGameStart");
    if (!firstStart)
        smogEffects.DrawAll();
    if (mode == kVevezMode)
        vevezField.DrawEditedItem();
    // Here the effect lies over all objects, while DrawList draws it at the depth of one lantern.
    // At 11.1 both draw it, at 12 only DrawList does.
    if (firstStart && barnEffect && barnEffects.IsEffectActive(barnEffect) && barnEffect->time < kBarnOverlapEnd)
        barnEffects.DrawAll();
    DrawRain(rainLevel);
    if (pointEditMode != 0)
        Render::PopColor();
    if (objectEditMode != 0)
        DrawObjectEditor();
    if (pointEditMode != 0)
        DrawPointEditor();
    if (gameInfo && gameInfo->IsScreenSaver())
        DrawScreenSaverFrame();
    if (gameInfo && gameInfo->getBool("NeedDrawDebag"))
        Core::screen.DrawDebugInfo("arial");
}

void Garden::DrawObjects()
{
    // DrawList enables again what it draws, so afterwards an object of the map is enabled only if
    // it was in this frame's list. The editors' walks rely on that to skip what is not on show.
    for (auto& entry : objects)
        entry.second->SetEnabled(false);
    const bool firstStart = gameInfo && gameInfo->getBool("FirstGameStart");

    std::vector<GardenObject*> list;
    AppendNamed({"RoadOld"}, list);
    megatreeObjects.AppendTo(list);

    std::vector<std::string> auraNames;
    for (size_t i = 0; i < purchases.size(); ++i) {
        const int shown = ShownVariant(static_cast<int>(i));
        // Skips a purchase whose shown variant does not exist, including a negative one.
        if (shown < 0 || shown >= static_cast<int>(purchases[i].variants.size()))
            continue;
        // hoverPurchase comes from the previous frame, since FindHover runs after the drawing. The
        // unbought look, variant 0, gets no aura.
        const bool aura = (static_cast<int>(i) == activePurchase || static_cast<int>(i) == hoverPurchase) && shown > 0;
        for (const std::string& name : purchases[i].variants[shown]) {
            if (aura)
                auraNames.push_back(name);
            GardenObject* object = Find(name);
            if (!object || (firstStart && IsStartObject(name)))
                continue;
            list.push_back(object);
            // Children enter the list themselves, so each is sorted by its own depth and can be
            // found by the hover search.
            object->InsertChildrenInto(list);
        }
    }

    AppendLivingObjects(list, showPeople);
    if (mode == kVevezMode)
        vevezField.CollectDrawItems(list);

    // Everything must be in the list by now. FindHover needs the same sorted order, because it
    // searches from the front of the picture backwards.
    SortByDrawDepth(list);
    DrawList(list, auraNames, true);
    FindHover(list);
}

// Without people only the persons drop out; the farmer's objects, drops, puddles and birds stay.
// The list borrows plain pointers into the garden's containers, so it must not outlive the frame
// it is built for.
void Garden::AppendLivingObjects(std::vector<GardenObject*>& list, bool withPeople)
{
    if (withPeople)
        AppendNamed(PresentPeople(), list);
    if (bone && IsMainPersonVisible())
        list.push_back(bone.get());
    AppendNamed(FarmerObjectNames(), list);
    // The drops are separate objects numbered from 0: a count of 20 shows "GardenDrop0" to
    // "GardenDrop19".
    for (int n = 0; n < VisibleDropCount(); ++n)
        AppendNamed({"GardenDrop" + std::to_string(n)}, list);
    for (auto& puddle : puddles)
        list.push_back(puddle.get());
    for (Bird& bird : birds.birds)
        list.push_back(&bird);
}

// Draws from the separate set finishedObjects instead of the purchases' looks. There are no auras,
// no barn checks and no hover search, so the hover fields keep their last values.
void Garden::DrawFinishedGarden()
{
    std::vector<GardenObject*> list;
    for (auto& entry : finishedObjects)
        list.push_back(entry.second);
    AppendNamed({"BarnGateOutsideBlue"}, list);
    if (showPeople)
        AppendNamed(PresentPeople(), list);
    AppendNamed(FarmerObjectNames(), list);
    SortByDrawDepth(list);
    DrawList(list, {}, false);
}

void Garden::DrawList(const std::vector<GardenObject*>& list, const std::vector<std::string>& auraNames,
                      bool barnChecks)
{
    for (GardenObject* object : list) {
        object->SetEnabled(true);
        // Compared by name, not by pointer, so an object of the same name from another set also
        // counts as selected.
        const bool selected = std::any_of(editSelection.begin(), editSelection.end(),
                                          [&](const GardenObject* s) { return s->GetName() == object->GetName(); });
        // The editor draws a selected object in place of the normal drawing. With edit mode 0
        // nothing would be drawn for it, which is why the selection has to be emptied when the
        // editor is left.
        if (selected) {
            if (objectEditMode == 2) {
                object->DrawBlink();
            } else if (objectEditMode == 1) {
                object->Draw();
                object->DrawAura(auraClock);
            }
            continue;
        }
        if (barnChecks && barnEffect && barnEffects.IsEffectActive(barnEffect)) {
            if (gameInfo && !gameInfo->getLocalBool("AmbarAppeared", false))
                gameInfo->setLocalBool("AmbarAppeared", true);
            // The lantern's place in the sorted list sets the effect's depth: what comes earlier
            // lies behind it, what comes later covers it.
            if (barnEffect->time > kBarnHandOver && object->GetName() == "Lantern6P1Amer")
                barnEffects.DrawAll();
            // The current list was built without the start objects, so they first show in the next
            // frame.
            if (barnEffect->time > kBarnDone && gameInfo)
                gameInfo->setBool("FirstGameStart", false);
        }
        object->Draw();
        // Drawn straight after its object, so objects nearer to the viewer still cover the aura.
        for (const std::string& name : auraNames)
            if (name == object->GetName())
                object->DrawAura(auraClock);
    }
    // A second pass, so that the effects lie over all objects rather than being covered by those
    // drawn later.
    for (GardenObject* object : list)
        object->DrawEffects();
    if (currentPersons.farmer)
        currentPersons.farmer->DrawDebugInfo();
    if (currentPersons.tom)
        currentPersons.tom->DrawDebugInfo();
}

void Garden::FindHover(const std::vector<GardenObject*>& list)
{
    if (mode == kDesignMode && activePurchase < 0) {
        // True for objects that stand for a purchase not bought yet. The search passes over them
        // and goes on to what lies behind.
        auto unboughtLook = [this](const std::string& name) {
            for (const Purchase& p : purchases)
                if (p.chosenVariant == 0 && !p.variants.empty() &&
                    std::find(p.variants[0].begin(), p.variants[0].end(), name) != p.variants[0].end())
                    return true;
            return false;
        };
        const GardenObject* found = nullptr;
        // The list is in drawing order, so going from its end finds the topmost object under the
        // mouse first.
        for (auto it = list.rbegin(); it != list.rend() && !found; ++it)
            if ((*it)->IsUnderMouse() && !IsPersonName((*it)->GetName()) && !unboughtLook((*it)->GetName()))
                found = *it;
        if (found) {
            SetCursorActive();
            designHoverObject = found->GetName();
            // There is no early end: if the object belongs to the chosen looks of several
            // purchases, the last of them wins.
            for (size_t i = 0; i < purchases.size(); ++i) {
                const Purchase& p = purchases[i];
                if (p.chosenVariant >= 0 && p.chosenVariant < static_cast<int>(p.variants.size())) {
                    const auto& names = p.variants[p.chosenVariant];
                    if (std::find(names.begin(), names.end(), designHoverObject) != names.end())
                        hoverPurchase = static_cast<int>(i);
                }
            }
        } else {
            designHoverObject.clear();
            hoverPurchase = -1;
        }
        // The aura's clock restarts only when the purchase changes; moving between two objects of
        // the same purchase lets it run on.
        if (hoverPurchase != lastHoverPurchase) {
            auraClock = 0.0f;
            lastHoverPurchase = hoverPurchase;
        }
        return;
    }
    // Reached in normal mode, or in design mode with a purchase chosen. A bird under the mouse
    // goes before all objects and leaves hoverObject and hoverPurchase as they were.
    if (birds.AnyUnderMouseFlag()) {
        SetCursorActive();
        return;
    }
    hoverPurchase = -1;
    if (mode == kDesignMode)
        return;
    const GardenObject* found = nullptr;
    for (auto it = list.rbegin(); it != list.rend() && !found; ++it)
        if ((*it)->IsUnderMouse())
            found = *it;
    if (!found) {
        hoverObject.clear();
        return;
    }
    hoverObject = found->GetName();
    const GardenObject* cow = Find("Cow");
    // In heavy rain a highlighted object no longer activates the cursor, except "LittlePeople".
    // Names starting with "Cow" also go by the highlight of the object "Cow", whatever the rain.
    if ((found->IsHighlighted() && (!IsHeavyRain() || hoverObject == "LittlePeople")) ||
        (hoverObject.compare(0, 3, "Cow") == 0 && cow && cow->IsHighlighted()))
        SetCursorActive();
}

void Garden::LoadScreenSaverPictures()
{
    // Set before loading, so a missing picture is logged once and not again in every frame.
    saverPicturesLoaded = true;
    // The frame around the screensaver and its sliding logo.
    static const char* const kFrame[5] = {"SaverFrameBottom", "SaverFrameRight", "SaverFrameTop", "SaverFrameLeft",
                                          "SaverFrameCorner"};
    auto& resources = Core::ResourceManagerImpl::Instance();
    auto picture = [&resources](const std::string& id, bool required) -> Render::Texture* {
        if (resources.HasTexture(id))
            return resources.GetTexture(id);
        if (required)
            Core::LogError(kLogTitle, "the screensaver picture \"" + id + "\" is missing and is not drawn");
        return nullptr;
    };
    for (int i = 0; i < 5; ++i)
        saverFrame[i] = picture(kFrame[i], true);
    saverLogo = picture("SaverLogo", true);
    saverLogo2 = picture("SaverLogo2", false);
    // The logo drops in from above the screen and settles with a small bounce.
    saverSpline.Clear();
    // The keys are vertical offsets: from 300 to 0, back to 20, and to rest at 0.
    for (float key : {300.0f, 0.0f, 20.0f, 0.0f})
        saverSpline.addKey(key);
    saverSpline.CalculateGradient(false);
}

void Garden::DrawScreenSaverFrame()
{
    if (!saverPicturesLoaded)
        LoadScreenSaverPictures();
    // Matched by index with kFrame in LoadScreenSaverPictures, so both arrays must keep the same
    // order. The corner comes last and is drawn over the sides.
    static const IPoint kFramePoints[5] = {IPoint(0, 0), IPoint(996, 0), IPoint(28, 741), IPoint(28, 0),
                                           IPoint(0, 587)};
    for (int i = 0; i < 5; ++i)
        if (saverFrame[i])
            saverFrame[i]->Draw(kFramePoints[i].x, kFramePoints[i].y);
    if (saverClock > 0.0f) {
        const float value = saverSpline.getGlobalFrame(saverClock);
        // Both logos share the offset through the matrix; popping it keeps the bars drawn
        // afterwards in place.
        Render::device->PushMatrix();
        Render::device->Translate(math::Vector3(0.0f, value, 0.0f));
        if (saverLogo)
            saverLogo->Draw(845, 0);
        if (saverLogo2)
            saverLogo2->Draw(0, 0);
        Render::device->PopMatrix();
    }
    DrawWideScreenBars();
}
