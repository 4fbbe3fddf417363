#pragma once
// The widget that shows and runs the outdoor farm scene: it owns the scene's
// objects by name, its purchases and its ambient sounds, makes every scene
// object by type word (also the children of objects of the other scenes),
// and loads its content from the garden files on "FirstTimeLoad". There is
// one, reached through gardenInstance.
#include <list>
#include <memory>
#include <map>
#include <string>
#include <vector>

#include "Core/EffectsContainer.h"
#include "Core/XmlUtils.h"
#include "GUI/Widget.h"
#include "Garden/GardenSnowflake.h"
#include "Garden/Purchase.h"
#include "SceneGraph/SplinePath.h"
#include "Scene/BirdFlock.h"
#include "Scene/GardenObject.h"
#include "Scene/GardenObjectList.h"
#include "Scene/GardenSounds.h"
#include "Scene/PointSet.h"
#include "Vevez/VevezISpyField.h"
#include "math/IPoint.h"

class TiXmlElement;
class ParticleEffect;
class GardenKost;
class GardenPuddle;
namespace Render {
class Texture;
}
class Chicken;
class GardenLeaves;
class PeopleParent;
class LittlePeople;
class Tom;
class Dog;
class Linda;

class Garden : public GUI::Widget
{
public:
    // Scene modes.
    static constexpr int kNormalMode = 0;
    static constexpr int kDesignMode = 1;
    static constexpr int kVevezMode = 2;

    // One constructor per XML reader; both build the same empty garden and
    // read nothing from the element. The content comes with "FirstTimeLoad".
    Garden(const std::string& name, const Core::XmlNode* element);
    Garden(const std::string& name, const TiXmlElement* element);
    // Deletes the scene objects it holds.
    ~Garden() override;

    // The garden's command vocabulary: life cycle, modes, sounds, stories,
    // persons, animals and props. A name it does not know goes to every
    // object in name order (and in the vevez game to the board).
    void AcceptMessage(const Message& message) override;
    // "GetDesignActivePerchase", "GetDesignActiveObject" and, for the vevez
    // board, "GetHintPosition"; anything else gets an empty answer.
    Message QueryState(const Message& message) override;
    // The wheel serves only the vevez board.
    void MouseWheel(int delta) override;
    // The mouse of the garden: a press reaches the object or person under
    // the mouse, starts the persons' actions and asks the script for a
    // click sound; in screensaver mode a release or a quick move closes the
    // window. True only when the vevez board took the press.
    bool MouseDown(IPoint point) override;
    // Does nothing.
    void MouseDoubleClick(IPoint point) override;
    void MouseUp(IPoint point) override;
    void MouseMove(IPoint point) override;
    void Draw() override;
    void Update(float dt) override;

    bool IsDesignMode() const { return mode == kDesignMode; }

    // ---- loading and the object factory
    // A new object of the class the type word names (matched exactly), or
    // null for a word the garden does not know; the caller owns it.
    GardenObject* CreateObject(const std::string& type, const Core::XmlNode* element, const std::string& name);
    // The whole scene from the garden files. The hall's persons stay the
    // current ones while the hall is on show.
    void FirstTimeLoad();
    // The "Objects" section into objects; a name already there keeps its
    // first object.
    void LoadObjects(const Core::XmlNode* section);
    // The "Winter" section into finishedObjects, which it replaces.
    void LoadWinterObjects(const Core::XmlNode* section);
    // The developer reload: every object of the section but the four persons
    // is made anew, replacing an object of its name; the foliage and the
    // hens kept stay in leaves and chickens.
    void ReloadObjects(const Core::XmlNode* section);
    // "RainPoints.xml" into rainPoints.
    void LoadRainPoints();

