#pragma once
// The base of every person and animal in a scene: a scene object that walks
// the scene's path web and does everything it does as a queue of actions,
// with messages sent back to itself as they start, run and end. When the
// queue runs dry the person asks a script function named after it what to
// do next, chosen by its logic mode.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Core/EffectsContainer.h"
#include "Core/Message.h"
#include "Core/XmlUtils.h"
#include "People/ActiveTalkAction.h"
#include "People/DropPoint.h"
#include "People/PeopleObject.h"
#include "People/PersParent.h"
#include "People/PersonAction.h"
#include "People/PhraseList.h"
#include "People/PurchaseTalk.h"
#include "People/RandomActionWeight.h"
#include "People/RoutePoint.h"
#include "People/TalkEntry.h"
#include "Scene/GardenObject.h"
#include "SceneGraph/SplinePath.h"
#include "math/IPoint.h"

class TText;
struct AnimalSettings;

namespace Render {
class StreamingAnimation;
class Texture;
}

class PeopleParent : public GardenObject, public PersParent
{
public:
    // Logic modes.
    static constexpr int kNormalMode = 0;
    static constexpr int kShoppingMode = 1;
    static constexpr int kMainMenuMode = 3;
    static constexpr int kParkedMode = 6;
    static constexpr int kISpyMode = 9;
    static constexpr int kTutorialMode = 10;
    static constexpr int kHallStopMode = 11;

    // Walk styles.
    static constexpr int kIdleStyle = 0;
    static constexpr int kStayStyle = 1;

    using AnimationPtr = std::shared_ptr<Render::StreamingAnimation>;
    using AnimationMap = std::map<std::string, AnimationPtr>;

    // A hall purchase just bought, as the purchase talk takes it.
    struct RecentPurchase
    {
        int index = 0;
        bool design = false;
    };

    // The scene object from the element and the name, then the walker of
    // the class in the scene (garden or hall), which loads the scene's maps
    // the first time.
    PeopleParent(const Core::XmlNode* element, const std::string& name, int personClass, bool inGarden);
    ~PeopleParent() override;

    // ---- scene object operations
    void Draw() override;
    void DrawEffects() override;
    void DrawBlink() override;
    void Update(float dt) override;
    // Persons take no click through here and ask no children.
    bool MouseDown(const IPoint& point) override;
    void MouseMove(const IPoint& point) override;
    void MouseUp(const IPoint& point) override;
    float GetYBound() const override;
    // Edges of GetRect included.
    bool HitTest(const IPoint& point) override;
    // (x, y, 100, 100), the position truncated toward zero.
    IRect GetRect() const override;
    void AcceptMessage(const Message& message) override;
    Message Query(const Message& message) override;
    // The base's attributes with "type" "littlePeople".
    void SaveSettings(TiXmlElement* element) const override;

    // ---- the person's own operations, in the order the characters
    // override them
    virtual bool HasBehaviour(const std::string& name) const;
    virtual std::string GetState();
    // Ends the running behaviour; the characters empty their queue here.
    virtual void FastFinishCurrentBehaviuor(bool now);
    virtual void ExitDialog();
    virtual void FinishDialogAction(bool keepNothing);
    virtual void RunRandomAction(bool silent);
    virtual void RunTutorialAction(int count);
    virtual void StartIdle(float time);
    virtual void WalkTo(int x, int y, int arrow, float speed);
    virtual void WalkToObject(const std::string& purchase, const std::string& point, int arrow, float speed);
    virtual void WalkToNearObject(const std::string& purchase, const std::string& point, int arrow, float speed);
    virtual void AddTakeAction(const std::string& object);
    virtual void AddDropActionInPoint(const std::string& object, const std::string& point, float speed);
    virtual void AddDropAction(const std::string& object);
    virtual void SetWalkFrame(int arrow, float distance);
    virtual void SetWalkAnim(int arrow);
    virtual void SetPosition(const IPoint& point);
    virtual void KeepBusyWhileTalking();
    virtual void RunCurrentAction(float dt);
    virtual void StartCurrentAction();
    virtual void OnActionEnd(const std::string& animation);
    virtual void UpdateYBound();
    virtual void ChooseNextBehaviour();
    virtual void GoToRainPos();

