/*
 * Forwards a widget's frame steps, drawing, mouse moves and messages to the one panel it owns, and
 * reports clicks as not taken.
 */
#include "Menus/LogoPanelWidget.h"

#include "Menus/LogoPanel.h"

LogoPanelWidget::LogoPanelWidget(const std::string& name_, const Core::XmlNode* element)
    : GUI::Widget(name_, element), panel(std::make_unique<LogoPanel>())
{
}

LogoPanelWidget::LogoPanelWidget(const std::string& name_, const TiXmlElement* element)
    : GUI::Widget(name_, element), panel(std::make_unique<LogoPanel>())
{
}

// Defined here because unique_ptr needs the complete LogoPanel to delete it, and the header only
// declares that class.
LogoPanelWidget::~LogoPanelWidget() = default;

bool LogoPanelWidget::MouseDown(IPoint) { return false; }

void LogoPanelWidget::MouseMove(IPoint point) { panel->MouseMove(point); }

void LogoPanelWidget::Draw() { panel->Draw(); }

void LogoPanelWidget::Update(float dt) { panel->Update(dt); }

void LogoPanelWidget::AcceptMessage(const Message& message)
{
    // Data decides the route of "ChangeState": "out" sent twice stays out, while an empty one
    // reaches the panel's toggle.
    if (message.is("SetState"))
        panel->SetState(message.getData());
    else if (message.is("ChangeState") && !message.getData().empty())
        panel->ChangeState(message.getData());
    else
        panel->AcceptMessage(message);
}
