#pragma once
// The older button ("OldButton"): an explicit four-state machine (normal,
// active, pressed, deactive), sounds named in its file, a custom message
// sent on release and three signal modes (press by click, by hover, or both).
#include <string>

#include "GUI/ButtonFace.h"
#include "GUI/Widget.h"

namespace GUI {

class Button : public Widget
{
public:
    enum State { Normal = 0, Active = 1, Pressed = 2, Deactive = 3 };
    enum Signal { Input = 0, Output = 1, Both = 2 };

    Button(const std::string& name, const Core::XmlNode* element);
    ~Button() override;

    bool hitTest(IPoint point) override;
    bool MouseDown(IPoint point) override;
    void MouseUp(IPoint point) override;
    void MouseMove(IPoint point) override;
    void Draw() override;
    void Update(float dt) override;
    void AcceptMessage(const Message& message) override;

    // The state rule: false when the change is refused.
    bool setState(int newState);
    int getState() const { return state; }

    std::string overSample;
    std::string pressSample;
    int signalMode = Input;
    ButtonFace face;
    bool clientRect = false;
    std::string customMessage = "press";
    int state = Normal;

private:
    Render::Texture* textureOf(int s) const;
    void showState();
    void press();
    void release();
};

} // namespace GUI