    // ---- walking, drawing and the animation choice
    // One step along the route: the speed factor toward its target, the
    // progress along the segment, the position with its corners rounded,
    // the arrow, and the walk animation's frames by the ground covered.
    void UpdateWalk(float dt);
    // The current animation at the current transform, faded in over the
    // previous one while a cross-fade runs.
    void DrawAnimation();
    // The walk animation of the segment's arrow, blended with the previous
    // or the next segment's near the segment's ends.
    void DrawWalkAnim();
    // The walk animation prefix + drawn direction becomes the current one
    // and is drawn.
    void SelectWalkAnim(const std::string& prefix, int arrow);
    // The five directions of the prefix move on by the time together.
    void AdvanceWalkAnims(const std::string& prefix, float time);
    // Where an animation is drawn from the person's drawing point.
    IPoint GetAnimOffset(const std::string& animation, bool mirrored);
    // The name of an animation the person has: the base with the number,
    // else with the nearest number below it, else above it up to 7, else
    // the default animation's variant.
    std::string GetAnimation(const std::string& base, int number);
    // _currentAnim and _mirrored for _arrow: the arrows 5 to 7 are drawn
    // as 3 to 1 mirrored unless the base has a variant of their own.
    void SetAnimationByDirection(const std::string& base);
    // The drawn direction of an arrow, with _mirrored set for 5 to 7.
    int SetMirrorByArrow(int arrow);
    static float EaseIn(float t);
    static float EaseOut(float t);
    // The portrait pose: the person drawn in _posedAnim at (500, 350).
    void ResetScreenPos();
    void UpdatePosedAnim(float dt);
    // Where the talk window hangs from the person.
    IPoint GetTalkAnchorOffset() const;

    // ---- queueing
    // Kind 1 with the talk flag, else 0; endless for a time of exactly -1.
    void AddAction(float time, int arrow, bool mirror, bool talk, float timeScale);
    void Wait(float time);
    void PlayAnim(const std::string& name, float timeScale, int count, bool mirror = false);
    void PlayReversedAnim(const std::string& name, float timeScale, int count, bool mirror = false);
    void RunGoInHouse(const std::string& text, float time);
    // `count` walks to random cells of the scene's web (rows and columns
    // 10 to 89, walkable, not kept for the dog, on the screen and off a
    // height edge, more than 100 pixels away), each with the start message
    // "SetBehaviour" "RandomWalking" and, after a pause of 3 s or more, the
    // phrase; a web offering no such cell leaves the walk where the person
    // stands. True.
    bool QueueRandomWalks(int count, const std::string& phrase);
    void RunNewAction();
    // The last action's message lists; a plain one-second wait is queued
    // first when the queue is empty.
    void AddMessageToLastAction(const Message& message, float delay);
    void AddStartMessageToLastAction(const Message& message);
    void AddEndMessageToLastAction(const Message& message);

    // ---- the queue's engine
    bool CanEndWhileTalking() const;
    void InsertAfterCurrent(const PersonAction& action);
    void ResumeActions();
    void ResetFirstAction();
    // Ends the front action: its remaining timed messages and its end
    // messages go out, and the next action starts. Nothing in mode 6.
    void FinishCurrentAction();
    // The same in any mode.
    void EndFrontAction();
    // Sets the queue aside in the saved actions, then ends the behaviour.
    void SuspendActions();

    // ---- talk: texts, the talk queue and phrases
    // A missing text id is reported and queues nothing.
    void AddTalkText(const std::string& id);
    void AddTalkTextByTime(const std::string& id, float time);
    void AddTalkAction(float delay, const std::string& id, bool needAction);
    void AddTalkActionByTime(const std::string& id, float time);
    // Takes a text at most once in two seconds.
    void AddTextToFirstAction(const std::string& id);
    void AddTalkWindowToLastAction(float delay, const std::string& id);
    // Cuts what is being said to at most `time` seconds and drops the rest.
    void ClearTalkAction(float time);
    bool IsTalk() const;
    void PushTalkText(TText* text);
    void PushDreamPicture(float time, Render::Texture* picture);
    void QueueTalk(const Message& message, float delay);
    void AddTalkToFirstAction(const Message& message, float delay);
    // A delay of exactly 1000 puts the pack's texts into the end messages.
    void AddTalkPackToLastAction(const Message& message, float delay);
    void AddTalkPackToFirstAction(const Message& message, float delay);
    void RunActiveTalk(const std::string& id);
    void StartTalkEntry(TalkEntry& entry);
    void UpdateTalkQueue(float dt);
    void AddShowDreamCloudToFirstAction(const std::string& name);
    // While above 0 no talk window and no dream cloud opens.
    void SetTalkHold(float seconds) { _noTalkTime = seconds; }
    float GetTalkHold() const { return _noTalkTime; }

