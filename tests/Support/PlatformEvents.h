#pragma once
// Window events as the platform layer delivers them, for tests that hand
// them to the engine's window.
#include <string>

#include "Platform/Window.h"

inline Platform::Event KeyEvent(Platform::EventType type, int key)
{
    Platform::Event e;
    e.type = type;
    e.key = key;
    return e;
}

inline Platform::Event CharEvent(unsigned codePoint)
{
    Platform::Event e;
    e.type = Platform::EventType::Char;
    e.codePoint = codePoint;
    e.text = std::string(1, static_cast<char>(codePoint));
    return e;
}

inline Platform::Event MouseEvent(Platform::EventType type, int x, int y)
{
    Platform::Event e;
    e.type = type;
    e.x = x;
    e.y = y;
    return e;
}
