// The hall's frame update (the first greeting, the design fade, the people,
// the animals, the fittings and the vevez game's quake), its progress in the
// player's state written and read back, and the notices of a new game and of
// the shopping that go to the shop, the people and the animals.
#include "Hall/Hall.h"

#include <algorithm>

#include "App/GameInfo.h"
#include "App/LayerWidgets.h"
#include "App/ReportAssertion.h"
#include "Core/GUIManager.h"
#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "Garden/Garden.h"
#include "Hall/GardenPalka.h"
#include "Hall/HallAdReward.h"
#include "Interface/HandButtonWithBlick.h"
#include "MM/Manager.h"
#include "Render/RenderDeviceInterface.h"
#include "SceneGraph/ParticleEffect.h"
#include "Scene/DesignFade.h"
#include "Scene/GardenKost.h"

namespace {

const char* const kLogTitle = "Hall";
const char* const kSource = "src\\Hall";

// The purchases the animals live in.
constexpr int kKennel = 4;
constexpr int kCoop = 7;
constexpr int kCowhouse = 12;

// The persons and animals that fade out while the player designs the hall.
const char* const kFadedPeople[] = {"LittlePeople", "Tom", "Dog", "Cow", "Chicken1", "Chicken2", "Chicken3", "Linda"};
const char* const kHens[] = {"Chicken1", "Chicken2", "Chicken3"};
const char* const kHay[] = {"Cowhouse_Hay_first", "Cowhouse_Hay_second", "Cowhouse_Hay_third"};

// The animals run as persons, not as the objects of their purchase.
bool RunsAsPerson(const std::string& name)
{
    return name == "Dog" || name == "Cow" || name == "Chicken1" || name == "Chicken2" || name == "Chicken3";
}

bool LocalFlag(const char* name)
{
    return gameInfo && gameInfo->getLocalBool(name, false);
}

bool InScreenSaver()
{
    return gameInfo && gameInfo->IsScreenSaver();
}

// The quake of the vevez game: the tremor, the calm after it, then the
// quake with its falling dust, in seconds.
constexpr float kQuakeCalm = 10.0f;
constexpr float kQuakeLength = 7.0f;
const char* const kQuakeEffect = "earthquake";
// The virtual screen, where no render target tells its size.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

} // namespace

bool Hall::Bought(int index) const
{
    return index >= 0 && index < static_cast<int>(_purchases.size()) &&
           _purchases[static_cast<std::size_t>(index)].chosenVariant > 0;
}

void Hall::Update(float dt)
{
    if (_helpMode)
        return;
    // The object editor exists in developer mode only: switching that off
    // closes it, or the objects would hear no message again.
    if (_editorMode != 0 && !(gameInfo && gameInfo->getBool("DevMode"))) {
        _editorMode = 0;
        _editorSelection.clear();
        _editorHoverObject = nullptr;
    }
    UpdateAdvert(dt);
    _adReward->Update(dt);
    if (!InScreenSaver())
        UpdateGreeting();
    _timeSinceClick += dt;
    _idleTime += dt;
    UpdateDesignFade(dt);

    if (_stick)
        _stick->Update(dt);
    if (_bone)
        _bone->Update(dt);
    UpdatePurchaseObjects(dt);
    for (const char* name : {"Basket", "Ball"})
        if (GardenObject* object = FindObject(name))
            object->Update(dt);
    _auraTime += dt;
    // The shop's buttons glint on this clock under either scene.
    GlintClock += dt;
    _sounds.Update(dt);

    if (!_newspaperMode) {
        auto update = [this, dt](const char* name) {
            if (GardenObject* object = FindObject(name))
                object->Update(dt);
        };
        if (LocalFlag("ActiveJoe"))
            update("LittlePeople");
        if (LocalFlag("ActiveTom"))
            update("Tom");
        if (LocalFlag("ActiveLinda"))
            update("Linda");
        if (Bought(kKennel))
            update("Dog");
        // The cow lives at twice the others' pace.
        if (Bought(kCowhouse)) {
            update("Cow");
            update("Cow");
        }
        if (Bought(kCoop))
            for (const char* hen : kHens)
                update(hen);
        if (_mode == kVevezMode) {
            UpdateQuake(dt);
            _vevezField.Update(dt);
        }
        for (const char* name : {"Phone", "Surrealism", "PaintBox", "Grammophone"})
            update(name);
    }

    if (InScreenSaver() && _logoTime < 1.0f)
        _logoTime = std::min(1.0f, _logoTime + dt);
}

