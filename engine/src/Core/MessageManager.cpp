/*
 * Files message copies in one of two lists by the start of their publisher, and moves them from
 * the deferred list to the main one when FlushDeferred runs. One recursive lock guards both lists,
 * but it is not held while a handler runs.
 */
#include "Core/MessageManager.h"

#include <exception>

#include "Core/Log.h"

namespace Core {

namespace {

const std::string deferredPrefix = "post:";

// Compares at most the first five characters, so a shorter publisher such as "pos" is simply
// unequal. The 5 is the length of deferredPrefix and must change with it.
bool isDeferred(const std::string& publisher) { return publisher.compare(0, 5, deferredPrefix) == 0; }

} // namespace

void MessageManagerImpl::putMessage(const Message& message)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (isDeferred(message.getPublisher()))
        deferredQueue_.push_back(message);
    else
        mainQueue_.push_back(message);
}

bool MessageManagerImpl::hasMessages()
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    return !mainQueue_.empty();
}

Message MessageManagerImpl::popMessage()
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (mainQueue_.empty())
        return Message();
    // Copied out first, because pop_front destroys the element.
    Message message = mainQueue_.front();
    mainQueue_.pop_front();
    return message;
}

void MessageManagerImpl::ClearMainQueue()
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    mainQueue_.clear();
}

void MessageManagerImpl::ClearAll()
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    mainQueue_.clear();
    deferredQueue_.clear();
}

void MessageManagerImpl::FlushDeferred()
{
    // Held for the whole pass; putMessage locks again on the same thread, which the recursive
    // mutex permits.
    std::lock_guard<std::recursive_mutex> guard(lock_);
    for (auto it = deferredQueue_.begin(); it != deferredQueue_.end();) {
        Message copy = *it;
        // "post:post:x" becomes "post:x" and keeps its place in the list, while "post:x" becomes
        // "x" and moves to the main queue.
        copy.setPublisher(copy.getPublisher().substr(deferredPrefix.size()));
        if (isDeferred(copy.getPublisher())) {
            // Each further prefix holds the message back one more frame.
            *it = copy;
            ++it;
        } else {
            it = deferredQueue_.erase(it);
            putMessage(copy);
        }
    }
}

void MessageManagerImpl::deliverAll(const Delivery& deliver)
{
    // The lock is taken per pop only, so handlers may queue messages freely.
    while (hasMessages())
        deliverSafely(deliver, popMessage());
}

void MessageManagerImpl::deliverSafely(const Delivery& deliver, const Message& message)
{
    try {
        deliver(message);
    } catch (const std::exception& error) {
        LogError("Message", "Error while delivering " + message.toString() + ": " + error.what());
    } catch (...) {
        LogError("Message", "Unknown error while delivering " + message.toString());
    }
}

std::size_t MessageManagerImpl::mainQueueSize()
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    return mainQueue_.size();
}

std::size_t MessageManagerImpl::deferredQueueSize()
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    return deferredQueue_.size();
}

} // namespace Core
