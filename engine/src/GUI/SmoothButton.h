#pragma once
// The ordinary button ("Button"): four state pictures that cross-fade, an
// optional label, click and hover sounds and a short guard against a
// second "press" right after the first. Game buttons derive from it.
#include <string>

#include "GUI/ButtonFace.h"
#include "GUI/Widget.h"

namespace GUI {

class SmoothButton : public Widget
{
public:
    SmoothButton(const std::string& name, const TiXmlElement* element);
    SmoothButton(const std::string& name, const Core::XmlNode* element);
    ~SmoothButton() override;

    bool hitTest(IPoint point) override;
    bool MouseDown(IPoint point) override;
    void MouseUp(IPoint point) override;
    void MouseMove(IPoint point) override;
    void Draw() override;
    void Update(float dt) override;
    void AcceptMessage(const Message& message) override;

    // Seconds; negative for 0.3 s after each "press".
    float repeatGuard = 0.0f;
    ButtonFace face;
    bool enabled = true;
    bool soundOn = true;

private:
    template <class Node>
    void readKeys(const Node* element);
};

} // namespace GUI
