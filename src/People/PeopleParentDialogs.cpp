// A person in scripted dialogs and waits: its dialog place, the ways of
// cutting the current action short when a dialog moves on, stopping the
// person, the state text the scripts test, and the weighted comments on
// purchases with the places to step out of a purchase's way.
#include <algorithm>

#include "App/ReportAssertion.h"
#include "Core/Log.h"
#include "Core/ScriptCall.h"
#include "People/HallObjectState.h"
#include "People/PeopleParent.h"
#include "math/Random.h"

namespace {

const char* const kSource = ".\\src\\PeopleParent";

// The position in this table is the type number, so the constants below must change along with its
// order. TalkTypeOf searches up to and including kStrange, which therefore has to be the last
// index.
const char* const kTalkTypes[] = {"purchaseAbsent", "purchaseAppear", "afterDesign",   "goodPurchase",
                                  "heartPurchase",  "designPurchase", "strange"};
constexpr int kStrange = 6;
constexpr int kPurchaseAppear = 1;
constexpr int kAfterDesign = 2;

// Out-points this far away or farther are never taken.
constexpr long long kFarthestOutPoint = 2000;

// An empty list holds, so a talk without conditions is open whenever its type fits. With `equal`
// false, a condition for iteration 2 holds in every state but 2.
bool ConditionsHold(const std::vector<PurchaseCondition>& conditions)
{
    return std::all_of(conditions.begin(), conditions.end(), [](const PurchaseCondition& c) {
        const bool match = GetHallObjectState(c.purchaseIndex) == c.iteration;
        return c.equal ? match : !match;
    });
}

int TalkTypeOf(const std::string& name)
{
    for (int i = 0; i <= kStrange; ++i)
        if (name == kTalkTypes[i])
            return i;
    return -1;
}

} // namespace

// An unknown name is reported and then counted as "strange", so the caller gets a valid type
// number.
int PeopleParent::ParseTalkType(const std::string& name)
{
    const int type = TalkTypeOf(name);
    if (type >= 0)
        return type;
    ReportAssertion("No such talk type as: " + name, kAssertionFailed, kSource, __LINE__);
    return kStrange;
}

// What the person carries decides first: with "Box" in hand the state is "Box" even in a dialog.
// With empty hands the dialog goes before the behaviour, and the behaviour before the animation.
// The broom differs from the other objects in giving way to a behaviour.
std::string PeopleParent::GetState()
{
    // An empty behaviour name, before the first "SetBehaviour", is no
    // behaviour either.
    const bool behaving = !_behaviourName.empty() && _behaviourName != "None";
    if (_handObject.empty()) {
        if (_dialogPlace != 0)
            return "Dialog";
        if (behaving)
            return _behaviourName;
        if (_currentAnim == "ReadNewspaperSit1" || _currentAnim == "ReadNewspaperStay1")
            return "ReadNewspaper";
        if (_currentAnim == "FeedHen7")
            return "FeedHen";
        if (_currentAnim == "Radur_FeedDog5")
            return "FeedDog";
        return "Stay";
    }
    for (const char* carried : {"Vedro", "Box", "Hay", "Basket", "EmptyBasket"})
        if (_handObject == carried)
            return _handObject;
    if (_handObject == "Broom")
        return behaving ? _behaviourName : "Broom";
    return "Unknown";
}

// Keeps the five latest texts, oldest first; a sixth pushes out the oldest.
void PeopleParent::RememberState(const std::string& text)
{
    _stateHistory.push_back(text);
    if (_stateHistory.size() > 5)
        _stateHistory.erase(_stateHistory.begin());
}

// ---- dialogs

void PeopleParent::SetDialogPlace(int place)
{
    // Place and waiting flag are cleared before the cut, so that whatever the cut sets off finds
    // the person already out of the dialog.
    if (place == 0 && _dialogPlace != 0) {
        _dialogPlace = 0;
        _waitingDialog = false;
        FinishDialogAction(false);
    }
    _dialogPlace = place;
}

void PeopleParent::FinishDialogAction(bool keepNothing)
{
    CutDialogAction(keepNothing, 1.0f);
}

void PeopleParent::FinishDialogActionNow()
{
    CutDialogAction(false, 2.0f);
}

// Shrinks the queue to the current action, or to nothing with keepNothing; the actions behind it
// go without their messages being sent. In parked mode neither the queue nor the talk is touched.
void PeopleParent::CutDialogAction(bool keepNothing, float timeScale)
{
    if (_logicMode == kParkedMode)
        return;
    if (!_actions.empty()) {
        // The current action ends at its next check, its end messages with it.
        PersonAction kept = _actions.front();
        kept.count = 1;
        kept.time = 0.0f;
        kept.endless = false;
        // 1.0 stands for no change: FinishDialogAction leaves an action at its own scale, say 0.7,
        // while FinishDialogActionNow puts 2.0 in its place.
        if (timeScale != 1.0f)
            kept.timeScale = timeScale;
        _actions.clear();
        if (!keepNothing) {
            _actions.push_back(kept);
            _queueChanged = true;
        }
        if (_iceClose)
            AddStartMessageToLastAction(Message("IceClose"));
    }
    // With _talkCutShort set, the talk is left as it is; the dream cloud closes either way.
    if (!_talkCutShort) {
        _talkQueue.clear();
        FinishTalk();
    }
    CloseDreamCloud();
}

// The message has to be added right after AddAction, because it attaches to the last action in the
// queue.
void PeopleParent::WaitText()
{
    AddAction(0.0f, -1, false, false, 1.0f);
    AddStartMessageToLastAction(Message("WaitText"));
}

