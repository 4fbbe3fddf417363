// The hall's mouse: a click on a person, an animal, a fitting or a purchase
// with its report to the game's scripts and the click sound, the release and
// the mouse-over test, the reward button's share, the object editor's press
// and drag, and the screensaver's way out.
#include "Hall/Hall.h"

#include <algorithm>

#include "App/GameInfo.h"
#include "App/PersonSet.h"
#include "Core/Application.h"
#include "Core/InputState.h"
#include "Core/MessageManager.h"
#include "Core/ScriptCall.h"
#include "Hall/HallAdReward.h"
#include "Menus/MyCursor.h"
#include "People/LittlePeople.h"

namespace {

// A click whose sound the object makes itself.
const char* const kNoSound = "NoPlaySample";
// Squared pixels per second of idle time beyond which a move in screensaver
// mode counts as the user's.
constexpr float kSaverMoveLimit = 70000.0f;

bool InScreenSaver()
{
    return gameInfo && gameInfo->IsScreenSaver();
}

} // namespace

void Hall::EndScreenSaver()
{
    // A preview started from the game goes back to it; the system's
    // screensaver ends the program.
    if (gameInfo && gameInfo->getBool("ScreensaverFromGame"))
        Core::messageManager.putMessage(Message("ExitScreenSaverPreview"));
    else if (Core::application)
        Core::application->DestroyWindow();
}

// Outside the vevez game a press goes to HandleClick, or in the editor to saving (right button) or
// EditorPress. In the vevez game the persons get it first, then the field, and HandleClick only if
// the field did not take it. True is returned only for a press the field took; that one, and one
// during the quake, do not reach the reward button.
bool Hall::MouseDown(IPoint point)
{
    if (_editorMode == 0) {
        // The vevez mode is left out here because it calls HandleClick itself further down;
        // otherwise one press would be handled twice.
        if (_mode != kVevezMode)
            HandleClick(point);
    } else if (Core::inputState.IsRightButtonDown()) {
        SavePurchases();
    } else {
        EditorPress(point);
    }
    if (_mode == kVevezMode) {
        // The quake shakes the picture: no press counts meanwhile.
        if (_quakeTime > 0.0f || _quakePause > 0.0f)
            return false;
        for (const char* person : {"LittlePeople", "Dog", "Tom", "Linda"})
            if (GardenObject* p = FindObject(person))
                p->MouseDown(point);
        if (_vevezField.MouseDown(point))
            return true;
        HandleClick(point);
    }
    _adReward->MouseDown(point);
    return false;
}

void Hall::HandleClick(const IPoint& point)
{
    if (_mouseBlocked)
        return;
    if (_mode == kDesignMode) {
        // A press beside the designs keeps the earlier choice. In this mode nothing below is
        // reached, so there is neither a report nor a sound.
        if (_designHoverRef.IsValid())
            _selectedRef = _designHoverRef;
        return;
    }
    // The main person is given the press first: a phone dialog of his takes
    // the click.
    if (_mode != kVevezMode && currentPersons.farmer) {
        currentPersons.farmer->SceneMouseDown(point);
        if (currentPersons.farmer->IsInPhoneDialog())
            return;
    }
    bool person = false;
    std::string sound;
    GardenObject* hovered = FindObject(_hoverName);
    if (_hoverName == "LittlePeople") {
        // The press is held back while the quake runs or pauses, but it still counts as one on a
        // person, so no click sound is asked for.
        if (hovered && _quakeTime <= 0.0f && _quakePause <= 0.0f)
            hovered->MouseDown(point);
        person = true;
    } else if (_hoverName == "Tom" || _hoverName == "Linda") {
        if (hovered)
            hovered->MouseDown(point);
        person = true;
    } else if (_hoverName.compare(0, 7, "Chicken") == 0) {
        // The prefix test lets every hen in: "Chicken1" and "Chicken3" are both reported as
        // "Chicken", while the report's "nameObject" still tells which one it was.
        if (hovered)
            hovered->MouseDown(point);
        person = true;
        ReportClick("Chicken", 1);
    } else if (_hoverName == "Cow" || _hoverName == "Dog") {
        if (hovered)
            hovered->MouseDown(point);
        person = true;
        ReportClick(_hoverName, 1);
    } else if (_hoverName == "Phone" || _hoverName == "Grammophone" || _hoverName == "PaintBox") {
        if (hovered)
            hovered->MouseDown(point);
        ReportClick(_hoverName, 1);
    } else if (!_hoverName.empty()) {
        ClickPurchase(point, sound);
    }
    // Persons and animals skip the sound check. All other clicks that get this far make it, even
    // with nothing hovered, and pass the sound as ClickPurchase left it.
    if (!person)
        ScriptCall("CheckSound", sound);
}

