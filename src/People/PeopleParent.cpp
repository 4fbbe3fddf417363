/*
 * Drives a person from frame to frame: Update moves the timers, the talk, the walk and the current
 * action forward, then settles the drawing depth. What the person does lies in the queue _actions;
 * when that is empty, ChooseNextBehaviour asks a script function picked by _logicMode,
 * _dialogPlace and the screen saver to fill it. RunRandomAction draws a weighted action and passes
 * its name to the scripts. SetPosition breaks all this off by ending the behaviour, emptying the
 * queue and route and putting back whatever is carried.
 */
#include "People/PeopleParent.h"

#include <tinyxml.h>

#include "App/GameInfo.h"
#include "App/ReportAssertion.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/ScriptCall.h"
#include "Core/StringUtils.h"
#include "People/HallPurchaseIndex.h"
#include "Render/StreamingAnimation.h"
#include "math/Random.h"

namespace {

const char* const kSource = ".\\src\\PeopleParent";

// Where a person puts back what it carries.
const IPoint kHandObjectPlace(672, 497);

} // namespace

PeopleParent::PeopleParent(const Core::XmlNode* element, const std::string& name, int personClass, bool inGarden)
    : GardenObject(element, name), PersParent(personClass, inGarden)
{
    // Kept because UpdateYBound overwrites yBound inside a depth zone and needs the original value
    // when the person leaves it.
    _baseYBound = yBound;
    activeObject = true;
    _devMode = gameInfo->getBool("DevMode");
    // The talk scale grows from 0 to 1 and stays there, while the cloud below goes to 1.1 first
    // and settles back to 1, a small overshoot.
    for (float key : {0.0f, 1.0f, 1.0f})
        _talkScaleSpline.addKey(key);
    _talkScaleSpline.CalculateGradient(false);
    for (float key : {0.0f, 1.1f, 1.0f})
        _cloudScaleSpline.addKey(key);
    _cloudScaleSpline.CalculateGradient(false);
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    // Without its pictures a window draws only its text; without the text
    // a missing id shows nothing.
    auto picture = [&resources](const char* id) { return resources.HasTexture(id) ? resources.GetTexture(id) : nullptr; };
    _talkFrameTexture = picture("#RamkaDialog");
    _talkInnerTexture = picture("#InRamkaDialog");
    _talkTailTexture = picture("#RamkaDialog2");
    if (resources.HasText("NoSuchText"))
        _noSuchText = resources.GetText("NoSuchText");
}

PeopleParent::~PeopleParent() = default;

// ---- scene object operations

void PeopleParent::DrawBlink() {}

// The order matters: the walk moves the person before the depth is worked out, and the dialog jump
// comes after the current action has had its turn. A posed person only plays its pose, so none of
// its timers or actions advance.
void PeopleParent::Update(float dt)
{
    GardenObject::Update(dt);
    // Reset once a frame; it lets ChooseNextBehaviour run the logic a single time until the next
    // Update.
    _logicRanThisFrame = false;
    if (_posed) {
        UpdatePosedAnim(dt);
        return;
    }
    // A negative progress means that no blend is running. At 4 per unit of time a blend from 0
    // takes 0.25: steps of 0.05 add 0.2 each, about five frames.
    if (_blendProgress >= 0.0f) {
        _blendProgress += 4.0f * dt;
        if (_blendProgress >= 1.0f) {
            _blendProgress = -1.0f;
            _previousAnim = _currentAnim;
        }
    }
    if (_noTalkTime >= 0.0f)
        _noTalkTime -= dt;
    _firstActionTextTimer += dt;
    _sinceClick += dt;
    _lifeTime += dt;
    UpdateTalk(dt);
    UpdateDreamCloud(dt);
    UpdateWalk(dt);
    RunCurrentAction(dt);
    UpdateTalkQueue(dt);
    if (_advanceDialogNow) {
        _advanceDialogNow = false;
        if (!_actions.empty()) {
            // The jump keeps only the front action and drops those behind it. The end messages are
            // taken out of the copy first, so they are delivered now and not a second time when
            // that action ends. Three queued actions become one, without end messages.
            PersonAction kept = _actions.front();
            std::vector<TimedMessage> ends;
            ends.swap(kept.endMessages);
            _actions.assign(1, kept);
            // Sent last and from a local list, so a receiver that changes the queue finds it
            // already cut down and cannot disturb the messages being sent.
            Deliver(ends);
        }
    }
    UpdateYBound();
}

bool PeopleParent::MouseDown(const IPoint&)
{
    return false;
}

void PeopleParent::MouseMove(const IPoint&) {}

void PeopleParent::MouseUp(const IPoint&) {}

float PeopleParent::GetYBound() const
{
    return yBound;
}

bool PeopleParent::HitTest(const IPoint& point)
{
    return GetRect().Contains(point);
}

IRect PeopleParent::GetRect() const
{
    return IRect(static_cast<int>(x), static_cast<int>(y), 100, 100);
}

Message PeopleParent::Query(const Message&)
{
    return Message();
}

void PeopleParent::SaveSettings(TiXmlElement* element) const
{
    GardenObject::SaveSettings(element);
    element->SetAttribute("type", "littlePeople");
}

