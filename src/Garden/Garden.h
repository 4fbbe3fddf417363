#pragma once
// The widget that shows and runs the outdoor farm scene: it owns the scene's
// objects by name, its purchases and its ambient sounds, makes every scene
// object by type word (also the children of objects of the other scenes),
// and loads its content from the garden files on "FirstTimeLoad". There is
// one, reached through gardenInstance.
#include <list>
#include <map>
#include <string>
#include <vector>

#include "Core/EffectsContainer.h"
#include "Core/XmlUtils.h"
#include "GUI/Widget.h"
#include "Garden/Purchase.h"
#include "Scene/GardenObject.h"
#include "Scene/GardenSounds.h"
#include "math/IPoint.h"

class TiXmlElement;
class ParticleEffect;
class Chicken;
class GardenLeaves;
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

    // "FirstTimeLoad" loads the scene; the garden's other messages join here
    // with the Parts of the scene that handle them.
    void AcceptMessage(const Message& message) override;

    bool IsDesignMode() const { return mode == kDesignMode; }

    // ---- loading and the object factory
    // A new object of the class the type word names (matched exactly), or
    // null for a word the garden does not know; the caller owns it.
    GardenObject* CreateObject(const std::string& type, const Core::XmlNode* element, const std::string& name);
    // The whole scene from the garden files.
    void FirstTimeLoad();
    // The "Objects" section into objects; a name already there keeps its
    // first object.
    void LoadObjects(const Core::XmlNode* section);
    // The "Winter" section into finishedObjects, which it replaces.
    void LoadWinterObjects(const Core::XmlNode* section);
    // The developer reload: every object of the section but the four persons
    // is made anew, replacing an object of its name.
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
    // The design ending of the chosen variant's first object name ("Eur",
    // "Mex", "Amer", "New", "New1", "New2"); empty for an unbought purchase,
    // an index past 19 or past the purchases, and (reported) for an object
    // name of another ending.
    std::string PurchaseSuffix(int index) const;
    // Writes the objects and purchases back into "Premium\Purchases.xml";
    // only in the premium edition.
    void SavePremiumPurchases();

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
    // Still to come with their classes: the vevez board (vevezField), the
    // big tree's objects (megatreeObjects), the birds (birds) and their and
    // the butterflies' point sets (birdPoints, butterflyPoints), the puddles
    // (puddles), the dog's bone (bone), the other rain values and the snow.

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

    // ---- the developer object editor
    int objectEditMode = 0;
    std::list<GardenObject*> editSelection;
    GardenObject* pickedObject = nullptr;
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

    // Makes every object element of the section into the map; an unknown
    // type word and a name the map holds already are logged and skipped.
    void ReadObjectSection(const Core::XmlNode* section, GardenObjectMap& into);
    // Drops an object about to be deleted from the lists that point into
    // the scene's objects.
    void ForgetObject(const GardenObject* object);
    // The farmer, Tom and the dog take the objects they carry or play with.
    void BindPersonObjects();
};

// The one garden, null while there is none.
extern Garden* gardenInstance;

// The garden's persons, null while it has none.
extern LittlePeople* gardenFarmer;
extern Tom* gardenTom;
extern Dog* gardenDog;
extern Linda* gardenLinda;
