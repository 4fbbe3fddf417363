#pragma once
// The game's older push button ("OldOldButton"; the engine keeps the word
// "OldButton" for its own): up to four state pictures, a text in a font of
// each state, a quarter-turn orientation, and "down" and "press" posted to
// the layer's script.
#include <string>

#include "GUI/Widget.h"

class OldButton : public GUI::Widget
{
public:
    // The widget's keys, then in file order "position", "font", "text",
    // "textPosition", "state", "rectangle" and "orient", a later one
    // overriding what an earlier one set; a quarter turn then swaps the
    // rectangle's width and height.
    OldButton(const std::string& name, const Core::XmlNode* element);
    OldButton(const std::string& name, const TiXmlElement* element);
    ~OldButton() override;

    // Refused while the right button is held; "down" for a press inside an
    // enabled button not pressed yet.
    bool MouseDown(IPoint point) override;
    // "press" for a release over the pressed button.
    void MouseUp(IPoint point) override;
    void MouseMove(IPoint point) override;
    void Draw() override;
    // "Active": enabled while the integer is above 0.
    void AcceptMessage(const Message& message) override;

    // The picture and the font the button shows now.
    Render::Texture* ShownTexture() const;
    const std::string& ShownFont() const;

    std::string fontNormal = "ButtonNormal";
    std::string fontPressed = "ButtonPress";
    std::string fontHover = "ButtonActive";
    std::string fontDisabled = "ButtonNormalBW";
    float textScale = 1.0f;
    // From the widget position.
    IPoint textPosition;
    // 0 none, 1 a quarter turn, 2 a half turn, 3 three quarters.
    int orientation = 0;
    // The resource manager's.
    Render::Texture* normalTexture = nullptr;
    Render::Texture* pressedTexture = nullptr;
    Render::Texture* hoverTexture = nullptr;
    Render::Texture* disabledTexture = nullptr;
    bool enabled = true;
    std::string caption;

private:
    template <class Node>
    void readKeys(const Node* element);
    bool pressedAndHovered() const { return enabled && hover && pressed; }
};
