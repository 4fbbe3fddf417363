// The hall's drawing: which objects each frame shows, their depth order,
// the object under the mouse and the glow of highlighted purchase objects,
// the quake's shaking, the screensaver frame, the object editor's overlay,
// the hall's picture for the newspaper, and the hall's answers to queries.
#include "Hall/Hall.h"

#include <algorithm>

#include "App/GameInfo.h"
#include "Core/CursorHandler.h"
#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "Garden/SceneEditing.h"
#include "Garden/SceneUtility.h"
#include "Interface/WideScreen.h"
#include "People/LittlePeople.h"
#include "People/Tom.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Hall/GardenPalka.h"
#include "Hall/HallAdReward.h"
#include "Scene/DrawDepth.h"
#include "Scene/GardenKost.h"
#include "math/Random.h"

namespace {

const char* const kLogTitle = "Hall";

// These names get no glow when their purchase is lit as a whole. The match is exact, and "Dog" is
// not among them, unlike in the helper of the same name in HallDesign.cpp.
bool IsAnimal(const std::string& name)
{
    return name == "Cow" || name == "Chicken1" || name == "Chicken2" || name == "Chicken3";
}

// Without a gameInfo every flag reads false, so the scene falls back to "Outdoor" and leaves out
// the people who depend on a flag.
bool LocalFlag(const char* name)
{
    return gameInfo && gameInfo->getLocalBool(name, false);
}

// The draw lists stay short (a few dozen objects) and a stable exchange
// sort keeps the file order of objects that compare equal.
void BubbleSort(std::vector<GardenObject*>& list, bool tieRule)
{
    // Writing the bound as pass + 1 keeps it right for an empty list, where size() - 1 would wrap
    // round to a huge unsigned number.
    for (std::size_t pass = 0; pass + 1 < list.size(); ++pass)
        for (std::size_t j = 0; j + 1 < list.size() - pass; ++j)
            if (DrawsBefore(list[j + 1], list[j], tieRule))
                std::swap(list[j], list[j + 1]);
}

void TellCursorActive()
{
    if (Core::CursorHandler* handler = GUI::Widget::cursorHandler())
        handler->SetActive();
}

void DrawYBoundLine(const GardenObject* object)
{
    const IRect rect = object->GetRect();
    // The bound is stored relative to the object's top-left rectangle corner, so the rectangle's y
    // is added to get a screen height.
    const float at = static_cast<float>(rect.y) + object->GetYBound();
    Render::PushColor(Color(0, 0, 255, 255));
    Render::DrawLine(FPoint(0.0f, at), FPoint(static_cast<float>(Render::device->GetWidth()), at));
    Render::PopColor();
}

} // namespace

// Picks the look to show: the previewed one for the active purchase, otherwise the chosen one. An
// objectIndex of -1 asks for the purchase as a whole and skips the test for a single selected
// object.
int Hall::PreviewedVariant(int index, int chosen, int objectIndex) const
{
    if (index != _activePurchase || !_variantPreview)
        return chosen;
    // With object 3 selected and look 2 previewed, object 3 gets 2 while object 4 keeps the look
    // passed in as chosen.
    if (objectIndex >= 0 && _selectedRef.IsValid() && objectIndex != _selectedRef.index)
        return chosen;
    return _previewVariant;
}

