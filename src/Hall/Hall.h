#pragma once
// The barn's interior scene: a widget that owns the hall's objects by name
// (fittings, people, animals), its purchases and their looks, the named
// places the people walk to, its ambient sounds and effects, and draws the
// objects in depth order. There is one, reached through hallInstance.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/EffectsContainer.h"
#include "Core/XmlUtils.h"
#include "GUI/Widget.h"
#include "Garden/Purchase.h"
#include "Hall/HallPosition.h"
#include "Hall/PurchaseRef.h"
#include "Scene/BirdFlock.h"
#include "Scene/GardenObject.h"
#include "Scene/GardenSounds.h"
#include "SceneGraph/SplinePath.h"
#include "Vevez/VevezISpyField.h"
#include "math/IPoint.h"
#include "math/Vector3.h"

class TiXmlElement;
class ParticleEffect;
class GardenLeaves;
class GardenKost;
class Chicken;
class HallLeaves;
class GardenPalka;
class LittlePeople;
class Tom;
class PeopleParent;
class Dog;
class Linda;

namespace Render {
class Texture;
}

// A hall purchase is the scenes' one purchase record; the hall's files also
// name its alpha objects.
using HallPurchase = Purchase;

class Hall : public GUI::Widget
{
public:
    static constexpr int kNormalMode = 0;
    static constexpr int kDesignMode = 1;
    static constexpr int kMainMenuMode = 2;
    static constexpr int kVevezMode = 3;

    // The advertising-reward button at the hall's left edge (HallAdReward.h).
    class AdReward;

    // The element is not read: the hall's content comes from its own files.
    Hall(const std::string& name, const Core::XmlNode* element);
    Hall(const std::string& name, const TiXmlElement* element);
    ~Hall() override;

    void Draw() override;
    Message QueryState(const Message& message) override;
    // The named messages of the scene's life cycle, then every object in
    // name order (not while the object editor is on), then the shop's
    // purchase and design messages (HallMessages.cpp, HallDesign.cpp).
    void AcceptMessage(const Message& message) override;
    // Once a frame: the advert's countdown, the reward button, the first
    // greeting, the design fade, the shown purchases, the people and
    // animals, the quake, the fittings and the ambient sounds
    // (HallUpdate.cpp).
    void Update(float dt) override;
    // The mouse (HallInput.cpp): a click goes to the person, animal,
    // fitting or purchase under the mouse and is reported to the scripts
    // ("ClickOnObject", then "CheckSound" with the click's sound).
    bool MouseDown(IPoint point) override;
    void MouseUp(IPoint point) override;
    void MouseMove(IPoint point) override;
    void MouseWheel(int delta) override;
    void HandleClick(const IPoint& point);
    void ReportClick(const std::string& name, int progress);
    void ObjectsMouseMove(const IPoint& point);
    void ObjectsMouseUp(const IPoint& point);
    // The developer's object editor keys (HallEditor.cpp): characters as
    // their code, other keys as their virtual key negated.
    void DeveloperKey(int key);

    // ---- loading and the object factory (HallLoading.cpp)
    // A new object of the class the type word names (matched exactly), or
    // null for a word the hall does not know; the caller owns it.
    GardenObject* CreateObject(const std::string& type, const Core::XmlNode* element, const std::string& name);
    // Every object of the section into _objects; a name already there keeps
    // its first object.
    void LoadObjects(const Core::XmlNode* section);
    // The developer reload: every object but the farmer is made anew and
    // replaces the object of its name.
    void ReloadObjects(const Core::XmlNode* section);

