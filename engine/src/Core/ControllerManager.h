#pragma once
// Runs every controller once a frame and deletes each one once it reports
// finished. Controllers may be added at any time, also from inside another
// controller's update; they start running at the next flush.
#include <list>

class IController;

namespace Core {

class ControllerManager
{
public:
    ControllerManager() = default;
    // At process exit the lists are freed; controllers still listed are left
    // alone, because their code may live in modules already torn down.
    ~ControllerManager() = default;
    ControllerManager(const ControllerManager&) = delete;
    ControllerManager& operator=(const ControllerManager&) = delete;

    // Takes ownership; a null controller is ignored.
    void addController(IController* controller);
    // Each added controller gets Update(0), then joins the running ones.
    void FlushAdded();
    // Sweeps controllers marked finished, updates the rest (or marks those
    // that report finished), then sweeps again.
    void update(float dt);
    bool hasAdded() const { return hasAdded_; }

    // Deletes every controller, running and pending (tests, restarts).
    void clear();

    const std::list<IController*>& controllers() const { return controllers_; }
    const std::list<IController*>& addedControllers() const { return addedControllers_; }

private:
    void sweepFinished();

    std::list<IController*> controllers_;
    std::list<IController*> addedControllers_;
    bool hasAdded_ = false;
};

// The one manager; scripts see it as the global "kernel".
extern ControllerManager controllerManager;

} // namespace Core
