// The garden's mouse: the click on an object, a purchase or a person with
// the click sound the script plays, the persons' reaction to it, the
// release and the mouse-over test, and the screensaver's way out.
#include "Garden/Garden.h"

#include <algorithm>

#include "App/GameInfo.h"
#include "App/PersonSet.h"
#include "Core/Log.h"
#include "Core/MessageManager.h"
#include "Core/ScriptCall.h"
#include "Core/TextFunctions.h"
#include "Menus/MyCursor.h"
#include "People/Dog.h"
#include "People/LittlePeople.h"
#include "People/Tom.h"
#include "math/Random.h"

namespace {

// The purchase number that StartAction checks before it sends the dog after the ball.
constexpr int kKennel = 4;
// A click whose sound the object or person makes itself.
const char* const kNoSound = "NoPlaySample";
// Squared pixels per second of idle time beyond which a move in screensaver
// mode counts as the user's: 300 pixels within a second, not 200.
constexpr float kSaverMoveLimit = 70000.0f;

using Core::StartsWith;

bool InScreenSaver()
{
    // Without gameInfo the garden counts as being in normal use.
    return gameInfo && gameInfo->IsScreenSaver();
}

void ShowPressedCursor()
{
    if (myCursor)
        myCursor->SetPressed();
}

void CloseSaver(const std::string& why)
{
    // This only asks for the window to be closed and changes no state of its own, so a further
    // mouse event may ask again while IsScreenSaver still holds.
    Core::globalLog.Error(why);
    Core::messageManager.putMessage(Message("CloseWindow"));
}

} // namespace

bool Garden::MouseDown(IPoint point)
{
    // The editors come first and swallow the press, the point editor before the object editor.
    // True is returned only when the vevez field takes the press; a click handled by the garden
    // itself still answers false.
    if (pointEditMode != 0) {
        PointEditorPress(point);
        return false;
    }
    if (objectEditMode != 0) {
        ObjectEditorPress(point);
        return false;
    }
    if (mode != kVevezMode) {
        ClickObject(point);
        return false;
    }
    // The persons get the press whether or not the field takes it afterwards. Only a press that
    // the field refuses goes on to ClickObject.
    for (const char* person : {"Dog", "LittlePeople", "Tom", "Linda"})
        if (GardenObject* p = Find(person))
            p->MouseDown(point);
    if (vevezField.MouseDown(point))
        return true;
    ClickObject(point);
    return false;
}

void Garden::MouseDoubleClick(IPoint) {}

void Garden::ClickObject(const IPoint& point)
{
    // In design mode a click starts no action and plays no sound from here.
    if (mode == kDesignMode)
        return;
    const bool vevez = mode == kVevezMode;
    if (!vevez) {
        if (currentPersons.farmer) {
            currentPersons.farmer->SceneMouseDown(point);
            // The phone dialog's buttons took the press.
            if (currentPersons.farmer->IsInPhoneDialog())
                return;
        }
        // A bird that takes the press ends the click: no purchase reacts and CheckSound is not
        // called.
        if (birds.MouseDown(point)) {
            ShowPressedCursor();
            return;
        }
    }
    std::string sound;
    if (StartsWith(hoverObject, "Megatree")) {
        sound = "Megatree";
    } else {
        if (!hoverObject.empty()) {
            for (const Purchase& purchase : purchases) {
                // A purchase without a valid choice, such as -1, is skipped before the value is
                // used as an index.
                const int chosen = purchase.chosenVariant;
                if (chosen < 0 || chosen >= static_cast<int>(purchase.variants.size()))
                    continue;
                const std::vector<std::string>& names = purchase.variants[chosen];
                GardenObject* hovered = Find(hoverObject);
                if (!hovered || std::find(names.begin(), names.end(), hoverObject) == names.end())
                    continue;
                // The purchase's name doubles as the name of its sound, unless the hovered object
                // has its click sound switched off.
                sound = hovered->IsClickSoundEnabled() ? purchase.name : kNoSound;
                // The press is offered to the variant's objects in order until one takes it. The
                // inner break leaves only that loop; the one after StartAction ends the search
                // through the purchases.
                if (hovered->IsHighlighted()) {
                    for (const std::string& name : names)
                        if (GardenObject* object = Find(name))
                            if (object->MouseDown(point))
                                break;
                    StartAction(purchase.name, chosen, point);
                    break;
                }
                // Reached only when the hovered part is not highlighted: the cow may still take
                // the press, and then the purchase's sound is dropped.
                if (purchase.name == "Cowhouse")
                    if (GardenObject* cow = Find("Cow"))
                        if (cow->MouseDown(point))
                            sound = kNoSound;
            }
        }
        if (!hoverObject.empty() && !vevez) {
            if (hoverObject == "Ball") {
                sound = kNoSound;
                StartAction("Ball", 1, point);
            }
            // During rain a press on the store or the bower is also passed to the farmer and Tom.
            // It does not change the sound chosen above.
            if (rainRunning && (StartsWith(hoverObject, "Store") || StartsWith(hoverObject, "Bower")))
                for (const char* person : {"LittlePeople", "Tom"})
                    if (GardenObject* p = Find(person))
                        p->MouseDown(point);
            if (hoverObject == "LittlePeople" || hoverObject == "Tom" || hoverObject == "Linda") {
                if (GardenObject* p = Find(hoverObject))
                    p->MouseDown(point);
                sound = kNoSound;
            } else if (hoverObject == "Dog") {
                sound = kNoSound;
            }
        }
        // With nothing under the mouse, every enabled object is offered the press and none of them
        // ends the loop.
        if (hoverObject.empty() && !vevez)
            for (auto& entry : objects)
                if (entry.second->IsEnabled())
                    entry.second->MouseDown(point);
    }
    // The comparison is by text, since sound is a std::string. A click that chose no sound still
    // calls the script, with an empty name.
    if (sound != kNoSound)
        ScriptCall("CheckSound", sound);
}

