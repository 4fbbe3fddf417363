#pragma once
// The game's slider ("Slider", in place of the engine's of that word): a
// bar, its filled part and a handle the player drags between two limits,
// with a glow that rises under the mouse. A press or a drag that moves the
// handle posts the widget's name with the percentage; "SetPos" and
// "GetPos" set and ask it in percent.
#include <string>

#include "GUI/Widget.h"

class Slider : public GUI::Widget
{
public:
    // The widget keys, then in file order "manipulatorOffset" ("x", "y"),
    // "state" ("inactive", "manipulator", "active"), "limitOffsets"
    // ("min", "max") and "active" ("alpha", "speed"). A slider of range 0
    // is logged: it answers 0 % wherever its handle stands.
    Slider(const std::string& name, const Core::XmlNode* element);
    Slider(const std::string& name, const TiXmlElement* element);

    bool MouseDown(IPoint point) override;
    void MouseUp(IPoint point) override;
    void MouseMove(IPoint point) override;
    void Draw() override;
    void Update(float dt) override;
    void AcceptMessage(const Message& message) override;
    Message QueryState(const Message& message) override;

    // The handle's place, the percentage truncated, and the percentage to
    // the nearest whole number; both 0 for a range of 0 or less.
    IPoint HandlePoint() const;
    int Percent() const;
    int RoundedPercent() const;

    int min = 0;
    int max = 0;
    int handlePosition = 0;
    int range = 0;
    IPoint manipulatorOffset;
    float glow = 0.0f;
    Render::Texture* activeTexture = nullptr;
    Render::Texture* inactiveTexture = nullptr;
    Render::Texture* manipulatorTexture = nullptr;
    float maxGlow = 0.3f;
    float glowSpeed = 1.0f;
    IPoint lastMouse;

private:
    template <class Node>
    void readKeys(const Node* element);
    // The handle at the mouse's x, kept within the limits.
    int positionAt(IPoint point) const;
    void post() const;
    // Drawn once in the widget's colour and once more, added, in the glow.
    void drawTwice(Render::Texture* texture, IPoint at, float fraction) const;
};
