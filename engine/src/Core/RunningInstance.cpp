/*
 * Decides at start-up whether this process is the first holder of a name, and keeps the names it
 * won in one list shared with the raise callback. The callback may be set before or after a name
 * is won, since each function passes it on to what the other left.
 */
#include "Core/RunningInstance.h"

#include "Core/Log.h"
#include "Platform/NamedMutex.h"
#include "Platform/Time.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Core {

namespace {

const int kMaxWaits = 10;
const unsigned kWaitMs = 100;

// The names this process holds, kept until the process ends, and the raise
// callback that each of them runs.
struct HeldInstances
{
    std::mutex lock;
    std::vector<std::unique_ptr<Platform::NamedMutex>> mutexes;
    std::function<void()> raise;
};

HeldInstances& held()
{
    static HeldInstances instances;
    return instances;
}

} // namespace

bool ActivateRunningInstance(const std::string& mutexName, const std::string& className, const std::string& title)
{
    auto mutex = std::make_unique<Platform::NamedMutex>(mutexName);
    switch (mutex->create()) {
    case Platform::NamedMutex::Result::Failed:
        LogError("Single instance", mutex->lastError());
        return false;
    case Platform::NamedMutex::Result::AlreadyExists:
        // Ten sleeps lie between eleven requests, so an instance that stays silent costs about 10
        // * 100 ms = 1 second.
        for (int waits = 0; !mutex->requestRaise(); ++waits) {
            if (waits == kMaxWaits) {
                LogMessage("The running instance (" + className + ", \"" + title + "\") did not answer");
                break;
            }
            Platform::SleepMs(kWaitMs);
        }
        return true;
    case Platform::NamedMutex::Result::Created:
        break;
    }

    HeldInstances& instances = held();
    // Held until the name is in the list, so a callback set meanwhile on another thread cannot
    // miss it.
    std::lock_guard<std::mutex> guard(instances.lock);
    if (instances.raise)
        mutex->setRaiseCallback(instances.raise);
    // A failed listener is only logged; the name is still kept below.
    if (!mutex->startListening())
        LogError("Single instance", mutex->lastError());
    instances.mutexes.push_back(std::move(mutex));
    return false;
}

void SetRunningInstanceRaiseCallback(std::function<void()> callback)
{
    HeldInstances& instances = held();
    std::lock_guard<std::mutex> guard(instances.lock);
    instances.raise = std::move(callback);
    for (auto& mutex : instances.mutexes)
        mutex->setRaiseCallback(instances.raise);
}

} // namespace Core
