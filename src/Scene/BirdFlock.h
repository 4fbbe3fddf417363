#pragma once
// The birds of one scene: read from and written to the "Birds" element of
// the point-set file, run, drawn and hit-tested together, now and then sent
// together to one perch, made to leave a purchase's places, switched on and
// off by type, rained on, and the letter bird sent on its errand.
#include <deque>
#include <string>
#include <vector>

#include "Core/XmlUtils.h"
#include "Scene/Bird.h"

class TiXmlElement;

class BirdFlock
{
public:
    // The "Bird" children (type 3 skipped) and the "PointsForSat" names;
    // the lists are the scene's and stay its own.
    void Load(const Core::XmlNode* birdsElement, std::vector<PointSet>* pointSets,
              std::vector<GardenLeaves*>* branches);
    // The birds' elements, then one "PointsForSat" per perch.
    void Save(TiXmlElement* birdsElement) const;

    void Update(float dt);
    void Draw();
    // An empty name makes every bird leave.
    void SendToPurchase(const std::string& purchase, bool includingLanding);
    void StartRain();
    void EndRain();
    // The first bird that takes the click.
    bool MouseDown(const IPoint& point);
    // Tests the birds in order up to the first one under the mouse.
    bool AnyUnderMouse(const IPoint& point);
    // From the last tests, without a new one.
    bool AnyUnderMouseFlag() const;
    void SetStateWhere(bool active, int type);
    Bird* GetAt(int index);
    void SetAlpha(float alpha);
    // No bird stays on a mailbox; the first letter bird starts its errand.
    void OnMailBoxBought();

    int Count() const { return static_cast<int>(birds.size()); }

    // Held by value; a deque keeps them in place as they are appended.
    std::deque<Bird> birds;
    float moveTimer = 100.0f;
    std::vector<std::string> perches;

private:
    void MoveTogether();
};
