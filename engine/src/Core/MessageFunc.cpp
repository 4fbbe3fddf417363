#include "Core/MessageFunc.h"

#include "Core/LuaHost.h"

void MessageFunc::operator()(const Message&)
{
}

void LuaHandlerFunc::operator()(const Message& message)
{
    Core::ScriptCall(functionName_, message);
}
