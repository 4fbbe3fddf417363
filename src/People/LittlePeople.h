#pragma once
// The farmer, the main person of the game ("Radur" in data and scripts):
// his settings file with his hand objects and the places he uses, the
// bucket, box and basket of the scene bound to his hands, his look while he
// stands, walks, sweeps and carries, the sounds and effects his animation
// frames cue, his phone dialogs and his answer to the mouse.
#include <map>
#include <string>
#include <vector>

#include "Interface/DialogPlayer.h"
#include "People/DropPoint.h"
#include "People/FeedHenPoint.h"
#include "People/PeopleParent.h"
#include "People/StayPoint.h"
#include "People/TalkWithDogPoint.h"
#include "SceneGraph/SplinePath.h"
#include "math/FPoint.h"

class ParticleEffect;

class LittlePeople : public PeopleParent
{
public:
    static const char* const kSettingsFile;
    static const char* const kPhoneDialogFile;

    // The person base of class 1 for the scene, standing in the scene's
    // stay animation; the new farmer is the current one, with his dream
    // bubbles and his settings read.
    LittlePeople(const Core::XmlNode* element, const std::string& name, bool inGarden);
    // The scenes and the scripts forget him.
    ~LittlePeople() override;

    // ---- scene object operations (LittlePeopleDrawing.cpp)
    void Draw() override;
    void DrawEffects() override;
    void DrawBlink() override;
    void Update(float dt) override;
    // His own names first, in the order of his handler's tables; every other
    // name goes to "Radur_AcceptMessage" and then to the person base
    // (LittlePeopleMessages.cpp).
    void AcceptMessage(const Message& message) override;
    // "GetYourObjects": the scene objects he links as his hand objects.
    Message Query(const Message& message) override;
    // Saved at his own depth, with "type" "littlePeople".
    void SaveSettings(TiXmlElement* element) const override;

    // ---- behaviours (LittlePeopleBehaviours.cpp); each only queues actions
    // False, queueing nothing, while the hall has no kennel.
    bool RunTalkWithDog(const std::string& pointName, const std::string& textId);
    // Nothing while the hall has no coop.
    void RunFeedHen(const std::string& pointName, const std::string& textId);
    // Nothing in the hall's design mode.
    void RunTalkPhone(const std::string& textId);
    static std::string PhoneTalkAnimName(int index);
    void AddBroomWalkAction(const IPoint& target, int arrow, float speed);
    // To a named hall position; an arrow of -1 takes the position's own.
    void WalkBroomToPosition(const std::string& position, const std::string& points, int arrow, float speed);
    // Breaks off what he does and waits for a dialog of his phone dialogs
    // to start after the delay; nothing for a dialog he does not know.
    void SetPosBeforePhoneDialog(const std::string& dialog, float delay);
    void SetPosBeforeDialog(const std::string& dialog, float delay);
    bool IsInPhoneDialog() const;
    bool IsOtherDropPoint(const IPoint& point) const;
    // The first of the nearest points; 0, reported, for no points.
    int NearestPointIndex(const std::vector<DropPoint>& points) const;
    bool HasBehaviour(const std::string& behaviour) const override;
    // Walks to the nearest drop point of the object under the point name
    // and puts it down; nothing when there is no such point.
    void AddDropActionInPoint(const std::string& object, const std::string& point, float speed) override;
    void RunRandomAction(bool silent) override;
    void RunTutorialAction(int count) override;
    // While a dialog is pending he waits in one-second steps.
    void ChooseNextBehaviour() override;

    // ---- short scripted sequences (LittlePeopleSequences.cpp)
    // The greeting at the stay point of that name (the last of the name), or
    // at a random one for an empty name; no point for the dog while the hall
    // has no kennel. A name no point carries is reported, queueing nothing.
    void GoToStayPoint(const std::string& stayPoint);
    // `count` walks to random cells of the web, each followed by a pause in
    // which he may say the phrase; true.
    bool StartBehaviour(int count, const std::string& phrase);
    // Into the house at its door, the window lit while he is inside.
    void GoInHouse(float time);
    void StartNewspaper();
    void ReadNewspaperStay();
    // In developer mode, over the scene: the web node under the mouse, his
    // animation, the memory and his state.
    void DrawDebugInfo();
    static std::string FormatUsedMemory();
    // No phrase window or dream cloud opens for that long.
    void SetNotShowPhraseTime(float seconds) { SetTalkHold(seconds); }

    // ---- idle and finishing (LittlePeopleFinishing.cpp)
    void StartIdle(float time) override;
    // Nothing during a phone dialog; in a dialog only the scene is told.
    void FastFinishCurrentBehaviuor(bool clearDog) override;
    void FinishDialogAction(bool all) override;
    void StopFeedHenEffect();

