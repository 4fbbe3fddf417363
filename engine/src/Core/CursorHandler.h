#pragma once
// What widgets tell about the mouse: something clickable is under it, or it
// has just pressed something. The engine cursor implements it; the
// application registers one handler for all widgets at start-up.
namespace Core {

class CursorHandler
{
public:
    virtual ~CursorHandler() = default;
    virtual void SetActive() = 0;
    virtual void SetPressed() = 0;
};

} // namespace Core
