// The person's queueing operations: waits, animations, walks, taking and
// dropping carried objects, the walk into the house, and the message lists
// of the last queued action.
#include "App/ReportAssertion.h"
#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "Hall/Hall.h"
#include "People/PeopleParent.h"
#include "math/Random.h"

namespace {

const char* const kSource = ".\\src\\PeopleParent";

} // namespace

// Only a time of exactly -1 makes the wait endless. Callers that ask for no direction pass -1 as
// the arrow.
void PeopleParent::AddAction(float time, int arrow, bool mirror, bool talk, float timeScale)
{
    PersonAction action;
    action.kind = talk ? PersonAction::kWaitWhileTalking : PersonAction::kWait;
    action.time = time;
    action.endless = time == -1.0f;
    action.arrow = arrow;
    action.mirror = mirror;
    action.timeScale = timeScale;
    _actions.push_back(action);
}

void PeopleParent::Wait(float time)
{
    AddAction(time, -1, false, false, 1.0f);
}

void PeopleParent::PlayAnim(const std::string& animation, float timeScale, int count, bool mirror)
{
    PersonAction action;
    action.kind = PersonAction::kAnimation;
    action.animationName = animation;
    action.timeScale = timeScale;
    action.count = count;
    action.mirror = mirror;
    _actions.push_back(action);
}

void PeopleParent::PlayReversedAnim(const std::string& animation, float timeScale, int count, bool mirror)
{
    PlayAnim(animation, timeScale, count, mirror);
    // The last action is the one PlayAnim has just pushed.
    _actions.back().reversed = true;
}

void PeopleParent::WalkTo(int px, int py, int arrow, float speed)
{
    // A target on a blocked node is a fault of the script or the map that
    // developers are told about; the walk goes there all the same.
    if (_devMode && !IsNodeWalkable(NearestNodeToPoint(IPoint(px, py))))
        Core::LogError(name + " ne transparent point: " + Core::IntToString(px) + " " + Core::IntToString(py));
    AddMove(PersonAction::kWalk, px, py, arrow, speed);
}

void PeopleParent::AddMove(int kind, int px, int py, int arrow, float speed)
{
    PersonAction action;
    action.kind = kind;
    action.target = IPoint(px, py);
    action.arrow = arrow;
    action.walkSpeed = speed;
    _actions.push_back(action);
}

// An arrow of -1 takes the direction of the hall point, any other value overrides it. Without a
// hall the failure is logged and the queue stays as it was, which WalkToNearObject relies on.
void PeopleParent::WalkToObject(const std::string& purchase, const std::string& point, int arrow, float speed)
{
    IPoint target;
    int targetArrow = -1;
    if (!FindHallPosition(purchase, point, target, targetArrow)) {
        Core::LogError("PeopleParent", name + ": no hall position \"" + point + "\" of \"" + purchase +
                                           "\" to walk to");
        return;
    }
    WalkTo(target.x, target.y, arrow == -1 ? targetArrow : arrow, speed);
}

// On false neither position nor arrow has been written.
bool PeopleParent::FindHallPosition(const std::string& purchase, const std::string& point, IPoint& position,
                                    int& arrow) const
{
    if (!hallInstance)
        return false;
    const HallPoint found = hallInstance->GetPosition(purchase, point);
    position = found.position;
    arrow = found.arrow;
    return true;
}

void PeopleParent::WalkToNearObject(const std::string& purchase, const std::string& point, int arrow, float speed)
{
    // WalkToObject reports no result, so a grown queue is the sign that a walk was added. Without
    // this test the message would be hung on an unrelated action.
    const std::size_t queued = _actions.size();
    WalkToObject(purchase, point, arrow, speed);
    if (_actions.size() == queued)
        return; // no walk to mark
    Message near("GoToNearPoint");
    near.getVariables().setString("namePurchase", purchase);
    near.getVariables().setString("namePoint", point);
    AddStartMessageToLastAction(near);
}