    // ---- the talk window and the dream cloud
    void OpenTalkWindow(TText* text, float showTime);
    void OpenDreamCloud(Render::Texture* picture, float showTime);
    void FinishTalk();
    void CloseDreamCloud();
    void UpdateTalk(float dt);
    void UpdateDreamCloud(float dt);
    // Where the talk window is drawn from the person, as it stands now:
    // its scale, its height above the person, its shifts onto the screen,
    // and its tail's place and turn.
    struct TalkLayout
    {
        float scale = 1.0f;
        float ay = 0.0f;
        float dx = 0.0f;
        float dy = 0.0f;
        float tailBase = 0.0f;
        float tailX = 0.0f;
        float tailDegrees = 0.0f;
    };
    TalkLayout GetTalkLayout();
    void DrawTalkWindow();
    void DrawDreamCloud();
    // The bound picture as a box of (width + 30) x (height + 30) from the
    // current origin, its 15-pixel border kept.
    void DrawTalkBox(int width, int height);
    bool IsTalkWindowClosed() const;

    // ---- dialogs, waits and purchase talk
    bool InDialog() const { return _dialogPlace != 0; }
    bool WaitDialog() const { return _dialogPlace != 0 && _waitingDialog; }
    void WaitText();
    void WaitOtherPerson();
    int IsInDialogNow() const { return _dialogPlace; }
    void SetDialogPlace(int place);
    void FinishDialogActionNow();
    // Stops the person where it stands (routes then go straight) or lets
    // it go on.
    void SetStopped(bool stop);
    void SetDirectWalk(bool direct) override { SetStopped(direct); }
    void RememberState(const std::string& text);
    void SetISpyMode(bool on);
    bool RunTalkingAboutPurchase(const std::string& typeName);
    DropPoint GetNearestOutPurchasePoint(const std::string& purchase);
    // "purchaseAbsent" 0 .. "strange" 6; any other name is reported and
    // taken as "strange".
    static int ParseTalkType(const std::string& name);

    // ---- small queries and settings readers
    IPoint GetPos() const;
    int GetArrow() const { return _arrow; }
    bool FromGarden() const { return _inGarden; }
    void SetPosInRain(int x, int y, int arrow);
    bool InMainMenu() const { return _logicMode == kMainMenuMode; }
    void SetMode11(bool on);

    // ---- the readers of the elements every person's settings file shares
    // (PeopleParentSettings.cpp). Each empties what it fills, so a reload
    // replaces the settings; a missing element leaves them empty. Where a
    // map is filled by name, the first entry of a name stays.
    // The settings' "sound" child: the click sound's prefix, count and delay.
    void ReadClickSound(const Core::XmlNode* settings);
    // The settings' "ContinueAnim", "IdleAnim" and "TutorialAnim" names.
    void ReadAnimNameLists(const Core::XmlNode* settings);
    // "ActiveTalking": under each "namePhrase" its "Actions" into
    // _activeTalks. The names of the phrases not taken, in file order.
    std::vector<std::string> ReadActiveTalking(const Core::XmlNode* element);
    // "PackTalking": each "idPhrase" with its "Text" ids into _talkPacks.
    void ReadPackTalking(const Core::XmlNode* element);
    // "Talking": the purchase talk table, in file order.
    void ReadTalking(const Core::XmlNode* element);
    // "OutPurchasePoints": each purchase's points into _outPurchasePoints.
    void ReadOutPurchasePoints(const Core::XmlNode* element);
    static std::map<std::string, std::vector<DropPoint>> ReadOutPurchasePointMap(const Core::XmlNode* element);
    // Each child "Object" of the parent by its name (the first of a name
    // kept): its "StartPos" and its eight "ProjectTexture" pictures, fewer
    // logged under the file's name.
    static std::map<std::string, PeopleObject> ReadProjectObjects(const Core::XmlNode* parent,
                                                                  const std::string& file, const char* logTitle);
    // A carried object has a picture for each of the eight directions.
    static constexpr std::size_t kProjectTextures = 8;
    // The dream cloud's bubbles "#CloudSmall", "#CloudMiddle", "#CloudBig".
    void LoadCloudBubbles();
    // The entry of the table whose running interval of weights, in key
    // order, holds r; false (chosen left empty) when none does.
    static bool ChooseWeighted(const std::map<std::string, RandomActionWeight>& table, float r,
                               std::string& chosen);
    static float TotalWeight(const std::map<std::string, RandomActionWeight>& table);
    // One "StateProbability" table: each "State" with its "probability" as
    // weight and maximum, its "onSelectMul" (0.1 when absent) as factor.
    static std::map<std::string, RandomActionWeight> ReadStateProbability(const Core::XmlNode* element);
    // The actions of an "Actions" element, in order. An element that is no
    // "Walk", "PlayAnim" or "LuaParam" only says its text.
    static std::vector<ActiveTalkAction> ReadTalkActions(const Core::XmlNode* actions);
    // The "v" of each `child` element, in file order ("WalkAnimVOne").
    static std::vector<float> ReadRates(const Core::XmlNode* element, const char* child);
    // The streaming animation named by each child `kind` of the settings
    // ("WalkAnim", "StayAnim", "EditorAnim") into the map under its name; a
    // name the resources lack is reported there and kept empty.
    static void ReadAnimations(const Core::XmlNode* settings, const char* kind, AnimationMap& into);
    // "x", "y" and "arrow"; with yBound also the optional "yBound".
    static DropPoint ReadDropPoint(const Core::XmlNode* element, bool withYBound);
    // The "x" and "y" of the element, (0, 0) without it.
    static IPoint ReadPosition(const Core::XmlNode* element);