// Lists the object names that the purchases show now, in purchase order. A bought purchase with an
// entry in _objectVariants mixes looks object by object; the others show one whole look.
std::vector<Hall::ShownObject> Hall::ShownPurchaseObjects(bool stopAtUnvisible) const
{
    std::vector<ShownObject> shown;
    for (std::size_t n = 0; n < _purchases.size(); ++n) {
        const HallPurchase& purchase = _purchases[n];
        const int i = static_cast<int>(n);
        const int variantCount = static_cast<int>(purchase.variants.size());
        auto entry = _objectVariants.find(purchase.name);
        // The per-object list counts only after buying. Until then the purchase shows its look 0,
        // or the previewed look, as a whole.
        if (entry != _objectVariants.end() && purchase.chosenVariant > 0) {
            for (const IPoint& pair : entry->second) {
                // In each pair x is the look and y the object's place in that look's names, so the
                // pair (2, 1) shows variants[2][1].
                const int v = PreviewedVariant(i, pair.x, pair.y);
                if (v < 0 || v >= variantCount)
                    continue;
                const std::vector<std::string>& names = purchase.variants[static_cast<std::size_t>(v)];
                if (pair.y < 0 || pair.y >= static_cast<int>(names.size()))
                    continue;
                const std::string& name = names[static_cast<std::size_t>(pair.y)];
                // This ends the current purchase's list only; the purchases after it are still
                // gone through.
                if (stopAtUnvisible && name == "Unvisible")
                    break;
                ShownObject object;
                object.name = name;
                object.withChildren = true;
                // With a design hover set, only the object at that index glows, and only in the
                // active or hovered purchase. Without one, every object of the active purchase
                // glows.
                object.highlighted = _designHoverRef.IsValid()
                                         ? pair.y == _designHoverRef.index &&
                                               (i == _activePurchase || i == _designHoverPurchase)
                                         : i == _activePurchase;
                shown.push_back(object);
            }
            continue;
        }
        const int v = PreviewedVariant(i, purchase.chosenVariant, -1);
        if (v < 0 || v >= variantCount)
            continue;
        for (const std::string& name : purchase.variants[static_cast<std::size_t>(v)]) {
            ShownObject object;
            object.name = name;
            // Look 0 never glows, because v must be above 0: an unbought purchase lights up only
            // while a bought look is previewed on it.
            object.highlighted = (i == _activePurchase || i == _designHoverPurchase) && v > 0 && !IsAnimal(name);
            shown.push_back(object);
        }
    }
    return shown;
}

void Hall::Draw()
{
    // The shake fades as _quakeTime runs down, since both the turn and the shift are scaled by it.
    // At 5 the turn is 0.5 times the sign and the shift reaches up to 10 each way.
    if (_quakeTime > 0.0f) {
        Render::device->PushMatrix();
        const float sign = static_cast<float>(RandomBetween(-1, 1));
        const math::Vector3 centre(Render::device->GetWidth() / 2.0f, Render::device->GetHeight() / 2.0f, 0.0f);
        // Moving to the screen's centre, turning and moving back makes the picture turn about its
        // middle instead of the origin.
        Render::device->Translate(centre);
        Render::device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), _quakeTime / 10.0f * sign);
        Render::device->Translate(math::Vector3(-centre.x, -centre.y, 0.0f));
        _shakeOffset = math::Vector3(RandomFloat(-2.0f, 2.0f) * _quakeTime, RandomFloat(-2.0f, 2.0f) * _quakeTime, 0.0f);
        Render::device->Translate(_shakeOffset);
        DrawScene();
        _effects.DrawAll();
        // The matrix is restored here, so the editor overlay, the ad reward and the screensaver
        // frame below stay still during a quake.
        Render::device->PopMatrix();
    } else {
        DrawScene();
    }
    if (_mode == kVevezMode)
        _vevezField.DrawEditedItem();
    if (_editorMode != 0)
        DrawEditorOverlay();
    _adReward->Draw();
    if (gameInfo && gameInfo->IsScreenSaver()) {
        if (_leftPanel)
            _leftPanel->DrawAt(IPoint(0, 0));
        if (_rightPanel)
            _rightPanel->DrawAt(IPoint(996, 0));
        if (_topPanel)
            _topPanel->DrawAt(IPoint(28, 741));
        if (_bottomPanel)
            _bottomPanel->DrawAt(IPoint(28, 0));
        if (_logo)
            _logo->DrawAt(IPoint(0, 527));
        if (_logoTime > 0.0f) {
            Render::device->PushMatrix();
            // The slide gives only a vertical offset for the current _logoTime; the pushed matrix
            // keeps it to the publisher's logo.
            Render::device->Translate(math::Vector3(0.0f, _logoSlide.getGlobalFrame(_logoTime), 0.0f));
            if (_publisherLogo)
                _publisherLogo->DrawAt(IPoint(845, 5));
            Render::device->PopMatrix();
        }
        DrawWideScreenBars();
    }
}