void Hall::UpdateGreeting()
{
    if (!gameInfo || !gameInfo->getBool("NeedTutorial") || gameInfo->HintWasShowed("TrainHello1"))
        return;
    // Until the shop is there to greet the player the greeting waits.
    GUI::Widget* shop = Core::guiManager.hasLayer("Shop") ? FindLayerWidget("Shop", "Shop") : nullptr;
    if (!shop || shop->QueryState(Message("GetState")).getIntegerParam() == 3)
        return;
    shop->AcceptMessage(Message("ShowHelloTutorial"));
    gameInfo->setBool("NeedTutorial", false);
}

void Hall::UpdateDesignFade(float dt)
{
    if (!Scene::StepDesignFade(_designFade, _mode == kDesignMode, dt))
        return;
    const float alpha = std::clamp(_designFade, 0.0f, 1.0f);
    for (const char* name : kFadedPeople)
        if (GardenObject* person = FindObject(name))
            person->appearAlpha = alpha;
}

void Hall::UpdateQuake(float dt)
{
    if (_quakeTime > 0.0f) {
        // The effect observer advances the dust while the hall draws it.
        _quakeTime -= dt;
        // A tremor that ends exactly at 0 ends as well: the calm and the
        // quake after it must still come.
        if (_quakeTime <= 0.0f) {
            _quakeTime = 0.0f;
            _effects.FinishAll();
            _quakeEffect = nullptr;
            if (_quakeRepeat) {
                _quakeRepeat = false;
                _quakePause = kQuakeCalm;
            }
        }
        return;
    }
    if (_quakeRepeat || _quakePause <= 0.0f)
        return;
    _quakePause -= dt;
    if (_quakePause > 0.0f)
        return;
    _quakePause = 0.0f;
    _quakeTime = kQuakeLength;
    _quakeEffect = _effects.AddEffect(kQuakeEffect);
    if (_quakeEffect) {
        const int width = Render::device ? Render::device->GetWidth() : kScreenWidth;
        const int height = Render::device ? Render::device->GetHeight() : kScreenHeight;
        _quakeEffect->setPosition(FPoint(static_cast<float>(width / 2), static_cast<float>(height)));
        _quakeEffect->Reset();
    }
    MM::Manager::Instance().PlaySample("Quake", false);
}

void Hall::UpdatePurchaseObjects(float dt)
{
    // The objects the draw shows, up to an "Unvisible" mark; whole looks
    // leave the persons in them to the persons' own update.
    for (const ShownObject& shown : ShownPurchaseObjects(true)) {
        if (!shown.withChildren && RunsAsPerson(shown.name))
            continue;
        if (GardenObject* object = FindObject(shown.name))
            object->Update(dt);
    }
}

void Hall::SaveProgress()
{
    std::string progress;
    for (const HallPurchase& purchase : _purchases) {
        int v = purchase.chosenVariant;
        // One character per purchase: a wider number would shift every
        // later purchase's digit.
        if (v < 0 || v > 9) {
            ReportAssertion("Variant " + Core::IntToString(v) + " of purchase " + purchase.name +
                                " does not fit one digit",
                            kAssertionFailed, kSource, __LINE__);
            v = std::clamp(v, 0, 9);
        }
        progress += static_cast<char>('0' + v);
    }
    if (gameInfo)
        gameInfo->SetGardenProgress(progress);
    SaveObjectVariants();
}

