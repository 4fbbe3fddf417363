#pragma once
// The engine's unit of communication between the program, its scripts and
// the widgets: a name with a text, an integer and a set of typed values.
// Copied by value wherever it goes; the queues hold copies.
#include <iosfwd>
#include <string>

#include "Core/VariableSet.h"

class Message
{
public:
    Message() = default;
    explicit Message(const std::string& publisher);
    Message(const std::string& publisher, const std::string& data);
    Message(const std::string& publisher, int integerParam);
    Message(const std::string& publisher, const std::string& data, int integerParam);
    explicit Message(int integerParam);

    // Exact, case-sensitive comparisons: message names are literals throughout.
    bool is(const std::string& name) const { return publisher_ == name; }
    bool is(const std::string& name, const std::string& text) const
    {
        return publisher_ == name && data_ == text;
    }

    std::string getPublisher() const { return publisher_; }
    std::string getData() const { return data_; }
    std::string getTargetLayer() const { return targetLayer_; }
    int getIntegerParam() const { return integerParam_; }
    VariableSet& getVariables() { return variables_; }
    const VariableSet& getVariables() const { return variables_; }

    void setTargetLayer(const std::string& name) { targetLayer_ = name; }
    void setPublisher(const std::string& name) { publisher_ = name; }
    void setData(const std::string& text) { data_ = text; }
    void setIntegerParam(int value) { integerParam_ = value; }

    // Message("publisher", "data", 3[, VariableSet(...)]); the target layer is not shown.
    std::string toString() const;

private:
    std::string publisher_;
    std::string targetLayer_;
    std::string data_;
    int integerParam_ = 0;
    VariableSet variables_;
};

std::ostream& operator<<(std::ostream& out, const Message& message);

namespace Core {
using ::Message;
}