void PeopleParent::WaitOtherPerson()
{
    AddAction(-1.0f, -1, false, false, 1.0f);
}

void PeopleParent::SetStopped(bool stop)
{
    PersParent::SetDirectWalk(stop);
    FastFinishCurrentBehaviuor(false);
    if (!stop)
        return;
    StartIdle(0.0f);
    AddAction(100.0f, -1, false, false, 1.0f);
}

void PeopleParent::SetISpyMode(bool on)
{
    _logicMode = on ? kISpyMode : kNormalMode;
}

// ---- purchase talk

void PeopleParent::QueueTalkActions(const std::vector<ActiveTalkAction>& actions, bool aboutPurchase)
{
    for (const ActiveTalkAction& action : actions) {
        switch (action.kind) {
        case ActiveTalkAction::kWalk:
            WalkTo(action.position.x, action.position.y, action.arrow, action.destWalkTimeScale);
            break;
        case ActiveTalkAction::kPlayAnim:
            if (action.animReverse)
                PlayReversedAnim(action.name, action.animTimeScale, action.animCount);
            else
                PlayAnim(action.name, action.animTimeScale, action.animCount);
            break;
        case ActiveTalkAction::kLuaParam:
            ScriptCall(_personName + "_TalkActionById", action.name);
            break;
        default:
            break;
        }
        // The text attaches to the last action, so it comes after the switch, which may just have
        // queued one. A negative start time sends it at the action's end; otherwise it becomes a
        // timed message for purchase talk and goes through QueueTalk for the rest.
        if (action.text.empty())
            continue;
        Message text("TalkText", action.text);
        if (!aboutPurchase)
            text.getVariables().setBool("needAction", false);
        if (action.textStartTime < 0.0f)
            AddEndMessageToLastAction(text);
        else if (aboutPurchase)
            AddMessageToLastAction(text, action.textStartTime);
        else
            QueueTalk(text, action.textStartTime);
    }
}

// Returns false when no talk could be chosen. The short opening wait and its "SetBehaviour"
// message are queued before that is known and stay queued.
bool PeopleParent::RunTalkingAboutPurchase(const std::string& typeName)
{
    int type = TalkTypeOf(typeName);
    if (type < 0) {
        ReportAssertion("No such type talking: " + typeName, kAssertionFailed, kSource, __LINE__);
        type = kStrange;
    }
    AddAction(0.5f, -1, false, false, 1.0f);
    AddStartMessageToLastAction(Message("SetBehaviour", "Talk"));

    float total = 0.0f;
    int enabled = 0;
    for (PurchaseTalk& talk : _purchaseTalks) {
        // For the types 1 and 2 a talk must also be about the first entry of _recentPurchases.
        // With that list empty this test falls away and the conditions decide.
        if (talk.type != type)
            talk.enabled = false;
        else if ((type == kPurchaseAppear || type == kAfterDesign) && !_recentPurchases.empty() &&
                 _recentPurchases.front().index != talk.aboutPurchase)
            talk.enabled = false;
        else
            talk.enabled = ConditionsHold(talk.conditions);
        if (talk.enabled) {
            total += talk.weight;
            ++enabled;
        }
    }
    if (enabled == 0)
        return false;

    // A weighted draw: each enabled talk owns a stretch as wide as its weight. With weights 1, 3
    // and 1, r = 2.5 passes the first (0 to 1) and falls into the second (1 to 4).
    const float r = RandomFloatBelow(total);
    PurchaseTalk* chosen = nullptr;
    float acc = 0.0f;
    for (PurchaseTalk& talk : _purchaseTalks) {
        if (!talk.enabled)
            continue;
        if (acc <= r && r < acc + talk.weight) {
            chosen = &talk;
            break;
        }
        acc += talk.weight;
    }
    // All enabled talks of weight 0: nothing to say.
    if (!chosen)
        return false;

    // A copy, because QueueTalkActions can run script code and must not depend on the list of
    // talks staying unchanged.
    const std::vector<ActiveTalkAction> actions = chosen->actions;
    // Makes a repeat less likely for a while. With base weight 5 and four talks enabled, the
    // chosen one drops from 5 to 1, then gains 1.25 whenever another is chosen: 2.25, 3.5, 4.75
    // and finally 5, where the cap holds.
    for (PurchaseTalk& talk : _purchaseTalks) {
        if (!talk.enabled)
            continue;
        if (&talk == chosen)
            talk.weight /= 5.0f;
        else
            talk.weight = std::min(talk.weight + talk.baseWeight / float(enabled), talk.baseWeight);
    }
    QueueTalkActions(actions, true);
    return true;
}

// Without a usable point the person's own position and arrow come back, which amounts to staying
// put. Distances are compared as squares, in long long because a distance of 50000 squared no
// longer fits 32 bits. Of two equally near points the earlier one wins.
DropPoint PeopleParent::GetNearestOutPurchasePoint(const std::string& purchase)
{
    DropPoint own;
    own.position = GetPos();
    own.arrow = _arrow;
    auto found = _outPurchasePoints.find(purchase);
    if (found == _outPurchasePoints.end() || found->second.empty()) {
        Core::LogError("No such " + _personName + " outPurchasePoints for purchase: " + purchase);
        return own;
    }
    const DropPoint* best = nullptr;
    long long bestDistance = kFarthestOutPoint * kFarthestOutPoint;
    for (const DropPoint& point : found->second) {
        const long long dx = point.position.x - own.position.x;
        const long long dy = point.position.y - own.position.y;
        const long long distance = dx * dx + dy * dy;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &point;
        }
    }
    return best ? *best : own;
}
