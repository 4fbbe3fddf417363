// Buying and designing hall purchases, as the shop drives them: the purchase
// whose designs are open, the preview of a design, buying and selling it,
// what the people, the animals and the shop's panel are told meanwhile, and
// the switch between normal and design mode.
#include "Hall/Hall.h"

#include <algorithm>

#include "App/GameInfo.h"
#include "App/PersonSet.h"
#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "People/LittlePeople.h"

namespace {

const char* const kLogTitle = "Hall";
constexpr int kRoof = 0;

// Bought purchases whose count brings up a mini-game; the last one ends the
// story.
bool IsMinigameCount(int count)
{
    return count == 3 || count == 7 || count == 11 || count == 15 || count == 19;
}
constexpr int kLastMinigameCount = 19;

// The animals come with the first purchase of their home only.
bool IsAnimal(const std::string& name)
{
    return name == "Dog" || name == "Cow" || name.compare(0, 7, "Chicken") == 0;
}

} // namespace

bool Hall::AcceptPurchaseMessage(const Message& message)
{
    if (message.is("SetActivePurchase")) {
        ChooseActivePurchase(message.getData());
    } else if (message.is("SetDisActivePurchase")) {
        GiveUpActivePurchase();
    } else if (message.is("Sell")) {
        SellActivePurchase();
    } else if (message.is("Buy")) {
        BuyActivePurchase(message.getData());
    } else if (message.is("ChangeTexOfPurchase")) {
        const int k = Core::StrToInt(message.getData());
        _variantPreview = k != -1;
        _previewVariant = k != -1 ? k + 1 : -1;
    } else if (message.is("SetDesignMode")) {
        _mode = kDesignMode;
        _designFade = 0.999f;
    } else if (message.is("SetNormalMode")) {
        // The design strip's panels may end their slide after the main menu
        // took the hall: the menu's mode stays until "EndMainMenuMode".
        if (_mode != kMainMenuMode)
            _mode = kNormalMode;
        _designHoverPurchase = -1;
        _designFade = 0.001f;
    } else if (message.is("DestroyHall")) {
        ClearShop();
    } else if (message.is("ScareButterflies") || message.is("UnScareButterflies")) {
        // The hall has no butterflies of its own; the names are taken so
        // that nothing else answers them.
    } else {
        return false;
    }
    return true;
}

std::vector<IPoint>* Hall::DesignList(const HallPurchase& purchase)
{
    auto entry = _objectVariants.find(purchase.name);
    return entry == _objectVariants.end() ? nullptr : &entry->second;
}

void Hall::ChooseActivePurchase(const std::string& text)
{
    const int index = Core::StrToInt(text);
    // Every later step would read a purchase that is not there; no purchase
    // is active then, so a later "Buy" cannot reach the one before.
    if (index >= static_cast<int>(_purchases.size())) {
        Core::LogError(kLogTitle, "the shop chose the purchase " + text + " of " +
                                      Core::IntToString(static_cast<int>(_purchases.size())) + "; ignored");
        _activePurchase = -1;
        return;
    }
    _activePurchase = index;
    if (_activePurchase < 0)
        return;
    HallPurchase& purchase = _purchases[static_cast<std::size_t>(_activePurchase)];
    if (_selectedRef.IsValid()) {
        // An object chosen in design mode stays chosen only for a purchase
        // designed object by object (or one not bought yet).
        if (!DesignList(purchase) && purchase.chosenVariant != 0) {
            _selectedRef.Reset();
            _designHoverRef.Reset();
        } else {
            _designHoverRef = _selectedRef;
        }
    }
    _previousActiveVariant = _activeVariant;
    _activeVariant = purchase.chosenVariant;
    BeginShopping();
    _variantPreview = false;
    _previewVariant = -1;
}

void Hall::GiveUpActivePurchase()
{
    if (_activePurchase < 0)
        return;
    _purchases[static_cast<std::size_t>(_activePurchase)].chosenVariant = _activeVariant;
    _activePurchase = -1;
    _previousActiveVariant = _activeVariant;
    _activeVariant = -1;
    _selectedRef.Reset();
    _designHoverRef.Reset();
    EndBuy();
    _variantPreview = false;
    _previewVariant = -1;
}

void Hall::SellActivePurchase()
{
    _variantPreview = false;
    _previewVariant = -1;
    EndBuy();
    if (_activePurchase < 0)
        return;
    HallPurchase& purchase = _purchases[static_cast<std::size_t>(_activePurchase)];
    _previousActiveVariant = _activeVariant;
    purchase.chosenVariant = 0;
    _activeVariant = 0;
    _sounds.StopForPurchase(purchase.name);
    PassToGarden(_activePurchase, false);
    _activePurchase = -1;
    _selectedRef.Reset();
    _designHoverRef.Reset();
    SaveProgress();
}

std::vector<int> Hall::BoughtTogether(int purchaseIndex, int objectIndex) const
{
    std::vector<int> together{objectIndex};
    if (purchaseIndex == kRoof && objectIndex == 3)
        together.insert(together.end(), {4, 5});
    else if (purchaseIndex == kRoof && objectIndex == 1)
        together.push_back(2);
    return together;
}