void Hall::ApplyProgress()
{
    _sounds.StartUnbound();
    const std::string progress = gameInfo ? gameInfo->GetGardenProgress() : std::string();
    for (std::size_t i = 0; i < progress.size() && i < _purchases.size(); ++i) {
        HallPurchase& purchase = _purchases[i];
        const char digit = progress[i];
        int v = digit >= '0' && digit <= '9' ? digit - '0' : 0;
        // The saved digit may come from a purchase file with more looks: it
        // keeps the purchase bought, in its last look.
        const int last = std::max(1, static_cast<int>(purchase.variants.size()) - 1);
        if (v > last) {
            Core::LogError(kLogTitle, "the saved look " + Core::IntToString(v) + " of purchase \"" + purchase.name +
                                          "\" is past its looks; it shows " + Core::IntToString(last));
            v = last;
        }
        purchase.chosenVariant = v;
        if (v > 0) {
            if (purchase.name == "Kennel")
                SendTo("Dog", "SatInKennel");
            _sounds.StartForPurchase(purchase.name);
        }
        RestoreObjectVariants(purchase.name, v);
    }

    const int phone = gameInfo ? gameInfo->getLocalInt("StatePhone", 0) : 0;
    if (phone == 0)
        SendTo("Phone", "Disappear");
    else if (phone == 1)
        SendTo("Phone", "PhoneAppear");
    else if (phone == 2)
        SendTo("Phone", "PhoneActive");

    SendTo("Grammophone", LocalFlag("Gramm") ? "Visible" : "Disappear");

    const int surreal = gameInfo ? gameInfo->getLocalInt("StateSurreal", 0) : 0;
    if (surreal == 0)
        SendTo("Surrealism", "HideSurrealism");
    else if (surreal == 1)
        SendTo("Surrealism", "ShowSurrealism");

    const bool paintBox = gameInfo && gameInfo->getGardenIter() == 3 && !gameInfo->GameShowed("Paint") &&
                          (gameInfo->getLocalInt("LevelNumber", 0) != 0 ||
                           gameInfo->getLocalInt("ShowMinigameNow", 0) == 11);
    SendTo("PaintBox", paintBox ? "ShowBox" : "HideBox");

    for (const char* hay : kHay)
        SendTo(hay, "HideHay");
    RefreshEnabledObjects();
    PassPurchasesToGarden();
}

void Hall::PassToGarden(int index, bool arriving) const
{
    if (!gardenInstance || index < 0 || index >= static_cast<int>(_purchases.size()))
        return;
    const HallPurchase& purchase = _purchases[static_cast<std::size_t>(index)];
    gardenInstance->TakeHallPurchase(purchase.name, purchase.chosenVariant, arriving);
}

void Hall::PassPurchasesToGarden() const
{
    for (int i = 0; i < static_cast<int>(_purchases.size()); ++i)
        PassToGarden(i, false);
}

void Hall::ClearShop()
{
    _sounds.StopAll();
    SendToShop(Message("ClearShop"));
    SendTo("LittlePeople", "Reset");
    AcceptMessage(Message("DeleteKost"));
    RefreshEnabledObjects();
}

void Hall::TellShoppers(const Message& message) const
{
    SendTo("LittlePeople", message);
    SendTo("Tom", message);
    if (Bought(kKennel))
        SendTo("Dog", message);
    if (Bought(kCowhouse))
        SendTo("Cow", message);
    if (Bought(kCoop))
        for (const char* hen : kHens)
            SendTo(hen, message);
}

void Hall::BeginShopping()
{
    AcceptMessage(Message("DeletePalka"));
    TellShoppers(Message("BeginShopping"));
}

void Hall::SendIsBuy(float buyPause)
{
    TellShoppers(Message("IsBuy", Core::FloatToStreamString(buyPause)));
}

void Hall::EndBuy()
{
    TellShoppers(Message("EndBuy"));
}
