// How the farmer stands still and how he breaks off what he is doing: the
// stay animation he chooses while nothing is queued, and the undoing of a
// behaviour so that the next one starts from a plain stand.
#include <cstring>

#include "App/ReportAssertion.h"
#include "Core/ScriptCall.h"
#include "Core/TextFunctions.h"
#include "Garden/Garden.h"
#include "Hall/Hall.h"
#include "People/LittlePeople.h"
#include "Render/StreamingAnimation.h"
#include "SceneGraph/ParticleEffect.h"
#include "math/Random.h"

namespace {

const char* const kSource = ".\\src\\LittlePeople";

constexpr int kLoopForward = 4;
constexpr int kLoopBackward = 5;

using Core::StartsWith;

// One row of the undo table: when the current animation fits, these are
// played backwards, in order.
struct UndoRow
{
    bool (*fits)(const std::string& anim);
    std::vector<const char*> reversed;
    // The row is used when a dialog moves on, not only when a behaviour is
    // broken off.
    bool inDialog;
    // "IceClose" goes out as the last one starts.
    bool closesIce = false;
};

const std::vector<UndoRow>& UndoTable()
{
    static const std::vector<UndoRow> table = {
        {[](const std::string& a) { return a == "Sit1" || a == "Sitting1"; }, {"Sit"}, true},
        {[](const std::string& a) { return StartsWith(a, "Ice"); }, {"IceOpen"}, true, true},
        {[](const std::string& a) { return StartsWith(a, "Phone"); }, {"PhoneTake"}, true},
        {[](const std::string& a) { return a == "ReadNewspaperStay1"; }, {"TakeNewspaperStay"}, true},
        {[](const std::string& a) { return a == "ReadNewspaperSit1"; }, {"TakeNewspaperSit", "Sit"}, false},
        {[](const std::string& a) { return a == "HandUp1"; }, {"HandUp"}, true},
        {[](const std::string& a) { return StartsWith(a, "Radur_InGarden_NeytralTwo"); },
         {"Radur_InGarden_ToNeytralTwo"},
         false},
        {[](const std::string& a) { return StartsWith(a, "Radur_InGarden_HandUp"); },
         {"Radur_InGarden_ToHandUp"},
         false},
        {[](const std::string& a) { return a == "Radur_Hive4"; }, {"Radur_ToHive"}, false},
        {[](const std::string& a) { return a == "FeedHen7"; }, {"StayToFeedHen"}, false},
        {[](const std::string& a) { return StartsWith(a, "NeytralHand"); }, {"ToNeytralHand"}, false},
        // "TalkPlayerTwo" carries no direction digit as his stay names do,
        // so it never fits; kept as the scripts and data have always had it.
        {[](const std::string& a) { return a == "TalkPlayerOne1" || a == "TalkPlayerTwo"; }, {"ToTalkPlayer"}, false},
        {[](const std::string& a) { return a == "PokerMoveOne3" || a == "PokerMoveTwo3"; }, {"Poker_Take"}, false},
        {[](const std::string& a) { return StartsWith(a, "Radur_Butterfly_HandUp"); },
         {"Radur_Butterfly_HandUp"},
         false},
    };
    return table;
}

} // namespace

void LittlePeople::StopFeedHenEffect()
{
    // Called at every finish of a behaviour, long after a throw whose grain
    // has run out and been thrown away.
    if (ParticleEffect* grain = _bodyEffects.Held(_feedHenEffect))
        grain->Finish();
    _feedHenEffect = nullptr;
}

void LittlePeople::StartIdle(float time)
{
    _stayAnimTimeScale = 1.0f;
    int d = _arrow;
    std::string base = _inGarden ? "Radur_InGarden_Neytral" : "Neytral";
    bool reversed = false;
    if (!_handObject.empty()) {
        if (_handObject == "Box") {
            base = "StayWithBox";
            d = SetMirrorByArrow(_arrow);
        } else if (_handObject == "Vedro" || _handObject == "Honey") {
            base = "StayWithObject";
        } else if (_handObject == "Broom") {
            base = _currentAnim == "Broom_Work1" || _currentAnim == "Broom_Work2" ? "Broom_Work" : "Broom_Neytral";
        } else {
            ReportAssertion("Radur can not idle with such object in hand:" + _handObject, kAssertionFailed, kSource,
                            __LINE__);
        }
    } else {
        d = SetMirrorByArrow(_arrow);
        if (_currentAnim == "Sitting1" || (_currentAnim == "Sit1" && !_reversePlayback)) {
            base = "Sitting";
        } else if (_currentAnim == "SittingBesedka3") {
            base = "SittingBesedka";
        } else if (StartsWith(_currentAnim, "PhoneTalk")) {
            int k = RandomBetween(0, 3);
            while (k == _lastRandomChoice)
                k = RandomBetween(0, 3);
            _lastRandomChoice = k;
            base = PhoneTalkAnimName(k);
        } else if (_currentAnim == "ReadNewspaperSit1") {
            base = "ReadNewspaperSit";
        } else if (_currentAnim == "ReadNewspaperStay1") {
            base = "ReadNewspaperStay";
        } else if (StartsWith(_currentAnim, "ToNeytralHand")) {
            if (RandomBetween(0, 4) < 3)
                base = "NeytralHand";
        } else if (_inGarden) {
            base = GardenIdleName(reversed);
        } else {
            const bool talking = !_talkQueue.empty() && _talkQueue.front().kind == TalkEntry::kText;
            const std::string chosen =
                ScriptCallResult<std::string>(talking ? "RadurGetNameIdleAnimForTalk" : "RadurGetNameIdleAnim", time);
            // A script that names nothing leaves him in his plain stay.
            if (!chosen.empty())
                base = chosen;
        }
    }
    _currentAnim = GetAnimation(base, d);
    if (Render::StreamingAnimation* animation = CurrentAnimation()) {
        animation->mirrored = _mirrored;
        animation->SetPlayback(reversed ? kLoopBackward : kLoopForward);
    }
    _reversePlayback = reversed;
    _walkStyle = kIdleStyle;
}

