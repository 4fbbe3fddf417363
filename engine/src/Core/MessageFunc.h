#pragma once
// A layer's message handler. The plain handler ignores its messages; the Lua
// handler hands each one to a global script function named in the layer file.
#include <string>

#include "Core/Message.h"

class MessageFunc
{
public:
    virtual ~MessageFunc() = default;
    virtual void operator()(const Message& message);
};

class LuaHandlerFunc : public MessageFunc
{
public:
    explicit LuaHandlerFunc(const std::string& functionName) : functionName_(functionName) {}
    void operator()(const Message& message) override;
    const std::string& functionName() const { return functionName_; }

private:
    std::string functionName_;
};
