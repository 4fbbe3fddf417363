/*
 * Leads the player through queued steps, each shown by an avatar and a dialog that appear, stay
 * and hide in timed phases. AddTutorial queues pointers into the steps table, Start shows the
 * front step, and CloseDialog begins its way out; once it has hidden, StartNextStep drops it and
 * sets up the next. Messages come in through AcceptMessage, while Update drives the phases through
 * updateState. The phases share stateTimer, which counts seconds in some and a fraction from 0 to
 * 1 in others, so it must be reset when a phase begins. Loading a file empties the queue, so steps
 * are queued after it.
 */
#include "Tasks/TaskTutorial.h"

#include <algorithm>
#include <memory>

#include <boost/variant/get.hpp>

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/ScriptCall.h"
#include "GUI/Widget.h"
#include "Interface/HandButtonSimple.h"
#include "MM/Manager.h"
#include "Scene/DescriptionFile.h"

namespace {

const char* const kLogTitle = "Tutorial";

// The dialog's frame and the room around its text.
constexpr int kPaddingLeft = 46;
constexpr int kPaddingRight = 33;
constexpr int kPaddingTop = 33;
constexpr int kPaddingBottom = 32;
// The smallest dialog is 46 + 33 + 100 = 179 wide and, by the next constant, 109 high.
constexpr int kMinWidth = kPaddingLeft + kPaddingRight + 100;
constexpr int kMinHeight = 74 + 35;
// Beside the text, so that it never touches the frame.
constexpr int kTextRoom = 20;
// The hint to click comes this long after the text has had time to be read.
constexpr float kHintAfterReading = 3.0f;

// A phase of `duration` seconds advanced by dt; no time at all is over at once.
void advance(float& timer, float dt, float duration) { timer += duration > 0.0f ? dt / duration : 2.0f; }

void playSample(const char* name) { MM::Manager::Instance().PlaySample(name, false); }

} // namespace

// The owner's button table may be null; steps then simply have no control button. If the settings
// fail to load, the skip button stays null, so its users must check for it.
TaskTutorial::TaskTutorial(GUI::Widget* owner_, const OwnerButtons* ownerButtons_)
    : TaskBase("TaskTutorial", owner_), ownerButtons(ownerButtons_)
{
    if (!TutorialSettings::Shared().Load())
        return;
    auto& resources = Core::ResourceManagerImpl::Instance();
    skipButton = std::make_unique<HandButtonSimple>(kSkipName, owner, IPoint(0, 0),
                                                    resources.GetTexture("#SkipTutorialNormal"),
                                                    resources.GetTexture("#SkipTutorialActive"),
                                                    resources.GetTexture("#SkipTutorialPressed"));
}

TaskTutorial::~TaskTutorial() = default;

// ---- the steps

void TaskTutorial::LoadTutorials(const std::string& fileName)
{
    const DescriptionFile file(fileName, kLogTitle, "the tutorial keeps its steps");
    // Both failures return before anything is touched, so the old steps and the queue survive a
    // bad file.
    if (!file.root())
        return;
    const Core::XmlNode* tutorials = file.root()->first_node("tutorials");
    if (!tutorials) {
        Core::LogError(kLogTitle, fileName + " has no \"tutorials\": the tutorial keeps its steps");
        return;
    }
    // The queue points into the table about to be replaced.
    AcceptMessage(Message("Clear"));
    // So spelt in the files.
    showFunction = Core::GetStringAttr(tutorials, "funciton_on_show");
    hideFunction = Core::GetStringAttr(tutorials, "function_on_hide");
    steps.clear();
    for (const Core::XmlNode* info = tutorials->first_node("tutorial_info"); info;
         info = info->next_sibling("tutorial_info"))
        steps[Core::GetStringAttr(info, "name")].Load(info, owner);
}

TutorialStep* TaskTutorial::FindStep(const std::string& name)
{
    auto it = steps.find(name);
    return it == steps.end() ? nullptr : &it->second;
}

// The table's key is tried first, then the steps' own names. The flag needSwitch lives in the step
// and not in the queue entry, so a step queued twice has one value, the last one set.
bool TaskTutorial::AddTutorial(const std::string& name, bool needSwitch)
{
    TutorialStep* step = FindStep(name);
    if (!step)
        for (auto& [key, candidate] : steps)
            if (candidate.name == name) {
                step = &candidate;
                break;
            }
    if (!step)
        return false;
    queue.push_back(step);
    step->needSwitch = needSwitch;
    return true;
}

