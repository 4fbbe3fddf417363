#pragma once
// Runs tasks one after another on behalf of an owner widget: starts the front
// task, updates and draws it, offers it the mouse and the messages it does
// not handle itself, and when it ends starts the next. The owner is told
// when a task starts or finishes, and when the queue runs dry.
//
// The queue owns no task: only a finished task that asks to be deleted is
// deleted here; the owner keeps every other one alive while it is queued,
// current or kept.
#include <string>
#include <vector>

#include "Core/Message.h"
#include "Tasks/TaskEntry.h"
#include "math/IPoint.h"

namespace GUI {
class Widget;
}

class TaskQueue
{
public:
    explicit TaskQueue(GUI::Widget* owner);
    // Forgets every task; deletes none and sends nothing.
    ~TaskQueue();
    TaskQueue(const TaskQueue&) = delete;
    TaskQueue& operator=(const TaskQueue&) = delete;

    // Resets the task, tags it and queues it at the back; starts nothing.
    // False (nothing queued) for no task.
    bool AddTask(TaskBase* task, const std::string& tag);
    // To the back entry; on an empty queue the message waits until the
    // queue next runs dry.
    void AddStartMessage(const Message& message);
    void AddFinishMessage(const Message& message);

    void Update(float dt);
    // The tasks' drawing; in developer mode the current task's name.
    void Draw();
    // "Start", "NextTask", "ClearQueue" and "Stop" are the queue's own; the
    // current task gets every other message.
    void AcceptMessage(const Message& message);

    bool MouseMove(const IPoint& point);
    void MouseUp(const IPoint& point);
    // The kept tasks see the press first; the current task's answer counts.
    bool MouseDown(const IPoint& point);

    bool IsIdle() const { return !current && queue.empty(); }
    std::string CurrentTaskName() const;
    void NotifyTasks();
    bool IsCurrentTaskActive() const;
    bool HasNoCurrentTask() const { return !current; }

private:
    void nextTask();
    // Cancels every queued task, the running one included, and empties the
    // queue; the current task goes on running.
    void clearQueue();
    void sendToOwner(std::vector<Message>& messages);

    // No task of its own: its lists hold the messages for the queue running dry.
    TaskEntry ranDry;
    GUI::Widget* owner;     // not owned
    TaskBase* current = nullptr;
    // The running task's entry stays at the front until the task finishes.
    std::vector<TaskEntry> queue;
    // Finished tasks that still want updates, drawing and presses.
    std::vector<TaskBase*> kept;
};
