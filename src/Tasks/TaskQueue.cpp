/*
 * Plays queued tasks one at a time and passes messages to the owner around each of them. AddTask
 * only appends; a "Start" message or the end of a task leads to nextTask, which starts the front
 * entry. Update polls the running task and, once it has finished, removes its entry, sends the
 * finish messages and moves on. The owner may call back into the queue while it handles a message,
 * so the order of steps around each send matters.
 */
#include "Tasks/TaskQueue.h"

#include <cstddef>

#include "App/GameInfo.h"
#include "GUI/Widget.h"
#include "Render/Font.h"
#include "Tasks/TaskBase.h"

TaskQueue::TaskQueue(GUI::Widget* owner_) : owner(owner_) {}

TaskQueue::~TaskQueue()
{
    current = nullptr;
    queue.clear();
    kept.clear();
}

bool TaskQueue::AddTask(TaskBase* task, const std::string& tag)
{
    if (!task)
        return false;
    // Reset runs at this point, so a task must be filled after it is queued: TaskTutorial, for
    // one, drops all its queued steps on Reset.
    task->Reset();
    task->SetTag(tag);
    TaskEntry entry;
    entry.task = task;
    queue.push_back(entry);
    return true;
}

void TaskQueue::AddStartMessage(const Message& message)
{
    if (queue.empty())
        ranDry.startMessages.push_back(message);
    else
        queue.back().startMessages.push_back(message);
}

void TaskQueue::AddFinishMessage(const Message& message)
{
    // While empty both kinds wait in the first of the ran-dry lists.
    if (queue.empty())
        ranDry.startMessages.push_back(message);
    else
        queue.back().finishMessages.push_back(message);
}

// The list is emptied before the first message goes out: the owner may add
// tasks or messages, or stop the queue, from its handler.
void TaskQueue::sendToOwner(std::vector<Message>& messages)
{
    std::vector<Message> sending;
    sending.swap(messages);
    if (!owner)
        return;
    for (const Message& message : sending)
        owner->AcceptMessage(message);
}

// The start messages go out before the task becomes current, so the owner can still prepare things
// that Start relies on. On an empty queue the ran-dry lists are sent instead, and since sending
// empties them, each message goes out once.
void TaskQueue::nextTask()
{
    if (queue.empty()) {
        current = nullptr;
        sendToOwner(ranDry.startMessages);
        sendToOwner(ranDry.finishMessages);
        return;
    }
    sendToOwner(queue.front().startMessages);
    // The owner's handler may have emptied the queue meanwhile.
    if (queue.empty())
        return;
    current = queue.front().task;
    current->Start();
    gameInfo->ShowHint(current->GetTag());
}

// The start and finish messages of the dropped entries are discarded with them, unsent.
void TaskQueue::clearQueue()
{
    for (TaskEntry& entry : queue)
        entry.task->Cancel(false);
    queue.clear();
}

void TaskQueue::Update(float dt)
{
    if (current) {
        TaskBase* task = current;
        task->Update(dt);
        // A task whose update stopped the queue is no longer this queue's.
        if (task == current && task->IsFinished()) {
            // A finished task that is not deleted is asked with a zero time step whether it has
            // more to do; false moves it to the kept list.
            if (task->DeleteWhenFinished())
                delete task;
            else if (!task->Update(0.0f))
                kept.push_back(task);
            // Cleared before any message goes out, so the owner's handlers cannot reach a task
            // that was just deleted.
            current = nullptr;
            if (!queue.empty()) {
                // The messages are taken out first because erasing the entry destroys them, and
                // the entry is gone before the owner hears, so a handler sees the queue without
                // the finished task.
                std::vector<Message> finished;
                finished.swap(queue.front().finishMessages);
                queue.erase(queue.begin());
                sendToOwner(finished);
                nextTask();
            }
        }
    }
    // After an erase the next task slides into slot i, so i stays: with A, B, C kept and A done, B
    // is next at 0. A task kept just above already gets its first update here.
    for (std::size_t i = 0; i < kept.size();) {
        if (kept[i]->Update(dt))
            kept.erase(kept.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
}

void TaskQueue::Draw()
{
    if (current)
        current->Draw();
    for (TaskBase* task : kept)
        task->Draw();
    if (gameInfo->getBool("DevMode")) {
        Render::SetCurrentFont("arial");
        Render::PrintStringAt(20, 500, "Active task: " + CurrentTaskName(), 1.0f, 0, false, false);
    }
}

void TaskQueue::AcceptMessage(const Message& message)
{
    // "Start" does nothing while a task is current, while "NextTask" does not check. "Stop" also
    // forgets the current and the kept tasks, where "ClearQueue" leaves both running.
    if (message.is("Start")) {
        if (!current)
            nextTask();
    } else if (message.is("NextTask")) {
        nextTask();
    } else if (message.is("ClearQueue")) {
        clearQueue();
    } else if (message.is("Stop")) {
        clearQueue();
        current = nullptr;
        kept.clear();
    } else if (current) {
        current->AcceptMessage(message);
    }
}

bool TaskQueue::MouseMove(const IPoint& point)
{
    return current ? current->MouseMove(point) : false;
}

void TaskQueue::MouseUp(const IPoint& point)
{
    if (current)
        current->MouseUp(point);
}

bool TaskQueue::MouseDown(const IPoint& point)
{
    // Going by index with a fresh size check lets a task's press handler shorten the list, as
    // "Stop" does.
    for (std::size_t i = 0; i < kept.size(); ++i)
        kept[i]->MouseDown(point);
    return current ? current->MouseDown(point) : false;
}

std::string TaskQueue::CurrentTaskName() const
{
    return current ? current->GetName() : std::string();
}

void TaskQueue::NotifyTasks()
{
    if (current)
        current->Notify();
    for (TaskBase* task : kept)
        task->Notify();
}

bool TaskQueue::IsCurrentTaskActive() const
{
    return current && current->IsActive();
}