    // ---- modes
    bool IsDesignMode() const { return _mode == kDesignMode; }
    bool IsMainMenuMode() const { return _mode == kMainMenuMode; }
    // No object editor on and the farmer not editing.
    bool IsIdle() const;
    // The developer's object editor: 0 off, else its kind.
    void SetEditorMode(int mode) { _editorMode = mode; }
    int GetEditorMode() const { return _editorMode; }
    const std::vector<GardenObject*>& EditorSelection() const { return _editorSelection; }
    GardenObject* EditorHoverObject() const { return _editorHoverObject; }
    // Set while a letter, the newspaper or a quest photo lies over the hall;
    // the reader and the newspaper clear it when they close.
    void SetNewspaperMode(bool on) { _newspaperMode = on; }
    void ClearLetterShown() { _newspaperMode = false; }
    bool IsNewspaperMode() const { return _newspaperMode; }
    int GetMode() const { return _mode; }

    // ---- purchases (HallPurchases.cpp)
    void LoadPurchases(const Core::XmlNode* section);
    // Developer save of the objects and purchases into the file they were
    // read from.
    void SavePurchases();
    void LoadNewPurchases();
    int ResetPurchaseVariants();
    // Indexes and names come from saved records and scripts: an index past
    // the purchases or a name off the table answers 0, "" or false (logged).
    int GetPurchaseVariant(int index) const;
    int GetPurchaseVariantByName(const std::string& name) const;
    bool IsPurchaseBought(int index) const;
    std::string GetPurchaseName(int index) const;
    bool IsPurchaseBoughtByName(const std::string& name) const;
    int CountBoughtPurchases() const;
    // The variant the purchase shows: -1 for a purchase designed object by
    // object whose objects show different variants.
    int GetDisplayVariant(int index) const;
    void InitObjectVariants(int index);
    void ClearObjectVariants(int index);
    void RestoreObjectVariants(const std::string& name, int defaultVariant);
    void SaveObjectVariants() const;
    void SetAllObjectVariants(int variant);
    // 1-based purchase numbers; 0 when there is no candidate.
    int RandomGoodPurchase();
    int RandomGoodPurchaseExcept();
    int RandomBadPurchase();
    int RandomBadPurchaseFrom4();

    // ---- positions (HallPositions.cpp)
    void LoadPositions();
    // A random point of the named set (an empty set name: a random set).
    HallPoint GetPosition(const std::string& position, const std::string& points);
    // The point of the named set nearest to the reference point.
    HallPoint GetHallPosition(const std::string& position, const std::string& points, const IPoint& reference);
    static HallPoint NearestPoint(const IPoint& reference, const std::vector<HallPoint>& points);

    // ---- the player's progress and the shop's notices (HallUpdate.cpp)
    // One decimal digit per purchase, its chosen variant, into the player's
    // "GardenProgress"; then the per-object designs.
    void SaveProgress();
    // The scene set up from the player's state: the variants, the ambient
    // sounds, the phone, gramophone, picture, paint box and hay.
    void ApplyProgress();
    // A new game: sounds stopped, the shop cleared, the farmer reset, the
    // bone gone.
    void ClearShop();
    // The people and the animals of the bought purchases hear that the shop
    // opened a purchase, that it was bought (with the buy pause), and that
    // the buying ended.
    void BeginShopping();
    void SendIsBuy(float buyPause);
    void EndBuy();
    // The hall keeps the player's purchases for both scenes: the garden's
    // purchase of the same name is the purchase's side out of doors, and
    // takes the look chosen here (arriving: as just bought). Nothing without
    // a garden.
    void PassToGarden(int index, bool arriving) const;
    void PassPurchasesToGarden() const;

    // ---- the hens' feeding (HallHens.cpp)
    // "StartFeedHen" ("pos", "arrow" a): "StartEat" to "Chicken1",
    // "Chicken2" and "Chicken3" at the directions 8 - a, a + 2 and a + 4
    // around the grain, each facing its direction; nothing without both.
    void StartFeedHen(const Message& message);
    // The point 30 pixels from p in the direction d (0 up, 2 right, 4
    // down, 6 left; y grows upward); any other direction gives p itself.
    static IPoint OffsetInDirection(const IPoint& p, int d);

