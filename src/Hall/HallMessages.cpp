// The hall's message handler: the named messages it handles itself, then
// every object of the hall, then the shop's purchase and design messages.
// Names it does not know are not reported: most are meant for its objects.
#include "Hall/Hall.h"

#include <algorithm>

#include "App/GameInfo.h"
#include "App/PersonSet.h"
#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/ScriptCall.h"
#include "Hall/GardenPalka.h"
#include "People/LittlePeople.h"
#include "People/Tom.h"
#include "People/MessageValues.h"
#include "People/PeopleParent.h"
#include "Scene/GardenKost.h"
#include "Scene/LP_StaticTexture.h"

namespace {

// A debug start clears the designs of the first purchases.
constexpr int kDebugPurchases = 20;

} // namespace

void Hall::AcceptMessage(const Message& message)
{
    if (AcceptOwnMessage(message) == OwnRow::Done)
        return;

    const std::string& name = message.getPublisher();
    if (_editorMode == 0 && std::find(_relaying.begin(), _relaying.end(), name) == _relaying.end()) {
        _relaying.push_back(name);
        for (const auto& entry : _objects)
            entry.second->AcceptMessage(message);
        _relaying.pop_back();
    }

    if (AcceptPurchaseMessage(message))
        return;
    // "KeyPress" in developer mode runs the hall's developer keys here once
    // their reloads exist; in the vevez game every other message, the keys
    // among them, goes on to the field.
    if (_mode == kVevezMode)
        _vevezField.AcceptMessage(message);
}

Hall::OwnRow Hall::AcceptOwnMessage(const Message& message)
{
    // Named rows still to come, in the order they are tested among these:
    // the global switches ("StopAllPers", "StartAllPers", "BlockMouse",
    // "UnBlockMouse", "FinishPaintQuest", "BoxTaken"); the fittings
    // ("BuyGramm" ... "LightOn", "LightOff"); the people, story and phone ("ClickInDialog" ...
    // "SetShop", but for the bone's and the stick's); and of the life cycle
    // "InitHall", "StartHall", "StopMusic", "StopGramm". They join with
    // the people, the fittings, the advert and the vevez board; until then
    // those names reach the objects below. The rows here are the life
    // cycle's, the vevez game's and those the shop sends.
    if (message.is("FinishVevezISpy")) {
        FinishVevez(message);
        return OwnRow::Done;
    }
    if (message.is("ShowRewardTimer") || message.is("HideRewardTimer")) {
        // The reward button shows (when the player's "Advert" is 2 or 5) or
        // hides its timer here once it exists.
        return OwnRow::ThenObjects;
    }
    if (message.is("EndHistory"))
        return OwnRow::Done;
    if (message.is("GoToGardenRightNow")) {
        ScriptCall("GoToGardenRightNow");
        return OwnRow::Done;
    }
    if (message.is("OnStartPressed")) {
        // The current Tom finishes what he is doing first here once he
        // exists.
        if (currentPersons.farmer)
            currentPersons.farmer->FastFinishCurrentBehaviuor(true);
        return OwnRow::Done;
    }
    if (message.is("HelpMode")) {
        if (currentPersons.farmer)
            currentPersons.farmer->ClearTalkAction(-1.0f);
        _helpMode = true;
        return OwnRow::Done;
    }
    if (message.is("RestartVevezISpy")) {
        _vevezField.AcceptMessage(message);
        return OwnRow::Done;
    }
    if (message.is("RefreshPathMaps")) {
        if (currentPersons.farmer)
            currentPersons.farmer->AcceptMessage(message);
        return OwnRow::Done;
    }
    if (message.is("StartNewspaper") || message.is("StartNewspaper2")) {
        if (currentPersons.farmer) {
            if (message.is("StartNewspaper"))
                currentPersons.farmer->StartNewspaper();
            else
                currentPersons.farmer->ReadNewspaperStay();
        }
        return OwnRow::Done;
    }
    if (message.is("StartNewspaperTom")) {
        if (currentPersons.tom)
            currentPersons.tom->AcceptMessage(Message("StartNewspaper"));
        return OwnRow::Done;
    }
    if (message.is("EndHelpMode")) {
        _helpMode = false;
        return OwnRow::Done;
    }
    if (message.is("StopPhoneCall")) {
        SendTo("Phone", "EndDzin");
        return OwnRow::ThenObjects;
    }
    if (message.is("ToAllClearAction")) {
        SendTo("Dog", "ClearAction");
        SendTo("LittlePeople", "ClearAction");
        return OwnRow::Done;
    }
    if (message.is("ToDog_GoEat")) {
        ReplaceBone(new GardenKost(295, 80, 5.2f));
        SendTo("Dog", "GoEat");
        return OwnRow::Done;
    }
    if (message.is("StartEatKost")) {
        if (_bone)
            _bone->AcceptMessage(Message("StartEat"));
        return OwnRow::Done;
    }
    if (message.is("DeleteKost")) {
        ReplaceBone(nullptr);
        return OwnRow::Done;
    }
    if (message.is("GoToPalka")) {
        IPoint start;
        IPoint target;
        int depth = 0;
        // A throw without its places makes no stick; the dog still hears it.
        if (ReadMessageVariable(message, "startPosPalka", start, "Hall") &&
            ReadMessageVariable(message, "posPalka", target, "Hall") &&
            ReadMessageVariable(message, "yBound", depth, "Hall"))
            ReplaceStick(new GardenPalka(start, target, depth));
        SendTo("Dog", message);
        return OwnRow::Done;
    }
    if (message.is("DeletePalka")) {
        ReplaceStick(nullptr);
        return OwnRow::Done;
    }
    if (message.is("LoadHall")) {
        ApplyProgress();
        return OwnRow::Done;
    }
    if (message.is("SaveHall") || message.is("ReleaseResources")) {
        SaveProgress();
        return OwnRow::Done;
    }
    if (message.is("EndMainMenuMode")) {
        // The reward button shows its timer (when the player's "Advert" is
        // 2 or 5) in both cases here once it exists.
        if (_mode == kVevezMode) {
            // The current Tom, farmer and dog finish what they do and take
            // the vevez game's mode here once they exist.
            return OwnRow::Done;
        }
        _mode = kNormalMode;
        return OwnRow::ThenObjects;
    }
    if (message.is("StartMainMenuMode")) {
        // The vevez game keeps its mode under the menu.
        if (_mode != kVevezMode)
            _mode = kMainMenuMode;
        // The reward button hides its timer (when the player's "Advert" is 2
        // or 5) here once it exists.
        SendTo("Grammophone", "FadeMusic");
        return OwnRow::ThenObjects;
    }
    if (message.is("StartFeedHen")) {
        StartFeedHen(message);
        return OwnRow::Done;
    }
    if (message.is("StartVevezISpy")) {
        StartVevez(message);
        return OwnRow::Done;
    }
    return OwnRow::None;
}