void TaskTutorial::RemoveTutorial(const std::string& name)
{
    // Only the first match goes; a step queued twice keeps its later entry.
    auto it = std::find_if(queue.begin(), queue.end(), [&](const TutorialStep* s) { return s->name == name; });
    if (it != queue.end())
        queue.erase(it);
}

bool TaskTutorial::IsCurrentStep(const std::string& name) const
{
    // An empty name asks whether the queue is empty. Unlike CurrentStepName this ignores the
    // state, so the front step counts even before the tutorial has started.
    return queue.empty() ? name.empty() : queue.front()->name == name;
}

std::string TaskTutorial::CurrentStepName() const
{
    return state != kIdle && !queue.empty() ? queue.front()->name : std::string();
}

std::vector<std::string> TaskTutorial::QueuedNames() const
{
    std::vector<std::string> names;
    for (const TutorialStep* step : queue)
        names.push_back(step->name);
    return names;
}

// With no next step the answer is true, so the avatar leaves after the last one.
bool TaskTutorial::NextStepNeedsSwitch() const { return queue.size() <= 1 || queue[1]->needSwitch; }

// ---- starting and closing

void TaskTutorial::Start() { AcceptMessage(Message("Start")); }

void TaskTutorial::Reset() { AcceptMessage(Message("Clear")); }

// Makes a queued step current and resets all that belongs to showing it. With keepFront the front
// step is shown itself; without it the front is dropped and the one behind it follows. False means
// that nothing is left to show, and the caller then has to choose the state.
bool TaskTutorial::StartNextStep(bool keepFront)
{
    if (queue.empty())
        return false;
    shownClock = 0.0f;
    FPoint previous(0.0f, 0.0f);
    if (keepFront) {
        skipAlpha = 0.0f;
    } else {
        // Read before the erase, while the front is still the outgoing step.
        previous = FPoint(queue.front()->dialogPosition);
        queue.erase(queue.begin());
    }
    if (queue.empty()) {
        // The hide function is called only when the queue runs dry, with the last step's name;
        // between two steps only the show function is called.
        if (current && !hideFunction.empty())
            ScriptCall(hideFunction, current->name);
        current = nullptr;
        return false;
    }
    current = queue.front();
    if (!showFunction.empty())
        ScriptCall(showFunction, current->name);

    const FPoint position(current->dialogPosition);
    // The move runs from 0 only when the avatar stays, an earlier step was dropped and the
    // dialog's place differs. Otherwise 1 marks it as already over.
    if (!current->needSwitch && (position.x != previous.x || position.y != previous.y) && !keepFront) {
        moveFade = 0.0f;
        previousPosition = previous;
    } else {
        moveFade = 1.0f;
    }

    closeRequest = false;
    dialogAlpha = 0.0f;
    clock = 0.0f;
    controlButton = nullptr;
    // Looked up anew for each step; a name the owner does not have leaves the step without a
    // control button.
    if (!current->controlButtonName.empty() && ownerButtons) {
        auto it = ownerButtons->find(current->controlButtonName);
        if (it != ownerButtons->end())
            controlButton = it->second;
    }
    state = kWaiting;
    stateTimer = 0.0f;

    IPoint textSize(0, 0);
    if (current->text) {
        // Updated before it is measured, so that the size belongs to the current text.
        current->text->update();
        textSize = current->text->getSize();
    }
    textRect = IRect(0, 0, textSize.x, textSize.y);
    // A text 200 wide gives 200 + 46 + 33 + 20 = 299. One narrower than 80 falls back to 179, and
    // the step's own minWidth can still widen the result below.
    int width = std::max(textSize.x + kPaddingLeft + kPaddingRight + kTextRoom, kMinWidth);
    const int height =
        std::max(kPaddingTop + kPaddingBottom + textSize.y + current->ButtonBand(), kMinHeight);
    width = std::max(width, current->minWidth);
    dialogRect = IRect(0, 0, width, height);

    // Starts below zero and counts up: with a textShowTime of 4 s it begins at -7 and reaches zero
    // after seven seconds of updates.
    hintClock = -(current->textShowTime + kHintAfterReading);
    hintGlowStart = 0.0f;
    paused = current->paused;
    if (current->portrait)
        current->portrait->Start(current->useSpeak, current->speechPause, current->textShowTime);
    return true;
}

