/*
 * Turns window events into engine input: pixels become virtual-screen coordinates, button events
 * become state changes, and the results go to the listener if one is set. Button and double-click
 * events carry the position stored by the last OnMouse, so a move has to arrive before the click
 * it belongs to.
 */
#include "Core/InputState.h"

#include <cmath>

#include "Core/Message.h"
#include "Core/MessageManager.h"
#include "Platform/Keys.h"

namespace Core {

InputState::InputState()
{
    for (bool& k : keyDown_)
        k = false;
}

bool InputState::IsKeyDown(int code) const
{
    return code >= 0 && code < kKeyCount && keyDown_[code];
}

void InputState::SetKeyDown(int code, bool down)
{
    if (code >= 0 && code < kKeyCount)
        keyDown_[code] = down;
}

void InputState::setClientSize(int width, int height)
{
    clientWidth_ = width;
    clientHeight_ = height;
}

ScreenPlacement InputState::placement() const
{
    // The source is asked at each call; nothing is cached here.
    if (placementSource_)
        return placementSource_();
    ScreenPlacement p;
    p.pixelRect = FRect(0.0f, static_cast<float>(clientWidth_), 0.0f, static_cast<float>(clientHeight_));
    return p;
}

void InputState::OnMouse(int x, int y)
{
    if (inactive_)
        return;
    const ScreenPlacement p = placement();
    const FRect& r = p.pixelRect;
    const float pixelWidth = r.xEnd - r.xStart;
    const float pixelHeight = r.yEnd - r.yStart;
    // A device that has not placed the picture yet gives an empty rectangle:
    // keep the last position rather than divide by zero.
    if (pixelWidth <= 0.0f || pixelHeight <= 0.0f)
        return;
    // Example: a picture from x 100 to 2148 and a virtual width of 1024 turn x = 1124 into x1 =
    // 1024, then 1024 * 1024 / 2048 = 512.
    const int x1 = x - static_cast<int>(std::trunc(r.xStart));
    // Rows turned upward: the picture's bottom pixel row is 0.
    const int y1 = static_cast<int>(std::trunc((pixelHeight - 1.0f) - (static_cast<float>(y) - r.yStart)));
    mousePos_.x = static_cast<int>(std::trunc(static_cast<float>(p.virtualWidth * x1) / pixelWidth));
    mousePos_.y = static_cast<int>(std::trunc(static_cast<float>(p.virtualHeight * y1) / pixelHeight));
    if (listener_)
        listener_->MouseMove(mousePos_);
}

void InputState::OnLeftButtonDown()
{
    // A second down before the up is dropped, so one press is reported once.
    if (inactive_ || leftButton_)
        return;
    leftButton_ = true;
    if (listener_)
        listener_->MouseDown(mousePos_);
}

void InputState::OnLeftButtonUp()
{
    // An up without a recorded down is dropped, such as the release of a press that setInactive
    // has forgotten.
    if (inactive_ || !leftButton_)
        return;
    leftButton_ = false;
    if (listener_)
        listener_->MouseUp(mousePos_);
}

// The screen cannot tell the buttons apart; widgets that care ask
// IsRightButtonDown.
void InputState::OnRightButtonDown()
{
    if (inactive_ || rightButton_)
        return;
    rightButton_ = true;
    if (listener_)
        listener_->MouseDown(mousePos_);
}

void InputState::OnRightButtonUp()
{
    if (inactive_ || !rightButton_)
        return;
    rightButton_ = false;
    if (listener_)
        listener_->MouseUp(mousePos_);
}

void InputState::OnDoubleClick()
{
    if (inactive_)
        return;
    if (listener_)
        listener_->MouseDoubleClick(mousePos_);
}

void InputState::OnWheel(int delta)
{
    wheelRemainder_ += delta;
    // The remainder carries over between events: deltas of 50, 50 and 50 send one step at the
    // third and leave 30, while -250 from zero sends two steps of -1 and leaves -10.
    while (wheelRemainder_ >= kWheelNotch) {
        if (listener_)
            listener_->MouseWheel(1);
        wheelRemainder_ -= kWheelNotch;
    }
    while (wheelRemainder_ <= -kWheelNotch) {
        if (listener_)
            listener_->MouseWheel(-1);
        wheelRemainder_ += kWheelNotch;
    }
}

void InputState::OnKeyPress(int code)
{
    if (inactive_)
        return;
    if (listener_)
        listener_->KeyPress(code);
    // The listener hears the key first; the two messages are queued even without a listener.
    if (code == 27)
        messageManager.putMessage(Message("Escape"));
    else if (code == 13)
        messageManager.putMessage(Message("Enter"));
}

void InputState::setInactive(bool inactive)
{
    inactive_ = inactive;
    if (inactive) {
        leftButton_ = false;
        rightButton_ = false;
    }
}

void InputState::reset()
{
    mousePos_ = IPoint();
    leftButton_ = rightButton_ = false;
    for (bool& k : keyDown_)
        k = false;
    wheelRemainder_ = 0;
    inactive_ = false;
}

// Asks the platform and not InputState's keyDown_ table, so the two answers can differ.
bool IsKeyDown(int virtualKey) { return Platform::IsVirtualKeyDown(virtualKey); }
bool IsShiftDown() { return IsKeyDown(16); }
bool IsControlDown() { return IsKeyDown(17); }

} // namespace Core
