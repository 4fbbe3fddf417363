#pragma once
// The program-wide message queue: a main queue drained by the screen each
// turn of the main loop, and a deferred queue for messages named "post:..."
// that reach the main queue only at the end of the frame.
#include <functional>
#include <list>
#include <mutex>
#include <string>

#include "Core/Message.h"

namespace Core {

class MessageManagerImpl
{
public:
    MessageManagerImpl() = default;
    MessageManagerImpl(const MessageManagerImpl&) = delete;
    MessageManagerImpl& operator=(const MessageManagerImpl&) = delete;

    // Publishers beginning with "post:" go to the deferred queue, all others
    // (shorter ones included) to the main queue.
    void putMessage(const Message& message);
    bool hasMessages();
    // Callers test hasMessages first; on an empty queue this answers an empty
    // Message rather than failing.
    Message popMessage();
    void ClearMainQueue();
    void ClearAll();
    // End of a frame: each deferred message loses one "post:"; one left with
    // no further prefix goes to the main queue, behind what the frame queued.
    void FlushDeferred();

    // Drains the main queue, handing each message to deliver outside the lock;
    // messages queued by deliver are delivered in the same drain. A handler
    // that throws (a wrong-kind VariableSet read, say) is logged and the drain
    // goes on, so one bad handler cannot end the program.
    using Delivery = std::function<void(const Message&)>;
    void deliverAll(const Delivery& deliver);

    // Runs deliver for one message, logging instead of propagating what it
    // throws. Whoever delivers messages on its own uses this around each call.
    static void deliverSafely(const Delivery& deliver, const Message& message);

    std::size_t mainQueueSize();
    std::size_t deferredQueueSize();

private:
    std::list<Message> mainQueue_;
    std::list<Message> deferredQueue_;
    std::recursive_mutex lock_;
};

// The one instance; scripts see it as the global "messageManager".
extern MessageManagerImpl messageManager;

} // namespace Core
