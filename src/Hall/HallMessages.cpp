// The hall's message handler: the named messages it handles itself, then
// every object of the hall, then the shop's purchase and design messages.
// Names it does not know are not reported: most are meant for its objects.
#include "Hall/Hall.h"

#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Scene/GardenKost.h"

void Hall::AcceptMessage(const Message& message)
{
    // Named rows still to come, in the order they are tested before these:
    // the vevez game, advert and global switches ("FinishVevezISpy",
    // "ShowRewardTimer" and "HideRewardTimer" then the objects, "EndHistory",
    // "StopAllPers", "StartAllPers", "BlockMouse", "UnBlockMouse",
    // "OnStartPressed", "FinishPaintQuest", "BoxTaken"); the fittings
    // ("BuyGramm" ... "LightOn", "LightOff", with "RefreshPathMaps" to the
    // current farmer); the people, story and phone ("StartNewspaper" ...
    // "SetShop", "ToDog_GoEat" and "GoToPalka" among them); and of the life
    // cycle "GoToGardenRightNow", "InitHall", "StartHall", "EndMainMenuMode",
    // "StartMainMenuMode", "StopMusic", "StopGramm", "StartVevezISpy". They
    // join with the people, the fittings, the reward button, the advert and
    // the vevez board; until then those names reach the objects below.
    if (message.is("DeleteKost")) {
        delete _bone;
        _bone = nullptr;
        return;
    }
    if (message.is("DeletePalka")) {
        // The dog's stick is deleted and cleared here once its class exists;
        // until then no stick is ever made.
        return;
    }
    if (message.is("LoadHall")) {
        ApplyProgress();
        return;
    }
    if (message.is("SaveHall") || message.is("ReleaseResources")) {
        SaveProgress();
        return;
    }

    if (_editorMode == 0)
        for (const auto& entry : _objects)
            entry.second->AcceptMessage(message);

    if (AcceptPurchaseMessage(message))
        return;
    // "KeyPress" in developer mode runs the developer keys here, and in the
    // vevez game every other message goes on to the board, once the keys'
    // reloads and the board exist.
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
