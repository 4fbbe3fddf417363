/*
 * Builds the hall from its purchase file and takes it down again. The constructor loads the
 * objects, then fills the program-wide pointers to the hall and its people; the destructor clears
 * those pointers before it deletes anything. The people are borrowed from the object map, which
 * owns them, so the pointers must not be deleted or kept past the hall's life.
 */
#include "Hall/Hall.h"

#include <algorithm>

#include "App/GameInfo.h"
#include "App/LayerWidgets.h"
#include "App/PersonSet.h"
#include "Core/ResourceManagerImpl.h"
#include "Hall/GardenPalka.h"
#include "Hall/HallAdReward.h"
#include "People/Dog.h"
#include "People/Linda.h"
#include "People/LittlePeople.h"
#include "People/Tom.h"
#include "Scene/DescriptionFile.h"
#include "Scene/GardenKost.h"

Hall* hallInstance = nullptr;
LittlePeople* hallFarmer = nullptr;
Tom* hallTom = nullptr;
Dog* hallDog = nullptr;
Linda* hallLinda = nullptr;

namespace {

const char* const kLogTitle = "Hall";
const char* const kSoundsFile = "HallSounds.txt";
const char* const kPurchasesFile = "Hall_Purchases.xml";
const char* const kPremiumPurchasesFile = "Premium\\Hall_Purchases.xml";

} // namespace

// Null when the widget is absent or is of another type.
Hall* FindHallWidget() { return dynamic_cast<Hall*>(FindLayerWidget("Hall", "Hall")); }

// The element is ignored in both forms; the hall's content comes from its purchase file.
Hall::Hall(const std::string& name, const Core::XmlNode*) : Hall(name) {}

Hall::Hall(const std::string& name, const TiXmlElement*) : Hall(name) {}

Hall::Hall(const std::string& name) : GUI::Widget(name), _adReward(std::make_unique<AdReward>(this))
{
    _designHoverRef.Reset();
    // Set before the loading below, so the hall can already be reached through it while half
    // built.
    hallInstance = this;
    _sounds.Load(kSoundsFile);
    LoadNewPurchases();

    _purchaseFile = (gameInfo && gameInfo->PremiumMode()) ? kPremiumPurchasesFile : kPurchasesFile;
    const DescriptionFile document(_purchaseFile, kLogTitle);
    // Without a root the hall stays without objects, the people pointers are not set and the
    // screen saver pictures are not loaded.
    if (!document.root())
        return;
    LoadObjects(document.section("Objects"));
    LoadPurchases(document.section("Purchases"));
    LinkPeople();
    // These lookups search the object map, so they must follow LoadObjects. A missing object, or
    // one of another class, gives null.
    hallFarmer = dynamic_cast<LittlePeople*>(FindObject("LittlePeople"));
    hallLinda = dynamic_cast<Linda*>(FindObject("Linda"));
    hallTom = dynamic_cast<Tom*>(FindObject("Tom"));
    hallDog = dynamic_cast<Dog*>(FindObject("Dog"));
    ApplyProgress();
    LoadPositions();

    if (gameInfo && gameInfo->IsScreenSaver()) {
        Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
        _logo = resources.GetTexture("#LogoSS");
        // May be null by choice, for one publisher setting.
        _publisherLogo = gameInfo->GetString("publisher") == "wkz" ? nullptr : resources.GetTexture("#LogoSSVelmora");
        _logoSlide.Clear();
        _logoSlide.addKey(-150.0f);
        _logoSlide.addKey(6.0f);
        // The repeated key gives the slide a stretch at its end value after the move from -150.
        _logoSlide.addKey(6.0f);
        _logoSlide.CalculateGradient(false);
        _topPanel = resources.GetTexture("#TopPanel");
        _bottomPanel = resources.GetTexture("#BottomPanel");
        _rightPanel = resources.GetTexture("#RightPanel");
        _leftPanel = resources.GetTexture("#LeftPanel");
    }
}

// Order matters: outside pointers first, then effects, then the lists that borrow objects, and the
// objects last.
Hall::~Hall()
{
    hallInstance = nullptr;
    hallFarmer = nullptr;
    hallTom = nullptr;
    hallDog = nullptr;
    hallLinda = nullptr;
    _effects.FinishAll();
    // The lists below point into the objects.
    _chickens.clear();
    _leaves.clear();
    _hallLeaves.clear();
    _editorSelection.clear();
    _drawList.clear();
    _editorHoverObject = nullptr;
    // The bone and the stick are the hall's own ("ToDog_GoEat" and
    // "GoToPalka" make them), never among the objects.
    delete _bone;
    _bone = nullptr;
    delete _stick;
    _stick = nullptr;
    // The map holds plain pointers, so clearing it alone would free nothing.
    for (auto& entry : _objects)
        delete entry.second;
    _objects.clear();
}

bool Hall::IsIdle() const
{
    // A missing farmer does not stand in the way: the hall is idle when the editor mode is 0 and
    // no farmer is being edited.
    return _editorMode == 0 && !(currentPersons.farmer && !currentPersons.farmer->IsNotEditing());
}

GardenObject* Hall::FindObject(const std::string& name) const
{
    // Uses find because indexing would insert a null entry for an unknown name.
    auto it = _objects.find(name);
    return it == _objects.end() ? nullptr : it->second;
}

bool IsMainPersonVisible()
{
    // Any alpha above 0 counts, so a farmer still fading in at 0.01 is visible.
    return currentPersons.farmer && currentPersons.farmer->appearAlpha > 0.0f;
}
