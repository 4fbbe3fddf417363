/*
 * Builds messages from whichever parts the caller has, the rest staying empty or 0, and renders
 * them as one line of text for the log and for streams.
 */
#include "Core/Message.h"

#include <ostream>
#include <sstream>

Message::Message(const std::string& publisher) : publisher_(publisher) {}

Message::Message(const std::string& publisher, const std::string& data) : publisher_(publisher), data_(data) {}

Message::Message(const std::string& publisher, int integerParam)
    : publisher_(publisher), integerParam_(integerParam)
{
}

Message::Message(const std::string& publisher, const std::string& data, int integerParam)
    : publisher_(publisher), data_(data), integerParam_(integerParam)
{
}

Message::Message(int integerParam) : integerParam_(integerParam) {}

std::string Message::toString() const
{
    std::ostringstream out;
    out << "Message(\"" << publisher_ << "\", \"" << data_ << "\", " << integerParam_;
    // An empty set is left out, so a message with only a publisher reads Message("a", "", 0).
    if (!variables_.empty())
        out << ", " << variables_.toString();
    out << ")";
    return out.str();
}

std::ostream& operator<<(std::ostream& out, const Message& message) { return out << message.toString(); }
