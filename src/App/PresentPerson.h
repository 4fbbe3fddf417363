#pragma once
// The current person a script function acts on, or null with the absence
// logged: once, until a person of that kind is current again, since a
// script may ask every frame.
#include <string>

#include "Core/Log.h"

template <class Person>
Person* PresentPerson(Person* current, bool& absenceLogged, const char* scriptName)
{
    if (current) {
        absenceLogged = false;
        return current;
    }
    if (!absenceLogged)
        Core::LogError(std::string("No such person us ") + scriptName);
    absenceLogged = true;
    return nullptr;
}
