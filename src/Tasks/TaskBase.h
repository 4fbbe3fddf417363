#pragma once
// One step of guided play that runs inside a screen widget for a while and
// then ends (a tutorial, a letter). A task queue starts it, updates and draws
// it, gives it the mouse and the messages first; the kinds override what
// they need, the rest keeps the answers below.
#include <string>

#include "Core/Message.h"
#include "math/IPoint.h"

namespace GUI {
class Widget;
}

class TaskBase
{
public:
    TaskBase(const std::string& name, GUI::Widget* owner);

    // Begins the task; the queue calls it when the task becomes current.
    virtual void Start() = 0;
    virtual ~TaskBase();
    // While current the queue ignores the answer; for a finished task the
    // queue keeps, true means it has nothing more to do.
    virtual bool Update(float dt) = 0;
    virtual void Notify() {}
    virtual void Draw() {}
    virtual bool IsFinished() = 0;
    // The queue drops the task without running it to its end.
    virtual void Cancel(bool) {}
    virtual void AcceptMessage(const Message&) {}
    // The mouse answers say whether the task took the event.
    virtual bool MouseMove(const IPoint&) { return false; }
    virtual bool MouseUp(const IPoint&) { return true; }
    virtual bool MouseDown(const IPoint&) { return true; }
    virtual bool IsActive() { return true; }
    // Called before the task is queued again.
    virtual void Reset() {}
    // True: the queue deletes the task once it has finished.
    virtual bool DeleteWhenFinished() { return false; }

    std::string GetName() const { return name; }
    std::string GetTag() const { return tag; }
    void SetTag(const std::string& tag_) { tag = tag_; }

protected:
    std::string name;
    GUI::Widget* owner; // not owned
    // The hint the queue records as shown when the task starts.
    std::string tag;
};
