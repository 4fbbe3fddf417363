#pragma once
// The delayed-job scheduler: runs a piece of Lua text or sends a message after
// a delay of game time, and answers whether a job has run yet.
#include <map>
#include <string>
#include <vector>

#include "Core/Message.h"

namespace Core {

struct TimeMachineJob
{
    enum Kind { LuaText = 1, SendMessage = 2 };

    int kind = LuaText;
    std::string text;
    Message message;
    float delay = 0.0f; // seconds left
};

class TimeMachine
{
public:
    TimeMachine() = default;
    TimeMachine(const TimeMachine&) = delete;
    TimeMachine& operator=(const TimeMachine&) = delete;

    // Schedule a job after delayMs milliseconds of game time; answer its id.
    int doString(const std::string& text, int delayMs);
    int doMessage(const Message& message, int delayMs);
    // 0 while waiting, 1 once it has run, -1 otherwise (never issued, cancelled).
    int getState(int id) const;
    // 0 when a waiting job was removed, 1 when it has already run, -1 otherwise.
    int cancelJob(int id);
    // Runs the jobs that fall due, in the order of their ids; a job scheduled
    // by a running job is reached in the same walk.
    void Update(float dt);

    const std::map<int, TimeMachineJob>& jobs() const { return jobs_; }

private:
    bool hasRun(int id) const;

    std::map<int, TimeMachineJob> jobs_;
    std::vector<int> runIds_;
    int nextId_ = 1;
};

// The one instance (the script global "timeMachine").
extern TimeMachine timeMachine;

} // namespace Core
