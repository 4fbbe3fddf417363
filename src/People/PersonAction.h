#pragma once
// One queued action of a person: a wait, a wait while talking, a walk in one
// of five gaits, or an animation played a number of times, with the
// messages sent back to the person when it starts, while it runs and when
// it ends.
#include <string>
#include <vector>

#include "Core/Message.h"
#include "math/IPoint.h"

// A message with its delay in seconds. Delays count only for the timed
// messages of an action, each from the delivery of the one before.
struct TimedMessage
{
    TimedMessage() = default;
    TimedMessage(const Message& message_, float delay_) : message(message_), delay(delay_) {}

    Message message;
    float delay = 0.0f;
};

struct PersonAction
{
    // Kinds, and the walk style each walking kind starts.
    static constexpr int kWait = 0;
    static constexpr int kWaitWhileTalking = 1;
    static constexpr int kWalk = 2;
    static constexpr int kBroomWalk = 3;
    static constexpr int kRun = 4;
    static constexpr int kSlink = 5;
    static constexpr int kHenChase = 6;
    static constexpr int kAnimation = 7;
    // Tom's fall in place, sliding aside.
    static constexpr int kFall = 8;

    bool IsWalk() const { return kind >= kWalk && kind <= kHenChase; }

    int kind = kWait;
    // Waits and animations: the mirror flag taken at the start.
    bool mirror = false;
    bool reversed = false;
    // At the start of a wait or the end of a walk; -1 keeps the arrow.
    int arrow = -1;
    std::string animationName;
    int count = 1;
    std::vector<TimedMessage> timedMessages;
    std::vector<TimedMessage> startMessages;
    std::vector<TimedMessage> endMessages;
    float walkSpeed = 1.0f;
    // Waits: seconds left; animations: count / time scale from the start.
    float time = 1.0f;
    float timeScale = 1.0f;
    bool started = false;
    IPoint target = IPoint(-500, -500);
    // Queued with time -1: ends only when something ends it.
    bool endless = false;
    // Falls: the index of the fall point in the faller's list.
    int fallPoint = -1;
};