    // ---- the mouse and the scene's objects
    // Takes the click while the mouse is over him; any other click skips
    // the phrase he is saying.
    bool MouseDown(const IPoint& point) override;
    // Over him: a box 60 wide and 80 high standing on his feet, never at
    // the top of the screen, nor in the hall while he stands at the table.
    void MouseMove(const IPoint& point) override;
    void MouseUp(const IPoint& point) override;
    // The scene's bucket, box and basket into his hands' records, and his
    // phone dialogs with the hall as their owner.
    void LinkObjects(GardenObjectMap& objects) override;
    // The record of that name keeps the object, which stands at the
    // record's start place (less the draw offset) at depth 500.
    void LinkHandObject(GardenObject* object, const std::string& name);
    // Every press in the scene, before its objects see it.
    void SceneMouseDown(const IPoint& point);
    bool IsNotEditing() const;

    // ---- walking (LittlePeopleDrawing.cpp)
    void SetWalkFrame(int arrow, float distance) override;
    void SetWalkAnim(int arrow) override;
    // Every animation of the current walk set moves on by the time, so that
    // all its directions stay in step.
    void AdvanceWalkAnims(float time);
    void SetPlainWalkAnim(int arrow);
    void SetObjectWalkAnim(int arrow);
    void SetBucketWalkAnim(int arrow);
    // Standing with the bucket, which swings with the stay animation.
    void DrawStayWithBucket();
    // The grain thrown during "FeedHen7".
    void UpdateFeedHenEffect();

    // ---- animation cues (LittlePeopleCues.cpp)
    void PlayAnimSounds();
    void UpdateBroomDust();

    // ---- settings (LittlePeopleSettings.cpp)
    // "Radur_Settings.xml" replaces every setting it holds; a file that
    // cannot be read is logged and changes nothing.
    void LoadSettings();
    // "PeopleObjects" into the hand-object table.
    void ReadPeopleObjects(const Core::XmlNode* element);

    // The names of the animations of the current walk set.
    std::vector<std::string> WalkSetNames() const;

protected:
    // ---- the handler's tables, in the order they are tried; each is true
    // when it took the message (LittlePeopleMessages.cpp)
    bool PassToScene(const Message& message);
    bool TakeSceneMessage(const Message& message);
    bool TakeDialogMessage(const Message& message);
    bool TakeAnimalMessage(const Message& message);
    bool TakeShoppingMessage(const Message& message);
    bool TakeTutorialMessage(const Message& message);
    // The walk to the hand object and its pick-up, put in front of what
    // was queued.
    void WalkToHandObject(const std::string& objectName);
    void DeveloperKey(int key);
    // The dialog of the phone dialog file after the last one started by
    // this key, from the first again after the last.
    void NextPhoneDialog();

    // The walk animation of that name, null when he has none.
    Render::StreamingAnimation* WalkAnimation(const std::string& name) const;
    // The stay animation of that name, null when he has none.
    Render::StreamingAnimation* StayAnimation(const std::string& name) const;
    // The bucket's in-hand picture for the arrow at the point it is held,
    // drawn under (arrow 5 to 7) or over the farmer's animation.
    void DrawWithBucket(Render::StreamingAnimation* animation, const IPoint& offset, int arrow, const FPoint& hold);
    void ReadDropPoints(const Core::XmlNode* dropPoints);
    void ReadBehaviour(const Core::XmlNode* behaviour);
    void ReadFeedHen(const Core::XmlNode* feedHen);
    // The garden stay that follows the current one; reversed when he goes
    // back out of a pose.
    std::string GardenIdleName(bool& reversed) const;
    // The talk, the dream cloud and the grain end, and what he holds is put
    // down (with "ShowHay" for the hay when asked) or his walk is cut short.
    void EndTalkAndHands(bool showHay);
    // The undo table for the current animation (in a dialog only its
    // dialog rows); false when it is none of his stay animations or it
    // plays backwards.
    bool UndoPose(bool inDialog);
    // Whether a sound cue plays now: on its frame, once while the frame
    // rests there.
    bool CueFires(bool onFrame);

    // ---- fields, in the order of the farmer's description
    std::map<std::string, std::vector<DropPoint>> _dropPointsVedro;
    std::map<std::string, std::vector<DropPoint>> _dropPointsBox;
    std::map<std::string, std::vector<DropPoint>> _dropPointsBasket;
    std::map<std::string, std::vector<DropPoint>> _dropPointsHay;
    std::vector<DropPoint> _otherDropPoints;
    std::vector<TalkWithDogPoint> _talkWithDogPoints;
    std::vector<DropPoint> _butterflyPoints;
    bool _editorActive = false;
    std::vector<StayPoint> _stayPoints;
    std::vector<FeedHenPoint> _feedHenPoints;
    int _lastRandomChoice = 0;
    bool _stepSoundPlayed = false;
    float _simpleDialogDelay = 0.0f;
    float _phoneDialogDelay = 0.0f;
    std::string _phoneDialogName;
    std::string _lastPhoneDialogName;
    // Belongs to _bodyEffects, which deletes it once it has run out: read
    // only through the container's Held.
    ParticleEffect* _feedHenEffect = nullptr;
    std::map<std::string, SceneGraph::SplinePath<FPoint>> _feedHenPaths;
    DialogPlayer _phoneDialogs;
    bool _animSoundPlayed = false;
    bool _broomDustPlayed = false;
    std::map<std::string, DropPoint> _trainPoints;
};
