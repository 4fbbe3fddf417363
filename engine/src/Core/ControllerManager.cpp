/*
 * Carries controllers from a pending list to a running list and deletes them once their finished
 * flag is set. FlushAdded moves the pending ones across after their first update, and update then
 * runs them frame by frame. addController touches only the pending list, so a controller may call
 * it from its own Update without disturbing the loop.
 */
#include "Core/ControllerManager.h"

#include "Core/IController.h"

namespace Core {

void ControllerManager::addController(IController* controller)
{
    if (!controller)
        return;
    addedControllers_.push_back(controller);
    hasAdded_ = true;
}

void ControllerManager::FlushAdded()
{
    hasAdded_ = false;
    // A controller's set-up update may add further controllers; they wait for
    // the next flush, so take the current batch out first.
    std::list<IController*> batch;
    batch.swap(addedControllers_);
    for (IController* c : batch)
        c->Update(0.0f);
    controllers_.splice(controllers_.end(), batch);
    if (!addedControllers_.empty())
        hasAdded_ = true;
}

void ControllerManager::sweepFinished()
{
    for (auto it = controllers_.begin(); it != controllers_.end();) {
        if ((*it)->finished) {
            IController* c = *it;
            it = controllers_.erase(it);
            delete c;
        } else {
            ++it;
        }
    }
}

void ControllerManager::update(float dt)
{
    sweepFinished();
    for (IController* c : controllers_) {
        if (c->isFinished()) {
            // Only marked here: erasing inside the range loop would invalidate its iterator, so
            // the closing sweep deletes it.
            c->finished = true;
        } else {
            if (!c->paused)
                c->Update(dt);
            c->finished = false;
        }
    }
    sweepFinished();
}

void ControllerManager::clear()
{
    for (IController* c : controllers_)
        delete c;
    for (IController* c : addedControllers_)
        delete c;
    controllers_.clear();
    addedControllers_.clear();
    hasAdded_ = false;
}

} // namespace Core
