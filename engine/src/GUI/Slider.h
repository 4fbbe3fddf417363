#pragma once
// A horizontal or vertical slider ("Slider") with a draggable manipulator;
// positions are reported in percent of the usable track.
#include <memory>
#include <string>

#include "GUI/CrossFadePicture.h"
#include "GUI/Widget.h"

namespace GUI {

class Slider : public Widget
{
public:
    Slider(const std::string& name, const Core::XmlNode* element);
    ~Slider() override;

    bool MouseDown(IPoint point) override;
    void MouseUp(IPoint point) override;
    void MouseMove(IPoint point) override;
    void Draw() override;
    void Update(float dt) override;
    void AcceptMessage(const Message& message) override;
    Message QueryState(const Message& message) override;

    // Percent of the range, truncated; 0 for an empty range.
    int percent() const;
    IPoint manipulatorPoint() const;

    bool vertical = false;
    int sliderPosition = 0;
    int pressSliderPosition = 0;
    int range = 0;
    float fillLength = 0.0f;
    int limitStart = 0;
    int limitEnd = 0;
    IPoint manipulatorOffset;
    Render::Texture* activeTexture = nullptr;
    Render::Texture* inactiveTexture = nullptr;
    Render::Texture* manipulator = nullptr;
    Render::Texture* manipulatorActive = nullptr;
    Render::Texture* manipulatorPressed = nullptr;
    Render::Texture* manipulatorShadow = nullptr;
    std::unique_ptr<CrossFadePicture> picture;
    IRect manipulatorRect;
    std::string mouseDownSound;
    std::string mouseUpSound;
    bool trackClicked = false;

private:
    int axis(IPoint p) const { return vertical ? p.y : p.x; }
    bool onManipulator(IPoint point) const;
    void queuePercent();
    void showHover(IPoint point);
};

} // namespace GUI
