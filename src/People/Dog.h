#pragma once
// The farm dog: a person of class 2 that never talks. It wanders the path
// web with random stays, digs, barks, sleeps with its effect, eats the
// hall's bone, plays with its ball through the ball points and fetches the
// ball Tom throws; its settings come from the animals' settings file.
#include <string>
#include <vector>

#include "People/DropPoint.h"
#include "People/PeopleParent.h"

class ParticleEffect;

class Dog : public PeopleParent
{
public:
    // The person base of class 2 for the scene; the new dog is the current
    // one, with its settings read.
    Dog(const Core::XmlNode* element, const std::string& name, bool inGarden);
    // The scenes and the scripts forget it.
    ~Dog() override;

    // ---- scene object operations (Dog.cpp)
    void Draw() override;
    // The body effects (its sleep), under the same alpha; no talk window.
    void DrawEffects() override;
    void Update(float dt) override;
    bool MouseDown(const IPoint& point) override;
    void MouseMove(const IPoint& point) override;
    void MouseUp(const IPoint& point) override;
    // The ball's scene object lies where the ball record says.
    void LinkObjects(GardenObjectMap& objects) override;
    Message Query(const Message& message) override;
    // The base's attributes with "type" "Dog".
    void SaveSettings(TiXmlElement* element) const override;
    // The base's, then a running sleep effect ends.
    void SetPosition(const IPoint& point) override;

    // ---- settings (DogSettings.cpp)
    // The "Dog" element of the animals' settings replaces every setting it
    // holds; a file without it changes nothing.
    void LoadSettings();

    // ---- behaviours (DogBehaviours.cpp)
    void ChooseNextBehaviour() override;
    void RunCurrentAction(float dt) override;
    void StartIdle(float time) override;
    void SetWalkAnim(int arrow) override;
    void SetWalkFrame(int arrow, float distance) override;
    void WalkTo(int x, int y, int arrow, float speed) override;
    // Only the ball can be dropped: at the ball point nearest to the dog.
    void AddDropAction(const std::string& object) override;
    void AddRunAction(int x, int y, int arrow, float speed);
    // n walks between random web points, each after the first followed by
    // one or two random stays.
    void RunRandomWalking(int n);
    // A walkable web cell open to the dog between min and max distance of
    // the centre (-1 for the dog's own coordinate); after 200 refusals any
    // open cell. The dog's own position when the web has none.
    IPoint RandomWebPoint(float minDistance, float maxDistance, float centreX, float centreY);
    void AddRandomStay();
    // Where the ball is from the dog's position for the arrow (-1: the
    // dog's own).
    IPoint MouthOffset(int arrow) const;
    void GoTakeBall();
    // Takes the ball and carries it through two to four ball points; runs
    // when the speed is above 1. Nothing but a log line with fewer than two
    // ball points.
    void RunPlayBall(float speed);
    void PlayWithBall(int depth);
    void DropBallAtNearestPoint(int x, int y);

    // ---- messages (DogMessages.cpp)
    void AcceptMessage(const Message& message) override;
    void FastFinishCurrentBehaviuor(bool withPartners) override;
    void FinishDialogAction(bool keepNothing) override;

    const std::vector<DropPoint>& GetBallPoints() const { return _ballPoints; }

protected:
    // To the hall while its layer is on the screen, else to the garden.
    void SendToShownScene(const Message& message);
    // To the dog's own scene.
    void SendToOwnScene(const Message& message);
    // The ball record, made empty when the settings gave none.
    PeopleObject& Ball();
    // Nobody has put the ball down where it could be fetched.
    bool BallPutAway();
    // The way out of the pose the dog shows, replacing the queue; nothing
    // unless the current animation is one of its stay animations.
    void QueueWayOut(bool fast);
    void PlayDigSound();
    void UpdateSleepEffect();
    void PlayBarkSounds();
    // The walk animation base name for the walk style and the ball.
    std::string WalkBase() const;
    // The bring-back of the ball to Tom at p facing b, then the play wait.
    void QueueReturnToTom(const IPoint& p, int b);
    // The catch of a ball Tom threw, and the way back or the end of the game.
    void CatchBall(const Message& message);
    void QueueEating();
    // The ball leaves the mouth: its record and its scene object where the
    // dog stands, at the depth.
    void PutBallDown(int depth);

    // ---- fields, in the order of its description
    std::vector<DropPoint> _ballPoints;
    bool _barkLatches[3] = {false, false, false};
    float _clickTimer = 0.0f;
    int _throwsLeft = 0;
    ParticleEffect* _sleepEffect = nullptr;
    // The web without a cell for the dog is told once.
    bool _noWebCellLogged = false;
};