    // ---- purchases
    // The "Purchases" section into purchases, which it replaces.
    void LoadPurchases(const Core::XmlNode* section);
    // The chosen variant of the purchase at the index; 0 past the purchases.
    int GetPurchaseVariant(int index) const;
    // True for the empty name and for a name no purchase has, never for
    // "trade_house"; otherwise whether the first purchase of the name has a
    // variant above 0 chosen.
    bool IsPurchaseBought(const std::string& name) const;
    // Whether one of the garden's purchases has the name.
    bool HasPurchase(const std::string& name) const;
    // The design ending of the chosen variant's first object name ("Eur",
    // "Mex", "Amer", "New", "New1", "New2"); empty for an unbought purchase,
    // an index past 19 or past the purchases, and (reported) for an object
    // name of another ending.
    std::string PurchaseSuffix(int index) const;
    // Writes the objects and purchases back into "Premium\Purchases.xml";
    // only in the premium edition.
    void SavePremiumPurchases();
    // The chosen variant of the purchase at the index, as the rain and the
    // mouse see it.
    int UniformVariant(int index) const { return GetPurchaseVariant(index); }
    // Every unbought purchase's point sets are usable again with list 0.
    void ShowUnboughtPurchases();
    // The point sets named after the purchase become usable and take the
    // variant's list.
    void BindPurchasePoints(int variant, const std::string& purchaseName);
    // The objects of the purchase's chosen look start appearing as bought
    // (the hive's one second apart; the dog only with the first look).
    void StartAppearing(const Purchase& purchase, bool redesign);
    // An empty name means the active purchase. Butterfly points follow for
    // any purchase of the name, bird points only for a bought one; blocking
    // sends the birds away from the purchase.
    void SetButterflyPointsBlocked(bool blocked, const std::string& purchaseName);
    void SetBirdPointsBlocked(bool blocked, bool sendBirds, const std::string& purchaseName);

    // ---- design mode and buying (the shop's messages)
    // The hall keeps the player's purchases and passes on the side of a
    // purchase that stands out of doors: the garden's first purchase whose
    // hall name (its own name when it has none) is the hall purchase's name
    // takes the look the hall chose (clamped to its own looks), with
    // its sounds and point sets, and when arriving its objects appear as a
    // bought purchase's do. Neither the shop nor the persons are told: the
    // hall's purchase has told them. The purchase the garden's own shopping
    // holds active is left alone.
    void TakeHallPurchase(const std::string& name, int variant, bool arriving);
    void BeginShopping();
    void AnnounceBuy(float buyPause);
    void EndBuying();
    // Clears the scene for a new game.
    void ResetScene();

    // ---- drawing and update
    void DrawObjects();
    void DrawFinishedGarden();
    // Marks exactly the objects the garden shows as enabled, without drawing.
    void RefreshEnabledObjects();
    // The state the game's progress asks for: variants, sounds, point sets,
    // smog and the season's sound schedule.
    void ApplyProgress();

    // ---- messages
    // "Chicken1" or "Chicken2", whichever stands nearer the point (a tie
    // and a missing "Chicken2" choose "Chicken1"); empty when neither exists.
    std::string NearestChicken(const IPoint& point) const;
    // The two hens are sent to eat on either side of the point, facing the
    // direction given (0 to 7).
    void FeedHens(const IPoint& point, int arrow);

    // ---- mouse
    // The garden's click: see MouseDown.
    void ClickObject(const IPoint& point);
    // The persons' reaction to a click on a purchase (or the ball) of the
    // variant given, and the log line of it.
    void StartAction(const std::string& name, int variant, const IPoint& point);
    // Every enabled object gets the release; the cursor shows the active
    // look over a highlighted one unless the rain is heavy.
    void ReleaseObjects(const IPoint& point);
    // The mouse-over test of the birds, the objects and the big tree.
    void HoverObjects(const IPoint& point);

    // ---- rain
    // One step of the dry and wet cycle: phase, level, sound, lightning and
    // thunder.
    void UpdateRain(float dt);
    // A rain set up by a script: now, or after a dry phase run from the
    // given phase; a duration of 1000 never ends by itself. A strengthMax
    // of 0 or below keeps the current strength.
    void ScheduleRain(bool startNow, float duration, float phase, float strengthMin, float strengthMax);
    // Off ends a running rain at once (its sound fades out quickly), without
    // the end reactions.
    void SetRainEnabled(bool enabled);
    // The length of the dry phases from the next one on.
    void SetRainPause(float seconds);
    float GetRainStrength() const { return rainStrength; }
    float GetRainPhase() const { return rainPhase; }
    // Seconds left of the current phase; 10000 for a rain without end and
    // while the phase does not move.
    float GetRainTimeLeft() const;
    // Rain off; a running rain of limited length ends within 5 seconds.
    void StopRain();
    // What a rain's start and end tell the persons, the script, the birds
    // and the dog.
    void StartRain(float duration, float strength);
    void EndRain();
    // The darkened sky, the scrolling streaks and the lightning for the
    // rain level given.
    void DrawRain(float level);