void Hall::BuyActivePurchase(const std::string& text)
{
    _variantPreview = false;
    _previewVariant = -1;
    if (_activePurchase < 0)
        return;
    const int index = _activePurchase;
    HallPurchase& p = _purchases[static_cast<std::size_t>(index)];
    _previousActiveVariant = _activeVariant;
    SendIsBuy(p.buyPause);
    if (gameInfo)
        gameInfo->setLocalString("LastBuying", p.name);

    // The shop has spent the money already, so a design the file does not
    // have still buys the purchase: its nearest bought look.
    const int asked = Core::StrToInt(text) + 1;
    const int last = std::max(1, static_cast<int>(p.variants.size()) - 1);
    const int v = std::clamp(asked, 1, last);
    if (v != asked)
        Core::LogError(kLogTitle, "\"Buy\" " + text + " of purchase \"" + p.name + "\" asks for its look " +
                                      Core::IntToString(asked) + "; it gets " + Core::IntToString(v));
    if (v >= static_cast<int>(p.variants.size()))
        Core::LogError(kLogTitle, "purchase \"" + p.name + "\" has no bought look; bought without one");
    p.chosenVariant = v;
    _activeVariant = v;
    if (currentPersons.farmer)
        currentPersons.farmer->RefreshPurchaseMaps();
    PassToGarden(index, true);

    const std::vector<std::string> none;
    const std::vector<std::string>& shown =
        v < static_cast<int>(p.variants.size()) ? p.variants[static_cast<std::size_t>(v)] : none;
    std::vector<IPoint>* list = DesignList(p);
    const bool oneObject = _selectedRef.IsValid() && list;
    std::vector<int> changed;
    if (oneObject) {
        for (int k : BoughtTogether(index, _selectedRef.index)) {
            // The index comes from the design hover; a list shorter than
            // the roof's parts has no such entry.
            if (k < 0 || k >= static_cast<int>(list->size())) {
                Core::LogError(kLogTitle, "purchase \"" + p.name + "\" has no designed object " +
                                              Core::IntToString(k) + "; skipped");
                continue;
            }
            (*list)[static_cast<std::size_t>(k)].x = v;
            changed.push_back(k);
        }
    } else if (list) {
        for (IPoint& pair : *list)
            pair.x = v;
    } else {
        InitObjectVariants(index);
    }

    if (oneObject) {
        for (int k : changed) {
            if (k >= static_cast<int>(shown.size())) {
                Core::LogError(kLogTitle, "look " + Core::IntToString(v) + " of purchase \"" + p.name +
                                              "\" has no object " + Core::IntToString(k) + "; skipped");
                continue;
            }
            if (GardenObject* object = FindObject(shown[static_cast<std::size_t>(k)]))
                object->StartBuying(true, 0.0f);
        }
        SendToShop(Message("BackUpPanel", "1"));
    } else {
        const bool redesign = _previousActiveVariant != 0;
        for (const std::string& name : shown)
            if (!(redesign && IsAnimal(name)))
                if (GardenObject* object = FindObject(name))
                    object->StartBuying(true, -1000.0f);
        if (redesign)
            for (const std::string& name : p.alphaObjects)
                if (GardenObject* object = FindObject(name))
                    object->ResetAlpha(p.buyPause);
    }

    const bool first = _previousActiveVariant == 0;
    if (gameInfo)
        gameInfo->setLocalInt("ShowMinigameNow", 0);
    // The count comes from the saved progress, before this purchase is
    // saved: the fourth first purchase finds three.
    const int count = gameInfo ? gameInfo->GetNumberOfPurchase() : 0;
    if (first && IsMinigameCount(count)) {
        if (gameInfo) {
            gameInfo->setLocalInt("ShowMinigameNow", count);
            if (count == kLastMinigameCount)
                gameInfo->setLocalBool("GameFinished", true);
        }
        SaveProgress();
        // The purchase is paid for: it is in the saved game before its
        // little game starts, so that a crash or a kill during the game
        // never takes it back.
        if (gameInfo)
            gameInfo->Save();
        _activePurchase = -1;
        SendToShop(Message("HidePanelNow"));
        if (p.name == "Kennel")
            SendTo("Dog", "SturtBuy");
        _sounds.StartForPurchase(p.name);
        const bool tomBuys = gameInfo && gameInfo->getGardenIter() == 4;
        SendTo(tomBuys ? "Tom" : "LittlePeople", "BuyNewPurchase", p.name);
        _selectedRef.Reset();
        _designHoverRef.Reset();
        return;
    }

    if (first)
        SendToShop(Message("BackUpPanel", Core::FloatToStreamString(p.buyPause)));
    else
        SendToShop(Message("BackUpPanel", 3));
    if (p.name == "Kennel" && first)
        SendTo("Dog", "SturtBuy");
    if (p.name == "Cowhouse")
        for (const char* hay : {"Cowhouse_Hay_first", "Cowhouse_Hay_second", "Cowhouse_Hay_third"})
            SendTo(hay, "HideHay");
    _sounds.StartForPurchase(p.name);
    const bool tomBuys = gameInfo && gameInfo->getGardenIter() == 3;
    SendTo(tomBuys ? "Tom" : "LittlePeople", first ? "BuyNewPurchase" : "DesignPurchase", p.name);
    SaveProgress();
    _activePurchase = -1;
    _selectedRef.Reset();
    _designHoverRef.Reset();
    if (gameInfo)
        gameInfo->Save();
}
