#pragma once
// The tutorial: a task that shows queued steps of a tutorial file one after
// another, each as an avatar with a speech dialog that appears, waits for the
// player and hides, gliding from the last step's place when the avatar stays.
// A skip panel offers to leave the tutorial, and each step leads the player to
// its target (a button of the owner, an aura picture or a field).
//
// The owner screen keeps the task, runs it through its task queue and queues
// steps on it by name.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Tasks/TaskBase.h"
#include "Tasks/TutorialStep.h"
#include "math/FPoint.h"
#include "math/IRect.h"

class HandButton;
class HandButtonSimple;

class TaskTutorial : public TaskBase
{
public:
    // The owner's buttons a step may point at, by name; the owner keeps them.
    using OwnerButtons = std::map<std::string, HandButton*>;

    enum DialogState
    {
        kIdle = 0,
        kWaiting = 1,
        kAvatarAppears = 2,
        kPause = 3,
        kDialogAppears = 4,
        kShown = 5,
        kDialogHides = 6,
        kAvatarHides = 7
    };

    static constexpr const char* kSkipName = "TutSkipBtn";
    static constexpr const char* kSkipStepName = "Tutorial-Skip";

    // Reads the shared settings; the skip button is made when they could
    // be read. The table stays the owner's and must outlive the task.
    TaskTutorial(GUI::Widget* owner, const OwnerButtons* ownerButtons);
    ~TaskTutorial() override;
    TaskTutorial(const TaskTutorial&) = delete;
    TaskTutorial& operator=(const TaskTutorial&) = delete;

    // Replaces the steps with those of a tutorial file, and the show and hide
    // functions; an unreadable file keeps what there was. What was queued
    // goes, as "Clear" does.
    void LoadTutorials(const std::string& fileName);
    // Queues the step and sets its need switch; false (nothing queued) for
    // an unknown name. A step renamed by its aura is found under either name.
    bool AddTutorial(const std::string& name, bool needSwitch);
    // The first queued entry of the name.
    void RemoveTutorial(const std::string& name);
    // With nothing queued: whether the name is empty.
    bool IsCurrentStep(const std::string& name) const;
    // Empty while idle.
    std::string CurrentStepName() const;
    bool IsDialogActive() const { return state != kIdle; }
    bool IsDialogNotShown() const { return state != kShown; }
    // Holds the tutorial once the avatar has hidden, until released.
    void SetPaused(bool on) { paused = on; }
    // With it, a shown dialog closes by itself after the step's "show" time.
    void SetSkipFlag(bool on) { timedClose = on; }
    // Starts hiding the shown dialog; a waiting step is dropped at once, and
    // a dialog still coming closes as soon as it is fully shown.
    void CloseDialog();
    // Makes the next step current (keepFront: the front one, as at the
    // start); false when none follows.
    bool StartNextStep(bool keepFront);
    // Whether the avatar hides before the next queued step.
    bool NextStepNeedsSwitch() const;

    void Start() override;
    bool Update(float dt) override;
    void Draw() override;
    bool IsFinished() override { return state == kIdle; }
    void AcceptMessage(const Message& message) override;
    bool MouseMove(const IPoint& point) override;
    bool MouseUp(const IPoint& point) override;
    bool MouseDown(const IPoint& point) override;
    void Reset() override;

    // ---- read by the owners and the tests
    int GetState() const { return state; }
    bool IsPaused() const { return paused; }
    const TutorialStep* GetCurrentStep() const { return current; }
    // By the table's name.
    TutorialStep* FindStep(const std::string& name);
    std::vector<std::string> QueuedNames() const;
    const std::string& GetShowFunction() const { return showFunction; }
    const std::string& GetHideFunction() const { return hideFunction; }
    float GetAvatarAlpha() const { return avatarAlpha; }
    float GetDialogAlpha() const { return dialogAlpha; }
    float GetAvatarScale() const { return avatarScale; }
    float GetDialogScale() const { return dialogScale; }
    float GetMoveFade() const { return moveFade; }
    FPoint GetPreviousPosition() const { return previousPosition; }
    // Where the dialog's anchor is drawn now (gliding or at its place).
    FPoint Anchor() const;
    const IRect& GetDialogRect() const { return dialogRect; }
    const IRect& GetTextRect() const { return textRect; }
    float GetClock() const { return clock; }
    float GetShownClock() const { return shownClock; }
    float GetHintClock() const { return hintClock; }
    float GetSkipAlpha() const { return skipAlpha; }
    bool IsSkipVisible() const { return skipVisible; }
    HandButtonSimple* GetSkipButton() const { return skipButton.get(); }
    HandButton* GetControlButton() const { return controlButton; }

private:
    // What Update does in each dialog state.
    void updateState(float dt);
    void updateShownStep(float dt);
    void leaveDialogHide();
    void leaveAvatarHide();
    // The skip panel, the step's buttons and the clocks of a current step.
    void updateStepClocks(float dt);

    void addTutorialMessage(const Message& message);
    void placeStep(TutorialStep& step, const Message& message);
    void skipPressed();
    // A copy of the front entry and the skip question right after the front.
    void queueSkipQuestion();
    void setTextAttribute(const Message& message);

    // The step's target under the point: its aura picture's opaque pixels.
    bool onAura(const IPoint& point) const;
    void hideQuestToolTips() const;

    void drawDeveloperTarget() const;
    void drawAvatarFrame(const FPoint& anchor) const;
    void drawPortrait(const FPoint& anchor) const;
    void drawDialog(const FPoint& anchor);
    void drawHintFrame(Render::Texture& picture) const;
    void drawClickHint() const;
    void drawSkipPanel();
    // A scale of (-1, 1, 1) for a step facing left.
    void mirror() const;

    std::string hideFunction;
    std::string showFunction;
    bool paused = false;
    float moveFade = 1.0f;
    FPoint previousPosition;
    HandButton* controlButton = nullptr; // the owner's
    const OwnerButtons* ownerButtons;    // the owner's
    bool closeRequest = false;
    // Seconds since the current step started: its arrows and click delay.
    float clock = 0.0f;
    // Counts up from minus the reading time; the click hint shows above 0.
    float hintClock = -20.0f;
    float hintGlowStart = 0.0f;
    // How long the pause between avatar and dialog lasts.
    float pauseWait = 0.0f;
    IRect textRect;
    IRect dialogRect;
    float avatarAlpha = 0.0f;
    float dialogAlpha = 0.0f;
    float stateTimer = 0.0f;
    std::map<std::string, TutorialStep> steps;
    TutorialStep* current = nullptr;
    // Seconds the dialog has been fully shown.
    float shownClock = 0.0f;
    // Entries point into the steps; the front is the step shown.
    std::vector<TutorialStep*> queue;
    int state = kIdle;
    float dialogScale = 0.0f;
    float avatarScale = 0.0f;
    std::unique_ptr<HandButtonSimple> skipButton;
    IPoint skipButtonPosition = IPoint(514, 738);
    bool skipVisible = false;
    float skipAlpha = 0.0f;
    bool timedClose = false;
};