    // ---- the developer editors (GardenEditors.cpp)
    // The overlays: the edited objects' outlines, depth lines and pivots
    // with the first one's details; the point sets of the edited list.
    void DrawObjectEditor();
    void DrawPointEditor();

    // ---- queries
    bool IsHeavyRain() const;
    // The person taking part in the dialog; none (reported) when nobody is.
    GardenObject* FindDialogPerson(int dialog);
    bool IsMainPersonTalking() const;
    IPoint GetPondPosition() const { return IPoint(-1, -1); }

    // ---- snow
    // On: the flakes start again from none. Off: every flake goes.
    void ToggleSnow();
    // A flake more a frame while the budget allows, then every flake falls.
    void UpdateSnow(float dt);
    void DrawSnow() const;

    // ---- the point sets
    // "Butterfly_Bird.xml" into the point sets and the birds; an unreadable
    // file changes nothing. The point editor's pick is cleared either way.
    void LoadButterflyBirdPoints();
    // The point sets back into "Butterfly_Bird.xml" (developer mode only);
    // false, logged, when nothing was written.
    bool SaveButterflyBirdPoints() const;
    // "Puddles.xml" adds its puddles to puddles.
    void LoadPuddles();

    // ---- the scene
    int mode = kNormalMode;
    // Every object of the "Objects" section (the persons among them) by name;
    // the garden owns them.
    GardenObjectMap objects;
    // The "Winter" section's objects, shown once the player's game is
    // finished; owned.
    GardenObjectMap finishedObjects;
    // In file order; the index is a purchase's digit in the progress.
    std::vector<Purchase> purchases;
    // Every chicken and leaves object the factory made, whatever the scene;
    // the pointers own nothing.
    std::list<Chicken*> chickens;
    std::vector<GardenLeaves*> leaves;
    GardenSounds sounds;
    // Where the rain drops fall, shared by all of them.
    std::vector<IPoint> rainPoints;
    // A wet phase is running, and the current rain's peak strength (0 to 1
    // in practice); the drops and puddles read both every frame.
    bool rainRunning = false;
    float rainStrength = 0.0f;
    // The unfinished farm's smog.
    EffectsContainer smogEffects;
    bool helpMode = false;
    // The big tree's branches, always shown; owned.
    GardenObjectList megatreeObjects;
    BirdFlock birds;
    // In the order of their "Number".
    std::vector<PointSet> butterflyPoints;
    std::vector<PointSet> birdPoints;
    int selectedPointSet = 0;
    std::vector<std::unique_ptr<GardenPuddle>> puddles;
    // The dog's bone while it lies in the garden.
    std::unique_ptr<GardenKost> bone;
    bool rainEnabled = true;
    // The current strength: the drop count, the overlay and the rain's
    // volume follow it.
    float rainLevel = 0.0f;
    // Scrolls the streaks.
    float rainClock = 0.0f;
    // 0 to 1 through the current dry or wet phase, at rainPhaseSpeed a second.
    float rainPhase = 0.0f;
    float rainPhaseSpeed = 0.0f;
    // Seconds of a dry phase (drawn at construction) and of a wet one.
    float rainPause = 0.0f;
    float rainDuration = 40.0f;
    float rainStrengthMin = 0.2f;
    float rainStrengthMax = 1.0f;
    // Multiplies the level's raised-cosine curve.
    float rainIntensity = 0.0f;
    float rainDarkness = 0.5f;
    float heavyRainThreshold = 0.2f;
    // The looping rain sound, -1 while none plays.
    int rainVoice = -1;
    // The brightness keys of the current lightning flash.
    SceneGraph::SplinePath<float> flashSpline;
    bool flashActive = false;
    // Runs through a flash, then counts the wait for the next one.
    float flashClock = 0.0f;
    float flashDuration = 1.0f;
    float nextFlashTime = 20.0f;
    bool thunderPending = false;
    float thunderDelay = 0.0f;
    // The wrapping streak picture; looked up the first time it rains on
    // screen when not set.
    Render::Texture* rainTexture = nullptr;
    bool rainTextureLooked = false;
    // Snow falls on the finished garden; owned flakes, in the order made.
    bool snowOn = false;
    std::vector<std::unique_ptr<GardenSnowflake>> snowFlakes;
    // Grows by three a second; no more flakes are made than it counts, and
    // none once it reaches the most.
    float snowBudget = 0.0f;
    // ---- the developer point editor: 0 off, 1 the butterflies' sets, 2
    // the birds'; non-zero greys the scene.
    int pointEditMode = 0;
    // butterflyPoints or birdPoints while the editor is on.
    std::vector<PointSet>* editedPointSets = nullptr;
    // Which of a set's six lists the editor shows and edits; every set is
    // switched to it only while the editor works on it.
    int editPointList = 0;
    // The picked position of a point of the edited list, with its index and
    // that of its set; none and -1 while nothing is picked. It points into
    // a set's list, so whatever changes the lists clears it.
    math::Vector3* selectedPoint = nullptr;
    int selectedPointIndex = -1;
    int selectedPointOwner = -1;
    // Also draws each point pair raised by its z values.
    bool showPointHeights = false;
    // The screensaver's frame: five pictures around the screen and a logo
    // (with an optional second one) that slides in along the spline.
    Render::Texture* saverFrame[5] = {};
    Render::Texture* saverLogo = nullptr;
    Render::Texture* saverLogo2 = nullptr;
    SceneGraph::SplinePath<float> saverSpline;
    // The pictures are looked up the first time the screensaver shows.
    bool saverPicturesLoaded = false;
    float saverClock = -2.0f;
    // The items of the vevez game while it runs here (mode 2).
    VevezISpyField vevezField;

