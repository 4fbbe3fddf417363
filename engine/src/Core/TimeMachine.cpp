#include "Core/TimeMachine.h"

#include <algorithm>

#include "Core/LuaHost.h"
#include "Core/MessageManager.h"

namespace Core {

int TimeMachine::doString(const std::string& text, int delayMs)
{
    TimeMachineJob job;
    job.kind = TimeMachineJob::LuaText;
    job.text = text;
    job.delay = delayMs * 0.001f;
    const int id = nextId_++;
    jobs_[id] = job;
    return id;
}

int TimeMachine::doMessage(const Message& message, int delayMs)
{
    TimeMachineJob job;
    job.kind = TimeMachineJob::SendMessage;
    job.message = message;
    job.delay = delayMs * 0.001f;
    const int id = nextId_++;
    jobs_[id] = job;
    return id;
}

bool TimeMachine::hasRun(int id) const
{
    return std::find(runIds_.rbegin(), runIds_.rend(), id) != runIds_.rend();
}

int TimeMachine::getState(int id) const
{
    if (jobs_.count(id))
        return 0;
    return hasRun(id) ? 1 : -1;
}

int TimeMachine::cancelJob(int id)
{
    if (jobs_.erase(id))
        return 0;
    return hasRun(id) ? 1 : -1;
}

void TimeMachine::Update(float dt)
{
    // Walk by id rather than by iterator: a job's text may schedule or cancel
    // jobs, its own included.
    auto it = jobs_.begin();
    while (it != jobs_.end()) {
        const int id = it->first;
        it->second.delay -= dt;
        if (it->second.delay <= 0.0f) {
            const TimeMachineJob job = it->second;
            if (job.kind == TimeMachineJob::LuaText)
                DoString(job.text);
            else
                messageManager.putMessage(job.message);
            // A job that cancelled itself while it ran counts as cancelled.
            if (jobs_.erase(id))
                runIds_.push_back(id);
        }
        it = jobs_.upper_bound(id);
    }
}

} // namespace Core