    // ---- the dialog's persons (HallPersons.cpp)
    // Whether the current Tom, dog, Linda or farmer takes the third place of
    // a dialog.
    bool AnyPersonInState3() const;
    // The first of the current Tom, dog, Linda and farmer in that dialog
    // place; none is reported and gives null.
    PeopleParent* FindDialogPerson(int place) const;

    // ---- the reward button and the advert banner (HallAdvert.cpp)
    // "Init" with the player's "Advert" as "Banner" to the widget
    // "AdvertWidget", and "Advert" counts up; nothing without the option
    // "need_free_coin".
    void ShowAdvert();
    AdReward& GetAdReward() { return *_adReward; }

    // ---- drawing and queries (HallDrawing.cpp)
    void DrawScene();
    void RefreshEnabledObjects();
    void DrawEditorOverlay();
    void DrawPurchasePicture();
    bool IsBasketEmpty();
    // The shown fireplace burns; the bought gramophone plays (HallQueries.cpp).
    bool IsKaminOn();
    bool IsGrammophoneOn();
    // "", "_first", "_second" or "_third", the name ending of the objects of
    // a purchase's look 0 to 3; any other look is reported and gives "".
    static std::string GetPostix(int variant);
    bool IsObjectOnScreen(const std::string& name) const;

    // ---- read access for the shop, the people and the tests
    const GardenObjectMap& GetObjects() const { return _objects; }
    // The hall owns what is put here and deletes it with itself.
    GardenObjectMap& Objects() { return _objects; }
    GardenObject* FindObject(const std::string& name) const;
    const std::vector<HallPurchase>& GetPurchases() const { return _purchases; }
    std::vector<HallPurchase>& Purchases() { return _purchases; }
    std::map<std::string, std::vector<IPoint>>& ObjectVariants() { return _objectVariants; }
    const std::vector<std::string>& NewPurchaseNames() const { return _newPurchaseNames; }
    // The last frame's draw list, back to front.
    const std::vector<GardenObject*>& DrawList() const { return _drawList; }
    const std::string& HoverName() const { return _hoverName; }
    // The vevez game's quake: seconds of shaking left, of calm before the
    // next quake, and the hall's own effects (its falling dust).
    float QuakeTime() const { return _quakeTime; }
    float QuakePause() const { return _quakePause; }
    const EffectsContainer& Effects() const { return _effects; }
    // The dog's stick and bone while one lies in the hall.
    GardenPalka* Stick() const { return _stick; }
    GardenKost* Bone() const { return _bone; }

    // Design selection, driven by the message handler and the input.
    PurchaseRef& SelectedRef() { return _selectedRef; }
    PurchaseRef& DesignHoverRef() { return _designHoverRef; }
    void SetActivePurchase(int index) { _activePurchase = index; }
    int GetDesignHoverPurchase() const { return _designHoverPurchase; }
    void SetDesignHoverPurchase(int index) { _designHoverPurchase = index; }
    void SetVariantPreview(bool on, int variant)
    {
        _variantPreview = on;
        _previewVariant = variant;
    }
    void SetMode(int mode) { _mode = mode; }
    int GetActivePurchase() const { return _activePurchase; }
    bool IsVariantPreview() const { return _variantPreview; }
    int GetPreviewVariant() const { return _previewVariant; }

private:
    explicit Hall(const std::string& name);

    // One object of a purchase that the draw shows, and whether it glows.
    struct ShownObject
    {
        std::string name;
        bool highlighted = false;
        // Objects of a purchase designed object by object bring their
        // children into the draw.
        bool withChildren = false;
    };
    // The objects each purchase shows now, in purchase order; with
    // stopAtUnvisible a purchase designed object by object ends its list at
    // its first "Unvisible" object.
    std::vector<ShownObject> ShownPurchaseObjects(bool stopAtUnvisible) const;
    // The variant a purchase shows for an object position, previews included.
    int PreviewedVariant(int index, int chosen, int objectIndex) const;
    void DesignHover(const std::vector<GardenObject*>& sorted);
    // Makes one object of an element and places it; null for an unknown type.
    GardenObject* MakePlacedObject(const Core::XmlNode* element, std::string& name);
    void ForgetObject(const GardenObject* object);
    void LinkPeople();
    // The position's point set by the rules both lookups share; null for none.
    const std::vector<HallPoint>* ChoosePointSet(const std::string& position, const std::string& points);
    int RandomAmong(const std::vector<int>& candidates, const char* stream);
    bool CheckIndex(int index, const char* asker) const;
    // Whether a purchase the hall's own rules name by index is bought; no
    // complaint for a hall that has fewer purchases.
    bool Bought(int index) const;

