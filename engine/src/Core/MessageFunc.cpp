/*
 * Supplies the two handler bodies: one does nothing, one calls Lua.
 */
#include "Core/MessageFunc.h"

#include "Core/LuaHost.h"
#include "Core/ScriptCall.h"

void MessageFunc::operator()(const Message&)
{
}

void LuaHandlerFunc::operator()(const Message& message)
{
    ScriptCall(functionName_, message);
}