    // For the scenes, the scripts and the tests.
    const std::vector<PersonAction>& GetActions() const { return _actions; }
    const std::vector<PersonAction>& GetSavedActions() const { return _savedActions; }
    int GetLogicMode() const { return _logicMode; }
    const std::string& GetPersonName() const { return _personName; }

protected:
    // To the garden when the person lives there, else to the hall.
    void SendToScene(const Message& message);
    // To the garden, whichever scene the person stands in; nothing without
    // a garden.
    static void SendToGarden(const Message& message);
    // "BeginShopping", "EndBuy" or "IsBuy", and "StartMainMenuMode" or
    // "EndMainMenuMode", which the persons who follow the shop take alike;
    // a buy's end calls the script function buyScriptPrefix + "_NotBuy" or
    // "_IsBuy" (with the purchase). True when the message was one of them.
    bool TakeShopModeMessage(const Message& message, const std::string& buyScriptPrefix);
    // The front action started when it has not been; true when it runs
    // this frame (false too when its timed message replaced the queue).
    bool StepFrontAction(float dt);
    // A posed person is drawn by the portrait: only its screen place is
    // kept. True when posed.
    bool ResetIfPosed();
    // The opening of a person's drawing: the appearing fade pushed while it
    // is below 1 (true then, for the caller to pop), the transform pushed
    // and moved to the person, the ground effects under the feet.
    bool BeginPersonDrawing();
    // Walking, the walk; standing in the idle or stay style, the current
    // animation; other styles draw nothing here.
    void DrawWalkOrStand();
    // The arrow of "Rotate" from the message's text; a text that is no
    // direction 0 to 7 is refused with a log line, the arrow unchanged.
    bool TakeArrow(const Message& message);
    // The pose editor's keys while it is on: the right and left arrows step
    // through the editor's animations, wrapping, the up arrow mirrors.
    void StepPoseEditor(int key);
    // The pose editor on or off; on, it shows one of its own animations.
    void TogglePoseEditor();
    // A click on a person under the mouse: the click sound of the base's
    // handler, then the dialog's click with the person's dialog name, the
    // hidden-object scene's or the script's click function with the time
    // since the last click. Any other click skips the phrase being said.
    // True when the person took it.
    bool TakeClick(const std::string& dialogName, const std::string& clickFunction);
    // Under the mouse: a box halfWidth either side and height above the
    // feet, never at the top of the screen nor in the hall while the person
    // stands at the table. In the pose editor the person follows the mouse
    // over the web first.
    void HoverOnFeet(const IPoint& point, float halfWidth, float height);
    // Standing here in the hall a person is behind the table and the dog in
    // its kennel, which take the mouse (bounds included).
    static bool InHallTableZone(float x, float y);
    // The hand object named by _handObject goes back to its place.
    void PutBackHandObject();
    // The current animation, or null when the person has none of that name.
    Render::StreamingAnimation* CurrentAnimation() const;
    // Advances the current animation; true when it came to an end (always
    // without an animation, so an action never waits for a missing one).
    bool AdvanceCurrentAnimation(float dt);
    // The walking kinds' walk styles.
    static int WalkStyleOfKind(int kind);
    // Counts down the front action's first timed message and delivers it
    // when due; false when the delivery replaced the running front action.
    bool CountDownTimedMessage(float dt);
    // Where a walk ended, in whole pixels.
    void SnapToWholePixels();
    // Appends a move of the walking kind to the point, with the arrow at
    // its end (-1 keeps the last one) and the walk speed factor.
    void AddMove(int kind, int x, int y, int arrow, float speed);
    // An animal's gaits, walk and stay animations and draw offsets, taken
    // out of its settings (the stay animation first by name is the pose's).
    void TakeAnimalLooks(AnimalSettings& settings);
    // The rows [firstRow, endRow) and columns [firstColumn, endColumn) of a
    // web that the animals' random walks draw from, and how many drawn
    // cells out of reach they refuse before any will do.
    struct WebBand
    {
        int firstRow, endRow, firstColumn, endColumn;
        int mostRefusals;
    };
    // A random point of the band, each range cut to the web (a line shorter
    // than the band's start is drawn from whole): a walkable cell this
    // walker may stand on whose point (x, y + h) lies between the distances
    // of the centre (-1 for the person's own coordinate), or any such cell
    // once enough were refused. False when the band has none.
    bool RandomBandPoint(const PathWeb& nodes, const WebBand& band, float minDistance, float maxDistance,
                         float centreX, float centreY, IPoint& point) const;
    // The walk animations of the base name in all five directions move on
    // by the distance over the rate of the drawn direction, the run's rates
    // while running; without a rate for the direction they stand.
    void AdvanceWalkFrames(const std::string& base, int arrow, float distance, bool running);
    // The front walk heads for its target; once the walk is over the person
    // takes its arrow and stands on whole pixels, and the answer is true.
    bool WalkArrived();
    // The front action leaves the queue after OnActionEnd; its remaining
    // timed messages, then its end messages, are delivered.
    void RemoveFrontAction();
    // The current animation plays again from its first frame, forward and
    // once, with the person's mirror flag.
    void RestartCurrentAnimation();
    // Moves the front action's start messages out and delivers them.
    void DeliverStartMessages();
    void Deliver(const std::vector<TimedMessage>& messages);
    // The last action of the queue, a plain one queued first when empty.
    PersonAction& LastAction();
    // The same for the first action.
    PersonAction& FirstAction();
    // Time left of the front talk entry, 0 when the talk queue is empty.
    float FrontTalkTime() const;
    // The front action still is the one that was started.
    bool FrontIsRunning() const;
    // Whether the hall knows the named position for the current progress.
    bool FindHallPosition(const std::string& purchase, const std::string& point, IPoint& position,
                          int& arrow) const;
    void CheckTimeScale(float timeScale) const;
    // FinishDialogAction with the kept action's time scale.
    void CutDialogAction(bool keepNothing, float timeScale);
    // The walks, animations, script calls and texts of an active talk or a
    // purchase talk into the queue.
    void QueueTalkActions(const std::vector<ActiveTalkAction>& actions, bool aboutPurchase);
    // The text of the id into the talk queue; a missing id shows the text
    // "NoSuchText" with the id.
    void ShowTextById(const std::string& id);
    // The hand-object record of the name ("EmptyBasket" is the basket's)
    // with its scene object, or null, logged for the message `what`.
    PeopleObject* LinkedHandObject(const std::string& objectName, const char* what);
    // No talk window or dream cloud opens now.
    bool TalkRefused() const;
    // The other person of the dialog this person takes part in, found by
    // its place in the person's scene; null when nobody holds it.
    const GardenObject* DialogPartner() const;
    // The picture DrawTalkBox draws, bound.
    void BindTalkBox(Render::Texture* texture);
    // A wait while talking for the time, taking over the front action's
    // end messages.
    PersonAction TalkFiller(float time);

