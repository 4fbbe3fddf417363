// The hall's message handler: the named messages it handles itself, then
// every object of the hall, then the shop's purchase and design messages,
// the developer keys, and in the vevez game the field. Names it does not
// know are not reported: most are meant for its objects.
#include "Hall/Hall.h"

#include <algorithm>

#include "App/GameInfo.h"
#include "App/PersonSet.h"
#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/ScriptCall.h"
#include "Hall/GardenPalka.h"
#include "Hall/HallAdReward.h"
#include "People/Dog.h"
#include "People/Linda.h"
#include "People/LittlePeople.h"
#include "People/MessageValues.h"
#include "People/PeopleParent.h"
#include "People/Tom.h"
#include "Scene/GardenKost.h"
#include "Scene/LP_StaticTexture.h"

namespace {

// A debug start clears the designs of the first purchases.
constexpr int kDebugPurchases = 20;

// Without a gameInfo the hall counts as not being in the screen saver.
bool InScreenSaver()
{
    return gameInfo && gameInfo->IsScreenSaver();
}

// The story the scripts want told as the hall starts; "No Story" for none.
Message StartHallStory()
{
    // Each call runs the script again, so the callers ask once and keep the answer.
    return ScriptCallResult<Message>("StartHall");
}

// A failed call has been logged and answers a message without a name: no
// story either.
bool IsStory(const Message& story)
{
    return !story.is("No Story") && !story.getPublisher().empty();
}

} // namespace

// The hall's own handlers come first and decide how far a message travels. Done ends it at once,
// while ThenObjects and None both let it go on to the objects and then to the later handlers.
void Hall::AcceptMessage(const Message& message)
{
    if (AcceptOwnMessage(message) == OwnRow::Done)
        return;

    const std::string& name = message.getPublisher();
    // An object may answer by sending the hall the same message, which would relay it without end.
    // Names being relayed are kept on a stack, and a name already there is not passed to the
    // objects again; a different name sent from inside a relay still is. While the editor is on,
    // nothing is relayed.
    if (_editorMode == 0 && std::find(_relaying.begin(), _relaying.end(), name) == _relaying.end()) {
        _relaying.push_back(name);
        for (const auto& entry : _objects)
            entry.second->AcceptMessage(message);
        _relaying.pop_back();
    }

    if (AcceptPurchaseMessage(message))
        return;
    // In developer mode a key press ends here and does not reach the vevez field.
    if (message.is("KeyPress") && gameInfo && gameInfo->getBool("DevMode")) {
        AcceptDeveloperKey(message);
        return;
    }
    if (_mode == kVevezMode)
        _vevezField.AcceptMessage(message);
}

Hall::OwnRow Hall::AcceptOwnMessage(const Message& message)
{
    // The handlers are tried in this order, and the first that knows the message settles the
    // result.
    for (OwnRow (Hall::*rows)(const Message&) :
         {&Hall::AcceptSwitchMessage, &Hall::AcceptFittingMessage, &Hall::AcceptPeopleMessage,
          &Hall::AcceptLifeCycleMessage}) {
        const OwnRow row = (this->*rows)(message);
        if (row != OwnRow::None)
            return row;
    }
    return OwnRow::None;
}

// Handles messages that switch one thing on or off. A branch that falls out of the chain reports
// Done and keeps the message from the objects; the two reward timer messages return early so that
// the objects hear them too.
Hall::OwnRow Hall::AcceptSwitchMessage(const Message& message)
{
    if (message.is("FinishVevezISpy")) {
        FinishVevez(message);
    } else if (message.is("ShowRewardTimer")) {
        if (RewardDue())
            ShowRewardTimer(true);
        return OwnRow::ThenObjects;
    } else if (message.is("HideRewardTimer")) {
        ShowRewardTimer(false);
        return OwnRow::ThenObjects;
    } else if (message.is("EndHistory")) {
        // The story's end is the shop's; nothing to do here.
    } else if (message.is("StopAllPers")) {
        for (PeopleParent* person : PresentPersons({currentPersons.farmer, currentPersons.tom}))
            person->SetMode11(true);
    } else if (message.is("StartAllPers")) {
        for (PeopleParent* person : PresentPersons({currentPersons.tom, currentPersons.farmer}))
            person->SetMode11(false);
    } else if (message.is("BlockMouse") || message.is("UnBlockMouse")) {
        // Both messages share the branch: the flag becomes true for "BlockMouse" and false for
        // "UnBlockMouse".
        _mouseBlocked = message.is("BlockMouse");
    } else if (message.is("OnStartPressed")) {
        for (PeopleParent* person : PresentPersons({currentPersons.tom, currentPersons.farmer}))
            person->FastFinishCurrentBehaviuor(true);
    } else if (message.is("FinishPaintQuest") || message.is("BoxTaken")) {
        if (GardenObject* box = FindObject("Box")) {
            // The box goes to 316, 282 when the quest is finished and to 548, 395 when it is
            // taken.
            box->x = message.is("FinishPaintQuest") ? 316.0f : 548.0f;
            box->y = message.is("FinishPaintQuest") ? 282.0f : 395.0f;
        }
    } else {
        return OwnRow::None;
    }
    return OwnRow::Done;
}