// Finds the first purchase that shows the hovered object, passes the press on, chooses the sound
// and reports the click. If no purchase shows the object, nothing is reported and the sound is
// left as it came.
void Hall::ClickPurchase(const IPoint& point, std::string& sound)
{
    for (const HallPurchase& purchase : _purchases) {
        const int variantCount = static_cast<int>(purchase.variants.size());
        // Gives the name at a place in a variant, or an empty string when either number is out of
        // range, so that stored pairs need no check of their own.
        auto shows = [&](int variant, int index) {
            if (variant < 0 || variant >= variantCount)
                return std::string();
            const std::vector<std::string>& names = purchase.variants[static_cast<std::size_t>(variant)];
            return index >= 0 && index < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(index)]
                                                                          : std::string();
        };
        int progress = -1;
        auto entry = _objectVariants.find(purchase.name);
        // Such a purchase mixes objects of several variants: a pair holds the variant in x and the
        // place within it in y, so (2, 0) means the first object of variant 2. Other purchases
        // show all the names of their chosen variant.
        if (entry != _objectVariants.end() && purchase.chosenVariant > 0) {
            const std::vector<IPoint>& pairs = entry->second;
            auto clicked = std::find_if(pairs.begin(), pairs.end(),
                                        [&](const IPoint& pair) { return shows(pair.x, pair.y) == _hoverName; });
            if (clicked == pairs.end())
                continue;
            // Reports the variant of the clicked object, which in a mixed look can differ from the
            // purchase's chosenVariant.
            progress = clicked->x;
            // The press is offered to the look's objects in the order of the pairs until one takes
            // it, so it may be taken by another object than the hovered one.
            for (const IPoint& pair : pairs)
                if (GardenObject* object = FindObject(shows(pair.x, pair.y)))
                    if (object->MouseDown(point))
                        break;
        } else {
            if (purchase.chosenVariant < 0 || purchase.chosenVariant >= variantCount)
                continue;
            const std::vector<std::string>& names = purchase.variants[static_cast<std::size_t>(purchase.chosenVariant)];
            if (std::find(names.begin(), names.end(), _hoverName) == names.end())
                continue;
            progress = purchase.chosenVariant;
            if (GardenObject* object = FindObject(_hoverName))
                object->MouseDown(point);
        }
        const GardenObject* object = FindObject(_hoverName);
        // Asked after the press has been handled, so the answer reflects what the press changed in
        // the object.
        sound = object && object->IsClickSoundEnabled() ? purchase.name : kNoSound;
        ReportClick(purchase.name, progress);
        return;
    }
}

void Hall::ReportClick(const std::string& name, int progress)
{
    // Leaves before the timer is reset too, so clicks in the vevez game do not shorten the time
    // given in the next report.
    if (_mode == kVevezMode)
        return;
    Message report("StartAction");
    report.getVariables().setString("name", name);
    report.getVariables().setInt("progress", progress);
    report.getVariables().setString("nameObject", _hoverName);
    report.getVariables().setFloat("TimeFromLastClick", _timeSinceClick);
    ScriptCall("ClickOnObject", report);
    // Reset after the report is sent, which carries the time since the click reported before it.
    _timeSinceClick = 0.0f;
}

void Hall::MouseUp(IPoint point)
{
    if (InScreenSaver())
        EndScreenSaver();
    _editorDragging = false;
    if (_mode == kVevezMode) {
        _vevezField.MouseUp(point);
        for (const char* person : {"Dog", "LittlePeople", "Tom", "Linda"})
            if (GardenObject* p = FindObject(person))
                p->MouseUp(point);
    } else if (_editorMode == 0) {
        ObjectsMouseUp(point);
    }
    _adReward->MouseUp(point);
}

void Hall::ObjectsMouseUp(const IPoint& point)
{
    bool highlighted = false;
    for (auto& entry : _objects) {
        if (!entry.second->IsEnabled())
            continue;
        entry.second->MouseUp(point);
        // Read after the object's own release, which may change it. The short circuit skips only
        // this question, so each enabled object still gets its MouseUp.
        highlighted = highlighted || entry.second->IsHighlighted();
    }
    if (highlighted && myCursor)
        myCursor->SetActive();
}

void Hall::MouseMove(IPoint point)
{
    if (InScreenSaver()) {
        const float dx = static_cast<float>(point.x - _lastMousePos.x);
        const float dy = static_cast<float>(point.y - _lastMousePos.y);
        // A move of 30 by 40 pixels is 2500 squared; after 0.02 seconds of idle time that makes
        // 125000 and ends the screensaver, after 0.1 seconds 25000 and does not. The first test
        // skips moves with no earlier position to the right of 0, the second avoids dividing by
        // almost nothing.
        if (_lastMousePos.x > 0 && _idleTime > 0.00001f && (dx * dx + dy * dy) / _idleTime > kSaverMoveLimit)
            EndScreenSaver();
        _idleTime = 0.0f;
        _lastMousePos = point;
        return;
    }
    if (_mode == kVevezMode) {
        _vevezField.MouseMove(point);
        for (const char* person : {"Dog", "LittlePeople", "Tom", "Linda"})
            if (GardenObject* p = FindObject(person))
                p->MouseMove(point);
    } else if (_editorMode == 0) {
        ObjectsMouseMove(point);
    } else if (!_editorDragging) {
        EditorHover(point);
    } else {
        // The step is measured from the last position, which is updated only after the objects
        // have moved. EditorPress sets it as well, so a drag starts from the press.
        const IPoint by(point.x - _lastMousePos.x, point.y - _lastMousePos.y);
        for (GardenObject* object : _editorSelection)
            object->Move(static_cast<float>(by.x), static_cast<float>(by.y));
    }
    _idleTime = 0.0f;
    _lastMousePos = point;
    _adReward->MouseMove(point, nullptr);
}

void Hall::ObjectsMouseMove(const IPoint& point)
{
    // While a bird is under the mouse the objects are not told of the move, so their hover state
    // stays as the last move left it.
    if (_birds.AnyUnderMouse(point))
        return;
    for (auto& entry : _objects)
        if (entry.second->IsEnabled())
            entry.second->MouseMove(point);
}

void Hall::MouseWheel(int steps)
{
    if (_mode == kVevezMode)
        _vevezField.MouseWheel(steps);
}
