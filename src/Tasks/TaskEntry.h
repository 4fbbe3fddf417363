#pragma once
// A queued task with the messages its owner widget gets when the task starts
// and when it finishes. A plain record, held by value.
#include <vector>

#include "Core/Message.h"

class TaskBase;

struct TaskEntry
{
    TaskBase* task = nullptr; // not owned
    std::vector<Message> startMessages;
    std::vector<Message> finishMessages;
};
