#pragma once
// A letter as a step of a task queue: starting the task sends the letter to
// the farm screen's reader, and the task ends the moment the reader begins
// to close it. Nothing in the game queues one: the farm screen drives its
// reader itself.
#include <string>

#include "Tasks/TaskBase.h"

class LetterReader;

class TaskLetter : public TaskBase
{
public:
    TaskLetter(const std::string& name, GUI::Widget* owner, LetterReader* reader, const std::string& letterName);

    // The letter arrives after 2 s, with no money.
    void Start() override;
    bool Update(float dt) override;
    bool IsFinished() override { return finished; }
    bool MouseDown(const IPoint&) override { return false; }
    bool DeleteWhenFinished() override { return true; }

private:
    bool finished = false;
    LetterReader* reader; // not owned
    std::string letterName;
};
