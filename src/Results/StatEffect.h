#pragma once
// One timed animation of the results screen: after Start it waits its pause
// in real time, then runs its progress from 0 to 1 at timeScale per second
// and shows its final picture; a skip jumps there at once. The kinds draw,
// fly and count on top of this timing; the screen keeps them by name.
#include <cstdint>
#include <string>

#include "Core/Message.h"
#include "Core/XmlUtils.h"
#include "math/IPoint.h"

class StatElementReader;

class StatEffect
{
public:
    enum State : int32_t
    {
        Idle = 0,    // made or initialised, not started: nothing drawn, nothing updated
        Playing = 1, // the pause, then the flight
        Shown = 2,   // landed or skipped: the final picture
        Closing = 3, // runs on to 1, then Closed
        Closed = 4,
        Counted = 5, // a money number that landed and counts up
    };

    StatEffect() = default;
    // Plain values: text effects are kept in vectors by value.
    StatEffect(const StatEffect&) = default;
    StatEffect& operator=(const StatEffect&) = default;

    // The element of "Statistics.xml" the effect is read from; the base form
    // only resets the timing and reads nothing.
    virtual void Init(const Core::XmlNode* element);
    virtual void Draw();
    virtual void Update(float dt);
    virtual bool IsFinished() const;
    virtual void Skip();
    virtual void Start();
    virtual void AcceptMessage(const Message& message);
    // The screen owns its effects through base pointers.
    virtual ~StatEffect() = default;

    bool IsShown() const { return state == Shown; }

    // Shared with the fly-ins of the results screen.
    // Plays a sample once; -1 for an empty name or a sample that cannot play.
    static int PlayOnce(const std::string& sample);
    // The money as the player reads it: the texts "MoneyPrefix" and
    // "MoneySuffix" around the decimal amount.
    static std::string MoneyText(int amount);

    bool soundStarted = false; // the fly sound was started in this run
    std::string flySound;      // empty: none
    std::string finishSound;   // played on landing; empty: none
    int32_t soundId = -1;      // the running fly voice, -1 when none
    State state = Idle;
    float progress = 0.0f; // -pause up to 0 while waiting, then 0 to 1
    float countFactor = 0.0f;
    float timeScale = 1.0f; // progress per second during the flight
    IPoint pos;             // relative to the results screen widget
    float pause = 0.0f;     // seconds to wait after Start
    float auxTimer = 0.0f;
    int32_t auxCounter = 0;

protected:
    // The keys every kind read from the file has: both sounds, "pause",
    // "timeScale" and the child "Pos".
    void ReadTiming(StatElementReader& reader);
    // The fly sound as a looping voice at volume 0, kept in soundId, for the
    // kinds that swell it themselves; nothing when there is no fly sound.
    void StartFlyLoop();
    // The fly voice's volume := sin(pi x progress), never below 0 (the wait
    // and a last step past 1 would ask for a negative one).
    void SwellFlyVoice();
    // Fades a running fly voice to silence over the seconds and forgets it.
    void FadeFlyVoice(float seconds);
};
