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
    // His own message handler and queries, his behaviours (random, tutorial
    // and drop actions, his walk, his saved settings, stopping), his idle
    // and the finishing of behaviours override the base's here once they
    // are built; until then the base's answer for him.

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
    // Belongs to _bodyEffects.
    ParticleEffect* _feedHenEffect = nullptr;
    std::map<std::string, SceneGraph::SplinePath<FPoint>> _feedHenPaths;
    DialogPlayer _phoneDialogs;
    bool _animSoundPlayed = false;
    bool _broomDustPlayed = false;
    std::map<std::string, DropPoint> _trainPoints;
};