// Broom, hay and box have fixed places and need no entry in _handObjects. Other names must have
// one, or the call is reported and queues nothing.
void PeopleParent::AddTakeAction(const std::string& object)
{
    const Message taken("TakeSimpleObject", object);
    if (object == "Broom") {
        WalkTo(658, 490, 7, 1.0f);
        AddEndMessageToLastAction(taken);
    } else if (object == "Hay") {
        WalkTo(76, 151, 1, 1.0f);
        PlayAnim("Hay_Take", 1.0f, 1);
        // Hung on the end of the animation, so the hand is filled only after the taking has been
        // played.
        AddEndMessageToLastAction(taken);
    } else if (object == "Box") {
        WalkTo(422, 378, 1, 1.0f);
        PlayAnim("TakeBox", 1.0f, 1);
        AddEndMessageToLastAction(taken);
        // The hall hears of the box when the animation starts, before the object is in hand at its
        // end.
        AddStartMessageToLastAction(Message("BoxTaken"));
    } else if (_handObjects.count(object)) {
        // The handler reads the object's position when the message arrives. Waiting for the last
        // queued action lets an earlier drop move the object first.
        const Message walk("WalkToObject", object);
        if (_actions.empty())
            AcceptMessage(walk);
        else
            AddEndMessageToLastAction(walk);
    } else {
        ReportAssertion(name + " hasn't such object to take: " + object, kAssertionFailed, kSource, __LINE__);
    }
}

void PeopleParent::AddDropActionInPoint(const std::string& object, const std::string&, float speed)
{
    auto found = _handObjects.find(object);
    if (found == _handObjects.end())
        ReportAssertion(name + " has't Such Object: " + object, kAssertionFailed, kSource, __LINE__);
    WalkTo(672, 497, 1, speed);
    if (found != _handObjects.end()) {
        // The place is recorded when the drop is queued, before the person gets there. DropObject
        // writes it again from where the person then stands.
        found->second.position = IPoint(672, 497);
        found->second.placement = PeopleObject::kAtPlace;
    }
    Message drop("DropObject", object);
    drop.getVariables().setPoint("pos", IPoint(-500, 0));
    drop.getVariables().setPoint("posObj", IPoint(-500, -95));
    drop.getVariables().setInt("arrow", 1);
    AddEndMessageToLastAction(drop);
    // About half of the drops are followed by a pause: 0.3 adds none, 0.7 adds a wait of 0.7
    // seconds.
    const float r = RandomFloat(0.0f, 1.0f);
    if (r >= 0.5f)
        Wait(r);
}

void PeopleParent::AddDropAction(const std::string& object)
{
    AddDropActionInPoint(object, "RandomPoint", 1.0f);
}

// Queues the whole visit: an optional pause with a text, the walk to the house, the stay, a short
// wait after the light goes out, and the walk back. The way back leads to where the person stands
// at the time of this call, not to where earlier queued actions will have taken them.
void PeopleParent::RunGoInHouse(const std::string& text, float time)
{
    const IPoint home = GetPos();
    if (!text.empty()) {
        Wait(RandomFloat(1.0f, 3.0f));
        AddStartMessageToLastAction(Message("TalkText", text));
    }
    WalkTo(512, 722, -1, 1.0f);
    AddStartMessageToLastAction(Message("SetBehaviour", "GoInHouse"));
    // A negative time asks for a random stay of 15 to 25 seconds, so -1 does not make an endless
    // wait here.
    Wait(time < 0.0f ? RandomFloat(15.0f, 25.0f) : time);
    AddMessageToLastAction(Message("LightOnWindow"), RandomFloat(0.5f, 1.0f));
    Wait(RandomFloat(0.5f, 2.0f));
    // The light goes out at the start of this wait, so the person stays inside for another 0.5 to
    // 2 seconds before walking home.
    AddStartMessageToLastAction(Message("LightOffWindow"));
    WalkTo(home.x, home.y, -1, 1.0f);
}

// An empty queue gets a wait of one second, so there is an action to return. The reference points
// into a vector: do not hold it while further actions are queued.
PersonAction& PeopleParent::LastAction()
{
    if (_actions.empty())
        AddAction(1.0f, -1, false, false, 1.0f);
    return _actions.back();
}

// Same rule as LastAction: an empty queue is given a one-second wait, and the reference is good
// only until the queue changes.
PersonAction& PeopleParent::FirstAction()
{
    if (_actions.empty())
        AddAction(1.0f, -1, false, false, 1.0f);
    return _actions.front();
}