PeopleParent* Hall::Person(const std::string& name) const { return dynamic_cast<PeopleParent*>(FindObject(name)); }

void Hall::StartVevez(const Message& message)
{
    _mode = kVevezMode;
    // The current persons are typed by the person classes, which come with
    // their own work; until then they are the hall's objects of these names.
    for (const char* name : {"Tom", "LittlePeople", "Linda", "Dog"})
        if (PeopleParent* person = Person(name))
            person->SetISpyMode(true);
    _vevezField.LoadLevel(message.getData());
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

void Hall::FinishVevez(const Message& message)
{
    _mode = kNormalMode;
    for (const char* name : {"LittlePeople", "Tom", "Linda", "Dog"})
        SendTo(name, "EndMainMenuMode");
    for (const char* name : {"Tom", "Dog", "LittlePeople", "Linda"})
        if (PeopleParent* person = Person(name))
            person->SetISpyMode(false);
    _vevezField.AcceptMessage(message);
    if (message.getVariables().findName("game")) {
        const std::string game = MessageValues::String(message, "game");
        ScriptCall("AfterVevezISpy", Message(game));
    }
}

void Hall::SendTo(const std::string& objectName, const Message& message) const
{
    if (GardenObject* object = FindObject(objectName))
        object->AcceptMessage(message);
}

void Hall::SendTo(const std::string& objectName, const std::string& messageName, const std::string& text) const
{
    SendTo(objectName, Message(messageName, text));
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

void Hall::ReplaceBone(GardenKost* bone)
{
    // The draw list of the last frame may still name the old one.
    _drawList.erase(std::remove(_drawList.begin(), _drawList.end(), _bone), _drawList.end());
    delete _bone;
    _bone = bone;
}

void Hall::ReplaceStick(GardenPalka* stick)
{
    _drawList.erase(std::remove(_drawList.begin(), _drawList.end(), _stick), _drawList.end());
    delete _stick;
    _stick = stick;
}