// Builds this frame's object list from scratch, sorts it by depth, finds the hovered object, then
// draws. The list order at the end is the drawing order, so the last object lies on top.
void Hall::DrawScene()
{
    // Everything is switched off first and only listed objects are switched on again below, so an
    // object that drops out of the list does not stay enabled.
    for (auto& entry : _objects)
        entry.second->SetEnabled(false);

    std::vector<GardenObject*> list;
    std::vector<std::string> highlightedNames;
    auto add = [this, &list](const std::string& name) {
        if (GardenObject* object = FindObject(name))
            list.push_back(object);
    };
    add("Ground_old");
    add(LocalFlag("GameFinished") ? "Outdoor2" : "Outdoor");
    if (_mode == kVevezMode)
        _vevezField.CollectDrawItems(list);
    const std::vector<ShownObject> shown = ShownPurchaseObjects(false);
    for (std::size_t n = 0; n < shown.size(); ++n) {
        GardenObject* object = FindObject(shown[n].name);
        if (!object)
            continue;
        list.push_back(object);
        if (shown[n].highlighted)
            highlightedNames.push_back(shown[n].name);
        // Children are added only for purchases designed object by object; they join the same
        // depth sort as their parent.
        if (shown[n].withChildren)
            object->InsertChildrenInto(list);
    }
    if (LocalFlag("ActiveJoe"))
        add("LittlePeople");
    if (LocalFlag("ActiveTom"))
        add("Tom");
    if (LocalFlag("ActiveLinda"))
        add("Linda");
    for (const char* name : {"Phone", "Surrealism", "PaintBox", "Grammophone"})
        add(name);
    // The farmer answers with one string of object names; it is split at spaces, tabs and
    // punctuation, and names that match no object are dropped by add.
    if (GardenObject* farmer = FindObject("LittlePeople")) {
        std::vector<std::string> carried;
        SplitByAnyOf(farmer->Query(Message("GetYourObjects")).getData(), carried, " /\t:,()");
        for (const std::string& name : carried)
            add(name);
    }
    add("Ball");
    if (IsMainPersonVisible()) {
        if (_stick)
            list.push_back(_stick);
        if (_bone)
            list.push_back(_bone);
    }

    if (list.size() > 1)
        BubbleSort(list, true);

    _hoverName.clear();
    // The search runs from the end because later objects cover earlier ones: the first match is
    // the topmost highlighted object under the mouse.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if ((*it)->IsUnderMouse() && (*it)->IsHighlighted()) {
            _hoverName = (*it)->name;
            TellCursorActive();
            break;
        }
    }

    for (GardenObject* object : list) {
        object->SetEnabled(true);
        // Objects selected in the editor are drawn here in place of the normal way, blinking in
        // mode 2 and with a glow in mode 1. The continue keeps them from being drawn twice.
        const bool selected =
            _editorMode != 0 && std::find(_editorSelection.begin(), _editorSelection.end(), object) != _editorSelection.end();
        if (selected) {
            if (_editorMode == 2) {
                object->DrawBlink();
            } else {
                object->Draw();
                object->DrawAura(_auraTime);
            }
            continue;
        }
        object->Draw();
        // The glow is matched by name and drawn right after its object, so objects later in the
        // order can still cover it.
        for (const std::string& name : highlightedNames)
            if (name == object->name)
                object->DrawAura(_auraTime);
    }
    // Effects need a pass of their own: drawn inside the loop above, they would be covered by
    // objects that come later.
    for (GardenObject* object : list)
        object->DrawEffects();
    if (hallFarmer)
        hallFarmer->DrawDebugInfo();
    if (hallTom)
        hallTom->DrawDebugInfo();
    _drawList = list;
    // Hovering for a design runs only while no purchase is active, so an open purchase keeps the
    // hover reference that was set when it was chosen.
    if (_mode == kDesignMode && _activePurchase == -1)
        DesignHover(list);
}