// What closing means depends on the phase: a shown dialog starts to hide, a step still waiting is
// passed over, and in the other phases the request is noted. updateShownStep acts on it once the
// dialog is fully shown; StartNextStep clears it, so it does not carry over to another step.
void TaskTutorial::CloseDialog()
{
    // A paused step holds here until paused is cleared, as skipPressed does, so a plain close must
    // not move it on.
    if (state == kAvatarHides && paused)
        return;
    if (state == kShown) {
        // Only a change of state restarts the phase clock: a dialog closed
        // again while it hides goes on hiding from where it is.
        stateTimer = 0.0f;
        state = kDialogHides;
        playSample("TrainOut");
    } else if (state == kWaiting) {
        if (!StartNextStep(false))
            state = kIdle;
    } else {
        closeRequest = true;
    }
    // Looks ahead to the next step, so the skip button stays through the change only if that step
    // has one too.
    skipVisible = queue.size() > 1 && queue[1]->skip;
}

// ---- messages

void TaskTutorial::AcceptMessage(const Message& message)
{
    if (message.is("Start")) {
        if (!queue.empty())
            StartNextStep(true);
    } else if (message.is("Clear")) {
        // Queue, current step and control button go together, since the latter two belong to the
        // queued step. The hide function is not called.
        queue.clear();
        current = nullptr;
        controlButton = nullptr;
        state = kIdle;
        avatarAlpha = dialogAlpha = 0.0f;
        avatarScale = dialogScale = 0.0f;
    } else if (message.is("AddTutorial")) {
        addTutorialMessage(message);
    } else if (message.is(kSkipName, "press")) {
        skipPressed();
    } else if (message.is("FindTarget")) {
        // Finding the target counts only while the dialog is fully shown; earlier it is dropped,
        // not kept as a close request.
        if (state == kShown)
            CloseDialog();
    } else if (message.is("SetTextAttribute")) {
        setTextAttribute(message);
    } else if (message.is("SkipTrainYes", "press")) {
        // Dropping all but the front ends the tutorial once that step has hidden. A close during
        // the wait may already have run the queue dry; the check for current then keeps resize
        // from adding a null step.
        CloseDialog();
        if (current)
            queue.resize(1);
    }
}

void TaskTutorial::addTutorialMessage(const Message& message)
{
    Message copy = message;
    VariableSet& vars = copy.getVariables();
    const std::string name = copy.getData();
    // Without the variable the avatar leaves and comes back between the steps.
    const bool needSwitch = vars.findName("need_switch") ? vars.getBool("need_switch") : true;
    // The place is written into the shared step, so it stays for later showings as well.
    if (AddTutorial(name, needSwitch) && vars.findName("pos"))
        placeStep(*queue.back(), copy);
}

// A step placed by its sender: one arrow, the dialog where it is asked for,
// and the field around a target.
void TaskTutorial::placeStep(TutorialStep& step, const Message& message)
{
    Message copy = message;
    VariableSet& vars = copy.getVariables();
    const std::string what = "\"AddTutorial\" of \"" + step.name + "\"";
    for (const char* needed : {"arrrow_pos", "arrrow_angle"})
        if (!vars.findName(needed)) {
            Core::LogError(kLogTitle, what + " gives \"pos\" without \"" + needed + "\": the step stays where it was");
            return;
        }
    // All values are read into locals before the step is written, so a value of the wrong kind
    // throws while the step is still whole.
    try {
        TutorialArrow arrow;
        arrow.position = vars.getPoint("arrrow_pos");
        arrow.angle = vars.getFloat("arrrow_angle");
        const IPoint pos = vars.getPoint("pos");
        const bool left = vars.getBool("left");
        IRect field = step.field;
        if (vars.findName("hw")) {
            if (!vars.findName("field_pos")) {
                Core::LogError(kLogTitle, what + " gives \"hw\" without \"field_pos\": the step keeps its field");
            } else {
                // The given size grows by 6 each way and is centred: "hw" of 100 by 60 around
                // (400, 300) gives a field at (347, 267), 106 by 66.
                const IPoint size = vars.getPoint("hw") + IPoint(6, 6);
                const IPoint centre = vars.getPoint("field_pos");
                field = IRect(centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y);
            }
        }
        step.arrows.assign(1, arrow);
        step.dialogPosition = pos;
        step.orientation = left ? 0 : 1;
        step.field = field;
    } catch (const boost::bad_get&) {
        Core::LogError(kLogTitle, what + " gives a value of the wrong kind: the step stays where it was");
    }
}