void Garden::StartAction(const std::string& name, int, const IPoint&)
{
    // ClickObject can reach this call in vevez mode through a highlighted purchase, so the mode is
    // tested here as well.
    if (mode == kVevezMode)
        return;
    // One draw serves both the coop and the sprinkler below.
    const int r = RandomBetween(0, 3);
    std::string action = name;
    // The click cuts short what the dog or Tom is doing (finished now, not
    // at the end of the step) so that the new play starts at once.
    if (name == "Ball" && UniformVariant(kKennel) > 0) {
        // With a kennel the ball belongs to the dog and the farmer is not told, even if no dog is
        // there. Without a kennel the call falls through and the farmer gets the action "Ball".
        if (Dog* dog = currentPersons.dog) {
            dog->FastFinishCurrentBehaviuor(true);
            dog->RunPlayBall(2.0f);
        }
        ShowPressedCursor();
        return;
    }
    // The house covers several objects, so the hovered one narrows the action; any other part
    // stays "House".
    if (name == "House") {
        if (StartsWith(hoverObject, "Phone"))
            action = "Phone";
        else if (hoverObject == "Kreslo")
            action = "Kreslo";
    }
    if (name == "Coop") {
        // A draw of 0 over a hen sends the farmer the action "Chicken". A draw of 1 gives the play
        // to Tom and returns, so the farmer stays out of it. In the other cases the farmer gets
        // "Coop".
        if (r == 0 && StartsWith(hoverObject, "Chicken")) {
            action = "Chicken";
        } else if (r == 1) {
            if (Tom* tom = currentPersons.tom) {
                tom->FastFinishCurrentBehaviuor(true);
                tom->RunCatchChicken("", 2.0f);
            }
            ShowPressedCursor();
            return;
        }
    }
    // Tom joins in here without a return, so the farmer gets the sprinkler action too.
    if (name == "Sprinkler" && r == 1)
        if (PeopleParent* tom = CurrentPeople("Tom"))
            tom->AcceptMessage(Message("StartAction", "Sprinkler"));
    if (GardenObject* farmer = Find("LittlePeople")) {
        Message start("StartAction");
        start.getVariables().setString("name", action);
        start.getVariables().setString("nameObject", hoverObject);
        farmer->AcceptMessage(start);
    }
    Core::globalLog.WriteColored("ClickGarden: " + action, "GREEN");
}

void Garden::MouseUp(IPoint point)
{
    // Closing the screensaver does not end the call: the release is still delivered, so that the
    // held state is cleared.
    if (InScreenSaver())
        CloseSaver("Garde MouseUp");
    mouseHeld = false;
    if (mode == kVevezMode) {
        vevezField.MouseUp(point);
        for (const char* person : {"Dog", "LittlePeople", "Tom", "Linda"})
            if (GardenObject* p = Find(person))
                p->MouseUp(point);
    } else if (objectEditMode == 0) {
        ReleaseObjects(point);
    }
}

void Garden::ReleaseObjects(const IPoint& point)
{
    bool highlighted = false;
    for (auto& entry : objects) {
        GardenObject* object = entry.second;
        if (!object->IsEnabled())
            continue;
        object->MouseUp(point);
        // Read after the object has had its MouseUp, so the state left by the release decides the
        // cursor. Heavy rain keeps the cursor as it is.
        highlighted = highlighted || object->IsHighlighted();
    }
    if (highlighted && !IsHeavyRain() && myCursor)
        myCursor->SetActive();
}

void Garden::MouseMove(IPoint point)
{
    if (InScreenSaver()) {
        // The first event only gives the place the mouse started from.
        if (lastMousePos.x == 0) {
            lastMousePos = point;
            return;
        }
        // The squared distance is divided by the idle time since the last move: 100 pixels after
        // 0.1 seconds give 10000 / 0.1 = 100000, which is over the limit. The test for a tiny idle
        // time guards the division.
        const float dx = static_cast<float>(point.x - lastMousePos.x);
        const float dy = static_cast<float>(point.y - lastMousePos.y);
        if (mouseIdleTime > 0.00001f && (dx * dx + dy * dy) / mouseIdleTime > kSaverMoveLimit)
            CloseSaver("Garde Mouse Move");
        mouseIdleTime = 0.0f;
        lastMousePos = point;
        return;
    }
    // A drag does not end the call; the move goes on to the hover handling below.
    if (pointEditMode != 0 && mouseHeld)
        PointEditorDrag(point);
    if (mode == kVevezMode) {
        vevezField.MouseMove(point);
        for (const char* person : {"Dog", "LittlePeople", "Tom", "Linda"})
            if (GardenObject* p = Find(person))
                p->MouseMove(point);
    } else if (objectEditMode == 0) {
        HoverObjects(point);
    } else {
        ObjectEditorMove(point);
    }
    mouseIdleTime = 0.0f;
    lastMousePos = point;
}

void Garden::HoverObjects(const IPoint& point)
{
    // A bird under the mouse keeps the move from the garden's objects, but the megatree's objects
    // get it in either case.
    if (!birds.AnyUnderMouse(point))
        for (auto& entry : objects)
            if (entry.second->IsEnabled())
                entry.second->MouseMove(point);
    megatreeObjects.MouseMoveAll(point);
}
