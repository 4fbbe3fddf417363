#pragma once
// The farmer's wife: a person the scripts walk about the garden and the hall
// and make talk, with a set of talk animations she moves through while she
// says her texts, an answer to the mouse, and a parking place off the
// screen where she waits while the story has no part for her.
#include <string>

#include "People/PeopleParent.h"

class Linda : public PeopleParent
{
public:
    static const char* const kSettingsFile;

    // The person base of class 1 for the scene, standing in her plain
    // stay; the new Linda is the current one, with her settings read.
    // Without her settings she stays parked.
    Linda(const Core::XmlNode* element, const std::string& name, bool inGarden);
    // The scenes and the scripts forget her.
    ~Linda() override;

    // ---- scene object operations (LindaDrawing.cpp)
    void Draw() override;
    void Update(float dt) override;

    // ---- the mouse: over her is a box 60 wide and 72 high on her feet
    bool MouseDown(const IPoint& point) override;
    void MouseMove(const IPoint& point) override;
    void MouseUp(const IPoint& point) override;

    void AcceptMessage(const Message& message) override;
    // Her base depth and the scene object's fields, with "type" "Linda".
    void SaveSettings(TiXmlElement* element) const override;

    // ---- her own versions of the person's operations
    // Empties her queue and her talk, and stops her walk; in a dialog the
    // scene ends the dialog instead. Nothing while she is parked.
    void FastFinishCurrentBehaviuor(bool now) override;
    // The next stay animation: her talk animations while she talks, else
    // the one the scripts name for her.
    void StartIdle(float time) override; // LindaDrawing.cpp
    void SetWalkFrame(int arrow, float distance) override; // LindaDrawing.cpp
    void SetWalkAnim(int arrow) override;                  // LindaDrawing.cpp

    // "Linda_Settings.xml" replaces every setting it holds; false (with a
    // log line) when the file cannot be read, which changes nothing.
    bool LoadSettings(); // LindaSettings.cpp
    // False sends her to her parking place, off the screen in the garden
    // and behind the table in the hall, where she does nothing more; the
    // store's "ActiveLinda" is cleared once the parking wait ends. True
    // takes her logic up again where she stands.
    void SetActive(bool active);
    // One of her three talk-start animations, never the one chosen last.
    std::string ChooseTalkAnim(); // LindaDrawing.cpp
    bool IsParked() const { return _logicMode == kParkedMode; }

protected:
    // A message to the scene she stands in.
    void SendToScene(const Message& message) const;
    // A parked person ends no action of its queue; she still ends the wait
    // that carries her parking message, then starts nothing more.
    void EndParkingWait();

    int _lastTalkAnim = -1;
    // The object a walk was last reported for: she carries nothing.
    std::string _reportedHandObject;
};