// ---- the person's own operations

bool PeopleParent::HasBehaviour(const std::string&) const
{
    return false;
}

void PeopleParent::FastFinishCurrentBehaviuor(bool) {}

void PeopleParent::ExitDialog()
{
    // Zero is the value with which ChooseNextBehaviour turns to the ordinary logic instead of the
    // dialog action.
    _dialogPlace = 0;
    FastFinishCurrentBehaviuor(false);
}

void PeopleParent::RunRandomAction(bool silent)
{
    if (_logicMode == kHallStopMode)
        Wait(1.0f);
    const float r = RandomFloat(0.0f, TotalWeight(_randomActions));
    std::string chosen;
    const bool found = ChooseWeighted(_randomActions, r, chosen);
    // The chosen action becomes rarer, the others recover toward their
    // maximum.
    for (auto& entry : _randomActions) {
        RandomActionWeight& w = entry.second;
        if (found && entry.first == chosen) {
            // With weight 10, maximum 10 and factor 0.5 a chosen action falls to 5. Each later
            // draw of another action gives back a tenth of the maximum, so five draws bring it to
            // 10 again.
            w.weight *= w.factor;
        } else {
            w.weight += 0.1f * w.maxWeight;
            if (w.weight > w.maxWeight)
                w.weight = w.maxWeight;
        }
    }
    if (!found)
        ReportAssertion("No eny random action for pers " + _personName, kAssertionFailed, kSource, __LINE__);
    if (!gameInfo->IsScreenSaver()) {
        // Silence is told by the function's name here, whereas the screen saver has one function
        // and gets the same choice inside a message.
        ScriptCall(_personName + (silent ? "_RunRandomActionMolcha" : "_RunRandomAction"), chosen);
        return;
    }
    Message choice("RunRandomAction");
    choice.getVariables().setString("nameAction", chosen);
    choice.getVariables().setBool("silenty", silent);
    ScriptCall(_personName + "_RunRandomActionScreensaver", choice);
}

float PeopleParent::TotalWeight(const std::map<std::string, RandomActionWeight>& table)
{
    float total = 0.0f;
    for (const auto& entry : table)
        total += entry.second.weight;
    return total;
}

// Lays the weights end to end and takes the entry whose stretch holds r; the start belongs to it,
// the end does not. With weights 2, 0 and 3, r = 2 gives the third entry, and the zero weight can
// never be chosen. Nothing is found for an empty table or for r equal to the total, 5 here.
bool PeopleParent::ChooseWeighted(const std::map<std::string, RandomActionWeight>& table, float r,
                                  std::string& chosen)
{
    float before = 0.0f;
    for (const auto& entry : table) {
        const float after = before + entry.second.weight;
        if (before <= r && r < after) {
            chosen = entry.first;
            return true;
        }
        before = after;
    }
    chosen.clear();
    return false;
}

void PeopleParent::RunTutorialAction(int)
{
    Wait(5.0f);
}

void PeopleParent::StartIdle(float)
{
    _reversePlayback = false;
    _walkStyle = kIdleStyle;
}

void PeopleParent::SetWalkFrame(int, float) {}

void PeopleParent::SetWalkAnim(int) {}

void PeopleParent::SetPosition(const IPoint& point)
{
    // Comes before the clearing, so that anything the ending behaviour still queues is removed
    // too.
    FastFinishCurrentBehaviuor(false);
    _actions.clear();
    _queueChanged = true;
    _route.clear();
    _walkStyle = kStayStyle;
    if (_iceClose)
        AcceptMessage(Message("IceClose"));
    if (name == "LittlePeople")
        _currentAnim = "Neytral1";
    x = static_cast<float>(point.x);
    y = static_cast<float>(point.y);
    const IPoint cell = NearestNodeToPointAny(point);
    // A negative cell means that no node was found, and the person then counts as standing at
    // height 0.
    _nodeHeight = cell.x >= 0 ? static_cast<float>(Web().nodes[cell.x][cell.y].h) : 0.0f;
    PutBackHandObject();
}

void PeopleParent::OnActionEnd(const std::string&) {}

// In the hall the depth depends on the web cell the person stands in; in the garden yBound is left
// alone.
void PeopleParent::UpdateYBound()
{
    if (_inGarden)
        return;
    const int px = static_cast<int>(x);
    // Nodes are shown at y + h, so the height is taken off again to get the foot point: y 612.7
    // with height 20 gives 592.
    const int py = static_cast<int>(static_cast<float>(static_cast<int>(y)) - _nodeHeight);
    const IPoint cell = NearestNodeToPointAny(IPoint(px, py));
    bool inZone = false;
    if (cell.x >= 0) {
        for (const DepthZone& zone : Shared().hallZones) {
            const IRect& r = zone.cells;
            // The edges do not count: a zone with x 4 and width 3 holds only columns 5 and 6. The
            // loop does not stop at a match, so where zones overlap the last one decides.
            if (r.x < cell.x && cell.x < r.x + r.width && r.y < cell.y && cell.y < r.y + r.height) {
                inZone = true;
                _inDepthZone = true;
                // Worked out anew each frame so that y and yBound keep adding up to the zone's
                // depth: for depth 500, y 480 gives 20 and y 490 gives 10.
                yBound = static_cast<float>(zone.depth) - y;
            }
        }
    }
    // Restored only on the frame the person leaves the zones, so a yBound set elsewhere is not
    // overwritten every frame.
    if (!inZone && _inDepthZone) {
        _inDepthZone = false;
        yBound = _baseYBound;
    }
}