    // ---- fields, in the order of the person's description
    std::vector<std::string> _stateHistory;
    bool _advanceDialogNow = false;
    bool _inDepthZone = false;
    float _waitAnimSpeed = 1.0f;
    std::string _behaviourName;
    bool _editorPose = false;
    AnimationMap _editorAnims;
    std::string _clickSoundPrefix;
    int _clickSoundCount = 0;
    float _clickSoundTimer = -1.0f;
    float _clickSoundDelay = 0.0f;
    IPoint _rainPos = IPoint(512, 722);
    int _rainArrow = 1;
    float _baseYBound = 0.0f;
    float _nodeHeight = 0.0f;
    int _dialogPlace = 0;
    bool _waitingDialog = false;
    std::vector<std::string> _continueAnims;
    std::vector<std::string> _idleAnims;
    std::vector<std::string> _tutorialAnims;
    std::string _personName;
    bool _devMode = false;
    bool _queueChanged = false;
    bool _deliveringMessages = false;
    EffectsContainer _frontEffects;
    EffectsContainer _bodyEffects;
    EffectsContainer _groundEffects;
    std::vector<PurchaseTalk> _purchaseTalks;
    std::map<std::string, std::vector<ActiveTalkAction>> _activeTalks;
    float _lifeTime = 0.0f;
    AnimationMap _walkAnims;
    std::string _handObject;
    int _segmentArrow = 0;
    int _nextArrow = -1;
    int _prevArrow = -1;
    float _walkSpeed = 1.0f;
    float _walkSpeedTarget = 1.0f;
    float _segmentProgress = 0.0f;
    std::vector<float> _walkAnimRates;
    std::vector<float> _runAnimRates;
    AnimationMap _animations;
    std::string _currentAnim = "Neytral0";
    std::string _defaultAnim;
    float _animClock = 0.0f;
    float _stayAnimTimeScale = 1.0f;
    bool _reversePlayback = false;
    bool _mirrored = false;
    int _arrow = 0;
    std::string _previousAnim;
    float _blendProgress = -1.0f;
    std::map<std::string, std::vector<std::string>> _talkPacks;
    std::string _posedAnim;
    bool _posed = false;
    // By animation name: the draw offset, plain and mirrored.
    std::map<std::string, std::pair<IPoint, IPoint>> _animOffsets;
    RoutePoint _lastRoutePoint;
    int _walkStyle = kIdleStyle;
    // Talk window and dream cloud states.
    static constexpr int kShown = 0;
    static constexpr int kClosed = 1;
    static constexpr int kOpening = 2;
    static constexpr int kClosing = 3;
    int _talkState = kClosed;
    // Seconds shown, or the progress 0..1 while opening or closing.
    float _talkTimer = 0.0f;
    float _talkShowTime = 0.0f;
    TText* _talkText = nullptr;
    bool _talkRight = true;
    bool _talkAbove = true;
    Render::Texture* _talkFrameTexture = nullptr;
    Render::Texture* _talkInnerTexture = nullptr;
    Render::Texture* _talkTailTexture = nullptr;
    SceneGraph::SplinePath<float> _talkScaleSpline;
    int _dreamState = kClosed;
    float _dreamTimer = 0.0f;
    float _dreamShowTime = 0.0f;
    Render::Texture* _dreamPicture = nullptr;
    // Small, middle and big; set by the persons that dream.
    Render::Texture* _cloudBubbles[3] = {nullptr, nullptr, nullptr};
    SceneGraph::SplinePath<float> _cloudScaleSpline;
    Render::Texture* _boundTalkBox = nullptr;
    bool _windowLightOn = false;
    bool _iceClose = false;
    std::vector<PersonAction> _actions;
    std::vector<PersonAction> _savedActions;
    IPoint _walkTarget = IPoint(400, 300);
    std::map<std::string, PeopleObject> _handObjects;
    std::deque<TalkEntry> _talkQueue;
    TText* _noSuchText = nullptr;
    std::map<std::string, PhraseList> _phrasePacks;
    std::map<std::string, RandomActionWeight> _randomActions;
    std::vector<std::map<std::string, RandomActionWeight>> _stateProbabilities;
    int _logicMode = kNormalMode;
    std::vector<RecentPurchase> _recentPurchases;
    float _noTalkTime = 0.0f;
    float _firstActionTextTimer = 2.0f;
    float _sinceClick = 10000.0f;
    std::map<std::string, std::vector<DropPoint>> _outPurchasePoints;
    bool _talkCutShort = false;

    // A logic function runs at most once per frame, so one that queues
    // nothing, or only actions that end at once, cannot loop.
    bool _logicRanThisFrame = false;

    // Draws the animation at the offset from the current transform.
    static void DrawAnimationAt(Render::StreamingAnimation& animation, const IPoint& offset);
    // The same, with the mirror flag it is to show; nothing for an empty one.
    static void DrawAnimationAt(Render::StreamingAnimation* animation, bool mirrored, const IPoint& offset);
    // The step sound number under the person: 1 in the garden, the nearest
    // web node's in the hall.
    int StepSoundNumber() const;
    // The step sound prefix + number, panned by where the person stands, on
    // the walk frames 2 and 15, once while the walk rests on such a frame.
    void CueSteps(int frame, bool& latch, const std::string& prefix);

private:
    std::string FindAnimation(const std::string& base, int number, bool fallback);
};
