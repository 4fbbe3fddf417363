#pragma once
// Named values of a message read with a fallback: messages come from
// scripts, so a value may be missing or of another kind, and reading one
// must neither throw nor add the name to the message. And whether a message
// is one of several names, as the handlers' rows ask.
#include <initializer_list>
#include <string>

#include <boost/variant/get.hpp>

#include "Core/Message.h"
#include "math/IPoint.h"

namespace MessageValues {

template <class T, class Getter>
T Read(const Message& message, const std::string& name, T fallback, Getter get)
{
    if (!message.getVariables().findName(name))
        return fallback;
    VariableSet copy = message.getVariables();
    try {
        return (copy.*get)(name);
    } catch (const boost::bad_get&) {
        return fallback;
    }
}

inline bool Bool(const Message& m, const std::string& name, bool fallback = false)
{
    return Read<bool>(m, name, fallback, &VariableSet::getBool);
}
inline int Int(const Message& m, const std::string& name, int fallback = 0)
{
    return Read<int>(m, name, fallback, &VariableSet::getInt);
}
inline float Float(const Message& m, const std::string& name, float fallback = 0.0f)
{
    return Read<float>(m, name, fallback, &VariableSet::getFloat);
}
inline std::string String(const Message& m, const std::string& name, const std::string& fallback = "")
{
    return Read<std::string>(m, name, fallback, &VariableSet::getString);
}
inline IPoint Point(const Message& m, const std::string& name, IPoint fallback = IPoint())
{
    return Read<IPoint>(m, name, fallback, &VariableSet::getPoint);
}

} // namespace MessageValues

inline bool IsAnyOf(const Message& message, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (message.is(name))
            return true;
    return false;
}