// Handles the hall's loading, saving, start, menu and music messages. Whether a branch returns
// Done or ThenObjects matters: after Done, an object that must react has to be sent the message by
// name.
Hall::OwnRow Hall::AcceptLifeCycleMessage(const Message& message)
{
    if (message.is("LoadHall")) {
        ApplyProgress();
    } else if (message.is("SaveHall") || message.is("ReleaseResources")) {
        SaveProgress();
    } else if (message.is("GoToGardenRightNow")) {
        ScriptCall("GoToGardenRightNow");
    } else if (message.is("InitHall")) {
        InitHall();
    } else if (message.is("StartHall")) {
        // Unlike InitHall this applies no progress and touches neither the advert nor the reward
        // timer. Without a story the quake values stay as they are.
        const Message story = StartHallStory();
        if (IsStory(story)) {
            _quakeTime = 0.0f;
            _quakePause = 0.0f;
            SendToShop(story);
        }
    } else if (message.is("EndMainMenuMode")) {
        if (_mode == kVevezMode) {
            const std::vector<PeopleParent*> people =
                PresentPersons({currentPersons.tom, currentPersons.farmer, currentPersons.dog});
            // Everybody finishes the current behaviour before anyone enters the spy mode, hence
            // two loops. The vevez game goes on after the menu, so the mode is kept and the
            // objects are not told.
            for (PeopleParent* person : people)
                person->FastFinishCurrentBehaviuor(true);
            for (PeopleParent* person : people)
                person->SetISpyMode(true);
            if (RewardDue())
                ShowRewardTimer(true);
            return OwnRow::Done;
        }
        _mode = kNormalMode;
        if (RewardDue())
            ShowRewardTimer(true);
        return OwnRow::ThenObjects;
    } else if (message.is("StartMainMenuMode")) {
        // The vevez game keeps its mode under the menu.
        if (_mode != kVevezMode)
            _mode = kMainMenuMode;
        if (RewardDue())
            ShowRewardTimer(false);
        SendTo("Grammophone", "FadeMusic");
        return OwnRow::ThenObjects;
    } else if (message.is("StopMusic")) {
        SendTo("Grammophone", "FadeMusic");
        _sounds.StopAll();
        // Done keeps this message from the objects, so the fireplace on show gets it by name;
        // HallKamin fades its crackle on it. With a variant below 1 nothing is sent.
        ForwardToLook("Kamin", GetPurchaseVariant(1), 1, message);
    } else if (message.is("StopGramm")) {
        SendTo("Grammophone", "FadeMusic");
    } else if (message.is("StartVevezISpy")) {
        StartVevez(message);
    } else {
        return OwnRow::None;
    }
    return OwnRow::Done;
}

// Brings the hall to its saved state, then chooses between story, reward timer and advert.
// Progress is applied before anything else, so the screen saver shows the right hall too, but it
// gets no story.
void Hall::InitHall()
{
    ApplyProgress();
    if (InScreenSaver()) {
        if (gameInfo)
            gameInfo->setLocalBool("ShowAdvert", false);
        return;
    }
    _quakeTime = 0.0f;
    _quakePause = 0.0f;
    // The script runs before "GameStart" is cleared, so a script that reads the flag still finds
    // its old value.
    const Message story = StartHallStory();
    if (gameInfo)
        gameInfo->setLocalBool("GameStart", false);
    const bool advertDue = gameInfo && gameInfo->getLocalBool("ShowAdvert", false);
    // This hides the timer as well as showing it, depending on whether a reward is due.
    auto rewardTimer = [this]() { ShowRewardTimer(RewardDue()); };
    if (IsStory(story)) {
        const std::string type = MessageValues::String(story, "typeHistory");
        const std::string name = MessageValues::String(story, "nameHistory");
        SendToShop(story);
        if (_mode == kNormalMode)
            rewardTimer();
        // Only a story with neither type nor name leaves room for the advert. With any other story
        // the advert is dropped and its flag cleared at the end. When the advert is shown, the
        // return leaves the flag set.
        if (type.empty() && name.empty() && advertDue) {
            // The banner shows a second later (the update's countdown).
            ShowAdvert();
            _advertTime = 1.0f;
            return;
        }
    } else if (_mode == kNormalMode) {
        rewardTimer();
        if (advertDue) {
            ShowAdvert();
            _advertTime = 1.0f;
            return;
        }
    }
    if (gameInfo)
        gameInfo->setLocalBool("ShowAdvert", false);
}