std::string LittlePeople::GardenIdleName(bool& reversed) const
{
    // He stays in one of his two neutral poses and now and then goes back
    // out of it; from neither he goes into one of them.
    for (const char* pose : {"Radur_InGarden_NeytralTwo", "Radur_InGarden_Neytral"}) {
        const std::string into = std::string("Radur_InGarden_To") + (pose + std::strlen("Radur_InGarden_"));
        if (StartsWith(_currentAnim, pose) || (StartsWith(_currentAnim, into.c_str()) && !_reversePlayback)) {
            if (RandomBetween(0, 4) == 0 && StartsWith(_currentAnim, pose)) {
                reversed = true;
                return into;
            }
            return pose;
        }
    }
    return RandomBetween(0, 3) == 0 ? "Radur_InGarden_ToNeytral" : "Radur_InGarden_ToNeytralTwo";
}

void LittlePeople::FastFinishCurrentBehaviuor(bool clearDog)
{
    if (_behaviourName == "PhoneDialog")
        return;
    _deliveringMessages = false;
    _queueChanged = true;
    if (_dialogPlace != 0) {
        if (_inGarden) {
            if (gardenInstance)
                gardenInstance->AcceptMessage(Message("AllFinishDialog"));
        } else if (hallInstance) {
            hallInstance->AcceptMessage(Message("AllFinishDialog"));
        }
        return;
    }
    if (clearDog && (_behaviourName == "FeedDog" || _behaviourName == "TalkWithDog") && hallInstance)
        hallInstance->AcceptMessage(Message("DogClearAction"));
    _actions.clear();
    if (_windowLightOn)
        AcceptMessage(Message("LightOffWindow"));
    EndTalkAndHands(true);
    if (!UndoPose(false)) {
        if (_currentAnim == "SitChair7")
            AcceptMessage(Message("StandChair"));
        else if (_iceClose)
            AcceptMessage(Message("IceClose"));
    }
    yBound = _baseYBound;
    _behaviourName = "None";
}

void LittlePeople::FinishDialogAction(bool all)
{
    _deliveringMessages = false;
    _queueChanged = true;
    if (!_actions.empty()) {
        PersonAction kept = _actions.front();
        kept.count = 1;
        kept.time = 0.0f;
        kept.started = false;
        _actions.clear();
        if (!all)
            _actions.push_back(kept);
        if (_iceClose)
            AcceptMessage(Message("IceClose"));
    }
    if (_windowLightOn)
        AcceptMessage(Message("LightOffWindow"));
    EndTalkAndHands(false);
    UndoPose(true);
    yBound = _baseYBound;
    _behaviourName = "None";
}

void LittlePeople::EndTalkAndHands(bool showHay)
{
    if (!_talkCutShort) {
        _talkQueue.clear();
        FinishTalk();
    }
    _talkCutShort = false;
    CloseDreamCloud();
    StopFeedHenEffect();
    if (!_handObject.empty()) {
        const bool hay = _handObject == "Hay";
        AddDropActionInPoint(_handObject, "RandomPoint", 2.0f);
        if (hay && showHay && !_actions.empty())
            AddStartMessageToLastAction(Message("ShowHay"));
    } else if (_walking && _route.size() > 2) {
        // He stops at the next point of his way.
        _route.resize(2);
    }
}

bool LittlePeople::UndoPose(bool inDialog)
{
    if (!_animations.count(_currentAnim) || _reversePlayback)
        return false;
    for (const UndoRow& row : UndoTable()) {
        if (!row.fits(_currentAnim))
            continue;
        if (inDialog && !row.inDialog)
            continue;
        for (const char* name : row.reversed)
            PlayReversedAnim(name, 1.0f, 1, false);
        if (row.closesIce)
            AddStartMessageToLastAction(Message("IceClose"));
        return true;
    }
    return true;
}