// Finds the topmost object under the mouse that can be designed, then the bought purchase it
// belongs to. It needs the list in drawing order, as DrawScene passes it.
void Hall::DesignHover(const std::vector<GardenObject*>& sorted)
{
    // Tells whether a name belongs to look 0 of a purchase not bought yet. Such objects are passed
    // over, so the mouse reaches whatever lies behind them.
    auto isUnboughtLook = [this](const std::string& name) {
        for (const HallPurchase& purchase : _purchases)
            if (purchase.chosenVariant == 0 && !purchase.variants.empty() &&
                std::find(purchase.variants[0].begin(), purchase.variants[0].end(), name) != purchase.variants[0].end())
                return true;
        return false;
    };
    const GardenObject* hovered = nullptr;
    for (auto it = sorted.rbegin(); it != sorted.rend() && !hovered; ++it) {
        const std::string& name = (*it)->name;
        if ((*it)->IsUnderMouse() && name != "LittlePeople" && name != "Radur" && name != "Dog" &&
            !isUnboughtLook(name))
            hovered = *it;
    }
    if (!hovered) {
        _designHoverName.clear();
        _designHoverPurchase = -1;
        _designHoverRef.Reset();
    } else {
        TellCursorActive();
        _designHoverName = hovered->name;
        for (std::size_t n = 0; n < _purchases.size(); ++n) {
            const HallPurchase& purchase = _purchases[n];
            if (purchase.chosenVariant <= 0)
                continue;
            auto entry = _objectVariants.find(purchase.name);
            if (entry != _objectVariants.end()) {
                // While an object is selected, purchases designed object by object take no new
                // hover; those with one whole look still do.
                if (_selectedRef.IsValid())
                    continue;
                for (const IPoint& pair : entry->second) {
                    if (pair.x < 0 || pair.x >= static_cast<int>(purchase.variants.size()))
                        continue;
                    const std::vector<std::string>& names = purchase.variants[static_cast<std::size_t>(pair.x)];
                    if (pair.y >= 0 && pair.y < static_cast<int>(names.size()) &&
                        names[static_cast<std::size_t>(pair.y)] == _designHoverName) {
                        _designHoverPurchase = static_cast<int>(n);
                        // The reference keeps both numbers of the pair, so ShownPurchaseObjects
                        // can light this one object by its index.
                        _designHoverRef.variant = pair.x;
                        _designHoverRef.index = pair.y;
                    }
                }
                continue;
            }
            if (purchase.chosenVariant < static_cast<int>(purchase.variants.size())) {
                const std::vector<std::string>& names =
                    purchase.variants[static_cast<std::size_t>(purchase.chosenVariant)];
                if (std::find(names.begin(), names.end(), _designHoverName) != names.end()) {
                    _designHoverPurchase = static_cast<int>(n);
                    // A purchase with one whole look has no single object to point at; with the
                    // reference cleared, all its objects glow except the animals.
                    _designHoverRef.Reset();
                }
            }
        }
    }
    // The glow's time starts again only when the hovered purchase changes; resetting it every
    // frame would hold the glow at its first moment.
    if (_designHoverPurchase != _lastDesignHoverPurchase) {
        _auraTime = 0.0f;
        _lastDesignHoverPurchase = _designHoverPurchase;
    }
}