    // ---- design selection
    int activePurchase = -1;
    int hoverPurchase = -1;
    int lastHoverPurchase = -1;
    int activeVariant = -1;
    int previousActiveVariant = -1;
    int previewVariant = -1;
    bool previewVariantOn = false;
    float previewTime = 0.0f;
    std::string designHoverObject;
    std::string hoverObject;
    float auraClock = 0.0f;

    // ---- the developer object editor: 0 off, 1 the selection drawn with
    // its aura (aura editing), 2 the selection blinking (object editing).
    int objectEditMode = 0;
    // The first one is the one the overlay describes and the keys follow.
    std::vector<GardenObject*> editSelection;
    // The smallest object under the mouse.
    GardenObject* pickedObject = nullptr;
    // Where the first selected object stood when the selection was made.
    IPoint editAnchor;

    // ---- mouse
    bool mouseHeld = false;
    IPoint lastMousePos;
    float mouseIdleTime = 0.0f;

    // ---- people and effects
    bool showPeople = true;
    float peopleFade = 1.0f;
    std::string chickenInPlay;
    EffectsContainer barnEffects;
    // Into barnEffects.
    ParticleEffect* barnEffect = nullptr;
    // Effects drawn every frame.
    EffectsContainer frameEffects;
    float tradeHouseSoundDelay = 0.0f;

private:
    // Both public constructors: the widget from the name alone.
    explicit Garden(const std::string& name);

