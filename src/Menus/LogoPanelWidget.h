#pragma once
// A layer's holder of the logo panel ("LogoPanelWidget"): it makes the
// panel, steps and draws it every frame and hands it the mouse moves, and
// passes the panel its messages. It takes no clicks.
#include <memory>
#include <string>

#include "GUI/Widget.h"

class LogoPanel;

class LogoPanelWidget : public GUI::Widget
{
public:
    // The widget keys; the panel reads "LogoPanel.xml" and starts out of view.
    LogoPanelWidget(const std::string& name, const Core::XmlNode* element);
    LogoPanelWidget(const std::string& name, const TiXmlElement* element);
    ~LogoPanelWidget() override;

    bool MouseDown(IPoint point) override;
    void MouseMove(IPoint point) override;
    void Draw() override;
    void Update(float dt) override;
    // "SetState" and "ChangeState" with "in" or "out" as data; every other
    // message (a "ChangeState" without data toggles) goes to the panel.
    void AcceptMessage(const Message& message) override;

    LogoPanel& Panel() { return *panel; }

private:
    std::unique_ptr<LogoPanel> panel;
};