// Sets the enabled state without drawing, from the chosen looks alone: a preview does not count
// here. ReloadPurchaseFile calls it last, when purchases, progress and positions have been read.
void Hall::RefreshEnabledObjects()
{
    for (auto& entry : _objects) {
        entry.second->SetEnabled(false);
        entry.second->AcceptMessage(Message("triggerSet"));
    }
    auto enable = [this](const std::string& name) {
        if (GardenObject* object = FindObject(name))
            object->SetEnabled(true);
    };
    for (const HallPurchase& purchase : _purchases)
        if (purchase.chosenVariant >= 0 && purchase.chosenVariant < static_cast<int>(purchase.variants.size()))
            for (const std::string& name : purchase.variants[static_cast<std::size_t>(purchase.chosenVariant)])
                enable(name);
    if (LocalFlag("ActiveJoe"))
        enable("LittlePeople");
    if (LocalFlag("ActiveTom"))
        enable("Tom");
    if (LocalFlag("ActiveLinda"))
        enable("Linda");
    if (_bone && IsMainPersonVisible())
        _bone->SetEnabled(true);
    if (GardenObject* farmer = FindObject("LittlePeople")) {
        std::vector<std::string> carried;
        SplitByAnyOf(farmer->Query(Message("GetYourObjects")).getData(), carried, " /\t:,()");
        for (const std::string& name : carried)
            enable(name);
    }
}

void Hall::DrawEditorOverlay()
{
    const int h = Render::device->GetHeight();
    Render::SetCurrentFont("arial");
    Render::PrintStringAt(50, 580, "EDITOR MODE", 1.0f, 0, false, false);
    if (!_editorSelection.empty()) {
        for (const GardenObject* object : _editorSelection) {
            const IRect rect = object->GetRect();
            DrawEditorOutline(rect);
            DrawYBoundLine(object);
            const float px = rect.x + object->GetPivotX();
            const float py = rect.y + object->GetPivotY();
            Render::PushColor(Color(255, 0, 0, 255));
            // Marks the pivot with a red cross, which sits at the rectangle's corner plus the
            // pivot's offset.
            Render::DrawLine(FPoint(px, py - 5.0f), FPoint(px, py + 5.0f));
            Render::DrawLine(FPoint(px - 5.0f, py - 1.0f), FPoint(px + 5.0f, py - 1.0f));
            Render::PopColor();
        }
        const GardenObject* first = _editorSelection.front();
        const bool showAura = _editorMode == 1 && first->auraTexture;
        // The text describes only the first selected object, though all of them are outlined; the
        // glow's texture is named only in mode 1.
        DrawEditedObjectInfo(*first, h, _lastMousePos, showAura ? &first->auraTextureId : nullptr);
    }
    if (_editorHoverObject) {
        Render::PushColor(Color(0, 255, 0, 200));
        DrawEditorOutline(_editorHoverObject->GetRect());
        // The green is dropped before the next call because DrawYBoundLine pushes its own blue.
        Render::PopColor();
        DrawYBoundLine(_editorHoverObject);
    }
}

// Draws a still picture of the ground and the purchases, without people, glow or effects. The
// objects stay enabled afterwards until DrawScene or RefreshEnabledObjects sets them again.
void Hall::DrawPurchasePicture()
{
    std::vector<GardenObject*> list;
    auto add = [this, &list](const std::string& name) {
        if (GardenObject* object = FindObject(name)) {
            list.push_back(object);
            object->InsertChildrenInto(list);
        }
    };
    add("Ground_old");
    add(LocalFlag("GameFinished") ? "Outdoor2" : "Outdoor");
    // Passing true ends a purchase's per-object list at "Unvisible", and add brings in the
    // children of every object, not just the individually designed ones.
    for (const ShownObject& shown : ShownPurchaseObjects(true))
        add(shown.name);
    BubbleSort(list, false);
    for (GardenObject* object : list) {
        object->SetEnabled(true);
        object->Draw();
    }
}
