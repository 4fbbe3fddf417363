#pragma once
// A group of background pictures, buttons and an optional text that slides
// between an "in" place on screen and an "out" place off it along a path
// read from its element, fading as it goes. Its owner moves it by state name
// and learns that a move has ended from a message the panel sends when it
// arrives.
#include <memory>
#include <string>
#include <vector>

#include "Core/Message.h"
#include "Core/XmlUtils.h"
#include "GUI/KeySpline.h"
#include "Shop/PanelPicture.h"
#include "math/FPoint.h"
#include "math/IPoint.h"

class HandButton;
class TText;
namespace GUI {
class Widget;
}

class SlidingPanel
{
public:
    static constexpr int kOut = 0;
    static constexpr int kGoingIn = 1;
    static constexpr int kIn = 2;
    static constexpr int kGoingOut = 3;

    // The buttons of kinds "simple" and "eye" get the owner as theirs. A
    // panel whose element lacks "time", "state" or "path" is logged and
    // stays out.
    SlidingPanel(GUI::Widget* owner, const Core::XmlNode* element);
    ~SlidingPanel();
    SlidingPanel(const SlidingPanel&) = delete;
    SlidingPanel& operator=(const SlidingPanel&) = delete;

    // "in" slides in from the out place whatever the state, "out" slides
    // out from where the panel is, "inIfNeed" slides in from where it is
    // unless it is in. The message (copied) goes to the target, or through
    // the message manager without one, when the move ends; a move that does
    // not start keeps it for the next move that ends. An instant panel
    // delivers at once. Returns whether a move started (for an instant
    // panel: whether the state changed).
    bool Move(const std::string& stateName, const Message* message, GUI::Widget* target);
    // "in" or "out" at once, without a message; another name does nothing.
    void SetStateNow(const std::string& stateName);

    void Update(float dt);
    // Pictures, text and buttons, faded by the way still to go.
    void Draw();
    // Only the pictures, unfaded; nothing when out.
    void DrawBackground();
    // Only the buttons, unfaded; nothing when out.
    void DrawButtons();

    // True when a button took the press, or when the last move found the
    // mouse over the panel's opaque background, so the scene behind never
    // gets a press on the panel.
    bool MouseDown(const IPoint& point);
    void MouseUp(const IPoint& point);
    // flag: set when the mouse lies on an opaque part of the panel.
    void MouseMove(const IPoint& point, bool* flag);

    // "" and unknown names: the current place; "in" and "out": the path's ends.
    FPoint GetStatePosition(const std::string& stateName) const;
    // "out", "go in", "in", "go out".
    std::string GetStateName() const;
    // The first button of the name, or null.
    HandButton* FindItem(const std::string& name) const;

    int GetState() const { return state; }
    FPoint GetPosition() const { return position; }
    float GetClock() const { return clock; }
    bool BlocksMouse() const { return blocksMouse; }
    const std::vector<std::shared_ptr<HandButton>>& Items() const { return items; }

private:
    FPoint pathAt(float t) const { return FPoint(pathX.getValue(t), pathY.getValue(t)); }
    bool instant() const;
    // 0 in, 1 out; an instant panel stands at its end.
    float wayOut() const;
    void putIn();
    void putOut();
    // The message to its target, or through the message manager.
    static void deliver(const Message& message, GUI::Widget* target);
    void deliverPending();
    void readButton(GUI::Widget* owner, const Core::XmlNode* element);
    void drawPictures(bool honourWideScreen);
    void drawItems();

    std::vector<std::shared_ptr<HandButton>> items;
    GUI::KeySpline pathX;
    GUI::KeySpline pathY;
    float moveTime = 1.0f;
    float clock = 0.0f;
    std::vector<PanelPicture> pictures;
    std::unique_ptr<Message> pendingMessage;
    GUI::Widget* pendingTarget = nullptr;
    TText* text = nullptr;
    IPoint textPosition;
    bool blocksMouse = false;
    FPoint position;
    int state = kOut;
    // A panel that could not be read: it never comes in.
    bool broken = false;
};
