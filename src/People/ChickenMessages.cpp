// The hen's message handler: feeding, Tom's talk and chase scenes, the coop
// visit and the roost. Every other name is ignored: a hen has no script
// handler and leaves the person base's names alone.
#include "App/PersonSet.h"
#include "People/Chicken.h"
#include "People/MessageValues.h"
#include "People/Tom.h"
#include "math/Random.h"

namespace {

using MessageValues::Float;
using MessageValues::Int;
using MessageValues::Point;
using MessageValues::String;

// How long a hen waits for Tom where he meets her or sends her.
constexpr float kTalkWait = 50.0f;
constexpr float kGoToPointWait = 20.0f;

} // namespace

void Chicken::FastFinishCurrentBehaviuor(bool withPartners)
{
    _queueChanged = true;
    _actions.clear();
    _route.clear();
    if (withPartners && _waitingForTom && currentPersons.tom)
        currentPersons.tom->FastFinishCurrentBehaviuor(false);
}

void Chicken::AcceptMessage(const Message& message)
{
    if (message.is("StartEat")) {
        if (_onRoost) {
            // She flies down once the sit she plays now is over.
            _sitDuration = 0.0f;
            return;
        }
        FastFinishCurrentBehaviuor(false);
        const IPoint p = Point(message, "pos");
        RunEat(p.x, p.y, Int(message, "arrow"));
    } else if (message.is("TomTalkWithChicken")) {
        FastFinishCurrentBehaviuor(false);
        const IPoint p = Point(message, "posChicken");
        WalkTo(p.x, p.y, Int(message, "arrowChicken"), 1.0f);
        Wait(kTalkWait);
        _waitingForTom = true;
    } else if (message.is("FinishWaitTom")) {
        FastFinishCurrentBehaviuor(false);
        _waitingForTom = false;
    } else if (message.is("ChickenGoToPoint")) {
        FastFinishCurrentBehaviuor(false);
        const IPoint p = Point(message, "pos");
        WalkTo(p.x, p.y, -1, 1.0f);
        Wait(kGoToPointWait);
        _waitingForTom = true;
    } else if (message.is("TomCatchChicken")) {
        FastFinishCurrentBehaviuor(false);
        RunChase(Int(message, "numRound"), String(message, "state"));
        _waitingForTom = false;
    } else if (message.is("GoInCoop")) {
        RunGoInCoop(Float(message, "time"));
    } else if (message.is("FinishTalkChicken")) {
        FastFinishCurrentBehaviuor(true);
    } else if (message.is("SitOnRoost")) {
        const int roost = Int(message, "SitPos");
        // A roost she cannot sit on leaves her doing what she does.
        if (!CanRoost(roost))
            return;
        FastFinishCurrentBehaviuor(true);
        PlayAnim("Chicken_Sit", RandomFloat(0.5f, 1.0f), 1);
        SitOnRoost(Float(message, "SitTime"), roost);
    }
}
