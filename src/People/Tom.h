#pragma once
// Tom, the boy of the farm family: his settings file with his fall, hen and
// tutorial places, his look while he stands, walks, runs, sneaks, chases a
// hen and falls, his step sounds, his answer to the mouse, his behaviours
// and his own message handler.
#include <map>
#include <string>
#include <vector>

#include "People/CatchChickenPoint.h"
#include "People/FallPoint.h"
#include "People/PeopleParent.h"
#include "People/TalkWithChickenPoint.h"
#include "People/TrainPoint.h"

class Tom : public PeopleParent
{
public:
    static const char* const kSettingsFile;

    // The person base of class 1 for the scene, standing in the scene's
    // stay animation; the new Tom is the current one, with his settings read.
    Tom(const Core::XmlNode* element, const std::string& name, bool inGarden);
    // The scenes and the scripts forget him.
    ~Tom() override;

    // ---- scene object operations (Tom.cpp)
    void Draw() override;
    void Update(float dt) override;
    // Takes the click while the mouse is over him; any other click skips
    // the phrase he is saying.
    bool MouseDown(const IPoint& point) override;
    // Over him: a box 50 wide and 60 high standing on his feet, never at the
    // top of the screen, nor in the hall while he stands at the table.
    void MouseMove(const IPoint& point) override;
    void MouseUp(const IPoint& point) override;
    void LinkObjects(GardenObjectMap& objects) override;
    void AcceptMessage(const Message& message) override;
    Message Query(const Message& message) override;
    // The base's attributes with "type" "Tom".
    void SaveSettings(TiXmlElement* element) const override;
    // His state and animation, in developer mode.
    void DrawDebugInfo();

    // ---- the person's own operations
    bool HasBehaviour(const std::string& name) const override;
    void AddTakeAction(const std::string& object) override;
    void AddDropActionInPoint(const std::string& object, const std::string& point, float speed) override;
    void StartCurrentAction() override;

    // ---- stay, idle and walk animations (TomAnimations.cpp)
    void FastFinishCurrentBehaviuor(bool now) override;
    void FinishDialogAction(bool keepNothing) override;
    void RunTutorialAction(int count) override;
    void StartIdle(float value) override;
    void SetWalkFrame(int arrow, float distance) override;
    void SetWalkAnim(int arrow) override;
    void GoToRainPos() override;
    // The walk prefix of the current walk style.
    std::string WalkPrefix() const;

    // ---- behaviours (TomBehaviours.cpp)
    void AddRunAction(int x, int y, int arrow, float speed);
    void AddSlinkAction(int x, int y, int arrow, float speed);
    void AddRunChickenAction(int x, int y, int arrow, float speed);
    void AddFallAction(const std::string& animation, int fallPoint, bool mirrored);
    // Runs to the fall point of the name for the direction (or the nearest
    // other side it has) and falls there.
    void RunFall(const std::string& name, int arrow);
    // Chases a hen round the coop; nothing without a coop or such a chase.
    void RunCatchChicken(const std::string& name, float speed);
    // Walks to a hen to talk with it; false when nothing was queued.
    bool RunTalkChicken(const std::string& name);
    // Runs or walks to the sprinkler's button and presses it.
    void RunSprinkler(const std::string& text, float speed);
    // Walks to `count` random places of the web, pausing now and then to
    // say the phrase; always true.
    bool RunRandomWalking(int count, const std::string& phrase);
    // Out of sight below the garden, waiting.
    void ParkOffScreen();

    // ---- settings (TomSettings.cpp)
    // "Tom_Settings.xml" replaces every setting it holds; a file that cannot
    // be read is logged and changes nothing.
    void LoadSettings();
    // "PeopleObjects" into the hand-object table.
    void LoadObjects(const Core::XmlNode* element);

    const std::vector<FallPoint>& GetFallPoints() const { return _fallPoints; }
    const std::vector<CatchChickenPoint>& GetCatchChickenPoints() const { return _catchChickenPoints; }
    const std::vector<TalkWithChickenPoint>& GetTalkWithChickenPoints() const { return _talkWithChickenPoints; }
    const std::map<std::string, TrainPoint>& GetTrainPoints() const { return _trainPoints; }

protected:
    // ---- messages (TomMessages.cpp)
    // The developer pose editor's keys.
    void PoseEditorKey(int key);
    void StartNewspaper();
    // The settings' "Behaviour" element.
    void ReadBehaviour(const Core::XmlNode* behaviour);
    // The way back out of the stay animation he shows.
    void QueueWayBack();
    // Steps common to both ways of ending a behaviour, after the queue.
    void FinishBehaviourRest();
    void DrawFallAnim();
    // A fall's animation and the slide under it, every frame.
    void UpdateFall(float dt);
    void StartFall();
    void UpdateAnimSounds();
    Render::StreamingAnimation* FindIn(const AnimationMap& map, const std::string& animation) const;

    // ---- fields, in the order of his description
    std::vector<FallPoint> _fallPoints;
    IPoint _slideStart;
    IPoint _slideTarget;
    float _slideClock = 0.0f;
    std::vector<TalkWithChickenPoint> _talkWithChickenPoints;
    std::vector<CatchChickenPoint> _catchChickenPoints;
    bool _animSoundPlayed = false;
    bool _stepSoundPlayed = false;
    std::map<std::string, TrainPoint> _trainPoints;
    AnimationMap _fallAnims;
    // The last tutorial animation choice, never taken twice in a row.
    int _lastTutorialChoice = 0;

    static constexpr int kFallStyle = 7;
};
