#pragma once
// A hen: a person of class 3 that never talks and never asks a script. It
// pecks, looks about, cleans itself and wanders the hens' corner on its own,
// jumps when clicked, eats where it is fed, sits on a roost and flies down,
// runs in through the gates when it is bought, visits the coop in turn with
// the garden's other hens and plays its part in Tom's chase.
#include <list>
#include <string>
#include <vector>

#include "People/PeopleParent.h"
#include "math/FPoint.h"
#include "math/Vector3.h"

class Chicken : public PeopleParent
{
public:
    // The person base of class 3 for the scene, with the hens' settings.
    Chicken(const Core::XmlNode* element, const std::string& name, bool inGarden);
    ~Chicken() override;

    // ---- scene object operations (Chicken.cpp)
    void Draw() override;
    // A hen has no second draw pass.
    void DrawEffects() override;
    void Update(float dt) override;
    // The arrival: invisible and still through the buy pause and the buy
    // progress, then the gates open and the run in starts.
    void UpdateBuying(float dt) override;
    // A jump with its sound, one second after the last taken click at the
    // earliest; never on the roost, in flight or while arriving.
    bool MouseDown(const IPoint& point) override;
    void MouseMove(const IPoint& point) override;
    void MouseUp(const IPoint& point) override;
    // The hit test and the rectangle are the base's: (x, y, 100, 100).
    Message Query(const Message& message) override;
    // Only a start does anything: the hen hides and waits where the first
    // run point's depth and the gate's side of the scene put her.
    void StartBuying(bool buying, float pause) override;
    // The base's attributes with "type" "Chicken".
    void SaveSettings(TiXmlElement* element) const override;

    // The "Chicken" element of the animals' settings; a file without it
    // leaves the hen without pictures or points.
    void LoadSettings();

    // ---- the roost, the flight and the arrival (Chicken.cpp)
    // The hen is put on roost k for the sit time, her landing point drawn.
    // Refused, with a log line, for a roost she does not have or when she
    // has nowhere to land.
    void SitOnRoost(float sitTime, int roost);
    void FlyDown();
    void StartFlight(const FPoint& from, const FPoint& to, float depth);
    void UpdateFlight(float dt);
    void StartCoopRun();
    void UpdateCoopRun();

    // ---- behaviours (ChickenBehaviours.cpp)
    void ChooseNextBehaviour() override;
    void RunCurrentAction(float dt) override;
    void StartIdle(float time) override;
    void SetWalkAnim(int arrow) override;
    void SetWalkFrame(int arrow, float distance) override;
    void AddRunAction(int x, int y, int arrow, float speed);
    void RunRandomWalking(int n);
    // A walkable cell open to hens of the hens' corner of the hall's web
    // (rows 48 to 67, columns 3 to 20, cut to the web's size), between the
    // distances of the centre (-1 for the hen's own coordinate); after 100
    // refusals any such cell. The hen's own position when there is none.
    IPoint RandomWebPoint(float minDistance, float maxDistance, float centreX, float centreY);
    // Nothing within 25 seconds of the last feeding.
    void RunEat(int x, int y, int arrow);
    void RunChase(int laps, const std::string& state);
    void RunGoInCoop(float time);
    int GetPassCount() const { return _passCount; }
    // The garden's coop rotation: every hen but the one with the fewest
    // idle choices (below 10) goes in, once each has made two or more.
    static void GoInCoop(const std::list<Chicken*>& hens);
    // The door of the garden's coop, where the hens go in on their visits.
    static const IPoint kGardenCoopDoor;

    // ---- messages (ChickenMessages.cpp)
    void AcceptMessage(const Message& message) override;
    // Empties the queue and the route; with partners, Tom's behaviour ends
    // too while the hen waits for him. A flight or an arrival goes on.
    void FastFinishCurrentBehaviuor(bool withPartners) override;

protected:
    // The walk animation of the base name for the arrow, drawn.
    void DrawWalkAnimation(const std::string& base, int arrow) { SelectWalkAnim(base, arrow); }
    std::string WalkBase() const;
    // To the widget "Hall" of the layer "Hall", logged when it is missing.
    void SendToHallWidget(const Message& message);
    // A roost index the hen may sit on, with a landing point to fly to.
    bool CanRoost(int roost);

    // ---- fields, in the order of the hen's description
    int _passCount = 5;
    bool _waitingForTom = false;
    std::vector<FPoint> _roostPoints;
    std::vector<FPoint> _landPoints;
    std::vector<math::Vector3> _runPoints;
    FPoint _flyStart;
    FPoint _flyEnd;
    bool _flying = false;
    bool _onRoost = false;
    bool _enteringCoop = false;
    bool _coopOpenSent = false;
    float _flyProgress = 0.0f;
    float _savedYBound = 0.0f;
    float _flyTargetYBound = 0.0f;
    float _sitDuration = 0.0f;
    float _sitTimer = -1.0f;
    float _eatCooldown = 0.0f;
    float _clickTimer = 0.0f;

    // An action that ends with the queue empty runs the update once more to
    // start the next behaviour; this keeps that from nesting, so actions
    // that end at once (their pictures missing) cannot recurse without end.
    bool _restarting = false;
    // The web without a cell for hens is told once.
    bool _noWebCellLogged = false;
};