    // ---- messages (HallMessages.cpp, HallDesign.cpp)
    // How far a message goes once the named rows have seen it: not one of
    // them, handled, or handled and then offered to every object as well.
    enum class OwnRow { None, Done, ThenObjects };
    OwnRow AcceptOwnMessage(const Message& message);
    // The named rows by group, in the order they are tested: the vevez
    // game's, the advert's and the global switches; the fittings'
    // (HallFittingMessages.cpp); the people's, the story's and the phone's
    // (HallPeopleMessages.cpp); the life cycle's.
    OwnRow AcceptSwitchMessage(const Message& message);
    OwnRow AcceptFittingMessage(const Message& message);
    OwnRow AcceptPeopleMessage(const Message& message);
    OwnRow AcceptLifeCycleMessage(const Message& message);
    void InitHall();
    // The player's "Advert" is 2 or 5: a reward is counting down.
    static bool RewardDue();
    void ShowRewardTimer(bool show);
    static void EndScreenSaver();
    // The developer keys of "KeyPress" (HallDeveloperKeys.cpp).
    void AcceptDeveloperKey(const Message& message);
    void ReloadPurchaseFile();
    // The object of a fitting with looks: the base name with the ending of
    // the variant, when the variant is at least `from`.
    void ForwardToLook(const std::string& base, int variant, int from, const Message& message) const;
    // The purchase and design messages; false for any other name.
    bool AcceptPurchaseMessage(const Message& message);
    void ChooseActivePurchase(const std::string& text);
    void GiveUpActivePurchase();
    void SellActivePurchase();
    void BuyActivePurchase(const std::string& text);
    // The per-object design list of the purchase bought object by object,
    // null for any other purchase.
    std::vector<IPoint>* DesignList(const HallPurchase& purchase);
    // The object positions a "Buy" of one object changes: the roof's parts
    // go together.
    std::vector<int> BoughtTogether(int purchaseIndex, int objectIndex) const;
    // The bone or the stick that lies in the hall now (none for null); the
    // earlier one is deleted first.
    void ReplaceBone(GardenKost* bone);
    void ReplaceStick(GardenPalka* stick);
    // Hands a new message to the object of that name, when there is one.
    void SendTo(const std::string& objectName, const Message& message) const;
    void SendTo(const std::string& objectName, const std::string& messageName,
                const std::string& text = std::string()) const;
    // The widget "Shop" of the layer "Shop", when that layer is registered.
    void SendToShop(const Message& message) const;
    // The vevez game's start and end in the hall; the end hands the game's
    // name to the scripts' "AfterVevezISpy".
    void StartVevez(const Message& message);
    void FinishVevez(const Message& message);
    // The person object of the name, none when it is not a person.
    PeopleParent* Person(const std::string& name) const;
    // The shopping notices go to the people and to the animals whose
    // purchase is bought.
    void TellShoppers(const Message& message) const;
    void UpdatePurchaseObjects(float dt);
    void UpdateAdvert(float dt);
    void UpdateGreeting();
    void UpdateDesignFade(float dt);
    void UpdateQuake(float dt);

