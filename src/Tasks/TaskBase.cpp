/*
 * Stores a task's name and its owner, which stays unowned.
 */
#include "Tasks/TaskBase.h"

TaskBase::TaskBase(const std::string& name_, GUI::Widget* owner_) : name(name_), owner(owner_) {}

TaskBase::~TaskBase() = default;
