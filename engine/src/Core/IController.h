#pragma once
// Base of everything the controller manager runs once a frame until it
// reports itself finished: screen transitions, effect observers, animation
// players, fades. The manager owns a controller once it is added.
#include <string>

class IController
{
public:
    IController() = default;
    explicit IController(const std::string& name_) : name(name_) {}
    virtual ~IController() = default;
    IController(const IController&) = delete;
    IController& operator=(const IController&) = delete;

    virtual void Update(float dt) = 0;
    virtual bool isFinished() = 0;

    std::string name = "noname";
    float progress = 0.0f; // derived controllers' own clock; the manager never reads it
    bool finished = false; // the manager's mark: delete at the next sweep
    bool paused = false;   // a paused controller is not updated
};