// Repeats until something is queued, yet runs the logic at most once a frame, with a wait as the
// way out. The screen saver is tested before the modes and so overrides them.
void PeopleParent::ChooseNextBehaviour()
{
    while (_actions.empty()) {
        PutBackHandObject();
        const bool screenSaver = gameInfo->IsScreenSaver();
        if (!screenSaver && _logicMode == kTutorialMode) {
            // The tutorial mode ends as soon as its actions have run out, and the next pass goes
            // on with the normal logic.
            _logicMode = kNormalMode;
            continue;
        }
        if (_logicRanThisFrame) {
            // Asked a second time within one frame: whatever the logic
            // queued has ended at once, so the person waits instead of
            // asking again and again.
            Wait(1.0f);
            return;
        }
        _logicRanThisFrame = true;
        if (screenSaver)
            RunRandomAction(false);
        else if (_logicMode == kISpyMode)
            ScriptCall(_personName + "_ISpy_Logic");
        else if (_logicMode == kMainMenuMode)
            ScriptCall(_personName + "_RunRandomActionInMainMenu");
        else if (_dialogPlace == 0) {
            AcceptMessage(Message("SetBehaviour", "None"));
            RememberState(GetState());
            ScriptCall(_personName + (_inGarden ? "_Garden_Logic" : "_Logic"));
        } else {
            RememberState(GetState());
            ScriptCall(_personName + "_Dialog_Action");
        }
        // A missing or failing logic function queues nothing.
        if (_actions.empty())
            Wait(1.0f);
    }
}

// Positions are compared in whole pixels, with the fractions cut off. Once there he waits, so
// repeated calls do not start a new walk.
void PeopleParent::GoToRainPos()
{
    if (GetPos() == _rainPos)
        Wait(5.0f);
    else
        WalkTo(_rainPos.x, _rainPos.y, _rainArrow, 2.0f);
}

void PeopleParent::RunNewAction()
{
    if (_logicMode == kHallStopMode) {
        Wait(1.0f);
        return;
    }
    // The purchase is not removed from the list here, so one that arrives while the person is
    // invisible can still be talked about later.
    if (_recentPurchases.empty() || !(appearAlpha > 0.0f))
        return;
    FastFinishCurrentBehaviuor(true);
    if (_recentPurchases.empty())
        return; // the behaviour's end took the purchase away
    // A copy, so the values stay valid even if the script call changes the list.
    const RecentPurchase purchase = _recentPurchases.front();
    if (_logicMode == kNormalMode || gameInfo->IsScreenSaver()) {
        const std::string purchaseName = HallPurchaseName(purchase.index);
        if (purchase.design)
            ScriptCall("TalkAfterDesign", purchaseName);
        else
            ScriptCall(_personName + "_TalkAfterPurchase", purchaseName);
        return;
    }
    Wait(1.0f);
}

// ---- small queries and settings readers

IPoint PeopleParent::GetPos() const
{
    return IPoint(static_cast<int>(x), static_cast<int>(y));
}

void PeopleParent::SetPosInRain(int px, int py, int arrow)
{
    _rainPos = IPoint(px, py);
    _rainArrow = arrow;
}

void PeopleParent::SetMode11(bool on)
{
    // Switching off returns to the normal mode, whatever mode was set before. The mode changes
    // first, so anything triggered by ending the behaviour already sees the new one.
    _logicMode = on ? kHallStopMode : kNormalMode;
    FastFinishCurrentBehaviuor(true);
}

void PeopleParent::PutBackHandObject()
{
    if (_handObject.empty())
        return;
    // The empty basket is the same object as the full one and has no entry of its own, so it is
    // put back under Basket.
    const std::string key = _handObject == "EmptyBasket" ? "Basket" : _handObject;
    auto found = _handObjects.find(key);
    if (found != _handObjects.end()) {
        found->second.position = kHandObjectPlace;
        found->second.placement = PeopleObject::kAtPlace;
    }
    // Cleared even when no such object is in the table, so the person is empty-handed after every
    // call.
    _handObject.clear();
}

// The table keeps ownership of the animation. Null means that the current name has no entry, and
// callers have to test for it.
Render::StreamingAnimation* PeopleParent::CurrentAnimation() const
{
    auto found = _animations.find(_currentAnim);
    return found != _animations.end() ? found->second.get() : nullptr;
}

bool PeopleParent::AdvanceCurrentAnimation(float dt)
{
    Render::StreamingAnimation* animation = CurrentAnimation();
    // A missing animation counts as finished, so that an action waiting for its end is not held up
    // forever.
    if (!animation)
        return true;
    animation->Update(dt);
    return animation->cycleEnded || !animation->playing;
}