// Puts the question and then the front step itself behind the front: A, B becomes A, question, A,
// B. When A closes the question shows, and unless the rest is dropped A follows again. Both are
// marked as needing a switch, so the avatar leaves and returns around the question.
void TaskTutorial::queueSkipQuestion()
{
    if (queue.empty())
        return;
    TutorialStep* front = queue.front();
    front->needSwitch = true;
    queue.insert(queue.begin() + 1, front);
    TutorialStep* question = FindStep(kSkipStepName);
    if (!question) {
        Core::LogError(kLogTitle, std::string("the tutorial has no step \"") + kSkipStepName +
                                      "\": the step shows again without the question");
        return;
    }
    question->needSwitch = true;
    queue.insert(queue.begin() + 1, question);
}

// The question has to be queued before the step is closed or passed over, because that is when the
// next one is chosen. Clearing paused keeps leaveAvatarHide from holding the step back.
void TaskTutorial::skipPressed()
{
    if (state == kShown) {
        queueSkipQuestion();
        paused = false;
        CloseDialog();
    } else if (state == kAvatarHides && paused) {
        queueSkipQuestion();
        paused = false;
    } else if (state == kWaiting) {
        queueSkipQuestion();
        StartNextStep(false);
    } else {
        closeRequest = true;
    }
}

void TaskTutorial::setTextAttribute(const Message& message)
{
    // The change goes to the front step's text, and a step without a text ignores it.
    if (queue.empty() || !queue.front()->text)
        return;
    Message copy = message;
    VariableSet& vars = copy.getVariables();
    if (!vars.findName("id") || !vars.findName("text")) {
        Core::LogError(kLogTitle, "\"SetTextAttribute\" needs \"id\" and \"text\": the text stays as it is");
        return;
    }
    try {
        TText& text = *queue.front()->text;
        text.setParam(vars.getString("id"), vars.getString("text"));
        text.update();
    } catch (const boost::bad_get&) {
        Core::LogError(kLogTitle, "\"SetTextAttribute\" gives a value of the wrong kind: the text stays as it is");
    }
}

// ---- update

bool TaskTutorial::Update(float dt)
{
    if (state == kIdle) {
        avatarAlpha = dialogAlpha = 0.0f;
        return queue.empty();
    }
    if (!current)
        return false;
    updateState(dt);
    // Checked again because the last step may have ended in updateState, which leaves no current
    // step.
    if (current)
        updateStepClocks(dt);
    return state == kIdle;
}

