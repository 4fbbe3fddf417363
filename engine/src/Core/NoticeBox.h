#pragma once
// The game's own message box for what the player must be told once the
// game runs: the text on a panel with an OK button, drawn over the frame
// the game last showed, which holds still under it. It answers OK to a
// click on the button, Enter, Space or Escape (pressed and released while
// it shows, its character with it), and gives way to a request
// to end the program (the window closed, SIGTERM), which the system's box
// cannot do while it waits.
#include <functional>
#include <string>
#include <vector>

#include "Platform/Window.h"
#include "math/IPoint.h"
#include "math/IRect.h"

namespace Core {

class NoticeBox
{
public:
    enum class Answer { None, Ok, Close, Quit };

    // The font the box writes in; the box needs it loaded.
    static const char* const kFontName;

    // Lays the text out in lines that fit the panel (its own line breaks
    // kept). False when the font is not loaded: the system's box serves then.
    bool Layout(const std::string& text);
    const std::vector<std::string>& Lines() const { return lines_; }
    // The panel and the button, in the virtual screen (origin bottom left).
    IRect PanelRect() const;
    IRect ButtonRect() const;

    // One window event; mouse is the pointer in the virtual screen after it.
    // Close: the player closed the window (Alt+F4, its close box); Quit: the
    // program is asked to end.
    Answer Take(const Platform::Event& event, IPoint mouse);

    // The veil over the frame, the panel, the lines and the button, in the
    // virtual screen; the button lights under the mouse.
    void Draw(IPoint mouse) const;

    // Shows the box until it is answered: draws, takes the next event
    // (nextEvent waits for one; false when none came), and again. Each
    // event is handed to pass first when the box takes no answer from it,
    // so the window keeps its size and focus; mouse gives the pointer.
    Answer Run(const std::function<void()>& draw, const std::function<bool(Platform::Event&)>& nextEvent,
               const std::function<void(const Platform::Event&)>& pass, const std::function<IPoint()>& mouse);

private:
    std::vector<std::string> lines_;
    int lineHeight_ = 16;
    bool pressedOnButton_ = false;
    // The answer key pressed while the box shows, 0 when none.
    int pressedKey_ = 0;
};

} // namespace Core