    // ---- the object editor (HallEditor.cpp)
    void EditorPress(const IPoint& point);
    void EditorHover(const IPoint& point);
    // What a Shift press selects: the object of a purchase look that is or
    // holds the hovered one with its children, or, when it has none, that
    // whole look.
    std::vector<GardenObject*> LookOf(const GardenObject* hovered) const;
    // The enabled objects in name order, each followed by its enabled
    // children; with auraOnly only those with an aura picture.
    std::vector<GardenObject*> EditorOrder(bool auraOnly) const;
    // The entry `step` places from the first selected object in the order,
    // wrapping at both ends.
    void StepSelection(const std::vector<GardenObject*>& order, int step);
    void ChooseVariantOfSelected(int variant);
    // The click on an object a purchase shows: the object gets the press,
    // the sound is the purchase's, and the click is reported.
    void ClickPurchase(const IPoint& point, std::string& sound);

    // Fields in the order the hall's Parts give them.
    int _mode = kMainMenuMode;
    IPoint _lastMousePos = IPoint(-1, -1);
    bool _variantPreview = false;
    int _previewVariant = -1;
    // The items of the vevez game while it runs here (mode 3).
    VevezISpyField _vevezField;
    EffectsContainer _effects;
    // Per purchase name: (variant, object index) per object position.
    std::map<std::string, std::vector<IPoint>> _objectVariants;
    std::vector<std::string> _newPurchaseNames;
    GardenObjectMap _objects;
    // Names of the messages being handed to the objects just now: an object
    // that sends one back to the hall (a person passing on what the hall
    // would give to a fitting) does not start the round again.
    std::vector<std::string> _relaying;
    std::vector<HallPurchase> _purchases;
    PurchaseRef _selectedRef;
    PurchaseRef _designHoverRef;
    int _activePurchase = -1;
    int _designHoverPurchase = -1;
    int _lastDesignHoverPurchase = -1;
    int _activeVariant = -1;
    int _previousActiveVariant = -1;
    std::string _designHoverName;
    std::string _hoverName;
    float _auraTime = 0.0f;
    float _designFade = 1.0f;
    float _quakeTime = 0.0f;
    float _quakePause = 0.0f;
    bool _quakeRepeat = true;
    math::Vector3 _shakeOffset;
    ParticleEffect* _quakeEffect = nullptr;
    float _advertTime = 0.0f;
    float _idleTime = 0.0f;
    BirdFlock _birds;
    std::vector<GardenLeaves*> _leaves;
    std::vector<HallLeaves*> _hallLeaves;
    float _timeSinceClick = 0.0f;
    int _editorMode = 0;
    std::vector<GardenObject*> _editorSelection;
    GardenObject* _editorHoverObject = nullptr;
    math::Vector3 _dragStart;
    bool _editorDragging = false;
    bool _helpMode = false;
    bool _newspaperMode = false;
    GardenSounds _sounds;
    GardenPalka* _stick = nullptr;
    std::map<std::string, HallPosition> _positions;
    Render::Texture* _logo = nullptr;
    Render::Texture* _publisherLogo = nullptr;
    Render::Texture* _topPanel = nullptr;
    Render::Texture* _bottomPanel = nullptr;
    Render::Texture* _rightPanel = nullptr;
    Render::Texture* _leftPanel = nullptr;
    float _logoTime = -2.0f;
    SceneGraph::SplinePath<float> _logoSlide;
    std::unique_ptr<AdReward> _adReward;
    bool _mouseBlocked = false;
    GardenKost* _bone = nullptr;
    std::vector<Chicken*> _chickens;

    // Not a field of the Parts: the list the last draw sorted, which the
    // input and the design hover read.
    std::vector<GardenObject*> _drawList;
    // The file the purchases were read from, written back by SavePurchases.
    std::string _purchaseFile;
};

// The one hall, null while there is none.
extern Hall* hallInstance;

// The widget "Hall" of the layer "Hall", as the letters and the newspaper
// address it; null (the registry logs a missing layer) without one.
Hall* FindHallWidget();

// The hall's persons, null while it has none.
extern LittlePeople* hallFarmer;
extern Tom* hallTom;
extern Dog* hallDog;
extern Linda* hallLinda;

// Whether the current main person can be seen (its alpha above 0); false
// without a farmer.
bool IsMainPersonVisible();