// The timers belong to the step that was current on entry. The leave functions may replace that
// step, so they come last in their cases and the new step's times are read from current again.
void TaskTutorial::updateState(float dt)
{
    const TutorialSettings& settings = TutorialSettings::Shared();
    const TutorialDurations& timers = current->timers;
    switch (state) {
    case kWaiting:
        dialogAlpha = 0.0f;
        stateTimer += dt;
        if (timers.wait < stateTimer) {
            skipVisible = current->skip;
            stateTimer = 0.0f;
            // The avatar has just waited: its pause before the dialog is short.
            pauseWait = 0.0f;
            state = kAvatarAppears;
        }
        break;
    case kAvatarAppears:
        // From here the timer is a fraction: with a duration of 0.5 s a frame of 0.1 s adds 0.2,
        // and the phase ends once it is past 1.
        advance(stateTimer, dt, timers.appearAvatar);
        if (stateTimer > 1.0f) {
            stateTimer = 0.0f;
            avatarScale = settings.avatarAppear(1.0f);
            avatarAlpha = 1.0f;
            playSample("TrainIn");
            state = kPause;
        } else {
            avatarScale = settings.avatarAppear(stateTimer);
            avatarAlpha = stateTimer;
            dialogScale = dialogAlpha = 0.0f;
        }
        break;
    case kPause:
        avatarScale = settings.avatarAppear(1.0f);
        avatarAlpha = 1.0f;
        dialogAlpha = dialogScale = 0.0f;
        stateTimer += dt;
        // After an avatar's entrance pauseWait is 0 and the next frame that takes any time ends
        // the pause; after a change without a switch it is the new step's wait.
        if (pauseWait < stateTimer) {
            stateTimer = 0.0f;
            state = kDialogAppears;
        }
        break;
    case kDialogAppears:
        advance(stateTimer, dt, timers.appearText);
        if (stateTimer > 1.0f) {
            stateTimer = 0.0f;
            shownClock = 0.0f;
            dialogScale = settings.dialogAppear(1.0f);
            dialogAlpha = 1.0f;
            avatarAlpha = 1.0f;
            state = kShown;
        } else {
            dialogScale = settings.dialogAppear(stateTimer);
            dialogAlpha = stateTimer;
        }
        break;
    case kShown:
        updateShownStep(dt);
        break;
    case kDialogHides:
        advance(stateTimer, dt, timers.hideText);
        // The timer may overshoot 1 in its last frame, so the curve is given at most 1.
        dialogScale = settings.dialogHide(std::min(stateTimer, 1.0f));
        dialogAlpha = dialogScale;
        avatarAlpha = 1.0f;
        if (stateTimer > 1.0f)
            leaveDialogHide();
        break;
    case kAvatarHides:
        dialogScale = dialogAlpha = 0.0f;
        advance(stateTimer, dt, timers.hideAll);
        avatarScale = settings.avatarHide(stateTimer);
        avatarAlpha = std::min(std::max(1.0f - stateTimer, 0.0f), 1.0f);
        if (stateTimer > 1.0f)
            leaveAvatarHide();
        break;
    default:
        break;
    }
}

// Serves a close that was asked for while the dialog was still appearing, and closes by itself
// after the step's show time when timedClose is set.
void TaskTutorial::updateShownStep(float dt)
{
    shownClock += dt;
    if (controlButton)
        controlButton->SetTutorialMark();
    if (closeRequest) {
        closeRequest = false;
        CloseDialog();
        // CloseDialog has just reset the timer for the hiding phase; going on would add this frame
        // to it.
        return;
    }
    stateTimer += dt;
    dialogAlpha = 1.0f;
    if (timedClose && stateTimer > current->timers.show)
        CloseDialog();
}

void TaskTutorial::leaveDialogHide()
{
    stateTimer = 0.0f;
    if (NextStepNeedsSwitch()) {
        state = kAvatarHides;
        return;
    }
    // The avatar stays: the next text follows after the next step's wait.
    if (StartNextStep(false)) {
        // StartNextStep left the state at kWaiting, in which the avatar would make its entrance
        // again. Going to kPause instead keeps it on screen, and the step's wait is spent there.
        pauseWait = current->timers.wait;
        state = kPause;
        playSample("TrainIn");
    } else {
        state = kAvatarHides;
    }
}

void TaskTutorial::leaveAvatarHide()
{
    // Held at 1 while paused, so that each later update passes the end again and comes back here;
    // the first one after paused is cleared moves on.
    stateTimer = 1.0f;
    avatarScale = TutorialSettings::Shared().avatarHide(1.0f);
    avatarAlpha = 0.0f;
    if (paused)
        return;
    stateTimer = 0.0f;
    state = StartNextStep(false) ? kWaiting : kIdle;
}

// Runs in every phase while a step is current, the wait before the avatar included, so clock and
// hintClock count from the step's start and not from the moment its text shows.
void TaskTutorial::updateStepClocks(float dt)
{
    if (moveFade < 1.0f)
        moveFade = std::min(moveFade + dt, 1.0f);
    // Without the settings there is no skip button, and no panel to show it on.
    const bool skipShown =
        skipButton && skipVisible && (state != kWaiting || current->timers.wait <= stateTimer);
    if (skipShown) {
        skipButton->Update(dt);
        skipAlpha = std::min(skipAlpha + dt, 1.0f);
    } else {
        skipAlpha = std::max(skipAlpha - dt, 0.0f);
    }
    current->buttons.Update(dt);
    if (current->portrait)
        current->portrait->Update(dt);
    clock += dt;
    hintClock += dt;
}
