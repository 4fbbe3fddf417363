// Design mode and buying: the shop's messages to the garden, the purchase
// being sold or redesigned, its preview, buying and selling, and what the
// persons and the shop's panel are told meanwhile.
#include "Garden/Garden.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "App/GameInfo.h"
#include "App/PersonSet.h"
#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "GUI/Widget.h"
#include "People/Linda.h"

namespace {

const char* const kLogTitle = "Garden";
// An index into purchases. The dog's messages are decided by this number, while buying and selling
// compare the name "Kennel", so both must keep meaning the same purchase.
constexpr int kKennel = 4;

} // namespace

std::string NumberText(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Looks only among the garden's own objects. A name that is not there drops the message silently,
// so callers need not check first.
void Garden::SendTo(const std::string& objectName, const std::string& messageName, const std::string& text) const
{
    if (GardenObject* object = Find(objectName))
        object->AcceptMessage(Message(messageName, text));
}

void Garden::SendToShop(const std::string& messageName, const std::string& text) const
{
    SendToShop(Message(messageName, text));
}

// Without a layer "Shop", or without its widget "Shop", the message is dropped, so the garden can
// report to the shop whether or not it is open.
void Garden::SendToShop(const Message& message) const
{
    if (!Core::guiManager.hasLayer("Shop"))
        return;
    if (Layer* layer = Core::guiManager.getLayer("Shop"))
        if (GUI::Widget* shop = layer->getWidget("Shop"))
            shop->AcceptMessage(message);
}

// Returns true when the message was one of the design messages, even if it changed nothing, and
// false when the caller still has to deal with it.
bool Garden::AcceptDesignMessage(const Message& message)
{
    if (message.is("SetDesignMode")) {
        // Only a real change of mode sets peopleFade; a repeated message must not start the fade
        // again.
        if (mode != kDesignMode) {
            mode = kDesignMode;
            peopleFade = 0.999f;
        }
    } else if (message.is("SetNormalMode")) {
        if (mode != kNormalMode) {
            mode = kNormalMode;
            // DrawObjects gives hoverPurchase its aura before FindHover gets to clear it, so a
            // value left here would still show an aura in normal mode.
            hoverPurchase = -1;
            peopleFade = 0.001f;
        }
    } else if (message.is("SetActivePurchase")) {
        ChooseActivePurchase(message.getData());
    } else if (message.is("SetDisActivePurchase")) {
        GiveUpActivePurchase();
    } else if (message.is("ChangeTexOfPurchase")) {
        const int n = Core::StrToInt(message.getData());
        if (n == -1) {
            // The preview is not switched off here: previewVariantOn stays true and only
            // previewTime is set.
            previewTime = 0.2f;
        } else {
            previewVariantOn = true;
            // The shop counts the looks for sale from 0, while variant 0 is the unbought look. Its
            // look 0 is therefore variant 1, the same shift as in BuyActivePurchase.
            previewVariant = n + 1;
            previewTime = 0.0f;
        }
    } else if (message.is("Buy")) {
        BuyActivePurchase(message);
    } else if (message.is("Sell")) {
        SellActivePurchase();
    } else if (message.is("DestroyGarden")) {
        ResetScene();
    } else {
        return false;
    }
    return true;
}

void Garden::ChooseActivePurchase(const std::string& text)
{
    const int index = Core::StrToInt(text);
    // An index past the purchases would leave every later step reading a
    // purchase that is not there.
    if (index >= static_cast<int>(purchases.size())) {
        Core::LogError(kLogTitle, "the shop chose the purchase " + text + " of " + std::to_string(purchases.size()) +
                                      "; ignored");
        return;
    }
    // A negative index passes the check above and only leaves nothing chosen. Points, variants and
    // persons are untouched, unlike in GiveUpActivePurchase.
    activePurchase = index;
    if (activePurchase < 0)
        return;
    previousActiveVariant = activeVariant;
    // Keeps the look the purchase has now. GiveUpActivePurchase writes it back, and
    // BuyActivePurchase tells a first purchase (0) from a redesign by it.
    activeVariant = purchases[activePurchase].chosenVariant;
    // The points stay blocked while a purchase is chosen; giving up, buying and selling each lift
    // the block again.
    SetButterflyPointsBlocked(true, "");
    SetBirdPointsBlocked(true, true, "");
    ShowUnboughtPurchases();
    BeginShopping();
    // BeginShopping tells the dog only when the kennel's variant is above 0, so the case of the
    // unbought kennel is handled here.
    if (activePurchase == kKennel && activeVariant < 1)
        SendTo("Dog", "SatNearKennel", "1000");
    previewVariantOn = false;
    previewVariant = -1;
}

void Garden::GiveUpActivePurchase()
{
    if (activePurchase < 0)
        return;
    // Must come before activePurchase and activeVariant are cleared below, as it needs both to
    // restore the look.
    purchases[activePurchase].chosenVariant = activeVariant;
    SetButterflyPointsBlocked(false, "");
    SetBirdPointsBlocked(false, false, "");
    ShowUnboughtPurchases();
    activePurchase = -1;
    previousActiveVariant = activeVariant;
    activeVariant = -1;
    EndBuying();
    previewVariantOn = false;
    previewVariant = -1;
}

void Garden::BuyActivePurchase(const Message& message)
{
    bool fromDesign = false;
    VariableSet variables = message.getVariables();
    if (variables.findName("from_designe")) {
        try {
            fromDesign = variables.getBool("from_designe");
        } catch (const std::exception&) {
            Core::LogError(kLogTitle, "\"Buy\" holds \"from_designe\" that is no bool; taken as false");
        }
    }
    // This message and the end of the preview come before the check for a chosen purchase, so they
    // take effect even when there is nothing to buy.
    if (!fromDesign)
        AcceptMessage(Message("StartAnimationPurchase"));
    previewVariantOn = false;
    previewVariant = -1;
    int v = Core::StrToInt(message.getData()) + 1;
    if (activePurchase < 0)
        return;
    Purchase& p = purchases[activePurchase];
    previousActiveVariant = activeVariant;
    // Announced before the new look is stored, so the kennel test in AnnounceBuy goes by the state
    // before this purchase.
    AnnounceBuy(p.buyPause);
    if (gameInfo)
        gameInfo->setLocalString("LastBuying", p.name);
    // With four variants, data "7" gives 8 and is held at 3. The inner max keeps the upper bound
    // at 0 for a purchase without variants, since std::clamp needs a bound not below the lower
    // one.
    v = std::clamp(v, 0, std::max(0, static_cast<int>(p.variants.size()) - 1));
    p.chosenVariant = v;
    activeVariant = v;

    // Reads p.chosenVariant, so the new look has to be stored first. A previous variant other than
    // 0 counts as a redesign.
    StartAppearing(p, previousActiveVariant != 0);

    // Going from variant 0 to 1 is the first kennel and the shop's panel gets the purchase's own
    // pause; going from 1 to 2 is a redesign and it gets a fixed 2.
    const bool firstKennel = p.name == "Kennel" && previousActiveVariant == 0;
    if (firstKennel) {
        SendToCurrent("LittlePeople", "StartBuyDog");
        SendToCurrent("Tom", "StartBuyDog");
        SendToShop("BackUpPanel", NumberText(p.buyPause));
    } else if (p.name == "Kennel") {
        SendToShop("BackUpPanel", std::to_string(2));
    } else {
        SendToShop("BackUpPanel", NumberText(p.buyPause));
    }
    if (p.name == "Store")
        for (const char* name : {"Ball", "Box", "Vedro"})
            SendTo(name, "SetBuyingFromStore");
    SetButterflyPointsBlocked(false, "");
    SetBirdPointsBlocked(false, false, "");
    if (firstKennel)
        SendTo("Dog", "SturtBuy");
    else if (p.name == "Beds" && gameInfo)
        gameInfo->setLocalInt("PlantBuyLevelNumber", gameInfo->getLocalInt("GardenLevelNumber", 0));
    sounds.StartForPurchase(p.name);
    BindPurchasePoints(p.chosenVariant, p.name);
    ShowUnboughtPurchases();
    if (p.name != "Kennel") {
        const char* told = previousActiveVariant == 0 ? "BuyNewPurchase" : "DesignPurchase";
        SendToCurrent("LittlePeople", told, p.name);
        SendToCurrent("Tom", told, p.name);
    }
    const std::string name = p.name;
    // Cleared before MouseMove, which thus already runs with no purchase chosen.
    activePurchase = -1;
    MouseMove(IPoint(-1, -1));
    if (gameInfo)
        gameInfo->setLocalString("LastPurchase", name);
}

void Garden::StartAppearing(const Purchase& p, bool redesign)
{
    if (p.chosenVariant < 0 || p.chosenVariant >= static_cast<int>(p.variants.size()))
        return;
    float delay = 0.15f;
    for (const std::string& name : p.variants[p.chosenVariant]) {
        GardenObject* object = Find(name);
        if (!object)
            continue;
        if (p.name == "Hive") {
            // The hive's parts come one second apart.
            object->StartBuying(true, delay);
            // Names without an object are skipped earlier and take up no second: three parts that
            // are found get 0.15, 1.15 and 2.15.
            delay += 1.0f;
        } else if (!(name == "Dog" && redesign)) {
            // "Dog" is left out on a redesign, so only the first purchase makes it appear.
            object->StartBuying(true, -1000.0f);
        }
    }
}

// Takes over a look for a purchase named as the hall knows it; a purchase without a hallName goes
// by its own name. An unknown name or an unchanged look does nothing.
void Garden::TakeHallPurchase(const std::string& name, int variant, bool arriving)
{
    const auto found = std::find_if(purchases.begin(), purchases.end(), [&](const Purchase& p) {
        return (p.hallName.empty() ? p.name : p.hallName) == name;
    });
    // The purchase being chosen here is left alone: its look is held in activeVariant, and giving
    // up would overwrite whatever was stored now.
    if (found == purchases.end() || found - purchases.begin() == activePurchase)
        return;
    Purchase& p = *found;
    const int v = std::clamp(variant, 0, std::max(0, static_cast<int>(p.variants.size()) - 1));
    const int was = p.chosenVariant;
    if (v == was)
        return;
    p.chosenVariant = v;
    // Sounds follow only the step between unbought and bought. From 0 to 2 they start, from 2 to 0
    // they stop, and from 1 to 2 they are left as they are.
    if (was == 0)
        sounds.StartForPurchase(p.name);
    else if (v == 0)
        sounds.StopForPurchase(p.name);
    BindPurchasePoints(v, p.name);
    ShowUnboughtPurchases();
    if (arriving && v > 0)
        StartAppearing(p, was != 0);
    RefreshEnabledObjects();
}

void Garden::SellActivePurchase()
{
    previewVariantOn = false;
    previewVariant = -1;
    if (activePurchase < 0)
        return;
    Purchase& p = purchases[activePurchase];
    previousActiveVariant = activeVariant;
    // Selling means going back to variant 0, the unbought look; the purchase itself stays in the
    // list.
    p.chosenVariant = 0;
    activeVariant = 0;
    SetButterflyPointsBlocked(false, "");
    SetBirdPointsBlocked(false, false, "");
    if (p.name == "Kennel")
        birds.SetStateWhere(false, 1);
    sounds.StopForPurchase(p.name);
    BindPurchasePoints(0, p.name);
    ShowUnboughtPurchases();
    activePurchase = -1;
}

// The persons told below are the garden's own objects "LittlePeople", "Tom"
// and "Dog", whichever scene is on show.
void Garden::BeginShopping()
{
    // In heavy rain nobody is told, and "DeleteKost" is not sent either. AnnounceBuy and EndBuying
    // keep the same rule.
    if (IsHeavyRain())
        return;
    AcceptMessage(Message("DeleteKost"));
    const std::string name = activePurchase >= 0 ? purchases[activePurchase].name : std::string();
    SendTo("LittlePeople", "BeginShopping", name);
    SendTo("Tom", "BeginShopping", name);
    if (GetPurchaseVariant(kKennel) > 0)
        SendTo("Dog", "BeginShopping", name);
}

void Garden::AnnounceBuy(float buyPause)
{
    if (IsHeavyRain())
        return;
    const std::string pause = NumberText(buyPause);
    SendTo("LittlePeople", "IsBuy", pause);
    SendTo("Tom", "IsBuy", pause);
    if (GetPurchaseVariant(kKennel) > 0)
        SendTo("Dog", "IsBuy", pause);
}

void Garden::EndBuying()
{
    if (IsHeavyRain())
        return;
    SendTo("LittlePeople", "EndBuy");
    SendTo("Tom", "EndBuy");
    if (GetPurchaseVariant(kKennel) > 0)
        SendTo("Dog", "EndBuy");
}

void Garden::ResetScene()
{
    sounds.StopAll();
    SendToShop("ClearShop");
    AcceptMessage(Message("ClearPuddle"));
    for (const char* person : {"LittlePeople", "Linda", "Tom"})
        SendToCurrent(person, "Reset");
    // Done after her "Reset" above, so this position and the inactive state have the last word.
    if (Linda* linda = currentPersons.linda) {
        linda->SetPosition(IPoint(1026, 70));
        linda->SetActive(false);
    }
    RefreshEnabledObjects();
}