// Enters the vevez game with the level named by the message's data. The persons are put into the
// spy mode before the level loads.
void Hall::StartVevez(const Message& message)
{
    _mode = kVevezMode;
    for (PeopleParent* person :
         PresentPersons({currentPersons.tom, currentPersons.farmer, currentPersons.linda, currentPersons.dog}))
        person->SetISpyMode(true);
    _vevezField.LoadLevel(message.getData());
    // The variable only has to be present; its value is not read. Designs of purchases 0 to 19 and
    // the purchase progress are cleared first, so that ApplyProgress then builds the hall from the
    // emptied state.
    if (message.getVariables().findName("start_debug")) {
        for (int i = 0; i < kDebugPurchases; ++i)
            ClearObjectVariants(i);
        if (gameInfo)
            gameInfo->ClearPurchaseProgress();
        ApplyProgress();
    }
    if (message.getData() == "Paint")
        SendTo("PaintBox", "HideBox");
}

// Leaves the vevez game. The persons are sent "EndMainMenuMode" directly, before their spy mode
// ends, so neither the hall's own handling of that message nor the other objects take part.
void Hall::FinishVevez(const Message& message)
{
    _mode = kNormalMode;
    const Message end("EndMainMenuMode");
    for (PeopleParent* person :
         PresentPersons({currentPersons.farmer, currentPersons.tom, currentPersons.linda, currentPersons.dog}))
        person->AcceptMessage(end);
    for (PeopleParent* person :
         PresentPersons({currentPersons.tom, currentPersons.dog, currentPersons.farmer, currentPersons.linda}))
        person->SetISpyMode(false);
    // The field is told here because AcceptMessage stops at Done for this message and the mode is
    // already normal, so it would not be reached there.
    _vevezField.AcceptMessage(message);
    if (message.getVariables().findName("game")) {
        const std::string game = MessageValues::String(message, "game");
        ScriptCall("AfterVevezISpy", Message(game));
    }
}

// Gives null both for a missing object and for one that is not a person.
PeopleParent* Hall::Person(const std::string& name) const { return dynamic_cast<PeopleParent*>(FindObject(name)); }

// A name with no object in the hall is passed over in silence, so callers need not check for it
// first.
void Hall::SendTo(const std::string& objectName, const Message& message) const
{
    if (GardenObject* object = FindObject(objectName))
        object->AcceptMessage(message);
}

void Hall::SendTo(const std::string& objectName, const std::string& messageName, const std::string& text) const
{
    SendTo(objectName, Message(messageName, text));
}

// Sends to the object for the variant in use, named by the base and the variant's postfix. With
// from at 1, variant 2 is sent to and variant 0 is not.
void Hall::ForwardToLook(const std::string& base, int variant, int from, const Message& message) const
{
    if (variant >= from)
        SendTo(base + GetPostix(variant), message);
}

void Hall::SendToShop(const Message& message) const
{
    // The hall stands alone before the shop's layer is loaded; that is no
    // error worth a log line per purchase.
    if (!Core::guiManager.hasLayer("Shop"))
        return;
    if (Layer* layer = Core::guiManager.getLayer("Shop"))
        if (GUI::Widget* shop = layer->getWidget("Shop"))
            shop->AcceptMessage(message);
}

// Takes ownership of the new bone and deletes the old one. Null just removes it; the bone already
// held must not be passed, as it would be deleted and then kept.
void Hall::ReplaceBone(GardenKost* bone)
{
    // The draw list of the last frame may still name the old one.
    _drawList.erase(std::remove(_drawList.begin(), _drawList.end(), _bone), _drawList.end());
    delete _bone;
    _bone = bone;
}

void Hall::ReplaceStick(GardenPalka* stick)
{
    // As with the bone, the old stick leaves the draw list while its pointer is still valid, and
    // the new one must be a different object or null.
    _drawList.erase(std::remove(_drawList.begin(), _drawList.end(), _stick), _drawList.end());
    delete _stick;
    _stick = stick;
}
