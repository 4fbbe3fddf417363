#pragma once
// One place at the customer desk of a hidden-object level: given a face and
// a request, the customer slides in, shows what it wants in its bubble,
// waits while its three hearts break one by one, receives the items the
// player finds, pays and leaves its coins on the desk for the player to
// collect.
#include <list>
#include <string>
#include <vector>

#include "Core/EffectsContainer.h"
#include "Core/Message.h"
#include "Core/XmlUtils.h"
#include "GUI/KeySpline.h"
#include "GUI/TText.h"
#include "ISpy/CustomerHeart.h"
#include "ISpy/ISpyItem.h"
#include "ISpy/ItemRequest.h"
#include "math/IPoint.h"

class CustomerFace;
class ISpyField;
class ParticleEffect;

enum CustomerState : int {
    CustomerArriving = 0,
    CustomerLeaving = 1,
    CustomerGone = 2,
    CustomerWaiting = 3,
    CustomerFree = 4,
    CustomerServed = 5,
};

// The bubble's text style.
extern const char* const kBubbleStyle;

class Customer
{
public:
    // From a "Customer" element of the desk description: inert (leaving,
    // clock 0) until the desk frees it.
    Customer(const Core::XmlNode* element, ISpyField* board);
    Customer(const Customer&) = delete;
    Customer& operator=(const Customer&) = delete;

    // Occupies a free place; the face may be null.
    void Start(CustomerFace* face, const ItemRequest& request);
    // Empties the place and asks the level widget for the next customer.
    void Free();
    void Update(float dt);
    // The place at its slide: card, pay, face, hearts and bubble, then the
    // picture hint over the bubble. Nothing before arrival or while free.
    void Draw();
    // A place that is neither waiting nor served, at its own position and
    // with the alpha: card, pay, face, hearts and label.
    void DrawFaded(float alpha);

    // A click at a board point; true when it was used. force (the developer
    // key) takes a gone customer's coins or finds the first item not done.
    bool OnMouseDown(const IPoint& point, bool force);
    // Collects a gone customer's coins when the mouse passes over them.
    void OnMouseMove(const IPoint& point);
    void AcceptMessage(const Message& message);

    int ComputePay() const;
    // The text for the items still asked for, in the bubble style.
    TText MakeLabel() const;
    // Each word's halves swapped, lower-cased, each preceded by a space.
    static void MixWords(TText& label);
    static std::string MixWords(const std::string& text);

    // ---- queries of the desk and the hints
    bool IsFree() const { return state == CustomerFree; }
    bool IsIdle() const { return state == CustomerArriving || state == CustomerWaiting || state == CustomerServed; }
    // The face plays something other than a neutral animation.
    bool IsFaceBusy() const;
    // The opacity of the bubble's label while a picture hint shows: 0
    // between 0.5 s and 9.5 s of the hint, fading at both ends; 1 without a
    // hint or with the magnet, which shows no picture.
    float LabelAlpha() const;
    // The mood to the face, with the hearts kept; nothing without a face.
    void SetMood(const std::string& mood);
    bool NeedsItem(const std::string& objectId) const;
    int WaitSign() const { return state == CustomerArriving || state == CustomerWaiting ? 1 : -1; }
    float GetProgress() const;
    // The customer's part in the magnet hint, on or off; on collects the
    // coins under the mouse and adds the wanted items' points.
    void SetMagnet(bool on);
    // The hint points of the requested items still in place but except,
    // for the magnet's needle to choose from.
    void AddMagnetPoints(const ISpyItemPtr& except);
    // The first requested item still in its place; empty when none is.
    ISpyItemPtr FirstPlacedItem() const;
    // The magnet point nearest to p (the earlier of equals); (0, 0) when
    // there is none.
    IPoint NearestMagnetPoint(const IPoint& p) const;
    // A waiting customer's first wanted item starts its glitter; false when
    // it has none to show.
    bool ShowGlitter();
    // A waiting customer's wanted items drawn again, during a photo hint.
    void DrawPhotoHint();

    // ---- state, in declaration order
    TText pendingLabel;
    TText shownLabel;
    float pauseStart = 0.0f;
    IPoint textOffset;
    ISpyItemPtr lastItem;
    ISpyItemPtr nextItem;
    float clock = 0.0f;
    float shiftX = 0.0f;
    int hearts = 0;
    int pay = 0;
    int baseMoney = 0;
    float hintTime = 0.0f;
    float magnetTime = 0.0f;
    bool silhouette = false;
    CustomerHeart heart1;
    CustomerHeart heart2;
    CustomerHeart heart3;
    std::vector<CustomerHeart*> heartList;
    float relaxLimit1 = 0.0f;
    float relaxLimit2 = 0.0f;
    float relaxLimit3 = 0.0f;
    float limit1 = 40.0f;
    float limit2 = 30.0f;
    float limit3 = 20.0f;
    int itemsAtStart = 0;
    IPoint position;
    CustomerFace* face = nullptr; // the desk's
    ISpyField* board;             // not owned
    bool magnetWasOn = false;
    std::list<IPoint> magnetPoints;
    EffectsContainer effects;
    ParticleEffect* flame = nullptr; // the level widget's
    GUI::KeySpline flamePathX;
    GUI::KeySpline flamePathY;
    float flameTime = 0.0f;
    float happyTime = 0.0f;
    bool firstWave = true;
    int state = CustomerLeaving;
    ItemRequest request;
    bool magnetCandidate = true;
    bool photoHint = false;
    bool magnetOn = false;

private:
    void testHeartLimits();
    // "Hint": the flame's flight from the jar to the bubble, then 10 s of
    // the wanted item's picture.
    void startPictureHint();
    void updateFlame(float dt);
    // The flame stops emitting and is forgotten; the flight ends.
    void endFlame();
    // The card, the pay, the face and the hearts: what both drawings share.
    // The live drawing leaves a free place's face out; the faded one keeps it.
    void drawCard(bool faceWhenFree);
    void onItemArrived(const std::string& objectId);
    // The find of one requested item, with its bonuses.
    void findItem(const ISpyItemPtr& item);
    // The quick-find or streak bonus of a find at the item's position;
    // false at a streak that pays nothing, which leaves the click limiter
    // as it is.
    bool payFindBonus(const IPoint& itemPos);
    bool onCoinSpot(const IPoint& point) const;
};

// Whether the level tutorial's current step is the name; with no tutorial
// or nothing queued, whether the name is empty.
bool TutorialStepIs(const std::string& name);