    // The load from "Purchases.xml" on: objects, purchases, point sets, rain
    // drops, puddles, the finished garden, the persons and the progress.
    void LoadScene();
    // Makes every object element of the section into the map; an unknown
    // type word and a name the map holds already are logged and skipped.
    void ReadObjectSection(const Core::XmlNode* section, GardenObjectMap& into);
    // Drops an object about to be deleted, with its children, from the lists
    // that point into the scene's objects.
    void ForgetObject(const GardenObject* object);
    // The farmer, Tom and the dog take the objects they carry or play with.
    void BindPersonObjects();
    // The objects of the names that the map holds, in the names' order.
    void AppendNamed(const std::vector<std::string>& names, std::vector<GardenObject*>& list) const;
    GardenObject* Find(const std::string& name) const;
    // The objects "LittlePeople" names on "GetYourObjects".
    std::vector<std::string> FarmerObjectNames() const;
    // The people present for the active player, by their flags.
    std::vector<std::string> PresentPeople() const;
    // The moving part of the scene, in drawing order: the present people
    // (when asked), the bone, the farmer's objects, the shown rain drops,
    // the puddles and the birds.
    void AppendLivingObjects(std::vector<GardenObject*>& list, bool withPeople);
    // The number of rain drops the current rain shows.
    int VisibleDropCount() const;
    // The variant a purchase is drawn and updated with (the preview counts).
    int ShownVariant(int index) const;
    // A new message of the name (and text) to an object of the map, if held.
    void SendTo(const std::string& objectName, const std::string& messageName, const std::string& text = "") const;
    // To the shop widget, when the shop layer exists.
    void SendToShop(const std::string& messageName, const std::string& text = "") const;
    void SendToShop(const Message& message) const;
    // The messages of design mode and buying.
    bool AcceptDesignMessage(const Message& message);
    void ChooseActivePurchase(const std::string& text);
    void GiveUpActivePurchase();
    void BuyActivePurchase(const Message& message);
    void SellActivePurchase();
    // ---- the developer editors' mouse (GardenEditors.cpp)
    void PointEditorPress(const IPoint& point);
    void PointEditorDrag(const IPoint& point);
    void ObjectEditorPress(const IPoint& point);
    void ObjectEditorMove(const IPoint& point);
    void ClearSelectedPoint();
    // ---- the developer keys (GardenDeveloperKeys.cpp)
    void AcceptDeveloperKey(const Message& message);
    void PointEditorKey(int key);
    void ObjectEditingKey(int key);
    void AuraEditingKey(int key);
    // The selection becomes the next (or previous) enabled object of the
    // walk through the map and its objects' children.
    void WalkSelection(bool forward);
    // The enabled active objects in map order, each followed by its
    // children that are.
    std::vector<GardenObject*> AuraList() const;
    // A 40-second rain that starts at once, even while rain is off.
    void StartRainNow();
    // "Purchases.xml" again: objects, purchases, winter objects, points.
    void ReloadSceneFile();
    // The scene file of the edition again: objects, points, puddles and
    // the big tree.
    void ReloadSceneObjects();
    // "MegatreeDescription.xml" into megatreeObjects; a file that cannot be
    // read leaves the branches there were.
    void LoadMegatree();
    // Draws the sorted list: picture, edit-selection passes, auras and the
    // barn effect's hand-over, then every object's effects.
    void DrawList(const std::vector<GardenObject*>& list, const std::vector<std::string>& auraNames, bool barnChecks);
    void FindHover(const std::vector<GardenObject*>& list);
    void DrawScreenSaverFrame();
    void LoadScreenSaverPictures();
    // The messages of the vocabulary outside design mode; false for a name
    // it does not handle.
    bool AcceptSceneMessage(const Message& message);
    bool AcceptLifeCycleMessage(const Message& message);
    bool AcceptStoryMessage(const Message& message);
    bool AcceptAnimalMessage(const Message& message);
    bool AcceptPropMessage(const Message& message);
    // What "CheckSounds" starts of the trade house's sound by the stories
    // the player has seen.
    void CheckTradeHouseSound();
    // The scripts' current person of that name ("LittlePeople", "Tom",
    // "Linda", "Dog"), or null: the hall's while the hall is on show.
    PeopleParent* CurrentPeople(const std::string& name) const;
    // A new message (and text) to the current person of that name, if there
    // is one.
    void SendToCurrent(const std::string& person, const std::string& messageName,
                       const std::string& text = "") const;
    // The message itself to an object of the map, if held.
    void PassTo(const std::string& objectName, const Message& message) const;
    // The looping rain sound fades out and is forgotten.
    void FadeOutRainVoice();
    void StartWetPhase();
    void StartDryPhase();
    void UpdateLightning(float dt);
    void DrawRainStreaks(float a);
    void DrawFlash();
};

// The point a hen eats at, beside the point p, for the direction d: 0 to 4
// step round from (0, 30) to (0, -30), 5 to 8 are 3 to 0 mirrored, any other
// direction gives p itself.
IPoint HenFeedPosition(const IPoint& p, int d);

// The one garden, null while there is none.
extern Garden* gardenInstance;

// The garden's persons, null while it has none.
extern LittlePeople* gardenFarmer;
extern Tom* gardenTom;
extern Dog* gardenDog;
extern Linda* gardenLinda;

// True when a is drawn before (under) b: the larger depth key goes first.
bool CompareDrawDepth(const GardenObject* a, const GardenObject* b);
// Orders the list by CompareDrawDepth with a sort that stays in bounds even
// though the comparison is not a strict weak ordering.
void SortByDrawDepth(std::vector<GardenObject*>& list);
// A float in its shortest form of up to six significant digits ("2.5", "3").
std::string NumberText(float value);
