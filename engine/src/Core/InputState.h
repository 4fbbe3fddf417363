#pragma once
// The mouse and keyboard as the engine sees them: the mouse in virtual-screen
// coordinates (origin bottom left, y up), the two buttons, the wheel
// remainder and the keys held down. Mouse and key events are passed on to
// the input listener (the screen) and dropped while the application is
// inactive.
#include <functional>

#include "math/FRect.h"
#include "math/IPoint.h"

namespace Core {

// What receives the mouse and key events: the screen, which hit-tests its
// top layer's widgets.
class InputListener
{
public:
    virtual ~InputListener() = default;
    virtual void MouseMove(const IPoint& pos) = 0;
    virtual void MouseDown(const IPoint& pos) = 0;
    virtual void MouseUp(const IPoint& pos) = 0;
    virtual void MouseDoubleClick(const IPoint& pos) = 0;
    virtual void MouseWheel(int step) = 0;
    virtual void KeyPress(int code) = 0;
};

// Where the virtual screen lies in the window: its rectangle in window
// pixels (rows counted from the top) and its size in virtual units.
struct ScreenPlacement
{
    FRect pixelRect;
    int virtualWidth = 1024;
    int virtualHeight = 768;
};

class InputState
{
public:
    static constexpr int kKeyCount = 255;
    static constexpr int kWheelNotch = 120;

    InputState();

    IPoint GetMousePos() const { return mousePos_; }
    bool IsLeftButtonDown() const { return leftButton_; }
    bool IsRightButtonDown() const { return rightButton_; }
    // Codes outside 0..254 answer false and are not stored.
    bool IsKeyDown(int code) const;
    void SetKeyDown(int code, bool down);
    int wheelRemainder() const { return wheelRemainder_; }

    // Client pixels to the virtual screen, without clamping: with the mouse
    // captured, points beside the picture give negative or too large values.
    void OnMouse(int x, int y);
    void OnLeftButtonDown();
    void OnLeftButtonUp();
    void OnRightButtonDown();
    void OnRightButtonUp();
    void OnDoubleClick();
    // Also while inactive: steps of 120 become wheel steps of +1 or -1.
    void OnWheel(int delta);
    // Key-downs arrive negated, characters positive; 27 and 13 also queue the
    // messages "Escape" and "Enter".
    void OnKeyPress(int code);

    // The application reports its activation here. Going inactive forgets the
    // buttons: their release may happen while events are dropped, and a
    // button must not stay down for good.
    void setInactive(bool inactive);
    bool isInactive() const { return inactive_; }

    // Null: events go nowhere (no screen yet).
    void setListener(InputListener* listener) { listener_ = listener; }
    InputListener* listener() const { return listener_; }
    // The render device tells where the virtual screen lies; without a
    // source the picture fills the given client size.
    void setPlacementSource(std::function<ScreenPlacement()> source) { placementSource_ = std::move(source); }
    void setClientSize(int width, int height);
    ScreenPlacement placement() const;

    // Back to the state at start (tests, restarts); listener and source stay.
    void reset();

private:
    IPoint mousePos_;
    bool leftButton_ = false;
    bool rightButton_ = false;
    bool keyDown_[kKeyCount];
    int wheelRemainder_ = 0;
    bool inactive_ = false;
    InputListener* listener_ = nullptr;
    std::function<ScreenPlacement()> placementSource_;
    int clientWidth_ = 1024;
    int clientHeight_ = 768;
};

extern InputState inputState;

// The live keyboard, as the window's event pump last saw it: a key held down
// right now, Shift (16) and Control (17) of either side.
bool IsKeyDown(int virtualKey);
bool IsShiftDown();
bool IsControlDown();

} // namespace Core
